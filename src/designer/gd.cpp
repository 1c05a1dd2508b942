#include "designer/gd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "text/numbers.h"

namespace tarnic {
namespace {

// The module's colours at power-on, as GPU colours.
constexpr std::array<uint16_t, 64> kInitialPalette{
    0x0000, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0x07FF, 0xF81F, 0xCE79, 0x4208, 0xC208, 0x4608, 0x4218, 0xCE68,
    0x4679, 0xCA39, 0xFFFF, 0xFFFF, 0xF800, 0xFFFF, 0xCE79, 0x4208, 0x0000, 0x2B25, 0x1FC3, 0x1FC3, 0x0320,
    0x07E0, 0xF800, 0xFFE0, 0x07E0, 0xF800, 0xFFE0, 0xFFE0, 0x07FF, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x026B, 0x75D7, 0x3B94, 0xDB8B, 0x9BCB, 0x7BD7, 0xD4C9, 0x824F, 0x956B, 0x9317, 0x2046, 0x44F4,
    0x23BD, 0xD245, 0x8505, 0x5295, 0xD3E2, 0x608A, 0x7CC5, 0x7194, 0x2124, 0x239D, 0x0000, 0x0000,
};

}  // namespace

std::string defaultResolution() {
  return std::to_string(kDefaultScreenWidth) + "x" + std::to_string(kDefaultScreenHeight);
}

std::optional<std::pair<int, int>> parseResolution(std::string_view text) {
  constexpr uint64_t kLargestSide = 4096;
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = parseDecimal(text.substr(0, x), kLargestSide), h = parseDecimal(text.substr(x + 1), kLargestSide);
  if (!w || !h || *w == 0 || *h == 0) return std::nullopt;
  return std::pair{int(*w), int(*h)};
}

Tgd::Tgd(const FlashImage& flash, int width, int height) : flash_(flash) {
  setResolution(width, height);
  startAfresh();
}

void Tgd::startAfresh() {
  for (size_t i = 0; i < palette_.size(); ++i) palette_[i] = gpuToColor(kInitialPalette[i]);
  backgroundColour_ = 0;
  characterWidth = 0;
  backgroundSlots_ = {};
  readFontConfig();
}

void Tgd::setResolution(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  screen_.assign(size_t(width_) * size_t(height_), 0xFF000000);
  owners_.assign(screen_.size(), kNoDrawer);
  drawnBoxes_.clear();
}

void Tgd::growDrawnBox(const PixelBox& box) {
  if (size_t(drawer_) >= drawnBoxes_.size()) drawnBoxes_.resize(size_t(drawer_) + 1);
  PixelBox& grown = drawnBoxes_[size_t(drawer_)];
  if (grown.empty()) {
    grown = box;
    return;
  }
  grown = {std::min(grown.left, box.left), std::min(grown.top, box.top), std::max(grown.right, box.right),
           std::max(grown.bottom, box.bottom)};
}

uint32_t Tgd::gpuToColor(uint32_t value) {
  const uint32_t red = (value & 0xF800) >> 8, green = (value & 0x07E0) >> 3, blue = (value & 0x001F) << 3;
  return 0xFF000000 | red << 16 | green << 8 | blue;
}

void Tgd::clearScreen(int64_t colour) {
  if (!ink_) return;
  std::fill(screen_.begin(), screen_.end(), paletteColour(colour));
  std::fill(owners_.begin(), owners_.end(), kNoDrawer);
}

void Tgd::drawPoint(int64_t x, int64_t y, int64_t colour) {
  if (ink_) setPixel(x, y, paletteColour(colour));
}

// A one-pixel line from the pen to (toX, toY), the end point itself not drawn; the pen
// moves there, so that the next line starts on it.
void Tgd::lineTo(int64_t& fromX, int64_t& fromY, int64_t toX, int64_t toY, uint32_t colour) {
  const int64_t dx = std::llabs(toX - fromX), dy = -std::llabs(toY - fromY);
  const int64_t sx = fromX < toX ? 1 : -1, sy = fromY < toY ? 1 : -1;
  int64_t px = fromX, py = fromY, error = dx + dy;
  // Only the part that can reach the screen is walked: a line far off it ends early.
  const int64_t steps = ink_ ? std::max(dx, -dy) : 0;
  for (int64_t i = 0; i < steps; ++i) {
    setPixel(px, py, colour);
    const int64_t e2 = 2 * error;
    if (e2 >= dy) error += dy, px += sx;
    if (e2 <= dx) error += dx, py += sy;
    const bool leaving =
        (px < 0 && sx < 0) || (py < 0 && sy < 0) || (px >= width_ && sx > 0) || (py >= height_ && sy > 0);
    if (leaving) break;
  }
  fromX = toX;
  fromY = toY;
}

void Tgd::drawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t colour) {
  lineTo(x1, y1, x2, y2, paletteColour(colour));
}

