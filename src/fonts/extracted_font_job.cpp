#include "fonts/extracted_font_job.h"

#include "flash/memory_map.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// A byte of 0x81 or more starts a double-byte character.
bool leadsDoubleByte(char c) { return static_cast<uint8_t>(c) >= 0x81; }

std::string textOf(const SlotRow& row, SpaceRule spaces) {
  return spaces == SpaceRule::HalfWidthAndAdded ? row[kCharacters] + " " : row[kCharacters];
}

int sizeBlockOf(int slot) { return (slot - 1) / 2; }

// The walk steps of a slot's text: one for each character, a double-byte one counting once.
int extractionSteps(std::string_view text) {
  int steps = 0;
  for (size_t i = 0; i < text.size(); i += leadsDoubleByte(text[i]) ? 2 : 1) ++steps;
  return steps;
}

int totalSteps(const FontSlotTable& slots, SpaceRule spaces) {
  int steps = 0;
  for (int n = 1; n <= kSlotCount; ++n) steps += extractionSteps(textOf(slots.row(n), spaces));
  return steps;
}

}  // namespace

ExtractedFontJob::ExtractedFontJob(FontJobContext context, FontSlotTable& slots, SlotObserver observer,
                                   SpaceRule spaces)
    : FontJob(context, totalSteps(slots, spaces)), slots_(slots), observer_(std::move(observer)), spaces_(spaces) {
  c_.production.writeCursor = kGlyphDataStart;
  for (Region r : {Region::FontIndexArea, Region::GlyphDataArea}) {
    const PageRange area = MemoryMap().region(r);
    auto bytes = c_.flash.writable(area.firstByte(), area.byteCount());
    std::fill(bytes.begin(), bytes.end(), uint8_t{0xFF});
  }
}

// A job stopped halfway leaves no slot marked as being produced.
ExtractedFontJob::~ExtractedFontJob() {
  if (!ended() && slot_ > 0) slots_.row(slot_)[kState].clear();
}

void ExtractedFontJob::stopped() {
  if (slot_ > 0) endSlot();
}

void ExtractedFontJob::startSlot() {
  ++slot_;
  SlotRow& row = slots_.row(slot_);
  c_.state.currentSlot = slot_;
  row[kState] = utf8ToCp936(kSlotEditing);
  text_ = textOf(row, spaces_);
  at_ = 0;
  met_.clear();
  fixed_ = isFixedWidth(row);
  requestRead_ = false;
  // The two slots of one size share one index block: the odd one starts it.
  const uint64_t block = indexTableStart(sizeBlockOf(slot_)).value;
  if (slot_ % 2 == 1) indexPos_ = block;
  c_.state.indexWritePos = int64_t(indexPos_);
  blockEnd_ = block + kIndexTableBytes;
  if (observer_) observer_(slot_, true);
}

void ExtractedFontJob::endSlot() {
  slots_.row(slot_)[kState].clear();
  if (observer_) observer_(slot_, false);
}

// The slot's values as the editor shows them once the slot is loaded; read at the first
// glyph, so that a bad number stops the job at that character.
const GlyphRequest& ExtractedFontJob::slotRequest() {
  if (!requestRead_) {
    const SlotRow& row = slots_.row(slot_);
    // A cell that is no number is named by its slot and its column.
    auto number = [this, &row](SlotColumn column) {
      try {
        return wholeNumberOf(cp936ToUtf8(row[column]));
      } catch (const InputError& e) {
        throw InputError(withArgs(translate("fonts", "slot %1, %2：%3"),
                                  {std::to_string(slot_), translate("fonts", kSlotHeaders[column]), e.what()}));
      }
    };
    request_ = GlyphRequest{};
    request_.spaces = spaces_;
    request_.face = cp936ToUtf8(row[kFace]);
    request_.dotSize = number(kDotSize);
    request_.proportional = !fixed_;
    request_.height = number(kFontHeight);
    request_.width = fixed_ ? 0 : number(kFontWidth);
    request_.x = number(kXOffset);
    request_.y = number(kYOffset);
    requestRead_ = true;
    // Another face draws it then; the report says which.
    if (!c_.fonts.isInstalled(request_.face)) missingFace_[size_t(slot_ - 1)] = request_.face;
  }
  return request_;
}

