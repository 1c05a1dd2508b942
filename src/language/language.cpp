#include "language/language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

Language current = Language::Chinese;

std::unique_ptr<QTranslator>& installedTranslator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

}  // namespace

void useLanguage(Language language) {
  std::unique_ptr<QTranslator>& translator = installedTranslator();
  if (translator) {
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
  }
  setTranslator({});
  current = Language::Chinese;
  if (language == Language::Chinese) return;
  auto loaded = std::make_unique<QTranslator>();
  // The translations are built into the program, which therefore needs no installed files.
  if (!loaded->load(QString(":/i18n/tarnic_%1.qm").arg(codeOf(language)))) {
    throw Error(std::string("this build holds no translation for '") + codeOf(language) + "'");
  }
  translator = std::move(loaded);
  QCoreApplication::installTranslator(translator.get());
  // A caption's shorter variants are for the controls that hold it; messages and log lines
  // name it in full.
  setTranslator([](const char* context, const char* source) {
    return QCoreApplication::translate(context, source).section(QChar(0x9c), 0, 0).toStdString();
  });
  current = language;
}

Language languageInUse() { return current; }

}  // namespace tarnic
