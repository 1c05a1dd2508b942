#include "language/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <algorithm>
#include <map>
#include <memory>

#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// The translations are built into the program, which therefore needs no installed files.
constexpr const char* kFolder = ":/i18n";

// The language's name for itself, which each translation gives.
[[maybe_unused]] constexpr const char* kOwnName = TR_NOOP("language", "中文");

std::string current(kSourceLanguage);

std::unique_ptr<QTranslator>& installedTranslator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

QString fileOf(const std::string& code) {
  return QString("%1/tarnic_%2.qm").arg(kFolder, QString::fromStdString(code));
}

}  // namespace

std::vector<std::string> availableLanguages() {
  std::vector<std::string> codes{std::string(kSourceLanguage)};
  for (const QString& file : QDir(kFolder).entryList({"tarnic_*.qm"}, QDir::Files, QDir::Name)) {
    codes.push_back(file.mid(7, file.size() - 10).toStdString());
  }
  return codes;
}

std::string languageForLocale(std::string_view code) {
  const std::vector<std::string> codes = availableLanguages();
  if (std::find(codes.begin(), codes.end(), code) != codes.end()) return std::string(code);
  return std::string(kFallbackLanguage);
}

void useLanguage(const std::string& code) {
  std::unique_ptr<QTranslator>& translator = installedTranslator();
  if (translator) {
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
  }
  setTranslator({});
  current = kSourceLanguage;
  if (code == kSourceLanguage) return;
  auto loaded = std::make_unique<QTranslator>();
  if (!loaded->load(fileOf(code))) {
    std::string known;
    for (const std::string& c : availableLanguages()) known += (known.empty() ? "" : ", ") + c;
    throw Error("no translation for the language '" + code + "' (this build has " + known + ")");
  }
  translator = std::move(loaded);
  // The window's own texts are looked up through the application; the core's straight from
  // the translator, so that a program without an application object (the CLI) needs none.
  if (QCoreApplication::instance()) QCoreApplication::installTranslator(translator.get());
  // A caption's shorter variants are for the controls that hold it; messages and log lines
  // name it in full.
  setTranslator([t = translator.get()](const char* context, const char* source) {
    const QString text = t->translate(context, source);
    return text.isEmpty() ? std::string(source) : text.section(QChar(0x9c), 0, 0).toStdString();
  });
  current = code;
}

const std::string& languageInUse() { return current; }

QString textIn(const std::string& code, const char* context, const char* source) {
  static std::map<std::string, std::unique_ptr<QTranslator>> translators;
  if (code != kSourceLanguage) {
    auto& translator = translators[code];
    if (!translator) {
      translator = std::make_unique<QTranslator>();
      if (!translator->load(fileOf(code))) translator.reset();
    }
    if (translator) {
      const QString text = translator->translate(context, source);
      if (!text.isEmpty()) return text.section(QChar(0x9c), 0, 0);
    }
  }
  return QString::fromUtf8(source);
}

}  // namespace tarnic
