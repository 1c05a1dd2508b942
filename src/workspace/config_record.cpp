#include "workspace/config_record.h"

namespace tarnic {
namespace {

constexpr uint8_t kMarker0 = 0xAE, kMarker1 = 0x5F, kMarker126 = 0x5E, kMarker127 = 0xAF;
constexpr uint16_t kSameAsPrevious = 0xFFFF;

ByteOffset field(uint64_t recordOffset) { return {kConfigRecordOffset.value + recordOffset}; }
ByteOffset valueField(size_t index) { return field(2 + 2 * index); }

}  // namespace

ConfigReading readConfigRecord(const FlashImage& flash) {
  ConfigReading reading;
  reading.layout.ends.fill(fixed::kFlashEnd);
  reading.layout[Boundary::Gbk32End] = Page{0};

  auto record = flash.read(kConfigRecordOffset, kConfigRecordBytes);
  reading.valid =
      record[0] == kMarker0 && record[1] == kMarker1 && record[126] == kMarker126 && record[127] == kMarker127;
  if (!reading.valid) return reading;

  for (size_t i = 0; i < kLayoutValues; ++i) {
    const uint16_t stored = flash.u16(valueField(i));
    // Only the three GBK values may say "no GBK font here": 0xFFFF takes the boundary
    // before them, so the region is empty. Earlier values are used as they stand.
    const bool isGbkValue = i >= static_cast<size_t>(Boundary::Gbk16End);
    reading.layout.ends[i] = (isGbkValue && stored == kSameAsPrevious) ? reading.layout.ends[i - 1] : Page{stored};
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

}  // namespace tarnic
