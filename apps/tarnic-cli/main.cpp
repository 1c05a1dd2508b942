/*
 * Reads the process arguments into strings, settles the language of the texts from them, then
 * passes them to the command runner, whose result becomes the exit status.
 */
#include <iostream>

#include "cli/cli.h"
#include "text/errors.h"
#include "text/language_choice.h"
#include "text/program_arguments.h"

#ifdef TARNIC_TRANSLATIONS
#include "language/language.h"
#endif

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args = tarnic::programArguments(argc, argv);
  try {
    // Only the language choice is inside the try: an Error here ends as one stderr line and status
    // 2.
    const auto chosen = tarnic::takeLanguageOption(args);
#ifdef TARNIC_TRANSLATIONS
    tarnic::useLanguage(chosen.value_or(tarnic::languageForLocale(tarnic::localeLanguage())));
#else
    // Without Qt there are no translations: every text is Chinese, as written.
    if (chosen && *chosen != tarnic::kSourceLanguage) {
      throw tarnic::Error("no translation for the language '" + *chosen + "' (this build has zh)");
    }
#endif
  } catch (const tarnic::Error& e) {
    std::cerr << "tarnic-cli: " << e.what() << "\n";
    return 2;
  }
  return tarnic::cli::run(args, std::cout, std::cerr);
}