// The four sides from (x1, y1) down, across, up and back, each without its end point.
void Tgd::drawBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t colour) {
  const uint32_t ink = paletteColour(colour);
  int64_t px = x1, py = y1;
  lineTo(px, py, x1, y2, ink);
  lineTo(px, py, x2, y2, ink);
  lineTo(px, py, x2, y1, ink);
  lineTo(px, py, x1, y1, ink);
}

// The right column and the bottom row are not filled.
void Tgd::fillBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t colour) {
  const uint32_t ink = paletteColour(colour);
  const int64_t left = std::max<int64_t>(x1, 0), right = std::min<int64_t>(x2, width_);
  const int64_t top = std::max<int64_t>(y1, 0), bottom = std::min<int64_t>(y2, height_);
  if (left >= right || !ink_) return;
  for (int64_t row = top; row < bottom; ++row) {
    auto line = screen_.begin() + row * width_;
    std::fill(line + left, line + right, ink);
    auto owners = owners_.begin() + row * width_;
    std::fill(owners + left, owners + right, drawer_);
  }
  if (drawer_ >= 0 && top < bottom) growDrawnBox(PixelBox{int(left), int(top), int(right), int(bottom)});
}

void Tgd::drawCircle(int64_t cx, int64_t cy, int64_t r, int64_t colour) {
  const uint32_t ink = paletteColour(colour);
  int64_t i = 0, j = r, d = 3 - 2 * r;
  while (j >= i && ink_) {
    for (auto [px, py] : {std::pair{cx + i, cy + j},
                          {cx + j, cy + i},
                          {cx - j, cy + i},
                          {cx - i, cy + j},
                          {cx - i, cy - j},
                          {cx - j, cy - i},
                          {cx + j, cy - i},
                          {cx + i, cy - j}}) {
      setPixel(px, py, ink);
    }
    if (d < 0) {
      d += 4 * i + 6;
    } else {
      d += 4 * (i - j) + 10;
      --j;
    }
    ++i;
  }
}

// The disc inscribed in the square from (cx - r, cy - r) to (cx + r, cy + r), right and
// bottom edges excluded: the pixels whose centres lie inside the circle about (cx, cy).
void Tgd::fillCircle(int64_t cx, int64_t cy, int64_t r, int64_t colour) {
  const uint32_t ink = paletteColour(colour);
  if (!ink_) return;
  const int64_t top = std::max<int64_t>(cy - r, 0), bottom = std::min<int64_t>(cy + r, height_);
  for (int64_t py = top; py < bottom; ++py) {
    const double dy = double(py) + 0.5 - double(cy);
    const double half = std::sqrt(std::max(0.0, double(r) * double(r) - dy * dy));
    // Pixels px with |px + 0.5 - cx| <= half.
    const int64_t first = std::max<int64_t>(int64_t(std::ceil(double(cx) - half - 0.5)), 0);
    const int64_t last = std::min<int64_t>(int64_t(std::floor(double(cx) + half - 0.5)), width_ - 1);
    for (int64_t px = first; px <= last; ++px) setPixel(px, py, ink);
  }
}

}  // namespace tarnic
