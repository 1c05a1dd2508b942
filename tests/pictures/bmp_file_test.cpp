// BMP files of the common kinds read as the RGB a viewer shows, and the others refused with
// a message that names what they are.

#include <gtest/gtest.h>

#include <climits>

#include "pictures/bmp_file.h"
#include "support/picture_writer.h"
#include "text/errors.h"

namespace tarnic {
namespace {

using test::encodeBmp;

TEST(BmpFile, TheCommonKindsReadAsAViewerShowsThem) {
  const std::vector<uint8_t> expected{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255, 255, 255, 0, 0, 0};
  const struct {
    const char* kind;
    std::string file;
  } cases[] = {
      // Bottom-up: the file's first row is the picture's last.
      {"24-bit", encodeBmp(3, 2, 24, 0, {}, {{"\x1e\x14\x0a\xff\xff\xff\0\0\0", 9}, {"\0\0\xff\0\xff\0\xff\0\0", 9}})},
      {"32-bit top-down",
       encodeBmp(3, -2, 32, 0, {},
                 {{"\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12}, {"\x1e\x14\x0a\0\xff\xff\xff\0\0\0\0\0", 12}})},
      {"8-bit palette", encodeBmp(3, -2, 8, 0, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255, 255, 255, 0, 0, 0},
                                  {{"\0\1\2", 3}, {"\3\4\5", 3}})},
      {"4-bit palette", encodeBmp(3, -2, 4, 0, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255, 255, 255, 0, 0, 0},
                                  {{"\x01\x20", 2}, {"\x34\x50", 2}})},
      {"32-bit bit fields",
       encodeBmp(3, -2, 32, 3, {},
                 {{"\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12}, {"\x1e\x14\x0a\0\xff\xff\xff\0\0\0\0\0", 12}},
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
  const Picture mono = decodeBmp(encodeBmp(9, 1, 1, 0, {0, 0, 0, 255, 255, 255}, {{"\xa0\x80", 2}}), "m.bmp");
  EXPECT_EQ(mono.rgb[0], 255);
  EXPECT_EQ(mono.rgb[3], 0);
  EXPECT_EQ(mono.rgb[6], 255);
  EXPECT_EQ(mono.rgb[24], 255);  // the ninth pixel, in the second byte
}

TEST(BmpFile, ASideTooLargeIsRefusedByItsHeaderAlone) {
  // The largest height a header can hold, top-down: no pixels behind it, and no wrap to a
  // negative height that the size check would let through.
  for (const int height : {INT32_MIN, 1500, -1500}) {
    const Picture p = decodeBmp(encodeBmp(1, height, 24, 0, {}, {}), "4.bmp");
    EXPECT_GE(p.height, kRefusedPictureSide) << height;
    EXPECT_TRUE(p.rgb.empty());
  }
}

TEST(BmpFile, OthersAreRefusedWithWhatTheyAre) {
  const struct {
    std::string file;
    const char* message;
  } cases[] = {
      {"\x89PNG\r\n\x1a\n" + std::string(40, '\0'), "4.bmp: 不是 BMP 文件"},
      {encodeBmp(2, 2, 8, 1, {0, 0, 0}, {{"\0\0", 2}, {"\0\0", 2}}), "压缩的 BMP（方式 1）不能读取"},
      {encodeBmp(2, 2, 24, 0, {}, {{"\0\0\0\0\0\0", 6}}), "BMP 文件不完整"},
      {encodeBmp(0, 2, 24, 0, {}, {}), "宽度或高度为0"},
      {encodeBmp(1, 1, 8, 0, {1, 2, 3}, {{"\x05", 1}}), "BMP 的像素不在调色板中"},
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
