#pragma once
// Puts a language into effect: the translations built from this folder's .ts files
// (tarnic_CODE.ts, one per language), for the window's own texts and the core's alike.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "text/language_choice.h"

namespace tarnic {

// "zh" and the code of every translation built into the program.
std::vector<std::string> availableLanguages();
bool hasLanguage(std::string_view code);

// The language for a locale's language code: Chinese for zh, a translation of that language
// when the program has one, else English.
std::string languageForLocale(std::string_view code);

// Makes `code` the language of the program: the core's texts, and the window's when the
// application exists. Chinese, the language every text is written in, removes any
// translation. A language the program has no translation for is an Error.
void useLanguage(const std::string& code);
const std::string& languageInUse();

// `source` of `context` in the language `code`, whichever is in use: the language's name
// for itself is its translation of ("language", "中文").
QString textIn(const std::string& code, const char* context, const char* source);

}  // namespace tarnic
