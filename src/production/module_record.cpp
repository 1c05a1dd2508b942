#include "production/module_record.h"

#include <algorithm>

#include "production/sha256.h"
#include "text/bytes.h"
#include "text/file_io.h"
#include "text/numbers.h"
#include "text/sectioned_text.h"
#include "text/translation.h"

namespace tarnic {
namespace {

constexpr std::string_view kHeader = "# tarnic module record";
constexpr auto kWriteEvery = std::chrono::milliseconds(500);

bool isDigest(std::string_view s) {
  return s.size() == 64 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

ModuleRecord::ModuleRecord(const FlashImage& flash, const MemoryMap& map, bool changedOnly)
    : flash_(flash), layout_(layoutOf(map)), changedOnly_(changedOnly) {}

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
    if (!name.empty() && name.front() == '.') name.erase(0, 1);
  }
  return root / "work" / ("module-" + (name.empty() ? std::string("port") : name) + ".record");
}

std::string ModuleRecord::layoutOf(const MemoryMap& map) {
  std::string text;
  for (size_t i = 0; i + 1 < kLayoutValues; ++i) {
    text += (text.empty() ? "" : " ") + std::to_string(map[static_cast<Boundary>(i)].value);
  }
  return text;
}

void ModuleRecord::read(std::string_view text, const std::string& file) {
  std::map<std::pair<uint32_t, uint32_t>, std::string> pieces;
  std::optional<std::string> otherLayout;
  int number = 0;
  bool layoutSeen = false;
  for (const std::string& raw : splitLines(text)) {
    ++number;
    auto fail = [&](const std::string& reason) { throw RecordError(lineFault(file, number, reason)); };
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#') continue;
    if (line.starts_with("layout")) {
      const size_t equals = line.find('=');
      if (equals == std::string_view::npos || trimmed(line.substr(6, equals - 6)) != "") {
        fail(translate("record", "不是“layout = BOUNDARIES”"));
      }
      const std::string_view layout = trimmed(line.substr(equals + 1));
      if (layout != layout_) otherLayout = std::string(layout);
      layoutSeen = true;
      continue;
    }
    if (!layoutSeen) fail(translate("record", "“layout”行之前有一段"));
    const size_t space = line.find(' ');
    const size_t dash = line.substr(0, space).find('-');
    if (space == std::string_view::npos || dash == std::string_view::npos) {
      fail(withArgs(translate("record", "不是“FROM-TO SHA256”：“%1”"), {line}));
    }
    const auto from = parseDecimal(line.substr(0, dash), kFlashPages);
    const auto to = parseDecimal(line.substr(dash + 1, space - dash - 1), kFlashPages);
    const std::string_view digest = trimmed(line.substr(space + 1));
    if (!from || !to || *to <= *from) fail(withArgs(translate("record", "“%1”不是页范围"), {line.substr(0, space)}));
    if (!isDigest(digest) && digest != kUnknownPiece) {
      fail(withArgs(translate("record", "“%1”不是 SHA-256（64个十六进制数字）或“unknown”"), {digest}));
    }
    if (!pieces.emplace(std::pair{uint32_t(*from), uint32_t(*to)}, std::string(digest)).second) {
      fail(withArgs(translate("record", "页 %1 出现了两次"), {line.substr(0, space)}));
    }
  }
  // The pieces are sectors of the flash, whatever the allocation: under another one, what the
  // module held there is still there, though no longer what the image holds.
  if (otherLayout) {
    for (auto& [range, digest] : pieces) digest = kUnknownPiece;
  }
  pieces_ = std::move(pieces);
  otherLayout_ = std::move(otherLayout);
}

void ModuleRecord::load(const std::filesystem::path& file) {
  if (const auto bytes = readWholeFile(file)) read(*bytes, file.string());
}

std::string ModuleRecord::text() const {
  std::string out = std::string(kHeader) +
                    "\n# What the module on this port holds, as uploads from this workspace left it.\n"
                    "# Written by uploads; delete it (or upload --forget) for another module.\n"
                    "# \"unknown\": an upload began there and the module did not confirm it.\n"
                    "layout = " +
                    layout_ + "\n";
  for (const auto& [range, digest] : pieces_) {
    out += std::to_string(range.first) + "-" + std::to_string(range.second) + " " + digest + "\n";
  }
  return out;
}

void ModuleRecord::flush() {
  if (!unwritten_ || file_.empty() || writeFailure_) return;
  try {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    replaceWholeFile(file_, text());
    unwritten_ = false;
    lastWrite_ = std::chrono::steady_clock::now();
  } catch (const FileError& e) {
    writeFailure_ = withArgs(translate("build", "%1：上传停止，下次“只传改动”会重新发送"), {e.what()});
  }
}

void ModuleRecord::changed() {
  unwritten_ = true;
  if (std::chrono::steady_clock::now() - lastWrite_ >= kWriteEvery) flush();
}

std::string ModuleRecord::digestOf(PageRange piece) const {
  const PageRange inside{piece.start, Page{std::min(piece.end.value, fixed::kFlashEnd.value)}};
  return sha256(flash_.pages(inside));
}

bool ModuleRecord::knows(PageRange range) const {
  return std::any_of(pieces_.begin(), pieces_.end(), [&](const auto& p) {
    return p.first.first < range.end.value && p.first.second > range.start.value;
  });
}

// A piece that shares its sector with another range is never vouched for: the module erases
// the whole sector when the sector's first block comes, whichever range it belongs to. Its
// sector is still kept as "unknown" once a piece of it went, and as erased once its first
// block erased it with the whole sector blank in the image, so that such a sector that
// became blank is erased too.
bool ModuleRecord::wholeSector(PageRange piece) {
  return piece.start.value % kPagesPerSector == 0 && piece.end.value == piece.start.value + kPagesPerSector;
}

PageRange ModuleRecord::sectorOf(PageRange piece) {
  const uint32_t first = piece.start.value / kPagesPerSector * kPagesPerSector;
  return {Page{first}, Page{first + kPagesPerSector}};
}

PieceAction ModuleRecord::decide(PageRange piece) {
  if (!changedOnly_) return PieceAction::Send;
  const PageRange sector = sectorOf(piece);
  const auto it = pieces_.find({sector.start.value, sector.end.value});
  if (it == pieces_.end()) return PieceAction::Send;
  if (!wholeSector(piece)) {
    // Only the piece that holds the sector's first block can erase it. (A whole-sector
    // upload that runs over the boundary, as the 48-dot one does, may have left data there.)
    const bool erase = piece.start == sector.start && it->second != erasedSectorDigest() && flash_.isBlank(sector);
    return erase ? PieceAction::Erase : PieceAction::Send;
  }
  if (it->second == digestOf(piece)) return PieceAction::Skip;
  // Another content or an unknown one: blank now, the module must still erase it.
  return flash_.isBlank(piece) ? PieceAction::Erase : PieceAction::Send;
}

void ModuleRecord::sending(PageRange piece) {
  sending_ = piece;
  sendingDigest_ = digestOf(piece);
  // From its first block on, the module's sector is being rewritten: the file must no
  // longer vouch for it, even if the program ends now, nor forget that it may hold data.
  const PageRange sector = sectorOf(piece);
  std::string& held = pieces_[{sector.start.value, sector.end.value}];
  if (held == kUnknownPiece) return;
  held = kUnknownPiece;
  writeNow();
}

void ModuleRecord::confirmed(PageRange piece) {
  // A piece whose bytes in the image changed while it went holds neither: it stays unknown.
  if (!(piece == sending_) || digestOf(piece) != sendingDigest_) return;
  const PageRange sector = sectorOf(piece);
  if (wholeSector(piece)) {
    pieces_[{piece.start.value, piece.end.value}] = sendingDigest_;
  } else if (piece.start == sector.start && flash_.isBlank(sector)) {
    // Its first block erased the whole sector, and nothing of it is to be written.
    pieces_[{sector.start.value, sector.end.value}] = erasedSectorDigest();
  } else {
    return;
  }
  changed();
}

void ModuleRecord::reopened(PageRange from) {
  if (unknownOverlapping(from)) writeNow();
}

void ModuleRecord::startAnew() {
  // A sector known to be erased is as good as one never sent: a full upload leaves it to the
  // blank rule. Every other may hold data that a blank sector of the image would keep.
  std::erase_if(pieces_, [&](const auto& p) { return p.second == erasedSectorDigest(); });
  for (auto& [range, digest] : pieces_) digest = kUnknownPiece;
  writeNow();
}

const std::string& ModuleRecord::erasedSectorDigest() {
  static const std::string digest = sha256(std::string(kSectorBytes, char(FlashImage::kErased)));
  return digest;
}

size_t ModuleRecord::unknownCount() const {
  return size_t(std::count_if(pieces_.begin(), pieces_.end(), [](const auto& p) { return p.second == kUnknownPiece; }));
}

bool ModuleRecord::unknownOverlapping(PageRange range) {
  bool changedAny = false;
  for (auto& [pages, digest] : pieces_) {
    if (pages.first < range.end.value && pages.second > range.start.value && digest != kUnknownPiece) {
      digest = kUnknownPiece;
      changedAny = true;
    }
  }
  return changedAny;
}

void ModuleRecord::writeNow() {
  unwritten_ = true;
  flush();
}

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
    if (!range.empty() && !record.knows(range)) names.emplace_back(infoOf(font).key);
  }
  return names;
}

}  // namespace tarnic
