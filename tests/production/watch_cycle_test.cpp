// What a watch takes for a change of the user's, and what one cycle makes of it: a region
// that fails waits alone, is named with its file, and is made again once it can be.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "production/build_manifest.h"
#include "production/image_build.h"
#include "production/watch_cycle.h"
#include "support/jpeg_writer.h"
#ifndef _WIN32
#include "support/no_permission_override.h"
#endif
#include "support/temp_dir.h"
#include "text/file_io.h"

namespace tarnic {
namespace {

namespace fs = std::filesystem;

// Runs the watch's cycle on a private copy of the demo workspace. The set-up makes a full build
// first, so that image, manifest and sources agree and whatever a test sees made comes from its
// own edits. A test then changes files, hands the detected changes to the cycle and checks the
// faults, the regions made, the uploads due and the page to show. State carries over from one
// cycle to the next: changes are told against the sources as last looked at, and uploads that
// failed stay due.
class WatchCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TARNIC_DEMO, root, fs::copy_options::recursive);
    ASSERT_TRUE(w.open().problems.empty());
    ImageBuild built(w, fonts);
    built.run(1, {});
    w.saveWorkImage();
    built.manifest().save(root);
    files.emplace(root);  // the sources as they are now
  }

  // As an editor saves: a temporary file renamed over the old one.
  void save(const std::string& file, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, so the bytes are written out
    // and the file closed before the rename puts it in place.
    std::ofstream(root / (file + ".swp"), std::ios::binary) << bytes;
    fs::rename(root / (file + ".swp"), root / file);
  }
  // Replaces the first occurrence only. If the text is missing, the assertion fails the test but
  // returns from this helper alone: the file stays as it was and the test body runs on.
  void edit(const std::string& file, const std::string& from, const std::string& to) {
    std::string bytes = readExistingFile(root / file);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    save(file, bytes.replace(at, from.size(), to));
  }
  // Each call uses up what it reports: asked again with nothing touched, it returns an empty list.
  std::vector<std::string> changed() {
    std::vector<std::string> names;
    for (const auto& c : files->changes()) names.push_back(c.file);
    return names;
  }
  PreparedCycle cycle() { return cycles.prepare(files->changes()); }
  static bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
  }

  // Declared first and so destroyed last: the members below that work in the folder are gone
  // before it is.
  test::TempDir dir;
  fs::path root = dir / "ws";
  Workspace w{root};
  FontLibrary fonts;
  // Empty until the set-up has copied and built the workspace, since the snapshot has to be of the
  // built sources; the helpers dereference it unchecked.
  std::optional<SourceFiles> files;
  // With no page given, the page to show follows the edits, as page 2 does below.
  WatchCycles cycles{w, fonts, std::nullopt};
};

using Files = std::vector<std::string>;

TEST_F(WatchCycle, OnlyTheSourcesWhoseBytesChangedAreChanges) {
  edit("src/Page2.str", "CLS(0)", "CLS(1)");
  save("src/Font1.str", readExistingFile(root / "src/Font1.str"));  // saved again as it was
  std::ofstream(root / "src/notes.txt") << "not a source";
  std::ofstream(root / "pic/4.gif") << "not a picture of the walk";
  std::ofstream(root / "pic/04.jpg") << "nor this";
  std::ofstream(root / "pic/4.jpg") << "a new picture";
  std::ofstream(root / "pic/5.bmp") << "and another";
  EXPECT_EQ(changed(), (Files{"src/Page2.str", "pic/4.jpg", "pic/5.bmp"}));
  EXPECT_EQ(changed(), Files{});
  // Page 2 written last, whatever times the platform's copy of the workspace kept.
  fs::last_write_time(root / "src/Page2.str", fs::file_time_type::clock::now() + std::chrono::hours(1));
  fs::remove(root / "pic/4.jpg");
  fs::remove(root / "src/Page3.str");
  // A removed source is a change too, and sources in src come before pictures, whatever the order
  // of removal.
  EXPECT_EQ(changed(), (Files{"src/Page3.str", "pic/4.jpg"}));
  EXPECT_EQ(files->lastWrittenPage(), 2);
}

