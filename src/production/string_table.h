#pragma once
// src/strings.txt: the firmware's own texts (values, messages, menu items), which the C
// export turns into code page 936 byte strings and the glyph coverage checks. A UTF-8 text
// file (with or without a byte order mark), one text a line:
//
//   # comments and blank lines
//   menu_title = 主菜单
//   low_battery = 电量低，请充电
//
// The name is a C identifier; the text runs from after the "=" to the end of the line,
// without the blanks around it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/errors.h"

namespace tarnic {

inline constexpr const char* kStringTablePath = "src/strings.txt";

// A table that cannot be read: the message names the file, the line and what is wrong.
class StringTableError : public InputError {
 public:
  using InputError::InputError;
};

struct TableString {
  std::string name;
  std::string text;  // code page 936
  int line = 0;
};

// `file` names the file in messages. Throws StringTableError.
std::vector<TableString> parseStringTable(std::string_view text, const std::string& file);
// The workspace's table; none when there is no file. Throws StringTableError, FileError.
std::vector<TableString> loadStringTable(const std::filesystem::path& root);

// Whether `name` is a C identifier (and no keyword of C99) that the program may take: not
// beginning with "_" and holding no "__", which are the compiler's.
bool isCIdentifier(std::string_view name);

}  // namespace tarnic
