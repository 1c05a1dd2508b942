// Page files and font slot files of any bytes: each is read as a row, and once a row has been
// saved and read back, saving it again changes nothing more, so that a workspace does not
// drift from one run to the next. (The first save may: an empty line reads as a space.)

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fonts/font_slots.h"
#include "link/page_table.h"

namespace {

bool same(const tarnic::PageRow& a, const tarnic::PageRow& b) {
  return a.number == b.number && a.description == b.description && a.script == b.script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const tarnic::PageRow saved = tarnic::pageRowFromFile(tarnic::pageFileOf(tarnic::pageRowFromFile(bytes)));
  if (!same(tarnic::pageRowFromFile(tarnic::pageFileOf(saved)), saved)) __builtin_trap();
  // The console shows a script as text and stores the text back: nothing may change.
  if (tarnic::textToScript(tarnic::scriptToText(saved.script)) != saved.script) __builtin_trap();

  const tarnic::SlotRow slot = tarnic::slotRowFromFile(tarnic::slotFileOf(tarnic::slotRowFromFile(bytes)));
  if (tarnic::slotRowFromFile(tarnic::slotFileOf(slot)) != slot) __builtin_trap();
  tarnic::isFixedWidth(slot);
  return 0;
}
