#include "text/language_choice.h"

#include <cstdlib>
#include <initializer_list>

#include "text/errors.h"

namespace tarnic {
namespace {

constexpr std::string_view kLanguageOption = "--lang";

std::string_view firstSet(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

std::optional<Language> languageNamed(std::string_view code) {
  if (code == "zh") return Language::Chinese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

const char* codeOf(Language language) { return language == Language::Chinese ? "zh" : "en"; }

Language systemLanguage() {
  std::string_view locale = firstSet({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
  locale = locale.substr(0, locale.find(':'));  // LANGUAGE is a list: its first entry counts
  return locale.substr(0, 2) == "zh" ? Language::Chinese : Language::English;
}

std::optional<Language> takeLanguageOption(std::vector<std::string>& args) {
  std::optional<Language> chosen;
  for (size_t i = 0; i < args.size();) {
    std::string code;
    size_t taken = 1;
    if (args[i] == kLanguageOption) {
      if (i + 1 >= args.size()) throw InputError("--lang needs a language: zh or en");
      code = args[i + 1];
      taken = 2;
    } else if (args[i].starts_with(std::string(kLanguageOption) + "=")) {
      code = args[i].substr(kLanguageOption.size() + 1);
    } else {
      ++i;
      continue;
    }
    chosen = languageNamed(code);
    if (!chosen) throw InputError("--lang: unknown language '" + code + "' (zh or en)");
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + taken));
  }
  return chosen;
}

}  // namespace tarnic
