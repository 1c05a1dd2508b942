// The pictures in a build: a change of one picture's file or reduction makes that picture
// alone again, the others taken over as the last build stored them, and the image is the
// one a whole build makes of the same sources.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "production/image_build.h"
#include "support/jpeg_writer.h"
#include "support/picture_writer.h"
#include "support/temp_dir.h"

namespace tarnic {
namespace {

namespace fs = std::filesystem;

class PictureBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"work", "src", "pic"}) fs::create_directories(root / folder);
    test::writeJpeg(root / "pic" / "1.jpg", 64, 40, [](int x, int y) {
      return test::Rgb{uint8_t(4 * x), uint8_t(6 * y), 90};
    });
    writePng(2, 80);
    std::ofstream(root / "pic" / "3.bmp", std::ios::binary)
        << test::encodeBmp(2, 1, 24, 0, {}, {{"\x10\x20\x30\x40\x50\x60", 6}});
  }
  void writePng(int n, int width) {
    std::vector<uint16_t> samples;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < width; ++x) samples.insert(samples.end(), {uint16_t(x * 3 % 256), uint16_t(y * 8), 200});
    std::ofstream(root / "pic" / (std::to_string(n) + ".png"), std::ios::binary)
        << test::encodePng(width, 30, samples, {});
  }
  void recipe(const std::string& text) { std::ofstream(root / "src" / "flash.recipe") << text; }

  // A build of the pictures: what it says of them, the image then saved with its manifest.
  std::string build(bool force = false) {
    Workspace w(root);
    EXPECT_TRUE(w.open().problems.empty());
    FontLibrary fonts;
    ImageBuild b(w, fonts, force, {"pictures"});
    std::string said;
    b.run(1, [&](const BuiltRegion& r) { said = r.made ? r.summary : "unchanged"; });
    w.saveWorkImage();
    b.manifest().save(root);
    return said;
  }
  std::vector<uint8_t> image() const { return test::readFile(root / "work" / "sdata.tmp"); }

  test::TempDir dir;
  fs::path root = dir / "ws";
};

TEST_F(PictureBuild, OnePicturesChangeMakesItAloneAndTheImageIsAWholeBuilds) {
  EXPECT_EQ(build(), "3张图片");
  EXPECT_EQ(build(), "unchanged");

  // Picture 2 dithered: pictures 1 and 3 are taken over.
  recipe("[pictures]\npicture 2 = floyd-steinberg\n");
  EXPECT_EQ(build(), "3张图片（2张未变，照旧）");
  const auto dithered = image();
  EXPECT_EQ(build(true), "3张图片");
  EXPECT_EQ(image(), dithered);

  // Picture 2 wider: picture 3 moves along and is still taken over where it now goes.
  writePng(2, 120);
  EXPECT_EQ(build(), "3张图片（2张未变，照旧）");
  const auto wider = image();
  EXPECT_NE(wider, dithered);
  EXPECT_EQ(build(true), "3张图片");
  EXPECT_EQ(image(), wider);

  // The recipe's word taken back: picture 2 made again, by truncation.
  recipe("");
  EXPECT_EQ(build(), "3张图片（2张未变，照旧）");
  const auto truncated = image();
  EXPECT_EQ(build(true), "3张图片");
  EXPECT_EQ(image(), truncated);
}

TEST_F(PictureBuild, NothingIsTakenOverFromPicturesTheImageNoLongerHoldsAsTheBuildLeftThem) {
  build();
  // A hand edit in picture 1's pixels: the region's bytes are not the last build's.
  {
    Workspace w(root);
    ASSERT_TRUE(w.open().problems.empty());
    w.flash().set(ByteOffset{0x100000 + 10}, 0x12);
    w.saveWorkImage();
  }
  recipe("[pictures]\npicture 3 = round\n");
  EXPECT_EQ(build(), "3张图片");
  const auto made = image();
  EXPECT_EQ(build(true), "3张图片");
  EXPECT_EQ(image(), made);
}

}  // namespace
}  // namespace tarnic
