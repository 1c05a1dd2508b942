#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "link/block_upload.h"
#include "link/upload_harness.h"
#include "production/module_record.h"
#include "production/sha256.h"
#include "production/upload_plan.h"
#include "support/temp_dir.h"
#include "text/bytes.h"
#include "text/errors.h"

namespace tarnic {
namespace {

using test::drive;

constexpr uint32_t kStart = 4096;  // four sectors from here: [4096, 4160)

void fill(FlashImage& flash, uint32_t fromPage, uint32_t pages, uint8_t seed) {
  auto bytes = flash.writable(Page{fromPage}.firstByte(), uint64_t{pages} * kPageBytes);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + seed);
}

bool moduleHoldsTheImage(const FlashImage& image, ModuleEmulator& module) {
  const auto a = image.pages({Page{kStart}, Page{kStart + 64}}),
             b = module.flash().pages({Page{kStart}, Page{kStart + 64}});
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// One range of four sectors uploaded with `record` as its book; the link is cut after
// `cutAfter` block commands (-1: never).
test::UploadRecord upload(const FlashImage& image, ModuleEmulator& module, ModuleRecord& record, int cutAfter = -1) {
  LinkState link;
  BlockUpload range(image, link, Page{kStart}, 64);
  range.setBook(&record);
  return drive(range, link, module, cutAfter);
}

// A record as the next run reads it back from its file.
ModuleRecord reread(const ModuleRecord& record, const FlashImage& image, bool changedOnly) {
  ModuleRecord again(image, MemoryMap(), changedOnly);
  again.read(record.text(), "module.record");
  return again;
}

TEST(ModuleRecord, OnlyWhatChangedGoesWhatBecameBlankIsErasedAndACutUploadCarriesOn) {
  FlashImage image;
  fill(image, kStart, 48, 1);  // three sectors in use, the fourth blank
  ModuleEmulator module;
  ModuleRecord full(image, MemoryMap(), false);
  EXPECT_EQ(upload(image, module, full).blockPages.size(), 12u);
  EXPECT_EQ(full.pieceCount(), 3u) << "a blank sector is not known";

  // One byte changed in the first sector, the third sector blank now.
  image.set(Page{kStart}.firstByte(), 0x42);
  image.erase();
  fill(image, kStart, 32, 1);
  image.set(Page{kStart}.firstByte(), 0x42);
  ModuleRecord changed = reread(full, image, true);
  auto r = upload(image, module, changed);
  EXPECT_EQ(r.blockPages, (std::vector<uint32_t>{kStart, kStart + 4, kStart + 8, kStart + 12, kStart + 32}));
  EXPECT_TRUE(r.finished);
  EXPECT_TRUE(moduleHoldsTheImage(image, module)) << "the third sector was erased by its first block";
  EXPECT_TRUE(upload(image, module, changed).blockPages.empty()) << "nothing changed since";

  // Everything new, and the line cut in the second sector: the next run starts there.
  fill(image, kStart, 48, 9);
  ModuleRecord cut = reread(changed, image, true);
  r = upload(image, module, cut, 6);
  EXPECT_TRUE(r.aborted);
  // The module still waits for the rest of the cut block: the resumed run resyncs first.
  ModuleRecord resumed = reread(cut, image, true);
  LinkState link;
  PageTable pages;
  const MemoryMap map;
  UploadJob pictures(image, map, pages, link, {UploadCommand::Pictures});
  pictures.setBook(&resumed);
  pictures.setResyncFirst(true);
  r = drive(pictures, link, module);
  EXPECT_EQ(r.blockPages.front(), kStart + 16);
  EXPECT_EQ(r.blockPages.size(), 8u);
  EXPECT_TRUE(moduleHoldsTheImage(image, module));
}

TEST(ModuleRecord, ARecordThatCannotBeWrittenStopsTheUploadBeforeItsNextPiece) {
  FlashImage image;
  fill(image, kStart, 48, 2);
  ModuleEmulator module;
  ModuleRecord record(image, MemoryMap(), false);
  record.keepIn("/dev/null/module.record");  // no folder can be made there
  const auto r = upload(image, module, record);
  EXPECT_TRUE(r.blockPages.empty()) << "the record could not note the first piece before it went";
  EXPECT_TRUE(r.aborted);
  ASSERT_TRUE(record.stopReason());
  EXPECT_EQ(r.logLines.back(), *record.stopReason());
}

// Whatever happens to a run (a cut, transfer errors, the program ending and the record read
// again from its file), every piece the record vouches for holds those very bytes on the module.
TEST(ModuleRecord, NeverVouchesForMoreThanTheModuleHolds) {
  struct Case {
    const char* what;
    uint32_t pictureEnd;  // where the pictures end and the 24-dot full font starts
    int cutAfter;
    std::set<uint32_t> failBlocks;
  } cases[] = {
      {"sector-aligned, cut early", 8192, 3, {}},
      {"two ranges share a sector", 8200, 9, {4104}},
      {"a boundary inside a block", 8202, 20, {8192, 8196}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const auto file = dir / "module.record";
    Layout layout;
    layout.ends = {Page{c.pictureEnd}, Page{8300}, Page{8300}, Page{8300}, Page{8300}, Page{8300}, Page{8300}};
    MemoryMap map;
    map.configure(layout);
    FlashImage image;
    PageTable pages;
    ModuleEmulator module(ModuleFaults{c.failBlocks, 0, 1});
    auto expectTrue = [&] {
      ModuleRecord reread(image, map, true);
      const auto bytes = test::readFile(file);
      reread.read(std::string(bytes.begin(), bytes.end()), file.string());
      for (const std::string& line : splitLines(reread.text())) {
        if (line.empty() || line[0] < '0' || line[0] > '9' || line.ends_with(" unknown")) continue;
        const uint32_t from = uint32_t(std::stoul(line)), to = uint32_t(std::stoul(line.substr(line.find('-') + 1)));
        EXPECT_EQ(line.substr(line.find(' ') + 1), sha256(module.flash().pages({Page{from}, Page{to}}))) << line;
      }
    };
    auto run = [&](bool changedOnly, int cutAfter) {
      ModuleRecord record(image, map, changedOnly);
      record.load(file);
      record.keepIn(file);
      if (!changedOnly) record.startAnew();
      LinkState link;
      UploadJob job(image, map, pages, link, {UploadCommand::Pictures, UploadCommand::Gb24});
      job.setBook(&record);
      job.setResyncFirst(changedOnly);
      drive(job, link, module, cutAfter);
      record.flush();
      expectTrue();
    };
    fill(image, 8100, 200, 1);
    run(false, c.cutAfter);
    run(true, -1);
    fill(image, 8150, 100, 2);  // across the boundary
    run(true, c.cutAfter);
    run(true, -1);
    // Pages after a range's last whole block are never sent, so a boundary inside a block
    // leaves two pages behind whatever the record does.
    if (c.pictureEnd % 4 != 0) continue;
    const auto a = image.pages({Page{8096}, Page{8300}}), b = module.flash().pages({Page{8096}, Page{8300}});
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
  }
}

// A transfer error in a changed-only run: what the rewind covers goes again whatever the
// record said, erases included, and the module ends with the image.
TEST(ModuleRecord, AnErrorSendsAgainWhatTheRewindCoversErasesIncluded) {
  using P = std::vector<uint32_t>;
  const uint32_t s = kStart;
  struct Case {
    const char* what;
    std::function<void(FlashImage&)> edit;
    uint32_t fails;
    P sent;
  } cases[] = {
      {"the second block of the last sector fails: back two sectors, which go again",
       [](FlashImage& image) { fill(image, kStart + 48, 16, 4); },
       s + 52,
       {s + 48, s + 52, s + 16, s + 20, s + 24, s + 28, s + 32, s + 36, s + 40, s + 44, s + 48, s + 52, s + 56,
        s + 60}},
      {"the erase of the second sector fails: back to the range's start, and both later erases go",
       [](FlashImage& image) {
         image.erase();
         fill(image, kStart, 16, 1);
       },
       s + 16,
       {s + 16, s, s + 4, s + 8, s + 12, s + 16, s + 32, s + 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlashImage image;
    fill(image, kStart, 64, 1);
    ModuleEmulator quiet;
    ModuleRecord record(image, MemoryMap(), false);
    upload(image, quiet, record);
    c.edit(image);
    ModuleEmulator failing(ModuleFaults{{c.fails}, 0, 1});
    failing.flash().write(Page{kStart}.firstByte(), quiet.flash().pages({Page{kStart}, Page{kStart + 64}}));
    ModuleRecord changed = reread(record, image, true);
    const auto r = upload(image, failing, changed);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.blockPages, c.sent);
    EXPECT_TRUE(moduleHoldsTheImage(image, failing));
    ModuleRecord next = reread(changed, image, true);
    EXPECT_TRUE(upload(image, failing, next).blockPages.empty()) << next.text();
  }
}

TEST(ModuleRecord, ACutRunKeepsWhereTheModuleMayHoldDataSoTheNextRunErasesIt) {
  FlashImage image;
  fill(image, kStart, 64, 1);
  ModuleEmulator module;
  ModuleRecord record(image, MemoryMap(), false);
  record.startAnew();
  upload(image, module, record, 2);  // cut in the first sector
  EXPECT_EQ(record.unknownCount(), 1u);
  EXPECT_NE(record.text().find(std::to_string(kStart) + "-" + std::to_string(kStart + 16) + " unknown"),
            std::string::npos)
      << record.text();
  for (int i = 0; i < kResyncLines; ++i) module.receive(resyncLine());  // the cut block ends
  // Blank now: the sector it had begun to write is erased all the same.
  image.erase();
  ModuleRecord changed = reread(record, image, true);
  const auto r = upload(image, module, changed);
  EXPECT_EQ(r.blockPages, (std::vector<uint32_t>{kStart}));
  EXPECT_TRUE(moduleHoldsTheImage(image, module));
  // A full upload leaves blank sectors to the blank rule, but no longer forgets them.
  fill(image, kStart, 64, 2);
  ModuleRecord full = reread(changed, image, false);
  upload(image, module, full);
  image.erase();
  full.startAnew();
  EXPECT_EQ(full.unknownCount(), 4u);
  EXPECT_TRUE(upload(image, module, full).blockPages.empty());
  ModuleRecord repaired = reread(full, image, true);
  EXPECT_EQ(upload(image, module, repaired).blockPages.size(), 4u);
  EXPECT_TRUE(moduleHoldsTheImage(image, module));
}

// A sector two ranges share holds data an upload of the one left there (the 48-dot upload runs
// on over the GBK fonts): blank now, the other range's upload erases it.
TEST(ModuleRecord, ASharedSectorThatBecameBlankIsErasedWhateverUploadWroteIt) {
  FlashImage image;
  const std::string layout = "layout = " + ModuleRecord::layoutOf(MemoryMap()) + "\n";
  struct Case {
    std::string held;
    PieceAction action;
  } cases[] = {
      {sha256(std::string(kSectorBytes, 'x')), PieceAction::Erase},
      {std::string(kUnknownPiece), PieceAction::Erase},
      {sha256(std::string(kSectorBytes, char(0xFF))), PieceAction::Send},  // erased already: the blank rule
  };
  for (const Case& c : cases) {
    ModuleRecord record(image, MemoryMap(), true);
    record.read(layout + "4192-4208 " + c.held + "\n", "m.record");
    EXPECT_EQ(record.decide({Page{4192}, Page{4200}}), c.action) << c.held;
    EXPECT_EQ(record.decide({Page{4200}, Page{4208}}), PieceAction::Send) << "its first block is the other range's";
  }
}

TEST(ModuleRecord, EraseBlankMakesAUsedModuleEqualToTheImage) {
  FlashImage image;
  fill(image, kStart, 4, 1);  // the first block in use, the rest blank
  auto usedModule = [&] {
    auto module = std::make_unique<ModuleEmulator>();
    FlashImage old;
    fill(old, kStart, 64, 7);
    module->flash().write(Page{kStart}.firstByte(), old.pages({Page{kStart}, Page{kStart + 64}}));
    return module;
  };
  for (const bool eraseBlank : {false, true}) {
    SCOPED_TRACE(eraseBlank);
    auto module = usedModule();
    ModuleRecord record(image, MemoryMap(), false);
    LinkState link;
    BlockUpload range(image, link, Page{kStart}, 64);
    range.setBook(&record);
    range.setEraseBlank(eraseBlank);
    const auto r = drive(range, link, *module);
    const std::vector<uint32_t> sent = eraseBlank ? std::vector<uint32_t>{kStart, kStart + 16, kStart + 32, kStart + 48}
                                                  : std::vector<uint32_t>{kStart};
    EXPECT_EQ(r.blockPages, sent);
    EXPECT_EQ(moduleHoldsTheImage(image, *module), eraseBlank) << "as ever, blank sectors are left alone";
    EXPECT_EQ(range.blankSectors(), eraseBlank ? 0 : 3);
    ModuleRecord next = reread(record, image, true);
    EXPECT_TRUE(upload(image, *module, next).blockPages.empty()) << "the module confirmed every sector";
  }
  PageTable pages;
  const MemoryMap map;
  UploadPlan plan = planUpload(image, map, pages, {UploadCommand::Pictures}, nullptr, true);
  EXPECT_EQ(plan.blocks(), 1 + (map[Boundary::PictureEnd].value - kStart) / 16) << "every sector of both ranges";
  // A module comes with 12- and 16-dot fonts from its maker: an image without its own keeps them.
  plan = planUpload(image, map, pages, {UploadCommand::Font12, UploadCommand::Font16}, nullptr, true);
  EXPECT_EQ(plan.blocks(), 0);
  fill(image, 80, 1, 3);
  plan = planUpload(image, map, pages, {UploadCommand::Font12}, nullptr, true);
  EXPECT_EQ(plan.blocks(), (848 - 80) / 16) << "a font of its own replaces the maker's whole";
}

// After any run, whether it ends, is cut or meets an error at any of its blocks, the next run
// of what changed leaves the module equal to the image in every region it uploads.
TEST(ModuleRecord, AfterAnyRunTheNextChangedOnlyRunLeavesTheModuleEqualToTheImage) {
  struct Case {
    uint32_t pictureEnd, gb24End;
  } cases[] = {{4208, 4304}, {4200, 4300}, {4204, 4288}};
  for (size_t which = 0; which < std::size(cases); ++which) {
    Case c = cases[which];
    SCOPED_TRACE(std::to_string(c.pictureEnd) + " " + std::to_string(c.gb24End));
    MemoryMap map;
    std::vector<PageRange> regions;
    FlashImage image;
    auto useLayout = [&](const Case& now) {
      c = now;
      Layout layout;
      layout.ends = {Page{c.pictureEnd}, Page{c.gb24End}, Page{c.gb24End}, Page{c.gb24End},
                     Page{c.gb24End},    Page{c.gb24End}, Page{c.gb24End}};
      map.configure(layout);
      regions = {{Page{64}, Page{80}}, {Page{kStart}, Page{c.gb24End}}};
      // As a build erases what no region holds any more.
      auto beyond = image.writable(Page{c.gb24End}.firstByte(), uint64_t{4400 - c.gb24End} * kPageBytes);
      std::fill(beyond.begin(), beyond.end(), FlashImage::kErased);
    };
    useLayout(c);
    const std::vector<UploadCommand> commands{UploadCommand::Pictures, UploadCommand::Gb24};
    PageTable pages;
    std::mt19937 random(c.pictureEnd);
    auto edit = [&] {
      for (int n = 0; n < 3; ++n) {
        const PageRange region = regions[random() % 4 == 0 ? 0 : 1];
        const uint32_t from = region.start.value + random() % (region.end.value - region.start.value);
        const uint32_t to = std::min(region.end.value, from + 1 + uint32_t(random() % 40));
        auto erase = [&](uint32_t first, uint32_t end) {
          auto bytes = image.writable(Page{first}.firstByte(), uint64_t{end - first} * kPageBytes);
          std::fill(bytes.begin(), bytes.end(), FlashImage::kErased);
        };
        // The sectors where the ranges meet or end, which a range may share with another.
        const uint32_t edge = (random() % 2 ? c.pictureEnd : c.gb24End - 1) / 16 * 16;
        switch (random() % 4) {
          case 0:
            fill(image, from, to - from, uint8_t(random()));
            break;
          case 1:
            erase(from, to);
            break;
          case 2:
            fill(image, edge + 2, std::min(edge + 14, c.gb24End) - edge - 2, uint8_t(random()));
            break;
          default:
            erase(edge, std::min(edge + 16, c.gb24End));
        }
      }
    };
    auto copyOf = [](ModuleEmulator& from, ModuleFaults faults) {
      auto module = std::make_unique<ModuleEmulator>(faults);
      module->flash().write(Page{0}.firstByte(), from.flash().pages({Page{0}, Page{4352}}));
      return module;
    };
    // One run; the record is read from its text and its text is what the file would hold
    // after the run: everything when the program flushes it, else what it wrote on the way.
    auto run = [&](ModuleEmulator& module, std::string& recordText, bool changedOnly, int cutAfter, bool flush) {
      test::TempDir dir;
      const auto file = dir / "module.record";
      test::writeFile(file, std::vector<uint8_t>(recordText.begin(), recordText.end()));
      ModuleRecord record(image, map, changedOnly);
      record.load(file);
      record.keepIn(file);
      if (!changedOnly) record.startAnew();
      LinkState link;
      UploadJob job(image, map, pages, link, commands);
      job.setBook(&record);
      job.setResyncFirst(changedOnly);
      const auto r = drive(job, link, module, cutAfter);
      if (flush) record.flush();
      const auto bytes = test::readFile(file);
      recordText.assign(bytes.begin(), bytes.end());
      return r;
    };
    auto moduleEqualsImage = [&](ModuleEmulator& module) {
      for (const PageRange& r : regions) {
        const auto a = image.pages(r), b = module.flash().pages(r);
        if (!std::equal(a.begin(), a.end(), b.begin(), b.end())) return false;
      }
      return true;
    };

    ModuleEmulator module;
    std::string recordText;
    for (int round = 0; round < 6; ++round) {
      // Halfway, another memory allocation: the record of the old one is read all the same.
      if (round == 3) useLayout(cases[(which + 1) % std::size(cases)]);
      edit();
      const bool changedOnly = round > 0 && random() % 3 != 0;
      std::string dryRecord = recordText;
      const auto dry = run(*copyOf(module, {}), dryRecord, changedOnly, -1, true);
      for (size_t block = 0; block < dry.blockPages.size(); ++block) {
        for (const bool cut : {false, true}) {
          SCOPED_TRACE("round " + std::to_string(round) + (cut ? ", cut after block " : ", error at block ") +
                       std::to_string(block) + (changedOnly ? ", changed only" : ", full"));
          auto faulty = copyOf(module, cut ? ModuleFaults{} : ModuleFaults{{dry.blockPages[block]}, 0, 1});
          std::string text = recordText;
          run(*faulty, text, changedOnly, cut ? int(block) : -1, block % 2 == 0);
          run(*faulty, text, true, -1, true);
          ASSERT_TRUE(moduleEqualsImage(*faulty)) << text;
        }
      }
      run(module, recordText, changedOnly, -1, true);
      // A full run leaves blank sectors to the blank rule; one of what changed leaves nothing.
      if (changedOnly) {
        ASSERT_TRUE(moduleEqualsImage(module));
      }
    }
  }
}

TEST(ModuleRecord, RefusesWhatItCannotReadWithTheFileTheLineAndTheReason) {
  FlashImage image;
  const std::string layout = "layout = " + ModuleRecord::layoutOf(MemoryMap()) + "\n";
  const std::string digest(64, 'a');
  struct Case {
    std::string text;
    std::string error;  // empty: read
  } cases[] = {
      {"# nothing yet\n", ""},
      {layout + "16-32 " + digest + "\n", ""},
      {layout + "16-32 unknown\n", ""},
      {"16-32 " + digest + "\n", "m.record:1: “layout”行之前有一段"},
      {"layout = 1 2 3 4 5 6\n16-32 " + digest + "\n", ""},
      {layout + "32-16 " + digest + "\n", "m.record:2: “32-16”不是页范围"},
      {layout + "16-32 " + digest.substr(1) + "\n", "m.record:2: “" + digest.substr(1) + "”不是 SHA-256"},
      {layout + "16-32\n", "m.record:2: 不是“FROM-TO SHA256”"},
      {layout + "16-32 " + digest + "\n16-32 " + digest + "\n", "m.record:3: 页 16-32 出现了两次"},
  };
  for (const Case& c : cases) {
    ModuleRecord record(image, MemoryMap(), true);
    if (c.error.empty()) {
      EXPECT_NO_THROW(record.read(c.text, "m.record")) << c.text;
      EXPECT_EQ(reread(record, image, true).text(), record.text());
      continue;
    }
    try {
      record.read(c.text, "m.record");
      ADD_FAILURE() << "read: " << c.text;
    } catch (const RecordError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
  // Under another allocation the module still holds what it held: every piece is unknown.
  ModuleRecord other(image, MemoryMap(), true);
  other.read("layout = 1 2 3 4 5 6\n16-32 " + digest + "\n", "m.record");
  EXPECT_EQ(other.otherLayout(), std::optional<std::string>("1 2 3 4 5 6"));
  EXPECT_EQ(other.unknownCount(), 1u);
  EXPECT_EQ(ModuleRecord::fileOf("ws", "/dev/ttyUSB0"), std::filesystem::path("ws/work/module-dev-ttyUSB0.record"));
}

TEST(BlockUpload, TheSameBlockFailingAgainAndAgainStopsTheRun) {
  FlashImage image;
  fill(image, kStart, 4, 5);
  ModuleEmulator module(ModuleFaults{{}, 1.0, 1});
  LinkState link;
  BlockUpload range(image, link, Page{kStart}, 16);
  const auto r = drive(range, link, module);
  EXPECT_TRUE(range.gaveUp());
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.pauses, kMostRecoveries);
  EXPECT_EQ(r.logLines.back(), "BUP(4096,128)的块20次重发仍出错，上传停止");
}

// The plan's time against what full uploads of 384 blocks took against tarnic-module: each
// block waits for two answers, each ended by the read interval.
TEST(UploadPlan, TheTimeCountsTheLineTheAnswersAndTheReadIntervalWithinATenth) {
  struct Case {
    uint32_t baud, delayMs;
    double took;
  } cases[] = {{115200, 3, 37.7}, {115200, 0, 35.6}, {921600, 3, 7.2}, {921600, 0, 5.2}, {921600, 10, 13.3}};
  for (const Case& c : cases) {
    const double planned = secondsAt(384 * (1024 + 14), 384, {c.baud, c.delayMs});
    EXPECT_NEAR(planned, c.took, c.took / 10) << c.baud << " baud, " << c.delayMs << " ms";
  }
}

TEST(UploadJob, APageTooLongLeavesOutThePagesOnlyAndThePlanSaysSo) {
  FlashImage image;
  fill(image, 80, 4, 6);
  PageTable pages;
  pages.store(7, "", std::string(1500, 'x'));
  MemoryMap map;
  const std::vector<UploadCommand> commands{UploadCommand::Pages, UploadCommand::Font12};
  const UploadPlan plan = planUpload(image, map, pages, commands, nullptr);
  EXPECT_NE(plan.commands[0].refused.find("第7页"), std::string::npos);
  EXPECT_EQ(plan.blocks(), 1);

  LinkState link;
  ModuleEmulator module;
  UploadJob job(image, map, pages, link, commands);
  const auto r = drive(job, link, module);
  EXPECT_EQ(r.blockPages, (std::vector<uint32_t>{80}));
  ASSERT_TRUE(job.refusedPages());
  EXPECT_NE(job.refusedPages()->find("第7页"), std::string::npos);
}

}  // namespace
}  // namespace tarnic
