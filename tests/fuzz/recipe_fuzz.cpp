// A build recipe of any bytes: it is refused with a RecipeError or read; a recipe that was
// read, with one set's looks recorded, reads back with the same looks for every set, and
// with the same pictures' section, which reads or is refused as it did.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fonts/full_font_recipe.h"
#include "pictures/picture_recipe.h"

namespace {

// What the pictures' section says of a few pictures, or nothing when it is refused.
std::optional<std::vector<tarnic::PictureLooks>> picturesOf(std::string_view text) {
  try {
    const tarnic::PictureRecipe recipe = tarnic::PictureRecipe::parse(text, "src/flash.recipe");
    return std::vector<tarnic::PictureLooks>{recipe.looks(1), recipe.looks(4), recipe.looks(512)};
  } catch (const tarnic::PictureRecipeError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto pictures = picturesOf(text);
  try {
    tarnic::FullFontRecipe recipe = tarnic::FullFontRecipe::parse(text, "src/flash.recipe", "/nonexistent");
    const tarnic::FullFontSet& set = tarnic::kFullFontSets[size % tarnic::kFullFontSets.size()];
    recipe.record(set, {"Face", size % 2 == 0, int(size % 64) + 1, int(size % 7), -1, 1});
    const tarnic::FullFontRecipe again =
        tarnic::FullFontRecipe::parse(recipe.text(), "src/flash.recipe", "/nonexistent");
    for (const tarnic::FullFontSet& s : tarnic::kFullFontSets) {
      if (again.looks(s) != recipe.looks(s)) __builtin_trap();
    }
    if (picturesOf(recipe.text()) != pictures) __builtin_trap();
  } catch (const tarnic::RecipeError&) {
  }
  return 0;
}
