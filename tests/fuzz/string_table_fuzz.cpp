// A string table of any bytes: it is refused with a StringTableError or read; a table that
// was read, written back as "name = text" lines, reads back the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "production/string_table.h"
#include "text/cp936.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto table = tarnic::parseStringTable(text, "src/strings.txt");
    std::string again;
    for (const tarnic::TableString& s : table) again += s.name + " = " + tarnic::cp936ToUtf8(s.text) + "\n";
    const auto read = tarnic::parseStringTable(again, "src/strings.txt");
    if (read.size() != table.size()) __builtin_trap();
    for (size_t i = 0; i < read.size(); ++i) {
      if (read[i].name != table[i].name || read[i].text != table[i].text) __builtin_trap();
    }
  } catch (const tarnic::StringTableError&) {
  }
  return 0;
}
