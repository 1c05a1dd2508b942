// Random page scripts drawn by the designer: the entry the screen names at a pixel is the
// last one that drew there, found without the screen's own marks. Each entry is drawn once
// more on two copies of the screen as it stood before it, one cleared to one colour and one
// to another: where the copies agree after the entry, the entry drew (its drawing does not
// depend on what was there); a clear leaves no one's drawing. Also: a box of each entry holds
// all that the entry owns, and moving an item and moving it back gives the line it had.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "designer/page_designer.h"
#include "designer/page_script.h"

namespace {

constexpr int kWidth = 40, kHeight = 24;
constexpr size_t kMostEntries = 12;

// Two colour numbers that the palette shows differently.
std::pair<int, int> twoColours(const tarnic::Tgd& screen) {
  for (int b = 1; b < 64; ++b) {
    if (screen.paletteColour(0) != screen.paletteColour(b)) return {0, b};
  }
  return {0, 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarnic::FlashImage* flash = new tarnic::FlashImage;
  std::vector<std::string> lines = tarnic::importScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (lines.size() > kMostEntries) lines.resize(kMostEntries);

  tarnic::PageDesigner designer(*flash);
  designer.cmd().setResolution(kWidth, kHeight);
  std::string script;
  for (const std::string& line : lines) script += line + ";";
  designer.importScript(script);
  const std::vector<std::string>& entries = designer.entries();
  size_t drawn = entries.size();  // the entries drawn before one stopped the list
  try {
    designer.drawList();
  } catch (const tarnic::DrawError&) {
    drawn = 0;
  }

  std::vector<int> expected(size_t(kWidth * kHeight), -1);
  for (size_t i = 0; i < entries.size(); ++i) {
    tarnic::Tcmd a(*flash, kWidth, kHeight), b(*flash, kWidth, kHeight);
    bool stopped = false;
    try {
      for (size_t k = 0; k < i; ++k) a.execute(entries[k]), b.execute(entries[k]);
      const auto [first, second] = twoColours(a.simulator());
      if (first == second) std::abort();  // the palette always has two colours: it is never all one
      a.simulator().clearScreen(first);
      b.simulator().clearScreen(second);
      a.execute(entries[i]);
      b.execute(entries[i]);
    } catch (const tarnic::DrawError&) {
      stopped = true;
    }
    if (stopped) {
      if (drawn == entries.size()) drawn = i;
      break;
    }
    const bool clears = tarnic::Tcmd::commandName(entries[i]) == "CLS";
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (a.simulator().pixel(x, y) == b.simulator().pixel(x, y))
          expected[size_t(y * kWidth + x)] = clears ? -1 : int(i);
      }
    }
  }
  if (drawn < entries.size()) return 0;  // a list that stopped: what it drew is not the whole page
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int entry = designer.entryAt(x, y);
      if (entry != expected[size_t(y * kWidth + x)]) std::abort();
      if (entry >= 0) {
        const tarnic::PixelBox box = designer.entryBox(entry);
        if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) std::abort();
      }
    }
  }
  for (const std::string& line : entries) {
    // Far out, a move stops at the largest number, and the way back is longer.
    if (line.find("9999") != std::string::npos) continue;
    const auto there = tarnic::movedLine(designer.cmd(), line, 7, 3);
    if (!there) continue;
    const auto back = tarnic::movedLine(designer.cmd(), *there, -7, -3);
    const auto same = tarnic::movedLine(designer.cmd(), line, 0, 0);
    if (!back || !same || *back != *same) std::abort();
  }
  return 0;
}
