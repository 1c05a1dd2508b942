#pragma once
// Text crosses into Unicode only at the widgets: code page 936 bytes to a widget's text and
// back.

#include <QString>
#include <string>
#include <string_view>

#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic {

inline QString fromCp936(std::string_view bytes) { return QString::fromStdString(cp936ToUtf8(bytes)); }
inline std::string toCp936(const QString& text) { return utf8ToCp936(text.toStdString()); }

// A widget's multi-line text as code page 936 with CR LF line breaks, and back.
inline std::string cp936Text(const QString& text) { return toCp936(QString(text).replace('\n', "\r\n")); }
inline QString widgetText(std::string_view cp936) { return fromCp936(cp936).replace("\r\n", "\n"); }

// A text of the window (UTF-8 source) in the program's language; lupdate knows qtr() as
// translate().
inline QString qtr(const char* context, const char* source) {
  return QString::fromStdString(translate(context, source));
}

}  // namespace tarnic
