#pragma once
// The build recipe's file, src/flash.recipe, of which the fonts and the pictures each read
// their own sections, and the words of its structure's faults, which both give alike.

#include <string_view>

#include "text/sectioned_text.h"

namespace tarnic {

inline constexpr const char* kRecipePath = "src/flash.recipe";
// The section of the pictures' settings; the others are the fonts'.
inline constexpr std::string_view kPicturesSection = "pictures";

extern const SectionedTextWords kRecipeWords;

}  // namespace tarnic
