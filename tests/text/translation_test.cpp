/*
 * Checks how message text is filled in and translated, and how the language is picked from the
 * environment or the command line. The installed translator and the environment variables are
 * shared by the whole process, so a test that changes them sets them back before it ends, or later
 * tests would see its values.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "text/errors.h"
#include "text/language_choice.h"
#include "text/translation.h"

namespace tarnic {
namespace {

#ifdef _WIN32
// An empty value takes the variable away, as the cases mean it.
int setenv(const char* name, const char* value, int) { return _putenv_s(name, value); }
#endif

TEST(WithArgs, PutsEachArgumentInItsPlaceOnce) {
  EXPECT_EQ(withArgs("第%1页的命令有%2字节", {"7", "1030"}), "第7页的命令有1030字节");
  EXPECT_EQ(withArgs("%2 before %1", {"a", "b"}), "b before a");
  EXPECT_EQ(withArgs("%1%", {"50"}), "50%");            // a percent sign after a number stays
  EXPECT_EQ(withArgs("%1 and %3", {"x"}), "x and %3");  // no such argument: left as written
  EXPECT_EQ(withArgs("%1", {"%2"}), "%2");              // an argument is not read again
  EXPECT_EQ(withArgs("no places", {"unused"}), "no places");
}

TEST(Translate, GivesTheSourceUntilATranslatorIsInstalled) {
  EXPECT_EQ(translate("upload", "上传完成"), "上传完成");
  std::vector<std::string> asked;
  setTranslator([&](const char* context, const char* source) {
    asked.push_back(std::string(context) + "|" + source);
    return std::string("[") + source + "]";
  });
  EXPECT_EQ(translate("upload", "上传完成"), "[上传完成]");
  // One entry shows that the call made before the translator was installed never reached it, and
  // that context and source arrive unchanged.
  EXPECT_EQ(asked, std::vector<std::string>{"upload|上传完成"});
  // The translator holds a reference to `asked`, so it has to be removed before this test returns.
  setTranslator({});
  EXPECT_EQ(translate("upload", "上传完成"), "上传完成");
}

// The locale that messages follow, as gettext reads it: LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
TEST(LocaleLanguage, IsTheLanguageOfTheFirstLocaleSet) {
  // Each row gives the four variables in the order of `names`, an empty string counting as not
  // set. In the row with zh_CN, en_GB and en_US, LC_ALL wins over the other two, hence "zh"; C and
  // POSIX name no language.
  struct Case {
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"", "", "", "zh_CN.UTF-8", "zh"},
      {"", "", "", "zh_TW.UTF-8", "zh"},
      {"", "", "", "en_US.UTF-8", "en"},
      {"", "", "", "de_DE.UTF-8", "de"},
      {"", "", "", "ast_ES.UTF-8", "ast"},
      {"", "", "", "de", "de"},
      {"", "", "", "sr@latin", "sr"},
      {"", "", "", "C.UTF-8", ""},
      {"", "", "", "POSIX", ""},
#ifndef _WIN32
      {"", "", "", "", ""},  // Windows asks the system then: see below
#endif
      {"", "", "en_GB.UTF-8", "zh_CN.UTF-8", "en"},
      {"", "zh_CN.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", "zh"},
      {"zh_CN:en", "", "", "en_US.UTF-8", "zh"},
      {"en:zh_CN", "zh_CN.UTF-8", "", "", "en"},
  };
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::string> saved;
  // getenv gives null for a variable that is not set, and a string cannot be built from null.
  for (const char* n : names) saved.push_back(getenv(n) ? getenv(n) : "");
  for (const Case& c : cases) {
    const char* values[] = {c.language, c.all, c.messages, c.lang};
    // All four are written for every row, so neither the row before nor the machine's own settings
    // can decide the result.
    for (int i = 0; i < 4; ++i) setenv(names[i], values[i], 1);
    // EXPECT rather than ASSERT: a failing row does not leave the test before the variables are
    // restored.
    EXPECT_EQ(localeLanguage(), c.expected) << c.language << " " << c.all << " " << c.messages << " " << c.lang;
  }
  for (int i = 0; i < 4; ++i) setenv(names[i], saved[size_t(i)].c_str(), 1);
}

#ifdef _WIN32
// With nothing set, as on a Windows desktop, the language is the user's as Windows keeps it.
TEST(LocaleLanguage, OnWindowsWithNothingSetIsTheSystemsLanguage) {
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::string> saved;
  for (const char* n : names) saved.push_back(getenv(n) ? getenv(n) : "");
  for (const char* n : names) setenv(n, "", 1);
  const std::string language = localeLanguage();
  // Restored before the check, so the outcome cannot affect later tests.
  for (int i = 0; i < 4; ++i) setenv(names[i], saved[size_t(i)].c_str(), 1);
  // The answer depends on the machine, so only its length is checked: two letters as in "de" or
  // three as in "ast".
  EXPECT_TRUE(language.size() == 2 || language.size() == 3) << language;
}
#endif

TEST(LanguageOption, IsTakenOutOfTheArgumentsAnywhere) {
  std::vector<std::string> args{"--workspace", "w", "--lang", "en", "image", "info"};
  EXPECT_EQ(takeLanguageOption(args), "en");
  EXPECT_EQ(args, (std::vector<std::string>{"--workspace", "w", "image", "info"}));
  // Both spellings are removed along with their values, including the one that is overruled.
  args = {"image", "--lang=zh", "info", "--lang", "de"};
  EXPECT_EQ(takeLanguageOption(args), "de");  // the last one counts
  EXPECT_EQ(args, (std::vector<std::string>{"image", "info"}));
  args = {"image", "info"};
  // No option gives nullopt rather than an empty string, so the caller can tell that no language
  // was asked for.
  EXPECT_EQ(takeLanguageOption(args), std::nullopt);
  // Refused are a missing value, capitals, an empty value, a whole word and a path. Each case is
  // copied into `bad` because the function edits the list it is given.
  for (std::vector<std::string> bad :
       {std::vector<std::string>{"--lang"}, {"--lang", "EN"}, {"--lang="}, {"--lang", "english"}, {"--lang", "../x"}}) {
    EXPECT_THROW(takeLanguageOption(bad), InputError) << bad.back();
  }
}

}  // namespace
}  // namespace tarnic
