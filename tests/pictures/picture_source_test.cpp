// Pictures as users have them: each kind of PNG, BMP and JPEG a program saves, read as the
// colours a viewer shows, and the files that cannot be taken refused saying what they are.

#include <gtest/gtest.h>

#include <fstream>

#include "pictures/colour_reduction.h"
#include "pictures/picture_conversion.h"
#include "pictures/picture_source.h"
#include "support/jpeg_writer.h"
#include "support/picture_writer.h"
#include "support/temp_dir.h"
#include "text/errors.h"

namespace tarnic {
namespace {

using test::encodePng;
using test::PngOptions;

// Six pixels of 3 × 2, the colours every case shows.
const std::vector<uint8_t> kSix{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 255, 255, 255, 0, 0, 0};

// Scales kSix from 8 bits a channel to `bits`: at 16 bits 10 becomes 10 * 65535 / 255 = 2570, at 8
// bits it stays 10. With `alpha`, each pixel gets a fourth sample at full scale, opaque until the
// caller overwrites it.
std::vector<uint16_t> sixAs(int bits, bool alpha) {
  std::vector<uint16_t> s;
  for (size_t i = 0; i < 6; ++i) {
    for (size_t c = 0; c < 3; ++c) s.push_back(uint16_t(kSix[3 * i + c] * ((1u << bits) - 1) / 255));
    if (alpha) s.push_back(uint16_t((1u << bits) - 1));
  }
  return s;
}

struct Source {
  const char* kind;
  std::string name;
  std::string bytes;
  std::vector<uint8_t> rgb;  // 3 × 2 unless `width` says otherwise
  int width = 3;
  uint32_t background = 0;
};

class PictureSources : public ::testing::Test {
 protected:
  // Each call starts from an empty folder, because two files for one number are refused and the
  // cases switch between 4.png, 4.bmp and 4.jpg. `production` and `flash` carry over between calls
  // in one test; `log` is cleared, so it ends with the lines of this conversion alone.
  Picture convert(const std::string& name, const std::string& bytes, uint32_t background = 0) {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before convertPicture reads the file.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    PictureRecipe recipe =
        PictureRecipe::parse("[pictures]\nbackground = " + hexText(background) + "\n", "src/flash.recipe");
    log.clear();
    return convertPicture(dir.path(), std::filesystem::path(name).stem().string(), {production, flash, kFlashBytes},
                          log, recipe);
  }
  // Pads to six digits because the recipe refuses fewer: 0xFF has to be written as 0000FF.
  static std::string hexText(uint32_t v) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", v);
    return text;
  }
  // A file that is accepted gives "(taken)", which holds none of the expected parts, so the
  // caller's search fails and prints it. Exceptions other than Error pass through and fail the
  // test.
  std::string refusal(const std::string& name, const std::string& bytes) {
    try {
      convert(name, bytes);
    } catch (const Error& e) {
      return e.what();
    }
    return "(taken)";
  }

