#include "language/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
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
QTranslator* installed = nullptr;
// Qt's translation of its own texts (the buttons of message boxes, the file and colour
// dialogs), from the system's Qt translations where they are installed. English needs none.
QTranslator* qtOwnInstalled = nullptr;

void useQtOwnTranslation(const std::string& code) {
  static std::map<std::string, std::unique_ptr<QTranslator>> loaded;
  if (!QCoreApplication::instance()) return;
  if (qtOwnInstalled) QCoreApplication::removeTranslator(qtOwnInstalled);
  qtOwnInstalled = nullptr;
  if (code == "en") return;
  auto [at, added] = loaded.try_emplace(code);
  if (added) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(QString::fromStdString(code)), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      at->second = std::move(translator);
    }
  }
  if (at->second && QCoreApplication::installTranslator(at->second.get())) qtOwnInstalled = at->second.get();
}

// The translation into `code`, loaded once; none for Chinese or a language not built in.
QTranslator* translatorFor(const std::string& code) {
  static std::map<std::string, std::unique_ptr<QTranslator>> loaded;
  if (code == kSourceLanguage) return nullptr;
  auto [at, added] = loaded.try_emplace(code);
  if (added) {
    at->second = std::make_unique<QTranslator>();
    if (!at->second->load(QString("%1/tarnic_%2.qm").arg(kFolder, QString::fromStdString(code)))) at->second.reset();
  }
  return at->second.get();
}

// `source` as `translator` gives it whole (a caption's shorter variants are for the controls
// that hold it), or the source itself.
QString wholeText(const QTranslator* translator, const char* context, const char* source) {
  const QString text = translator ? translator->translate(context, source) : QString();
  return text.isEmpty() ? QString::fromUtf8(source) : text.section(QChar(0x9c), 0, 0);
}

}  // namespace

std::vector<std::string> availableLanguages() {
  std::vector<std::string> codes{std::string(kSourceLanguage)};
  for (const QString& file : QDir(kFolder).entryList({"tarnic_*.qm"}, QDir::Files, QDir::Name)) {
    codes.push_back(file.mid(7, file.size() - 10).toStdString());
  }
  return codes;
}

bool hasLanguage(std::string_view code) {
  const std::vector<std::string> codes = availableLanguages();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string languageForLocale(std::string_view code) {
  return std::string(hasLanguage(code) ? code : kFallbackLanguage);
}

void useLanguage(const std::string& code) {
  QTranslator* translator = translatorFor(code);
  if (code != kSourceLanguage && !translator) {
    std::string known;
    for (const std::string& c : availableLanguages()) known += (known.empty() ? "" : ", ") + c;
    throw Error("no translation for the language '" + code + "' (this build has " + known + ")");
  }
  if (installed) QCoreApplication::removeTranslator(installed);
  installed = nullptr;
  setTranslator({});
  current = code;
  useQtOwnTranslation(code);
  if (!translator) return;
  // The window's own texts are looked up through the application; the core's straight from
  // the translator, so that a program without an application object (the CLI) needs none.
  if (QCoreApplication::instance() && QCoreApplication::installTranslator(translator)) installed = translator;
  setTranslator([translator](const char* context, const char* source) {
    return wholeText(translator, context, source).toStdString();
  });
}

const std::string& languageInUse() { return current; }

QString textIn(const std::string& code, const char* context, const char* source) {
  return wholeText(translatorFor(code), context, source);
}

}  // namespace tarnic
