#pragma once
// Filling the extracted-font slots from the pages: each character a page draws at 24, 32,
// 48 or 64 dots that no full font of its size draws goes to the slot of its size and type
// (double-byte characters to the fixed-width slot, single-byte ones to the proportional
// one), after the slot's own characters, in the order the pages first use them. A size
// whose additions would not all find room in its index table or in the glyph data area
// gets none of them.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fonts/font_library.h"
#include "fonts/font_slots.h"
#include "production/glyph_coverage.h"
#include "workspace/workspace.h"

namespace tarnic {

// The slot of dot size `size` (24, 32, 48, 64) for double-byte or single-byte characters:
// of the two slots of the size, the fixed-width or the proportional one. Nothing for
// another size, or when neither slot is of that type.
std::optional<int> slotFor(const FontSlotTable& slots, int size, bool doubleByte);

// The characters (code page 936) the pages draw that slot `slot` should hold and its text
// lacks, in first-use order. The space is never among them: extraction adds it to every
// slot itself.
std::string charactersToAdd(const CoverageReport& report, const FontSlotTable& slots, int slot);

struct SlotFill {
  std::array<std::string, kSlotCount> added;  // code page 936, for slots 1 … 8
  // For each size that gets nothing, the characters it could not take (UTF-8) and why.
  std::vector<std::string> leftOut;
  // Characters the pages miss that no slot can give: 12- and 16-dot text, a full font's
  // blank code, a size without a slot of the character's type (one line each, UTF-8).
  std::vector<std::string> unfillable;
  bool any() const;
};

// What to add to each slot, tried with the extracted-font job on a scratch image first, so
// that a size is only changed when all its additions find room. Nothing is changed here.
SlotFill planSlotFill(const CoverageReport& report, const FontSlotTable& slots, FontLibrary& fonts);

// `slots` with the additions.
FontSlotTable withFill(const FontSlotTable& slots, const SlotFill& fill);

// The slots with the additions, their files written. A file that cannot be written puts
// every slot and every file back as it was and throws FileError.
void storeSlotFill(Workspace& workspace, const SlotFill& fill);

}  // namespace tarnic
