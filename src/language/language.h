#pragma once
// Puts a language into effect: the translations built from this folder's .ts files, for the
// window's own texts and the core's alike.

#include "text/language_choice.h"

namespace tarnic {

// Makes `language` the language of the program (the application must exist). Chinese, the
// language every text is written in, removes any translation.
void useLanguage(Language language);
Language languageInUse();

}  // namespace tarnic
