// Tests only: pictures a test leaves for people to look at. They go to the
// folder named by BRENLO_TEST_OUTPUT, else to test-output/ under the working
// folder (the module's build folder when CTest runs the test).
#pragma once

#include <filesystem>
#include <string>

#include "internal/imaging/image.h"
#include "native/view/batch.h"

namespace testkit {

// The folder, created when missing.
std::filesystem::path TestOutputDir();
// Writes the picture as <name>.png there and returns its path; throws when
// it cannot be written.
std::filesystem::path SavePicture(const std::string& name, const imaging::Image& img);
// What the batch draws into a width x height frame, by the reference
// renderer.
imaging::Image RenderBatch(const view::Batch& b, int width, int height);
// RenderBatch, saved under name; the picture is returned.
imaging::Image SaveFrame(const std::string& name, const view::Batch& b, int width, int height);

}  // namespace testkit
