// A build recipe of any bytes: it is refused with a RecipeError or read; a recipe that was
// read, with one set's looks recorded, reads back with the same looks for every set.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fonts/full_font_recipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    tarnic::FullFontRecipe recipe = tarnic::FullFontRecipe::parse(text, "src/flash.recipe", "/nonexistent");
    const tarnic::FullFontSet& set = tarnic::kFullFontSets[size % tarnic::kFullFontSets.size()];
    recipe.record(set, {"Face", size % 2 == 0, int(size % 64) + 1, int(size % 7), -1, 1});
    const tarnic::FullFontRecipe again =
        tarnic::FullFontRecipe::parse(recipe.text(), "src/flash.recipe", "/nonexistent");
    for (const tarnic::FullFontSet& s : tarnic::kFullFontSets) {
      if (again.looks(s) != recipe.looks(s)) __builtin_trap();
    }
  } catch (const tarnic::RecipeError&) {
  }
  return 0;
}
