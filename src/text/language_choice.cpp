/*
 * Finds the language the user wants, from the environment or from the command line. Both ways
 * accept the same form of code but differ on a bad one: the locale gives an empty string, the
 * option throws InputError. Neither consults the other, so choosing between them is left to the
 * caller.
 */
#include "text/language_choice.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "text/errors.h"

#ifdef _WIN32
#include <windows.h>

#include "text/wide_text.h"
#endif

namespace tarnic {
namespace {

constexpr std::string_view kLanguageOption = "--lang";

std::string_view firstSet(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so the next name is tried.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

bool isLanguageCode(std::string_view code) {
  return (code.size() == 2 || code.size() == 3) &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::string localeLanguage() {
  std::string_view locale = firstSet({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
#ifdef _WIN32
  // Windows keeps the user's language in the system, not in the environment: "zh-CN".
  std::string systemLocale;
  if (locale.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0) systemLocale = utf8FromWide(name);
    // systemLocale is declared outside this block because locale, only a view, still points into
    // it below.
    locale = systemLocale;
    locale = locale.substr(0, locale.find('-'));
  }
#endif
  locale = locale.substr(0, locale.find(':'));  // LANGUAGE is a list: its first entry counts
  // zh_CN.UTF-8 becomes zh; C and POSIX pass through whole and fail the check below, which gives
  // an empty string.
  locale = locale.substr(0, locale.find_first_of("_.@"));
  return isLanguageCode(locale) ? std::string(locale) : std::string();
}

std::optional<std::string> takeLanguageOption(std::vector<std::string>& args) {
  std::optional<std::string> chosen;
  for (size_t i = 0; i < args.size();) {
    std::string code;
    size_t taken = 1;
    if (args[i] == kLanguageOption) {
      if (i + 1 >= args.size()) throw InputError("--lang needs a language code, such as zh or en");
      code = args[i + 1];
      taken = 2;
    } else if (args[i].starts_with(std::string(kLanguageOption) + "=")) {
      code = args[i].substr(kLanguageOption.size() + 1);
    } else {
      ++i;
      continue;
    }
    if (!isLanguageCode(code)) throw InputError("--lang: '" + code + "' is not a language code, such as zh or en");
    chosen = code;
    // i stays put: after the erase it is already the index of the next argument.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + taken));
  }
  return chosen;
}

}  // namespace tarnic
