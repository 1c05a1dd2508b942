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
  [[maybe_unused]] tarnic::Language language;
  try {
    language = tarnic::takeLanguageOption(args).value_or(tarnic::systemLanguage());
  } catch (const tarnic::InputError& e) {
    std::cerr << "tarnic-cli: " << e.what() << "\n";
    return 2;
  }
#ifdef TARNIC_TRANSLATIONS
  // A translator needs an application object; the commands that talk to a port use it too.
  std::unique_ptr<QCoreApplication> app;
  if (language != tarnic::Language::Chinese) {
    app = std::make_unique<QCoreApplication>(argc, argv);
    tarnic::useLanguage(language);
  }
#endif
  return tarnic::cli::run(args, std::cout, std::cerr);
}