void ExtractedFontJob::stepOnce() {
  // On to the next slot with characters: without the added space a slot may have none.
  while (slot_ == 0 || at_ >= text_.size()) {
    if (slot_ > 0) endSlot();
    startSlot();
  }
  const bool doubleByte = leadsDoubleByte(text_[at_]);
  const size_t length = doubleByte ? std::min<size_t>(2, text_.size() - at_) : 1;
  std::string character = text_.substr(at_, length);
  at_ += doubleByte ? 2 : 1;
  // Fixed-width slots take the double-byte characters, proportional ones the others.
  if (doubleByte == fixed_ && met_.insert(character).second) take(std::move(character), doubleByte);
}

void ExtractedFontJob::take(std::string character, bool doubleByte) {
  const int block = sizeBlockOf(slot_);
  if (indexPos_ + kIndexEntryBytes > blockEnd_) {
    leftOutOfBlock_[size_t(block)] += cp936ToUtf8(character);
    ++leftOutOfTable_[size_t(block)];
    return;
  }
  if (dataFull_) {
    leftOutOfData_ += cp936ToUtf8(character);
    ++leftOutOfTable_[size_t(block)];
    return;
  }
  GlyphRequest request = slotRequest();
  // A code that code page 936 leaves undefined (a hand-edited slot file) is drawn blank.
  const bool defined = !doubleByte || (character.size() == 2 &&
                                       cp936DoubleByte(uint8_t(character[0]), uint8_t(character[1])) != U'\uFFFD');
  request.text = defined ? character : std::string();
  const GlyphRender& g = draw(request);

  const uint64_t at = (glyphCursor_ + kGlyphUnitBytes - 1) / kGlyphUnitBytes * kGlyphUnitBytes;
  if (at + glyph_.size() > kGlyphDataEnd.value) {
    dataFull_ = true;
    leftOutOfData_ += cp936ToUtf8(character);
    ++leftOutOfTable_[size_t(block)];
    return;
  }
  const FontIndexEntry entry{doubleByte ? uint8_t(character[0]) : uint8_t(g.width & 0xFF),
                             uint8_t(character[doubleByte ? 1 : 0]), FontIndexEntry::unitOf(ByteOffset{at})};
  entry.write(c_.flash, ByteOffset{indexPos_});
  indexPos_ += kIndexEntryBytes;
  c_.state.indexWritePos = int64_t(indexPos_);
  c_.flash.write(ByteOffset{at}, glyph_);
  glyphCursor_ = at + glyph_.size();
  c_.production.writeCursor = ByteOffset{glyphCursor_};
  ++glyphsOfSlot_[size_t(slot_ - 1)];
  // The face that drew the slot's first stored character, for the report.
  if (std::string& face = faceOfSlot_[size_t(slot_ - 1)]; face.empty() && g.face) face = FontLibrary::familyOf(g.face);
}

void ExtractedFontJob::finish() {
  // The last slot with characters ends, and the empty ones after it are passed through.
  if (slot_ > 0) endSlot();
  while (slot_ < kSlotCount) {
    startSlot();
    endSlot();
  }
  for (int n = 1; n <= kSlotCount; ++n) {
    const int glyphs = glyphsOfSlot_[size_t(n - 1)];
    std::string line = withArgs(translate("fonts", "字体槽%1：%2个字形"), {std::to_string(n), std::to_string(glyphs)});
    const std::string& face = faceOfSlot_[size_t(n - 1)];
    if (!face.empty()) line += withArgs(translate("fonts", "，字体%1"), {face});
    if (const std::string& missing = missingFace_[size_t(n - 1)]; !missing.empty()) {
      line += withArgs(translate("fonts", "（没有安装“%1”）"), {missing});
      faceReplaced_ = true;
    }
    report_.push_back(line);
  }
  report_.push_back(withArgs(translate("fonts", "字形数据：字节0x%1至0x%2"),
                             {hexDigits(kGlyphDataStart.value, 6), hexDigits(c_.production.writeCursor.value, 6)}));
  for (size_t b = 0; b < leftOutOfBlock_.size(); ++b) {
    if (!leftOutOfBlock_[b].empty()) {
      leftOut_ = true;
      report_.push_back(withArgs(translate("fonts", "%1点阵：索引只能容纳512项；未写入：%2"),
                                 {std::to_string(kIndexTableDots[b]), leftOutOfBlock_[b]}));
    }
  }
  if (!leftOutOfData_.empty()) leftOut_ = true;
  if (!leftOutOfData_.empty()) {
    report_.push_back(withArgs(translate("fonts", "字形数据区已满；未写入：%1"), {leftOutOfData_}));
  }
}

}  // namespace tarnic
