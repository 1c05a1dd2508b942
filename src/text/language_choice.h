#pragma once
// Languages by their code, as --lang and the locale name them: "zh", the language every
// text is written in, or the code of a translation ("en", …).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnic {

inline constexpr std::string_view kSourceLanguage = "zh";
// For a locale that no translation speaks.
inline constexpr std::string_view kFallbackLanguage = "en";

// The language code of the locale that messages follow: the first set of LANGUAGE (its
// first entry), LC_ALL, LC_MESSAGES and LANG, up to its territory ("zh" for zh_CN.UTF-8).
// Empty for C, POSIX or nothing set; on Windows, with none of them set, the user's locale
// as the system keeps it ("zh" for zh-CN).
std::string localeLanguage();

// The code of `--lang CODE` or `--lang=CODE` in `args`, removed from them (the last one
// counts). A missing code, or one that is not two or three lower-case letters, is an
// InputError; without the option, nothing.
std::optional<std::string> takeLanguageOption(std::vector<std::string>& args);

}  // namespace tarnic
