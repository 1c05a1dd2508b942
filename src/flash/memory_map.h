#pragma once
// Where each region of the flash lies. Ten boundaries are fixed; six more are configured
// by the memory allocation settings and read from the ConfigRecord at start-up.

#include <array>
#include <cstddef>
#include <string_view>

#include "flash/flash_units.h"

namespace tarnic {

namespace fixed {
inline constexpr Page kConfigArea{16};
inline constexpr Page kFontIndexArea{32};
inline constexpr Page kPictureIndexArea{64};
inline constexpr Page kFont12Area{80};
inline constexpr Page kFont16Area{848};
inline constexpr Page kAscii16Area{1872};
inline constexpr Page kGlyphDataArea{1888};
inline constexpr Page kPageScriptArea{3584};
inline constexpr Page kPictureArea{4096};
inline constexpr Page kFlashEnd{kFlashPages};
}  // namespace fixed

struct NamedPage {
  std::string_view name;
  Page page;
};

// The ten fixed boundaries in flash order, with the names that `image info` prints.
inline constexpr std::array<NamedPage, 10> kFixedBoundaries{{
    {"ConfigArea", fixed::kConfigArea},
    {"FontIndexArea", fixed::kFontIndexArea},
    {"PictureIndexArea", fixed::kPictureIndexArea},
    {"Font12Area", fixed::kFont12Area},
    {"Font16Area", fixed::kFont16Area},
    {"Ascii16Area", fixed::kAscii16Area},
    {"GlyphDataArea", fixed::kGlyphDataArea},
    {"PageScriptArea", fixed::kPageScriptArea},
    {"PictureArea", fixed::kPictureArea},
    {"FlashEnd", fixed::kFlashEnd},
}};

// The seven values of a configured layout, in flash order. The MemoryMap holds the first
// six; Gbk32End is only stored in the ConfigRecord and shown by the settings.
enum class Boundary : size_t { PictureEnd, Gb24End, Gb32End, Gb48End, Gbk16End, Gbk24End, Gbk32End };
inline constexpr size_t kLayoutValues = 7;
inline constexpr size_t kConfiguredBoundaries = 6;
inline constexpr std::array<std::string_view, kLayoutValues> kBoundaryNames{
    "PictureEnd", "Gb24End", "Gb32End", "Gb48End", "Gbk16End", "Gbk24End", "Gbk32End"};

struct Layout {
  std::array<Page, kLayoutValues> ends{};
  Page& operator[](Boundary b) { return ends[static_cast<size_t>(b)]; }
  Page operator[](Boundary b) const { return ends[static_cast<size_t>(b)]; }
  friend bool operator==(const Layout&, const Layout&) = default;
};

enum class Region {
  ConfigArea,
  FontIndexArea,
  PictureIndexArea,
  Font12Area,
  Font16Area,
  Ascii16Area,
  GlyphDataArea,
  PageScriptArea,
  PictureArea,
  FullGb24,
  FullGb32,
  FullGb48,
  FullGbk16,
  FullGbk24,
  FullGbk32,
};

struct NamedRegion {
  std::string_view name;
  Region region;
};

// Every region in flash order, with the names the command line prints.
inline constexpr std::array<NamedRegion, 15> kRegions{{
    {"ConfigArea", Region::ConfigArea},
    {"FontIndexArea", Region::FontIndexArea},
    {"PictureIndexArea", Region::PictureIndexArea},
    {"Font12Area", Region::Font12Area},
    {"Font16Area", Region::Font16Area},
    {"Ascii16Area", Region::Ascii16Area},
    {"GlyphDataArea", Region::GlyphDataArea},
    {"PageScriptArea", Region::PageScriptArea},
    {"PictureArea", Region::PictureArea},
    {"FullGb24", Region::FullGb24},
    {"FullGb32", Region::FullGb32},
    {"FullGb48", Region::FullGb48},
    {"FullGbk16", Region::FullGbk16},
    {"FullGbk24", Region::FullGbk24},
    {"FullGbk32", Region::FullGbk32},
}};

class MemoryMap {
 public:
  // Every configured boundary at the end of the image: PictureArea fills the rest and
  // every full-font region is empty.
  MemoryMap();

  Page operator[](Boundary b) const;  // not Gbk32End
  // Takes the six configured boundaries of `layout`; its Gbk32End is not kept.
  void configure(const Layout& layout);

  // The region's half-open page range; the configured values are used as they stand,
  // so a range may be empty or reach past the image. The GBK 32-dot region runs to the
  // end of the image, since the map does not hold Gbk32End.
  PageRange region(Region r) const;

 private:
  std::array<Page, kConfiguredBoundaries> configured_;
};

}  // namespace tarnic
