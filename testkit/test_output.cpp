/*
 * Turns batches into pictures and leaves them as PNG files in one output folder. SaveFrame chains
 * the steps: RenderBatch draws the batch with its own atlas, SavePicture encodes and writes the
 * result, and the image goes back to the test for its checks.
 */
#include "testkit/test_output.h"

#include <cstdlib>

#include "internal/base/path.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"

namespace testkit {

std::filesystem::path TestOutputDir() {
  const char* env = std::getenv("BRENLO_TEST_OUTPUT");
  // A variable that is set but empty counts as unset, so the folder under the working directory is
  // used.
  std::filesystem::path dir = env && *env ? base::PathFromUTF8(env) : std::filesystem::current_path() / "test-output";
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path SavePicture(const std::string& name, const imaging::Image& img) {
  const std::filesystem::path path = TestOutputDir() / (name + ".png");
  WriteFile(path, PNG(img));
  return path;
}

imaging::Image RenderBatch(const view::Batch& b, int width, int height) {
  return RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, width, height);
}

imaging::Image SaveFrame(const std::string& name, const view::Batch& b, int width, int height) {
  imaging::Image img = RenderBatch(b, width, height);
  SavePicture(name, img);
  return img;
}

}  // namespace testkit
