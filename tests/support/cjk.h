#pragma once
// Whether a text holds Chinese: CJK characters, their punctuation or full-width forms.

#include <QString>

namespace tarnic::test {

inline bool hasCjk(const QString& text) {
  for (QChar c : text) {
    const ushort u = c.unicode();
    if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
  }
  return false;
}

}  // namespace tarnic::test
