#pragma once
// Which language the programs speak: Chinese, in which every text is written, or English.
// `--lang zh|en` chooses it; without it the locale that messages follow does (Chinese for
// zh_*, English for anything else).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnic {

enum class Language { Chinese, English };

// "zh" or "en", as --lang takes it.
std::optional<Language> languageNamed(std::string_view code);
const char* codeOf(Language language);

// From the locale messages follow: LANGUAGE (its first entry), LC_ALL, LC_MESSAGES or LANG,
// the first one set.
Language systemLanguage();

// The value of `--lang CODE` or `--lang=CODE` in `args`, removed from them (the last one
// counts). A missing or unknown code is an InputError; without the option, nothing.
std::optional<Language> takeLanguageOption(std::vector<std::string>& args);

}  // namespace tarnic