TEST_F(WatchCycle, APageEditMakesThePagesAndShowsThatPage) {
  edit("src/Page2.str", "CLS(0)", "CLS(1)");
  const PreparedCycle c = cycle();
  // The streamed text is evaluated only when the expectation fails, so front() is not reached on
  // an empty list.
  EXPECT_TRUE(c.faults.empty()) << c.faults.front();
  EXPECT_EQ(c.made, Files{"pages"});
  EXPECT_EQ(c.upload, std::vector<UploadCommand>{UploadCommand::Pages});
  EXPECT_EQ(c.page, 2);
  // The image and the manifest were saved: a build finds nothing to make.
  Workspace again(root);
  again.open();
  bool madeAny = false;
  // Regions are reported one by one, so the flag gathers them; a plain assignment would keep only
  // the last one's answer.
  ImageBuild(again, fonts).run(1, [&](const BuiltRegion& r) { madeAny = madeAny || r.made; });
  EXPECT_FALSE(madeAny);
}

TEST_F(WatchCycle, AFailingRegionWaitsAloneAndIsMadeOnceItCan) {
  // The name is still a picture's, so the file counts as a source and the failure comes from
  // making the region.
  save("pic/3.jpg", "no JPEG at all");
  edit("src/Page1.str", "CLS(0)", "CLS(1)");
  PreparedCycle c = cycle();
  EXPECT_TRUE(mentions(c.faults, "3.jpg")) << c.faults.size();
  EXPECT_EQ(c.made, Files{"pages"});
  EXPECT_EQ(c.upload, std::vector<UploadCommand>{UploadCommand::Pages});

  // The pictures are tried again with the next change, whatever it is.
  edit("src/Page1.str", "CLS(1)", "CLS(2)");
  c = cycle();
  // 3.jpg was not touched since the last cycle, so this fault shows that the failed region was
  // tried again.
  EXPECT_TRUE(mentions(c.faults, "3.jpg"));
  test::writeJpeg(root / "pic/3.jpg", 40, 30, [](int x, int y) { return test::Rgb{uint8_t(x), uint8_t(y), 9}; });
  c = cycle();
  EXPECT_TRUE(c.faults.empty()) << c.faults.front();
  EXPECT_EQ(c.made, Files{"pictures"});
}

TEST_F(WatchCycle, ABrokenRecipeCostsItsFontsNotThePages) {
  std::ofstream(root / "src/flash.recipe", std::ios::app) << "\n[gb2312-16]\nheight = many\n";
  edit("src/Page2.str", "CLS(0)", "CLS(1)");
  const PreparedCycle c = cycle();
  EXPECT_TRUE(mentions(c.faults, "src/flash.recipe:")) << c.faults.front();
  EXPECT_EQ(c.made, Files{"pages"});
}

TEST_F(WatchCycle, ABadPageHoldsThePagesBackAndTheShownPageMustHaveItsPictures) {
  edit("src/Page2.str", "CLS(0);", "CLS(0);|R|ABOX(1,2,3);");
  PreparedCycle c = cycle();
  ASSERT_EQ(c.faults.size(), 1u);
  EXPECT_EQ(c.faults[0], "src/Page2.str:3: 第2行 BOX(1,2,3)：参数太少：BOX要5个");
  EXPECT_TRUE(c.made.empty());
  EXPECT_TRUE(c.upload.empty());
  // With the pages held back there is no page to show either, although page 2 was the one edited.
  EXPECT_FALSE(c.page);

  // A command that reads well and cannot be drawn.
  edit("src/Page2.str", "BOX(1,2,3);", "ICON(0,0,1,0,1,0);");
  c = cycle();
  ASSERT_EQ(c.faults.size(), 1u);
  // Only the place and the command are checked, leaving the wording of the reason free.
  EXPECT_NE(c.faults[0].find("src/Page2.str:3: ICON(0,0,1,0,1,0)"), std::string::npos) << c.faults[0];

  // A picture the flash lacks, on the page in view.
  edit("src/Page2.str", "ICON(0,0,1,0,1,0);", "PIC(0,0,9);");
  c = cycle();
  ASSERT_EQ(c.faults.size(), 1u);
  // The command itself is well formed; the fault comes from looking up picture 9 in the picture
  // index. Picture 1, used next, has an entry.
  EXPECT_EQ(c.faults[0], "src/Page2.str:3: 第2行 PIC(0,0,9)：图片9在图片索引中没有项");

  edit("src/Page2.str", "PIC(0,0,9);", "PIC(0,0,1);");
  c = cycle();
  EXPECT_TRUE(c.faults.empty()) << c.faults.front();
  EXPECT_EQ(c.made, Files{"pages"});
  EXPECT_EQ(c.page, 2);
}

