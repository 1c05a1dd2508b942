#pragma once
// The whole flash image from the workspace's sources, in one go: the configuration record,
// the fonts of the recipe, the ASCII font, the full fonts the allocation holds, the
// extracted fonts of the eight slots, the pictures and the page records, each made as its
// job in the window makes it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "fonts/font_library.h"
#include "workspace/workspace.h"

namespace tarnic {

struct BuiltRegion {
  std::string name;     // "config", "gb2312-16", "ascii", "extracted fonts", "pictures", "pages"
  std::string summary;  // what was made
  std::chrono::milliseconds took{0};
};

// Makes every region, calling `made` after each. Throws on the first failure (a recipe that
// cannot be used, a full font the allocation holds but the recipe lacks, a file that cannot
// be read, a picture that fails, a page too long for its record): the caller then keeps
// the image it had, since regions before the failure were made already.
std::vector<BuiltRegion> buildImage(Workspace& workspace, FontLibrary& fonts,
                                    const std::function<void(const BuiltRegion&)>& made = {});

}  // namespace tarnic
