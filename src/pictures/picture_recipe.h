#pragma once
// The pictures' section of the build recipe (src/flash.recipe): how each picture's colours
// are reduced to the module's, and what a PNG's transparent pixels are laid over.
//
//   [pictures]
//   background = 000000            (RRGGBB; black when left out)
//   reduction = truncate           (every picture's: truncate, round, ordered, floyd-steinberg)
//   picture 4 = floyd-steinberg    (one picture's own)
//
// The other sections are the fonts' (fonts/full_font_recipe.h); this reader passes over them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "pictures/colour_reduction.h"
#include "text/errors.h"

namespace tarnic {

// A pictures section that cannot be used: the message names the file, the line and why.
class PictureRecipeError : public InputError {
 public:
  using InputError::InputError;
};

struct PictureLooks {
  ColourReduction reduction = ColourReduction::Truncate;
  uint32_t background = 0x000000;  // 0xRRGGBB
  friend bool operator==(const PictureLooks&, const PictureLooks&) = default;
};

class PictureRecipe {
 public:
  // `text` is the recipe's contents, `file` names it in messages. Throws PictureRecipeError.
  static PictureRecipe parse(std::string_view text, const std::string& file);
  // The workspace's; the defaults when there is no recipe. Throws PictureRecipeError, FileError.
  static PictureRecipe load(const std::filesystem::path& root);

  PictureLooks looks(int number) const;

 private:
  ColourReduction reduction_ = ColourReduction::Truncate;
  uint32_t background_ = 0x000000;
  std::map<int, ColourReduction> own_;
};

}  // namespace tarnic
