// A module record of any bytes: it is refused with a RecordError or read; a record that was
// read reads back the same from the text it writes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "production/module_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tarnic::FlashImage* flash = new tarnic::FlashImage;
  static const tarnic::MemoryMap* map = new tarnic::MemoryMap;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tarnic::ModuleRecord record(*flash, *map, true);
  try {
    record.read(text, "work/module-port.record");
  } catch (const tarnic::RecordError&) {
    return 0;
  }
  tarnic::ModuleRecord again(*flash, *map, true);
  again.read(record.text(), "work/module-port.record");
  if (again.text() != record.text()) __builtin_trap();
  return 0;
}