  test::TempDir dir;
  ProductionState production;
  FlashImage flash;
  std::vector<std::string> log;
};

TEST_F(PictureSources, EveryKindReadsAsAViewerShowsIt) {
  // The same greys at every depth that can hold them: 2-bit levels are 85 apart, 4-bit 5 is 5 * 17
  // = 85, and 0x5555 is 85 * 257.
  const std::vector<uint8_t> grey{0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255, 0, 0, 0, 255, 255, 255};
  // Palette 0 opaque red, 1 half-covered white, 2 clear (over the background, here blue).
  const PngOptions palette{
      .colourType = 3, .palette = {255, 0, 0, 255, 255, 255, 0, 255, 0}, .transparency = {255, 128, 0}};
  // White at 128 over blue keeps 128 in red and green, while blue stays 255. Entry 2 is green in
  // the palette, so a reader that ignored its transparency would show green here instead of the
  // blue background.
  const std::vector<uint8_t> paletted{255, 0, 0, 128, 128, 255, 0, 0, 255, 255, 0, 0, 128, 128, 255, 0, 0, 255};
  std::vector<uint16_t> rgba = sixAs(8, true);
  // Samples run R, G, B, A, so index 3 is the first pixel's alpha and 7 the second's. Over white,
  // the green pixel's red and blue become 255 * 127 / 255 = 127.
  rgba[3] = 0, rgba[7] = 128;  // the red pixel clear, the green one half-covered
  const Source cases[] = {
      {"PNG grey 1-bit",
       "4.png",
       encodePng(3, 2, {1, 0, 1, 0, 1, 0}, {.colourType = 0, .bitDepth = 1}),
       {255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0}},
      {"PNG grey 2-bit", "4.png", encodePng(3, 2, {0, 1, 2, 3, 0, 3}, {.colourType = 0, .bitDepth = 2}), grey},
      {"PNG grey 4-bit", "4.png", encodePng(3, 2, {0, 5, 10, 15, 0, 15}, {.colourType = 0, .bitDepth = 4}), grey},
      {"PNG grey 8-bit", "4.png", encodePng(3, 2, {0, 85, 170, 255, 0, 255}, {.colourType = 0}), grey},
      {"PNG grey 16-bit", "4.png",
       encodePng(3, 2, {0, 0x5555, 0xAAAA, 0xFFFF, 0, 0xFFFF}, {.colourType = 0, .bitDepth = 16}), grey},
      {"PNG palette", "4.png", encodePng(3, 2, {0, 1, 2, 0, 1, 2}, palette), paletted, 3, 0x0000FF},
      {"PNG palette 2-bit",
       "4.png",
       encodePng(3, 2, {0, 1, 2, 0, 1, 2},
                 {.colourType = 3, .bitDepth = 2, .palette = {255, 0, 0, 255, 255, 255, 0, 0, 255}}),
       {255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255}},
      {"PNG RGB", "4.png", encodePng(3, 2, sixAs(8, false), {}), kSix},
      {"PNG RGB 16-bit", "4.png", encodePng(3, 2, sixAs(16, false), {.bitDepth = 16}), kSix},
      {"PNG RGBA over white",
       "4.png",
       encodePng(3, 2, rgba, {.colourType = 6}),
       {255, 255, 255, 127, 255, 127, 0, 0, 255, 10, 20, 30, 255, 255, 255, 0, 0, 0},
       3,
       0xFFFFFF},
      {"PNG grey and alpha",
       "4.png",
       encodePng(3, 2, {255, 0, 255, 255, 255, 128, 0, 255, 0, 0, 0, 255}, {.colourType = 4}),
       {0, 0, 0, 255, 255, 255, 128, 128, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"PNG interlaced", "4.png", encodePng(3, 2, sixAs(8, false), {.interlaced = true}), kSix},
      {"BMP 24-bit", "4.bmp",
       test::encodeBmp(3, 2, 24, 0, {}, {{"\x1e\x14\x0a\xff\xff\xff\0\0\0", 9}, {"\0\0\xff\0\xff\0\xff\0\0", 9}}),
       kSix},
      {"BMP 32-bit", "4.bmp",
       test::encodeBmp(3, -2, 32, 0, {},
                       {{"\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12}, {"\x1e\x14\x0a\0\xff\xff\xff\0\0\0\0\0", 12}}),
       kSix},
      {"BMP 8-bit palette", "4.bmp", test::encodeBmp(3, -2, 8, 0, kSix, {{"\0\1\2", 3}, {"\3\4\5", 3}}), kSix},
  };
  for (const Source& c : cases) {
    SCOPED_TRACE(c.kind);
    const Picture p = convert(c.name, c.bytes, c.background);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, 2);
    // The returned picture still has eight bits a channel: 10, 20, 30 would not survive a
    // reduction to RGB565.
    EXPECT_EQ(p.rgb, c.rgb);
    // The log names the file as it is.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "调入：" + c.name + " (宽:3  高:2)");
  }
}

TEST_F(PictureSources, AnInterlacedPngReadsAsTheSamePictureNotInterlaced) {
  // Eleven by nine: every one of the seven passes holds pixels.
  std::vector<uint16_t> samples;
  // 37 is odd, so the values run through all 256 before they repeat, and a pixel put in the wrong
  // place shows as a difference.
  for (int i = 0; i < 11 * 9 * 3; ++i) samples.push_back(uint16_t(i * 37 % 256));
  const Picture plain = convert("4.png", encodePng(11, 9, samples, {}));
  EXPECT_EQ(convert("4.png", encodePng(11, 9, samples, {.interlaced = true})).rgb, plain.rgb);
  // Ties the plain picture to its input, since two readings wrong in the same way would still be
  // equal. Sample 150 is 150 * 37 % 256 = 174, the red of column 6 in row 4.
  EXPECT_EQ(plain.rgb[3 * 50], samples[3 * 50]);
}

TEST_F(PictureSources, CmykJpegsShowTheColoursAViewerShows) {
  // Blocks of 8 × 8 of one ink each, so that the JPEG's own loss stays within a level or two.
  const std::vector<std::array<uint8_t, 4>> inks{{0, 255, 255, 0}, {255, 0, 255, 0}, {0, 0, 0, 128}, {40, 80, 120, 30}};
  std::vector<uint8_t> cmyk;
  for (int y = 0; y < 8; ++y)
    for (size_t block = 0; block < inks.size(); ++block)
      for (int x = 0; x < 8; ++x) cmyk.insert(cmyk.end(), inks[block].begin(), inks[block].end());
  // Adobe's marker after the frame header rather than before it, where some programs put it.
  auto adobeAfterFrame = [](std::string jpeg) {
    const size_t adobe = jpeg.find("\xFF\xEE"), frame = jpeg.find("\xFF\xC0");
    // The big-endian length field counts its own two bytes but not the marker's, hence the added
    // 2: a length of 14 means 16 bytes to move.
    const size_t adobeLength = 2 + (uint8_t(jpeg[adobe + 2]) << 8 | uint8_t(jpeg[adobe + 3]));
    const size_t frameEnd = frame + 2 + (uint8_t(jpeg[frame + 2]) << 8 | uint8_t(jpeg[frame + 3]));
    const std::string segment = jpeg.substr(adobe, adobeLength);
    // Insert first, erase second: the frame lies behind Adobe's segment, so `adobe` stays valid
    // after the insertion, while erasing first would shift `frameEnd`.
    jpeg.insert(frameEnd, segment);
    return jpeg.erase(adobe, adobeLength);
  };
  const struct {
    const char* kind;
    test::CmykJpegOptions options;
    bool adobeLate = false;
  } kinds[] = {{"CMYK", {.adobe = false}},
               {"inverted CMYK (Adobe)", {.adobe = true}},
               {"YCCK (Adobe)", {true, true}},
               {"inverted CMYK, Adobe's marker after the frame", {.adobe = true}, true}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // Adobe's files hold the inks inverted: the same colours are written so.
    std::vector<uint8_t> stored = cmyk;
    // The ink 40, 80, 120, 30 is stored as 215, 175, 135, 225.
    if (k.options.adobe)
      for (uint8_t& s : stored) s = uint8_t(255 - s);
    std::string jpeg = test::encodeCmykJpeg(32, 8, stored, k.options);
    if (k.adobeLate) jpeg = adobeAfterFrame(jpeg);
    const Picture p = convert("4.jpg", jpeg);
    ASSERT_EQ(p.width, 32);
    for (size_t block = 0; block < inks.size(); ++block) {
      const auto& ink = inks[block];
      // The reference: each ink's share taken off white, and black's off what is left.
      for (size_t c = 0; c < 3; ++c) {
        // For the last ink's red this is 215 * 225 / 255 = 189; black alone at 128 gives 127 in
        // each channel.
        const int want = (255 - ink[c]) * (255 - ink[3]) / 255;
        // Reads column 3 of the block in the top row, inside the flat area: block 2 is sampled at
        // column 19.
        const int got = p.rgb[3 * (8 * block + 3) + c];
        EXPECT_NEAR(got, want, 2) << "block " << block << " channel " << c;
      }
    }
  }
}

TEST_F(PictureSources, FilesThatCannotBeTakenSayWhatTheyAreAndWhatToDo) {
  std::string twelveBit = test::encodeJpeg(8, 8, [](int, int) { return test::Rgb{1, 2, 3}; });
  // The precision byte follows the two marker bytes and two length bytes. The coded data stays
  // 8-bit, so the refusal has to come from the header.
  twelveBit[twelveBit.find("\xFF\xC0") + 4] = 12;  // the frame's precision
  const std::string png = encodePng(3, 2, sixAs(8, false), {});
  // Every part in `said` must appear in the message. The first 33 bytes of a PNG are its 8-byte
  // signature and the 25-byte IHDR chunk, so the cases built from them keep a whole header.
  const struct {
    const char* kind;
    std::string name, bytes;
    std::vector<std::string> said;
  } cases[] = {
      {"12-bit JPEG", "4.jpg", twelveBit, {"4.jpg：这是每个通道12位的 JPEG", "另存为每通道8位"}},
      {"PNG under .jpg", "4.jpg", png, {"4.jpg：这是 PNG 文件，不是 JPEG：请把它改名为 4.png"}},
      {"BMP under .jpg", "4.jpg", test::encodeBmp(1, 1, 24, 0, {}, {{"\0\0\0", 3}}), {"请把它改名为 4.bmp"}},
      {"GIF under .jpg",
       "4.jpg",
       "GIF89a\x01\x00\x01\x00",
       {"这是 GIF 文件，不是 JPEG：请把它另存为 JPEG、PNG 或 BMP"}},
      {"JPEG under .png", "4.png", twelveBit, {"4.png：这是 JPEG 文件，不是 PNG：请把它改名为 4.jpg"}},
      {"GIF under .bmp", "4.bmp", "GIF87a", {"4.bmp：这是 GIF 文件，不是 BMP：请把它另存为 JPEG、PNG 或 BMP"}},
      {"a PNG cut short", "4.png", png.substr(0, png.size() - 30), {"4.png：PNG 文件不完整：“IDAT”块超出了文件的结尾"}},
      // A chunk that claims 2 GiB in a file of a hundred bytes: refused before any memory is asked for.
      {"a PNG chunk longer than the file",
       "4.png",
       png.substr(0, 33) + std::string("\x7f\xff\xff\xf0IDAT\x78\x01", 10) + std::string(40, '\0'),
       {"4.png：PNG 文件不完整：“IDAT”块超出了文件的结尾"}},
      {"a PNG without its image",
       "4.png",
       png.substr(0, 33) + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12),
       {"4.png：PNG 文件读不出来"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string message = refusal(c.name, c.bytes);
    for (const std::string& part : c.said) EXPECT_NE(message.find(part), std::string::npos) << message;
    // convert clears the log before it starts, so this shows that a refused file leaves no line
    // behind, not even the one that names it.
    EXPECT_TRUE(log.empty());
  }
  // Two files for one number: neither is taken, and both are named.
  std::ofstream(dir / "4.png", std::ios::binary) << png;
  // The folder holds only 4.png at this point, because the last case above used that name too.
  // Ending the table on a 4.jpg would leave a third file and change the count in the message.
  std::ofstream(dir / "4.bmp", std::ios::binary) << test::encodeBmp(1, 1, 24, 0, {}, {{"\0\0\0", 3}});
  try {
    // Called directly, since convert empties the folder and could never meet two files.
    pictureFileName(dir.path(), "4");
    ADD_FAILURE() << "two files taken";
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), "图片4有2个文件：4.png与4.bmp；请只留下一个");
  }
}

TEST_F(PictureSources, APngTooLargeIsRefusedByItsHeaderAlone) {
  // A header of 1500 × 1 with no pixel data behind it: refused before any decoding.
  std::string png = encodePng(1, 1, {0, 0, 0}, {});
  // The width is the four big-endian bytes after the signature, the chunk length and the type: 8 +
  // 4 + 4 = 16, and 0x05DC is 1500. The chunk's checksum still belongs to width 1, so the size has
  // to be acted on without relying on it.
  png.replace(16, 4, std::string("\0\0\x05\xdc", 4));
  // A 3 × 2 file of this shape is refused with an exception above; here the call returns an empty
  // picture, so the size is judged before the absent image data matters.
  const Picture p = convert("4.png", png.substr(0, 33) + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));
  EXPECT_TRUE(p.rgb.empty());
  // A side of exactly 1500 is already too large.
  EXPECT_EQ(log, (std::vector<std::string>{"调入：4.png (宽:1500  高:1)", "高度或宽度超过1500，未处理"}));
}

}  // namespace
}  // namespace tarnic
