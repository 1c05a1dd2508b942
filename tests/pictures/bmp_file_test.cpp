// BMP files of the common kinds read as the RGB a viewer shows, and the others refused with
// a message that names what they are.

#include <gtest/gtest.h>

#include "pictures/bmp_file.h"
#include "text/errors.h"

namespace tarnic {
namespace {

void put(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += char(v >> (8 * i) & 0xFF);
}

// A BMP of `width` × `height` (negative: top-down) at `bits` a pixel, with `palette` (RGB
// triples) and the rows of `pixels` (packed as the file packs them, each row padded here).
std::string bmp(int width, int height, int bits, uint32_t compression, const std::vector<uint8_t>& palette,
                const std::vector<std::string>& rows, const std::vector<uint32_t>& masks = {}) {
  std::string header, body;
  const size_t colours = palette.size() / 3;
  const size_t pixelsAt = 14 + 40 + masks.size() * 4 + colours * 4;
  for (const std::string& row : rows) {
    body += row;
    body.append((4 - row.size() % 4) % 4, '\0');
  }
  header = "BM";
  put(header, uint32_t(pixelsAt + body.size()), 4);
  put(header, 0, 4);
  put(header, uint32_t(pixelsAt), 4);
  put(header, 40, 4);
  put(header, uint32_t(width), 4);
  put(header, uint32_t(height), 4);
  put(header, 1, 2);
  put(header, uint32_t(bits), 2);
  put(header, compression, 4);
  put(header, uint32_t(body.size()), 4);
  put(header, 2835, 4);
  put(header, 2835, 4);
  put(header, uint32_t(colours), 4);
  put(header, 0, 4);
  for (uint32_t m : masks) put(header, m, 4);
  for (size_t i = 0; i < colours; ++i)
    header += {char(palette[3 * i + 2]), char(palette[3 * i + 1]), char(palette[3 * i]), 0};
  return header + body;
}

TEST(BmpFile, TheCommonKindsReadAsAViewerShowsThem) {
  const std::vector<uint8_t> expected{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255, 255, 255, 0, 0, 0};
  const struct {
    const char* kind;
    std::string file;
  } cases[] = {
      // Bottom-up: the file's first row is the picture's last.
      {"24-bit", bmp(3, 2, 24, 0, {}, {{"\x1e\x14\x0a\xff\xff\xff\0\0\0", 9}, {"\0\0\xff\0\xff\0\xff\0\0", 9}})},
      {"32-bit top-down",
       bmp(3, -2, 32, 0, {}, {{"\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12}, {"\x1e\x14\x0a\0\xff\xff\xff\0\0\0\0\0", 12}})},
      {"8-bit palette", bmp(3, -2, 8, 0, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255, 255, 255, 0, 0, 0},
                            {{"\0\1\2", 3}, {"\3\4\5", 3}})},
      {"4-bit palette", bmp(3, -2, 4, 0, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255, 255, 255, 0, 0, 0},
                            {{"\x01\x20", 2}, {"\x34\x50", 2}})},
      {"32-bit bit fields",
       bmp(3, -2, 32, 3, {}, {{"\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12}, {"\x1e\x14\x0a\0\xff\xff\xff\0\0\0\0\0", 12}},
           {0x00FF0000, 0x0000FF00, 0x000000FF})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Picture p = decodeBmp(c.file, "4.bmp");
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.rgb, expected);
  }
  // One bit a pixel: black and white through a palette of two.
  const Picture mono = decodeBmp(bmp(9, 1, 1, 0, {0, 0, 0, 255, 255, 255}, {{"\xa0\x80", 2}}), "m.bmp");
  EXPECT_EQ(mono.rgb[0], 255);
  EXPECT_EQ(mono.rgb[3], 0);
  EXPECT_EQ(mono.rgb[6], 255);
  EXPECT_EQ(mono.rgb[24], 255);  // the ninth pixel, in the second byte
}

TEST(BmpFile, OthersAreRefusedWithWhatTheyAre) {
  const struct {
    std::string file;
    const char* message;
  } cases[] = {
      {"\x89PNG\r\n\x1a\n" + std::string(40, '\0'), "4.bmp: 不是 BMP 文件"},
      {bmp(2, 2, 8, 1, {0, 0, 0}, {{"\0\0", 2}, {"\0\0", 2}}), "压缩的 BMP（方式 1）不能读取"},
      {bmp(2, 2, 24, 0, {}, {{"\0\0\0\0\0\0", 6}}), "BMP 文件不完整"},
      {bmp(0, 2, 24, 0, {}, {}), "宽度或高度为0"},
      {bmp(1, 1, 8, 0, {1, 2, 3}, {{"\x05", 1}}), "BMP 的像素不在调色板中"},
  };
  for (const auto& c : cases) {
    try {
      decodeBmp(c.file, "4.bmp");
      ADD_FAILURE() << c.message;
    } catch (const InputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tarnic
