#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "text/errors.h"
#include "text/language_choice.h"

#ifdef TARNIC_TRANSLATIONS
#include <QCoreApplication>

#include "language/language.h"
#endif

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
#ifdef TARNIC_TRANSLATIONS
  // A translator needs an application object; the commands that talk to a port use it too.
  std::unique_ptr<QCoreApplication> app;
  try {
    const std::string language =
        tarnic::takeLanguageOption(args).value_or(tarnic::languageForLocale(tarnic::localeLanguage()));
    if (language != tarnic::kSourceLanguage) {
      app = std::make_unique<QCoreApplication>(argc, argv);
      tarnic::useLanguage(language);
    }
  } catch (const tarnic::Error& e) {
    std::cerr << "tarnic-cli: " << e.what() << "\n";
    return 2;
  }
#else
  // Without Qt there are no translations: every text is Chinese, as written.
  try {
    tarnic::takeLanguageOption(args);
  } catch (const tarnic::Error& e) {
    std::cerr << "tarnic-cli: " << e.what() << "\n";
    return 2;
  }
#endif
  return tarnic::cli::run(args, std::cout, std::cerr);
}
