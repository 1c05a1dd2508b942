/*
 * Keeps a SHA-256 digest for each page range a module has confirmed, and stores the digests as a
 * text file per port. An upload asks decide() whether a piece must be sent, erased or skipped,
 * calls sending() before the piece goes and confirmed() once it has arrived. Forgetting a piece
 * reaches the file at once, while a newly confirmed piece may wait, so the file errs towards
 * sending again. After a failed write, flush() does nothing more and the reason stays in
 * writeFailure_.
 */
#include "build/module_record.h"

#include <algorithm>

#include "build/sha256.h"
#include "text/bytes.h"
#include "text/file_io.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic {
namespace {

constexpr std::string_view kHeader = "# tarnic module record";
// Spaces out the writes for confirmed pieces. If the program ends before a late one is written,
// that piece is merely sent again.
constexpr auto kWriteEvery = std::chrono::milliseconds(500);

// Accepts lower-case hex digits only, so a digest edited to upper case is rejected when the file
// is read.
bool isDigest(std::string_view s) {
  return s.size() == 64 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

ModuleRecord::ModuleRecord(const FlashImage& flash, const MemoryMap& map, bool changedOnly)
    : flash_(flash), layout_(layoutOf(map)), changedOnly_(changedOnly) {}

// Makes a file name from the port's name: a run of other characters becomes one dash, and none is
// put at the start. "/dev/ttyUSB0" gives "module-dev-ttyUSB0.record", and a port with no usable
// character gives "module-port.record".
std::filesystem::path ModuleRecord::fileOf(const std::filesystem::path& root, std::string_view port) {
  std::string name;
  for (char c : port) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (plain) {
      name += c;
    } else if (!name.empty() && name.back() != '-') {
      name += '-';
    }
  }
  while (!name.empty() && (name.back() == '-' || name.front() == '.')) {
    if (name.back() == '-') name.pop_back();
    // The line above may have removed the last character, so emptiness is tested again before
    // front() is used.
    if (!name.empty() && name.front() == '.') name.erase(0, 1);
  }
  return root / "work" / ("module-" + (name.empty() ? std::string("port") : name) + ".record");
}

// Joins the boundaries with spaces. read() compares this text as a whole, so moving a single
// boundary makes an older record unusable.
std::string ModuleRecord::layoutOf(const MemoryMap& map) {
  std::string text;
  for (size_t i = 0; i + 1 < kLayoutValues; ++i) {
    text += (text.empty() ? "" : " ") + std::to_string(map[static_cast<Boundary>(i)].value);
  }
  return text;
}

// Parses into a local map and replaces pieces_ at the very end, so a RecordError leaves the pieces
// held before untouched.
void ModuleRecord::read(std::string_view text, const std::string& file) {
  std::map<std::pair<uint32_t, uint32_t>, std::string> pieces;
  int number = 0;
  bool layoutSeen = false;
  for (const std::string& raw : splitLines(text)) {
    ++number;
    auto fail = [&](const std::string& reason) {
      throw RecordError(file + ":" + std::to_string(number) + ": " + reason);
    };
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#') continue;
    if (line.starts_with("layout")) {
      const size_t equals = line.find('=');
      // Nothing but blanks may stand between the six letters of "layout" and the equals sign, so
      // "layouts = 0" is refused.
      if (equals == std::string_view::npos || trimmed(line.substr(6, equals - 6)) != "") {
        fail("not \"layout = BOUNDARIES\"");
      }
      const std::string_view layout = trimmed(line.substr(equals + 1));
      if (layout != layout_) {
        fail("the record is of another memory allocation (" + std::string(layout) + "; now " + layout_ + ")");
      }
      layoutSeen = true;
      continue;
    }
    if (!layoutSeen) fail("a piece before the \"layout\" line");
    const size_t space = line.find(' ');
    // The dash is looked for before the first space only. In "0-16 DIGEST" it is at 1 and the
    // space at 4, which gives from 0 and to 16. The end is exclusive, so an equal or smaller end
    // is refused below.
    const size_t dash = line.substr(0, space).find('-');
    if (space == std::string_view::npos || dash == std::string_view::npos) {
      fail("not \"FROM-TO SHA256\": \"" + std::string(line) + "\"");
    }
    const auto from = parseDecimal(line.substr(0, dash), kFlashPages);
    const auto to = parseDecimal(line.substr(dash + 1, space - dash - 1), kFlashPages);
    const std::string_view digest = trimmed(line.substr(space + 1));
    if (!from || !to || *to <= *from) fail("\"" + std::string(line.substr(0, space)) + "\" is no page range");
    if (!isDigest(digest)) fail("\"" + std::string(digest) + "\" is not a SHA-256 (64 hex digits)");
    if (!pieces.emplace(std::pair{uint32_t(*from), uint32_t(*to)}, std::string(digest)).second) {
      fail("pages " + std::string(line.substr(0, space)) + " twice");
    }
  }
  pieces_ = std::move(pieces);
}

// When no bytes come back for the file, the pieces stay as they are. A file that can be read but
// not parsed throws.
void ModuleRecord::load(const std::filesystem::path& file) {
  if (const auto bytes = readWholeFile(file)) read(*bytes, file.string());
}

std::string ModuleRecord::text() const {
  std::string out = std::string(kHeader) +
                    "\n# What the module on this port holds, as uploads from this workspace left it.\n"
                    "# Written by uploads; delete it (or upload --forget) for another module.\n"
                    "layout = " +
                    layout_ + "\n";
  // The map keeps the ranges sorted, so the same pieces give the same text. read() accepts this
  // output, as it skips the lines that start with "#".
  for (const auto& [range, digest] : pieces_) {
    out += std::to_string(range.first) + "-" + std::to_string(range.second) + " " + digest + "\n";
  }
  return out;
}

void ModuleRecord::flush() {
  // The first failure blocks every later write, as nothing here clears it.
  if (!unwritten_ || file_.empty() || writeFailure_) return;
  try {
    std::error_code ec;
    // An error from making the folder is not looked at here: the write that follows then fails and
    // reports it.
    std::filesystem::create_directories(file_.parent_path(), ec);
    replaceWholeFile(file_, text());
    unwritten_ = false;
    lastWrite_ = std::chrono::steady_clock::now();
  } catch (const FileError& e) {
    writeFailure_ = withArgs(translate("build", "%1：上传停止，下次“只传改动”会重新发送"), {e.what()});
  }
}

// Marks the record as unwritten and saves it if the last write is at least 500 ms old. With
// confirmations 100 ms and 600 ms after a write, the first only sets the mark and the second
// writes both.
void ModuleRecord::changed() {
  unwritten_ = true;
  if (std::chrono::steady_clock::now() - lastWrite_ >= kWriteEvery) flush();
}

std::string ModuleRecord::digestOf(PageRange piece) const {
  // A piece may run past the end of the flash, so its end is cut back before the pages are read.
  const PageRange inside{piece.start, Page{std::min(piece.end.value, fixed::kFlashEnd.value)}};
  return sha256(flash_.pages(inside));
}

// True when any recorded piece overlaps the range, even by one page. Ends are exclusive, so 0-16
// and 16-32 do not overlap.
bool ModuleRecord::knows(PageRange range) const {
  return std::any_of(pieces_.begin(), pieces_.end(), [&](const auto& p) {
    return p.first.first < range.end.value && p.first.second > range.start.value;
  });
}

// Only whole sectors are kept: a piece that shares its sector with another range is sent as
// ever, since the module erases the whole sector when the sector's first block comes,
// whichever range it belongs to.
bool ModuleRecord::wholeSector(PageRange piece) {
  return piece.start.value % kPagesPerSector == 0 && piece.end.value == piece.start.value + kPagesPerSector;
}

// Skips a piece when the recorded digest equals that of the image now. If they differ, the piece
// is erased when it is now all erased bytes and sent otherwise. A piece that is not in the record
// is sent even when it is blank, since nothing is known of the module's pages there.
PieceAction ModuleRecord::decide(PageRange piece) {
  if (!changedOnly_ || !wholeSector(piece)) return PieceAction::Send;
  const auto it = pieces_.find({piece.start.value, piece.end.value});
  if (it == pieces_.end()) return PieceAction::Send;
  const std::string now = digestOf(piece);
  if (it->second == now) return PieceAction::Skip;
  const bool blankNow = now == sha256(std::string(piece.byteCount(), char(FlashImage::kErased)));
  return blankNow ? PieceAction::Erase : PieceAction::Send;
}

void ModuleRecord::sending(PageRange piece) {
  sending_ = piece;
  // The digest is taken before the piece goes, so that confirmed() can tell whether the image
  // changed on the way.
  sendingDigest_ = digestOf(piece);
  // From its first block on, the module's sector is being rewritten: the file must no
  // longer vouch for it, even if the program ends now.
  const PageRange sectors{Page{piece.start.value / kPagesPerSector * kPagesPerSector},
                          Page{(piece.end.value + kPagesPerSector - 1) / kPagesPerSector * kPagesPerSector}};
  // The range was widened to whole sectors. With S pages in a sector, a piece from S+4 to 2S+4
  // forgets S to 3S. The file is rewritten without the 500 ms wait, but only if a piece was really
  // dropped.
  if (forgetOverlapping(sectors)) writeNow();
}

void ModuleRecord::confirmed(PageRange piece) {
  // A piece whose bytes in the image changed while it went holds neither.
  if (!wholeSector(piece) || !(piece == sending_) || digestOf(piece) != sendingDigest_) return;
  // The map is keyed by the exact range, so decide() finds the digest again only for a piece with
  // the same start and end.
  pieces_[{piece.start.value, piece.end.value}] = sendingDigest_;
  changed();
}

// Drops what is recorded for these pages and saves at once, so the file no longer claims them.
void ModuleRecord::reopened(PageRange from) {
  if (forgetOverlapping(from)) writeNow();
}

// Writes the file even when there was nothing to forget, which leaves it with its heading and
// layout line only.
void ModuleRecord::startAnew() {
  pieces_.clear();
  writeNow();
}

// Uses the same overlap test as knows(). The result tells whether anything went, which spares the
// callers a needless write.
bool ModuleRecord::forgetOverlapping(PageRange range) {
  const size_t before = pieces_.size();
  std::erase_if(pieces_,
                [&](const auto& p) { return p.first.first < range.end.value && p.first.second > range.start.value; });
  return pieces_.size() != before;
}

void ModuleRecord::writeNow() {
  // Without the mark flush() would return early, because a dropped piece does not set it.
  unwritten_ = true;
  flush();
}

// Lists the full fonts the allocation holds that are neither among these commands nor in the
// record. One recorded piece in a font's region is enough to count it as sent. The entries of held
// must be in the order of kFonts.
std::vector<std::string> fullFontsNeverSent(const ModuleRecord& record, const MemoryMap& map,
                                            const std::array<bool, 6>& held,
                                            const std::vector<UploadCommand>& commands) {
  std::vector<std::string> names;
  constexpr std::array<UploadCommand, 6> kFonts{UploadCommand::Gb24,  UploadCommand::Gb32,  UploadCommand::Gb48,
                                                UploadCommand::Gbk16, UploadCommand::Gbk24, UploadCommand::Gbk32};
  for (size_t i = 0; i < kFonts.size(); ++i) {
    const UploadCommand font = kFonts[i];
    if (!held[i] || std::find(commands.begin(), commands.end(), font) != commands.end()) continue;
    // Its own region: the 48-dot and GBK 32-dot uploads run on to the end of the image.
    const Region region = font == UploadCommand::Gb24    ? Region::FullGb24
                          : font == UploadCommand::Gb32  ? Region::FullGb32
                          : font == UploadCommand::Gb48  ? Region::FullGb48
                          : font == UploadCommand::Gbk16 ? Region::FullGbk16
                          : font == UploadCommand::Gbk24 ? Region::FullGbk24
                                                         : Region::FullGbk32;
    PageRange range = map.region(region);
    range.end = Page{std::min(range.end.value, fixed::kFlashEnd.value)};
    // An empty region is left out, as there is nothing in it to send.
    if (!range.empty() && !record.knows(range)) names.emplace_back(infoOf(font).key);
  }
  return names;
}

}  // namespace tarnic
