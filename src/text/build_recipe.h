#pragma once
// The build recipe's file, src/flash.recipe, of which the fonts and the pictures each read
// their own sections, and the words of its structure's faults, which both give alike.

#include "text/sectioned_text.h"

namespace tarnic {

inline constexpr const char* kRecipePath = "src/flash.recipe";

extern const SectionedTextWords kRecipeWords;

}  // namespace tarnic