TEST_F(WatchCycle, WhatDidNotReachTheModuleGoesWithTheNextCycle) {
  edit("src/Page2.str", "CLS(0)", "CLS(1)");
  PreparedCycle c = cycle();
  // Reports the upload as failed, so Pages stays due although its region is already made.
  cycles.uploaded(c.upload, false);
  std::ofstream(root / "work/asc", std::ios::binary | std::ios::app) << "x";
  c = cycle();
  EXPECT_EQ(c.made, Files{"ascii"});
  // Ascii16 is due from this cycle, Pages from the one before.
  EXPECT_EQ(c.upload, (std::vector<UploadCommand>{UploadCommand::Ascii16, UploadCommand::Pages}));
  cycles.uploaded(c.upload, true);
  edit("src/Page2.str", "CLS(1)", "CLS(2)");
  // The successful upload cleared both, so Pages is here for the new edit alone and Ascii16 is not
  // sent again.
  EXPECT_EQ(cycle().upload, std::vector<UploadCommand>{UploadCommand::Pages});
}

TEST_F(WatchCycle, PagesThatWaitForAFixAreNotSentEvenWhenAnUploadOfThemFailedBefore) {
  edit("src/Page2.str", "CLS(0)", "CLS(1)");
  cycles.uploaded(cycle().upload, false);
  edit("src/Page2.str", "CLS(1)", "CLS(1");
  PreparedCycle c = cycle();
  EXPECT_FALSE(c.faults.empty());
  EXPECT_TRUE(c.upload.empty());
  edit("src/Page2.str", "CLS(1", "CLS(1)");
  // The page's bytes are again those of the first cycle, whose upload failed, so Pages is still
  // due.
  c = cycle();
  EXPECT_TRUE(c.faults.empty()) << c.faults.front();
  EXPECT_EQ(c.upload, std::vector<UploadCommand>{UploadCommand::Pages});
}

#ifndef _WIN32
TEST_F(WatchCycle, APageFileThatCannotBeReadKeepsItsPageTillItReadsAgain) {
  const test::NoPermissionOverride asAUser;
  // A copy taken before the file becomes unreadable, to compare with after the cycles have run.
  const std::string script = w.pages().row(2).script;
  fs::permissions(root / "src/Page2.str", fs::perms::none);
  PreparedCycle c = cycle();
  EXPECT_TRUE(mentions(c.faults, "Page2.str")) << c.faults.size();
  EXPECT_TRUE(c.made.empty());
  // Another change meanwhile: the pictures go, page 2 stays as it was.
  test::writeJpeg(root / "pic/3.jpg", 40, 30, [](int x, int y) { return test::Rgb{uint8_t(x), uint8_t(y), 9}; });
  c = cycle();
  EXPECT_EQ(c.made, Files{"pictures"});
  EXPECT_EQ(c.upload, std::vector<UploadCommand>{UploadCommand::Pictures});
  EXPECT_EQ(w.pages().row(2).script, script);
  fs::permissions(root / "src/Page2.str", fs::perms::owner_read | fs::perms::owner_write);
  c = cycle();
  EXPECT_TRUE(c.faults.empty()) << c.faults.front();
  // Readable again with the same bytes, the page gives nothing to make.
  EXPECT_TRUE(c.made.empty());  // the page as it was
}
#endif

TEST_F(WatchCycle, OnlyTheUploadsAskedForGo) {
  // A second set of cycles on the same workspace, with page 3 fixed as the one to show and uploads
  // limited to the pictures. The edit to page 2 therefore changes the image but neither the page
  // shown nor the uploads.
  WatchCycles picturesOnly(w, fonts, 3, {UploadCommand::Pictures});
  edit("src/Page2.str", "CLS(0)", "CLS(1)");
  const PreparedCycle c = picturesOnly.prepare(files->changes());
  EXPECT_EQ(c.made, Files{"pages"});  // the image follows the files all the same
  EXPECT_TRUE(c.upload.empty());
  EXPECT_EQ(c.page, 3);
}

}  // namespace
}  // namespace tarnic
