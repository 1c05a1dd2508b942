#pragma once
// The texts a user reads (captions, messages, log lines) are written in Chinese, the
// source language, and go through translate() where they are made, so that a front end can
// show them in another language. The core knows nothing of how: a Qt front end installs
// its translator here, and without one every text is its source, byte for byte.
//
// Qt's lupdate collects the texts: it knows translate("context", "text") by its name and
// TR_NOOP("context", "text") as an alias of QT_TRANSLATE_NOOP (see src/language).
// What goes to the module or into files (commands, page scripts, slot files) is never
// translated.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text that is kept in a constant and translated where it is shown.
#define TR_NOOP(context, source) source

namespace tarnic {

// Takes a context and a UTF-8 source text, gives the UTF-8 text to show.
using Translator = std::function<std::string(const char* context, const char* source)>;

// Installs the translator for the whole program; an empty one restores the source texts.
void setTranslator(Translator translator);

// The text to show for `source` (UTF-8) in `context`.
std::string translate(const char* context, const char* source);

// `pattern` with %1 … %9 replaced by the arguments in order; a % not followed by the number
// of an argument stays as it is.
std::string withArgs(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace tarnic
