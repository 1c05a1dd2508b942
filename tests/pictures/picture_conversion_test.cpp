/*
 * Checks the way of a JPEG into the flash image: JpegFile decodes it, storePixels writes 16-bit
 * pixels at the production cursor, convertPicture does this for one file with log lines, and
 * PictureWalk runs over a folder's numbered files and writes an index entry for each one it
 * places. The tests share a flash image and a ProductionState, whose cursor says where the next
 * pixels go. Pixels start at 0x100000 and entries at 0x4000. Failed or dropped walks must leave
 * both flash and cursor as they were.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "pictures/jpeg_file.h"
#include "pictures/picture_messages.h"
#include "pictures/picture_walk.h"
#include "support/jpeg_writer.h"
#include "support/temp_dir.h"
#include "text/errors.h"

namespace tarnic {
namespace {

using test::Rgb;

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

class Pictures : public ::testing::Test {
 protected:
  std::vector<uint8_t> bytes(uint64_t from, uint64_t count) const {
    const auto b = flash.read(ByteOffset{from}, count);
    return {b.begin(), b.end()};
  }
  std::filesystem::path file(int n) const { return dir.path() / (std::to_string(n) + ".jpg"); }
  // The target refers to the fixture's own state, so storing through it moves the cursor and
  // changes the flash that the test then reads. The default end is page 32768 at 256 bytes a page.
  PictureTarget target(uint64_t end = 0x800000) { return {production, flash, end}; }
  // The whole walk; the pictures go up to PictureEnd `endPage`.
  PictureWalk& walk(uint32_t endPage = 32768) {
    Layout layout;
    layout.ends.fill(Page{32768});
    layout[Boundary::PictureEnd] = Page{endPage};
    map.configure(layout);
    // Replaces the walk of an earlier call, so a reference returned before is no longer valid.
    walk_ = std::make_unique<PictureWalk>(dir.path(), production, flash, map);
    walk_->run();
    return *walk_;
  }
  // An entry is 8 bytes, high byte first: width in bytes 0 and 1, height in 2 and 3, and the
  // pixels' flash offset in the last three. Picture 1 has its entry at 0x4008.
  std::vector<uint8_t> entry(int n) const { return bytes(0x4000 + 8 * uint64_t(n), 8); }

  test::TempDir dir;
  ProductionState production;
  FlashImage flash;
  MemoryMap map;
  // Declared last so that it is destroyed first: a walk uses the flash, map and production state
  // above, and puts the flash back if it is dropped halfway.
  std::unique_ptr<PictureWalk> walk_;
};

// A pixel keeps the top 5 bits of red, 6 of green and 5 of blue, so {7, 3, 7} becomes 0. Input is
// row by row, output column by column: the 2 × 2 case reads red, blue, white, black and stores
// red, white, blue, black.
TEST_F(Pictures, PixelsAreGpuColoursColumnByColumnHighByteFirst) {
  struct Case {
    const char* what;
    Picture picture;
    std::vector<uint8_t> stored;
  } cases[] = {
      {"red", {1, 1, {255, 0, 0}}, {0xF8, 0x00}},
      {"white", {1, 1, {255, 255, 255}}, {0xFF, 0xFF}},
      {"black", {1, 1, {0, 0, 0}}, {0x00, 0x00}},
      {"low bits dropped", {1, 1, {7, 3, 7}}, {0x00, 0x00}},
      {"2 × 1: left then right", {2, 1, {255, 0, 0, 0, 0, 255}}, {0xF8, 0x00, 0x00, 0x1F}},
      {"1 × 2: top then bottom", {1, 2, {0, 0, 255, 255, 0, 0}}, {0x00, 0x1F, 0xF8, 0x00}},
      {"2 × 2: a column at a time",
       {2, 2, {255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0}},
       {0xF8, 0x00, 0xFF, 0xFF, 0x00, 0x1F, 0x00, 0x00}},
  };
  for (Case& c : cases) {
    // Each case starts at the same offset again, since storing moves the cursor on by two bytes a
    // pixel.
    production = {true, ByteOffset{0x100000}};
    storePixels(c.picture, target());
    EXPECT_EQ(bytes(0x100000, c.stored.size()), c.stored) << c.what;
    EXPECT_EQ(production.writeCursor.value, 0x100000 + c.stored.size()) << c.what;
  }
}

TEST_F(Pictures, AFullAreaDropsTheRestAndHoldsTheCursorAtItsEnd) {
  const Picture picture{3, 3, std::vector<uint8_t>(27, 0xFF)};
  // These zeros lie just where the four pixels that do not fit would go: the picture takes 18
  // bytes and the area has 10. A white pixel written too far would turn them to 0xFF.
  flash.write(ByteOffset{0x100000 + 10}, std::vector<uint8_t>(8, 0x00));
  production = {true, ByteOffset{0x100000}};
  storePixels(picture, target(0x100000 + 10));  // room for five of the nine pixels
  EXPECT_EQ(bytes(0x100000, 10), std::vector<uint8_t>(10, 0xFF));
  EXPECT_EQ(bytes(0x100000 + 10, 8), std::vector<uint8_t>(8, 0x00)) << "nothing past the end";
  EXPECT_EQ(production.writeCursor.value, 0x100000u + 10);
}

TEST_F(Pictures, DecodesColourGreyAndProgressiveFilesAtFullSize) {
  struct Case {
    const char* what;
    test::JpegOptions options;
    Rgb colour;
  } cases[] = {
      {"baseline", {}, {200, 100, 50}},
      {"grey-scale", {100, true, false}, {128, 128, 128}},
      {"progressive", {100, false, true}, {10, 220, 30}},
  };
  for (const Case& c : cases) {
    // Neither side is a multiple of 8, the JPEG block size, so the decoder has to cut off the
    // padding of the last blocks.
    test::writeJpeg(
        file(1), 37, 21, [&c](int, int) { return c.colour; }, c.options);
    const JpegFile jpeg(file(1));
    EXPECT_EQ(jpeg.width(), 37) << c.what;
    EXPECT_EQ(jpeg.height(), 21) << c.what;
    const std::vector<uint8_t> rgb = jpeg.decodeRgb();
    ASSERT_EQ(rgb.size(), 37u * 21 * 3);
    // JPEG is lossy, so even a flat colour may come back slightly off.
    EXPECT_NEAR(rgb[0], c.colour.r, 2) << c.what;
    EXPECT_NEAR(rgb[1], c.colour.g, 2) << c.what;
    EXPECT_NEAR(rgb[rgb.size() - 1], c.colour.b, 2) << c.what;
  }
}

TEST_F(Pictures, FilesThatAreNoJpegAreErrorsWithAMessage) {
  const std::string good = test::encodeJpeg(64, 64, [](int x, int y) {
    return Rgb{uint8_t(x * 4), uint8_t(y * 4), 0};
  });
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"text", "hello, this is not a picture"},
      {"empty", ""},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"header only", good.substr(0, 200)},
      {"scrambled data",
       [good] {
         std::string s = good;
         // Damages only the second half and spares the last two bytes, so the headers and the end
         // marker stay intact and the fault shows up only while decoding.
         for (size_t i = s.size() / 2; i < s.size() - 2; i += 7) s[i] = char(0xFF);
         return s;
       }()},
  };
  for (const Case& c : cases) {
    std::ofstream(file(1), std::ios::binary) << c.bytes;
    try {
      // Opening and decoding stand in one expression because either may be the one to throw,
      // depending on where the file is broken.
      JpegFile(file(1)).decodeRgb();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("1.jpg: "), std::string::npos) << c.what << ": " << e.what();
    }
  }
  EXPECT_THROW(JpegFile(file(9)), FileError) << "missing";
}

TEST_F(Pictures, AHugePictureIsRefusedByItsHeaderWithoutDecoding) {
  std::string jpeg = test::encodeJpeg(16, 16, [](int, int) { return kWhite; });
  // FF C0 starts the baseline frame header. Two bytes of marker, two of length and one of
  // precision come before the height and width, hence the offset of 5 and the 4 bytes replaced.
  const size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  jpeg.replace(sof + 5, 4, "\xEA\x60\xEA\x60");                                 // 60000 × 60000
  std::ofstream(file(1), std::ios::binary) << jpeg.substr(0, jpeg.size() - 4);  // and its data cut short
  std::vector<std::string> log;
  const Picture p = convertPicture(dir.path(), "1", target(), log);
  EXPECT_EQ(log, (std::vector<std::string>{"调入：1.jpg (宽:60000  高:60000)", messages::kPictureTooLarge}));
  // Refusal is a log line and an empty picture, not an exception. Decoded, this one would take
  // 10.8 billion bytes.
  EXPECT_TRUE(p.rgb.empty());
}

TEST_F(Pictures, ByHandAPictureIsOnlyLoggedAndShown) {
  test::writeFlatJpeg(file(7), 320, 240, kRed);
  std::vector<std::string> log;
  const Picture p = convertPicture(dir.path(), "7", target(), log);
  EXPECT_EQ(log, (std::vector<std::string>{"调入：7.jpg (宽:320  高:240)", "处理完成！"}));
  EXPECT_EQ(p.rgb.size(), 320u * 240 * 3);
  // Red matters here: it would be stored as F8 00, whereas white pixels would look just like
  // erased flash.
  EXPECT_EQ(std::count(flash.all().begin(), flash.all().end(), uint8_t{0xFF}), int64_t{kFlashBytes});

  std::filesystem::copy_file(file(7), dir.path() / "7a.jpg");
  log.clear();
  // The name must be a plain number. That is checked after the file was opened, so the size is
  // already logged, while a missing file below leaves no line at all.
  EXPECT_THROW(convertPicture(dir.path(), "7a", target(), log), InputError);
  EXPECT_EQ(log, (std::vector<std::string>{"调入：7a.jpg (宽:320  高:240)"})) << "the size line comes first";

  log.clear();
  EXPECT_THROW(convertPicture(dir.path(), "8", target(), log), FileError);
  EXPECT_TRUE(log.empty());
}

TEST_F(Pictures, TheWalkPlacesPicturesInOrderWithTheirEntries) {
  test::writeJpeg(file(1), 2, 1, [](int x, int) { return x == 0 ? kRed : kBlue; });
  test::writeFlatJpeg(file(2), 3, 5, kWhite);
  test::writeFlatJpeg(file(5), 4, 2, kWhite);
  flash.write(ByteOffset{0x4018}, std::vector<uint8_t>(16, 0x00));         // entries 3 and 4
  // The three pictures take only 50 bytes, so nothing they store reaches offset 100 and only an
  // erase can change these.
  flash.write(ByteOffset{0x100000 + 100}, std::vector<uint8_t>(4, 0x00));  // stale pixels
  const PictureWalk& w = walk();

  EXPECT_EQ(entry(1), (std::vector<uint8_t>{0x00, 0x02, 0x00, 0x01, 0x00, 0x10, 0x00, 0x00}));
  EXPECT_EQ(bytes(0x100000, 4), (std::vector<uint8_t>{0xF8, 0x00, 0x00, 0x1F}));
  EXPECT_EQ(entry(2), (std::vector<uint8_t>{0x00, 0x03, 0x00, 0x05, 0x00, 0x10, 0x00, 0x04}));
  // 0x22 is 34: picture 1 takes 2 × 1 × 2 = 4 bytes and picture 2 takes 3 × 5 × 2 = 30. The
  // missing numbers 3 and 4 leave no gap in the pixels.
  EXPECT_EQ(entry(5), (std::vector<uint8_t>{0x00, 0x04, 0x00, 0x02, 0x00, 0x10, 0x00, 0x22})) << "right after 2";
  EXPECT_EQ(bytes(0x4018, 16), std::vector<uint8_t>(16, 0x00)) << "entries 3 and 4 untouched";
  EXPECT_EQ(bytes(0x100000 + 100, 4), std::vector<uint8_t>(4, 0xFF)) << "the area was erased first";
  EXPECT_EQ(production.writeCursor.value, 0x100000u + 4 + 30 + 16);
  EXPECT_FALSE(production.on);
  EXPECT_EQ(w.log().size(), 6u);
  EXPECT_TRUE(w.warnings().empty());
}

TEST_F(Pictures, PicturesOf1500PixelsAndPicture512AreRefusedWithoutSpace) {
  test::writeFlatJpeg(file(1), 1499, 1499, kWhite);
  // Either side reaching 1500 is enough to refuse a picture, however small the other one is.
  test::writeFlatJpeg(file(2), 1500, 10, kWhite);
  test::writeFlatJpeg(file(3), 10, 1500, kWhite);
  test::writeFlatJpeg(file(4), 1, 1, kWhite);
  test::writeFlatJpeg(file(512), 1, 1, kWhite);
  // An entry for 512 would land here, at 0x4000 + 512 × 8, so 511 is the last number the index can
  // hold.
  flash.write(ByteOffset{0x5000}, std::vector<uint8_t>(8, 0x00));  // the 12-dot font's first bytes
  const PictureWalk& w = walk();

  const uint64_t afterFirst = 0x100000 + 1499ull * 1499 * 2;
  EXPECT_EQ(flash.u24(ByteOffset{0x4000 + 4 * 8 + 5}), afterFirst) << "4 right after 1";
  // Refused pictures get no entry, so theirs stay erased.
  EXPECT_EQ(entry(2), std::vector<uint8_t>(8, 0xFF));
  EXPECT_EQ(entry(3), std::vector<uint8_t>(8, 0xFF));
  EXPECT_EQ(bytes(0x5000, 8), std::vector<uint8_t>(8, 0x00)) << "no entry for 512";
  EXPECT_EQ(production.writeCursor.value, afterFirst + 2) << "512 takes no space";
  const std::vector<std::string> expected{"调入：1.jpg (宽:1499  高:1499)", "处理完成！",
                                          "调入：2.jpg (宽:1500  高:10)",   messages::kPictureTooLarge,
                                          "调入：3.jpg (宽:10  高:1500)",   messages::kPictureTooLarge,
                                          "调入：4.jpg (宽:1  高:1)",       "处理完成！",
                                          "调入：512.jpg (宽:1  高:1)",     messages::pictureNumberOutsideIndex(512)};
  EXPECT_EQ(w.log(), expected);
}

TEST_F(Pictures, WarningsAtTheirThresholds) {
  // The 2 and 4 MiB marks are flash offsets, not picture sizes. Pixels start at 1 MiB, so 1024 ×
  // 512 × 2 bytes, another 1 MiB, reach the first mark exactly. A space of 8 pages holds 2048
  // bytes, just what 32 × 32 pixels need. Two pictures of 1499 × 1499 would end at 10,036,580,
  // still below page 0xFFFF at 16,776,960, so the area does not count as full.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> sizes;
    uint32_t endPage;
    std::vector<std::string> warnings;
  } cases[] = {
      {"just below 2 MiB", {{1024, 511}}, 32768, {}},
      {"exactly 2 MiB", {{1024, 512}}, 32768, {messages::kPicturesPast2M}},
      {"past 4 MiB", {{1024, 1024}, {1024, 512}}, 32768, {messages::kPicturesPast2M, messages::kPicturesPast4M}},
      {"the picture space exactly full", {{32, 32}}, 4096 + 8, {messages::kPictureAreaFull}},
      {"a picture space past the image's end",
       {{1499, 1499}, {1499, 1499}},
       0xFFFF,
       {messages::kPicturesPast2M, messages::kPicturesPast4M}},
      {"the picture space overfull", {{32, 40}, {2, 2}}, 4096 + 8, {messages::kPictureAreaFull}},
  };
  for (const Case& c : cases) {
    // The walk takes whatever pictures the folder holds, so those of the case before have to go,
    // and their entries with them.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    flash.erase();
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      test::writeFlatJpeg(file(int(i) + 1), c.sizes[i].first, c.sizes[i].second, kWhite);
    }
    EXPECT_EQ(walk(c.endPage).warnings(), c.warnings) << c.what;
  }
  // The overfull case: the second picture starts at the end and the cursor stays there.
  EXPECT_EQ(flash.u24(ByteOffset{0x4000 + 2 * 8 + 5}), 0x100000u + 8 * 256);
  EXPECT_EQ(production.writeCursor.value, 0x100000u + 8 * 256);
  EXPECT_EQ(flash.at(ByteOffset{0x100000 + 8 * 256}), 0xFF) << "nothing past PictureEnd";
}

TEST_F(Pictures, AFileTurnedBadSinceTheLastWalkEndsTheWalkAndCostsNoPicture) {
  test::writeFlatJpeg(file(1), 4, 4, kWhite);
  test::writeFlatJpeg(file(2), 2, 1, kWhite);
  test::writeFlatJpeg(file(3), 4, 4, kWhite);
  Layout layout;
  layout.ends.fill(Page{32768});
  map.configure(layout);
  PictureWalk(dir.path(), production, flash, map).run();
  const ByteOffset cursorAfterFirstWalk = production.writeCursor;
  const auto before = flash.read(ByteOffset{0}, kFlashBytes);
  const std::vector<uint8_t> image(before.begin(), before.end());

  std::ofstream(file(2), std::ios::binary | std::ios::trunc) << "garbage";
  // Picture 1 comes before the broken file and now needs 128 bytes instead of 32. Without an undo,
  // its new entry and pixels would show in the comparison below.
  test::writeFlatJpeg(file(1), 8, 8, kWhite);  // so the walk has written something new
  PictureWalk w(dir.path(), production, flash, map);
  EXPECT_THROW(w.run(), FileError);
  // A walk that throws counts as ended and has switched production off.
  EXPECT_TRUE(w.ended());
  EXPECT_FALSE(production.on);
  EXPECT_TRUE(w.warnings().empty());
  const auto after = flash.read(ByteOffset{0}, kFlashBytes);
  EXPECT_TRUE(std::equal(after.begin(), after.end(), image.begin())) << "the flash holds the last whole walk";
  // Byte 1 is the low byte of the width, so the pictures after the broken one keep their entries
  // too.
  EXPECT_EQ(entry(2)[1], 2);
  EXPECT_EQ(entry(3)[1], 4);

  {  // a walk dropped halfway (the window closing) leaves the flash as it found it too
    // With the broken file gone, the walk is stopped by being dropped and not by an error. A step
    // with no time to spend returns before the walk is through, and the closing brace then
    // destroys it.
    std::filesystem::remove(file(2));
    PictureWalk dropped(dir.path(), production, flash, map);
    dropped.step(std::chrono::nanoseconds{0});
    EXPECT_FALSE(dropped.ended());
  }
  const auto afterDrop = flash.read(ByteOffset{0}, kFlashBytes);
  EXPECT_TRUE(std::equal(afterDrop.begin(), afterDrop.end(), image.begin()));
  EXPECT_FALSE(production.on);
  EXPECT_EQ(production.writeCursor, cursorAfterFirstWalk) << "the cursor too, which the glyph test reads up to";
}

}  // namespace
}  // namespace tarnic
