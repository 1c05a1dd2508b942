#pragma once
// The build recipe, src/flash.recipe: how each full font was drawn (its face, or the font
// file it was drawn from, its type, size and offsets), which nothing else keeps once the
// editor has moved on. A UTF-8 text file (with or without a byte order mark), one section per
// font set:
//
//   # comments and blank lines are kept as they stand
//   [gb2312-16]
//   face = WenQuanYi Zen Hei        (a family name, or a font file: a value with a "/")
//   type = fixed                    (fixed or proportional; fixed when left out)
//   height = 16
//   width = 0                       (proportional type only; 0: the face's own)
//   x = 0
//   y = 0
//
// Every full-font job records the settings that made its region here, in place: the other
// sections, comments and blank lines stay as they were. The section [pictures] is the
// pictures' (pictures/picture_recipe.h): it is passed over here and kept as it stands.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/full_font_job.h"
#include "text/build_recipe.h"
#include "text/errors.h"

namespace tarnic {

// A recipe that cannot be used: the message names the file, the line and what is wrong.
class RecipeError : public InputError {
 public:
  using InputError::InputError;
};

struct FullFontLooks {
  std::string face;  // UTF-8
  bool proportional = false;
  int height = 0;
  int width = 0;
  int x = 0;
  int y = 0;
  friend bool operator==(const FullFontLooks&, const FullFontLooks&) = default;

  // A face given as a font file rather than a family name: any value with a "/".
  static bool namesFile(std::string_view face) { return face.find('/') != std::string_view::npos; }
  // Where that file lies: found from the workspace's folder when relative.
  std::filesystem::path fontFile(const std::filesystem::path& root) const { return root / face; }

  // The section's setting lines as the recipe writes them ("face = …" … "y = …").
  std::vector<std::string> settingLines() const;

  // What the editor's request holds of them, and back.
  static FullFontLooks of(const GlyphRequest& request);
  GlyphRequest request() const;
};

class FullFontRecipe {
 public:
  // `text` is the file's contents; `file` names it in messages, and relative font files
  // are found from `root`. Throws RecipeError.
  static FullFontRecipe parse(std::string_view text, const std::string& file, const std::filesystem::path& root);
  // The workspace's recipe; an empty one when there is none. Throws RecipeError, FileError.
  static FullFontRecipe load(const std::filesystem::path& root);

  // Nothing when the recipe has no section for the set.
  const std::optional<FullFontLooks>& looks(const FullFontSet& set) const;
  // Puts the set's looks in place of its section's settings, or adds the section at the end.
  void record(const FullFontSet& set, const FullFontLooks& looks);

  std::string text() const;
  // Throws FileError; the old file is then left as it was.
  void save(const std::filesystem::path& root) const;

 private:
  struct Line {
    std::string text;      // as the file holds it (a setting line the recipe made: canonical)
    int section = -1;      // the set whose section it stands in (its header included)
    bool setting = false;  // a key = value line
  };
  std::vector<Line> lines_;
  std::array<std::optional<FullFontLooks>, kFullFontSets.size()> looks_;
  std::string byteOrderMark_;  // UTF-8's, when the file began with it: it stays when saved
};

// Records a finished full-font job's settings in the workspace's recipe.
void recordFullFont(const std::filesystem::path& root, const FullFontSet& set, const GlyphRequest& looks);

}  // namespace tarnic
