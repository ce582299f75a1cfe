// The demo world's start-screen pictures: the backgrounds of the login
// form, the server pages and dialog, the character list and the creation
// form (a landscape with dark panels under the cream texts and parchment
// under the dark ones), the buttons, the server cards and their empty
// slots, and for each class a figure on the carousel and an emblem.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace demoworld {

// A start picture by its name (without ".png"), at the size the screens
// draw it; an empty image for a name that has no demo picture.
imaging::Image StartPicture(const std::string& name);

// The 148 x 148 portrait of a class body (class x 10 + sex): head and
// shoulders in the class's colour on a round sky.
imaging::Image Portrait(int gfx);

// The 32 x 32 icon of the class spell id (class x 100 + rank): the class's
// colour with a mark of its own.
imaging::Image SpellIcon(int64_t id);

// Writes every start picture into start/ of the artwork folder under root,
// and the class bodies' portraits into portrait/, over the test kit's plain
// blocks.
base::Result<> WriteStartPictures(const std::filesystem::path& root);

}  // namespace demoworld
