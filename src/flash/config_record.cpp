#include "flash/config_record.h"

namespace tarnic {
namespace {

constexpr uint8_t kMarker0 = 0xAE, kMarker1 = 0x5F, kMarker126 = 0x5E, kMarker127 = 0xAF;

ByteOffset field(uint64_t recordOffset) { return {kConfigRecordOffset.value + recordOffset}; }
ByteOffset valueField(size_t index) { return field(2 + 2 * index); }

}  // namespace

ConfigValues readConfigValues(const FlashImage& flash) {
  ConfigValues record;
  auto bytes = flash.read(kConfigRecordOffset, kConfigRecordBytes);
  record.valid = bytes[0] == kMarker0 && bytes[1] == kMarker1 && bytes[126] == kMarker126 && bytes[127] == kMarker127;
  for (size_t i = 0; i < kLayoutValues; ++i) record.values[i] = flash.u16(valueField(i));
  return record;
}

ConfigReading readConfigRecord(const FlashImage& flash) {
  ConfigReading reading;
  reading.layout.ends.fill(fixed::kFlashEnd);
  reading.layout[Boundary::Gbk32End] = Page{0};

  const ConfigValues record = readConfigValues(flash);
  reading.valid = record.valid;
  if (!reading.valid) return reading;

  for (size_t i = 0; i < kLayoutValues; ++i) {
    const uint16_t stored = record.values[i];
    // Only the three GBK values may say "no GBK font here": 0xFFFF takes the boundary
    // before them, so the region is empty. Earlier values are used as they stand.
    const bool isGbkValue = i >= static_cast<size_t>(Boundary::Gbk16End);
    reading.layout.ends[i] = (isGbkValue && stored == kNoGbkFont) ? reading.layout.ends[i - 1] : Page{stored};
  }
  return reading;
}

void writeConfigRecord(FlashImage& flash, const Layout& layout) {
  flash.set(field(0), kMarker0);
  flash.set(field(1), kMarker1);
  for (size_t i = 0; i < kLayoutValues; ++i) {
    flash.setU16(valueField(i), static_cast<uint16_t>(layout.ends[i].value));
  }
  flash.set(field(126), kMarker126);
  flash.set(field(127), kMarker127);
}

FontLayout moduleFontLayout(const ConfigValues& record) {
  FontLayout fonts;
  if (!record.valid) return fonts;
  using B = Boundary;
  auto v = [&record](B b) { return uint32_t(record[b]); };
  // A full font whose region is empty is not there.
  fonts.full24 = Page{v(B::Gb24End) == v(B::PictureEnd) ? 0 : v(B::PictureEnd)};
  fonts.full32 = Page{v(B::Gb32End) == v(B::Gb24End) ? 0 : v(B::Gb24End)};
  fonts.full48 = Page{v(B::Gb48End) == v(B::Gb32End) ? 0 : v(B::Gb32End)};
  // A GBK font (not kNoGbkFont, a region that is not empty) takes the place of the GB2312
  // one of its size.
  auto gbk = [&](B start, B end) { return v(end) != kNoGbkFont && v(start) < v(end); };
  if (gbk(B::Gb48End, B::Gbk16End)) fonts.start16 = Page{v(B::Gb48End)}, fonts.gbk16 = true;
  if (gbk(B::Gbk16End, B::Gbk24End)) fonts.full24 = Page{v(B::Gbk16End)}, fonts.gbk24 = true;
  if (gbk(B::Gbk24End, B::Gbk32End)) fonts.full32 = Page{v(B::Gbk24End)}, fonts.gbk32 = true;
  return fonts;
}

}  // namespace tarnic
