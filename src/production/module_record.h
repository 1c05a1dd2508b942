#pragma once
// What the module on a port holds, as far as this workspace's uploads know: for each piece
// of its flash (the part of a 4 KiB sector that one upload range covers) that the module
// confirmed, the SHA-256 of the bytes it took; for a piece an upload began and the module
// has not confirmed since, "unknown": the module may hold anything there, old data included,
// so the piece goes again, and is erased if it is blank now. It lets an upload send only what
// changed, carry on after a cut, and erase what became blank. One UTF-8 text file a port, in
// work/:
//
//   # tarnic module record
//   layout = 8192 10496 10496 19712 19712 19712   (the memory map's six configured boundaries)
//   3584-3600 5f1c…                                      (a piece's pages, half-open, and its SHA-256)
//   3600-3616 unknown                                    (begun, not confirmed)
//
// A module swapped on the same port is not noticed: a full upload (or `--forget`) writes
// the record anew.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flash/flash_image.h"
#include "flash/memory_map.h"
#include "link/sector_book.h"
#include "link/upload_commands.h"
#include "text/errors.h"

namespace tarnic {

// A record that cannot be read: the message names the file, the line and what is wrong.
class RecordError : public InputError {
 public:
  using InputError::InputError;
};

class ModuleRecord : public SectorBook {
 public:
  // `changedOnly`: pieces the record shows unchanged are skipped, and pieces that became
  // blank are erased; otherwise every piece goes as ever and the record is written anew.
  ModuleRecord(const FlashImage& flash, const MemoryMap& map, bool changedOnly);

  // work/module-PORT.record, the port's path made a file name.
  static std::filesystem::path fileOf(const std::filesystem::path& root, std::string_view port);
  // The text of the map's boundaries that a record holds.
  static std::string layoutOf(const MemoryMap& map);

  // Takes the pieces of `file` (none when it does not exist). Throws RecordError for a
  // file that cannot be read (then nothing is taken). A record of another memory allocation
  // is taken with every piece "unknown".
  void load(const std::filesystem::path& file);
  // Where confirmations are written as they come (every half second at most, and at the
  // end with flush()).
  void keepIn(std::filesystem::path file) { file_ = std::move(file); }
  void flush();
  void forget() { pieces_.clear(); }

  std::string text() const;
  // Takes the pieces of a record's text, `file` naming it in errors. Throws RecordError
  // (and takes nothing) for a line it cannot read.
  void read(std::string_view text, const std::string& file);
  // The layout the record read was written under, when it was another than the map's.
  const std::optional<std::string>& otherLayout() const { return otherLayout_; }
  const std::string& layout() const { return layout_; }

  // Whether the record knows anything of `range`.
  bool knows(PageRange range) const;
  size_t pieceCount() const { return pieces_.size(); }
  // The pieces whose content is "unknown".
  size_t unknownCount() const;

  // A full upload: nothing is vouched for any more until the module confirms it again, but
  // where the module may hold data stays known (a full upload leaves blank sectors alone);
  // the file says so at once.
  void startAnew();

  PieceAction decide(PageRange piece) override;
  void sending(PageRange piece) override;
  void confirmed(PageRange piece) override;
  void reopened(PageRange from) override;
  std::optional<std::string> stopReason() const override { return writeFailure_; }

 private:
  std::string digestOf(PageRange piece) const;
  void changed();   // written within half a second
  void writeNow();  // written at once: what it no longer vouches for
  // The pieces that overlap `range` become "unknown"; whether any changed.
  bool unknownOverlapping(PageRange range);
  static bool wholeSector(PageRange piece);
  static const std::string& erasedSectorDigest();
  static PageRange sectorOf(PageRange piece);
  static constexpr uint32_t kPagesPerSector = kSectorBytes / kPageBytes;

  const FlashImage& flash_;
  std::string layout_;
  bool changedOnly_;
  std::map<std::pair<uint32_t, uint32_t>, std::string> pieces_;
  std::filesystem::path file_;
  std::chrono::steady_clock::time_point lastWrite_{};
  bool unwritten_ = false;
  std::optional<std::string> writeFailure_;
  std::optional<std::string> otherLayout_;
  PageRange sending_{};  // the piece going now, and its bytes' digest as it started
  std::string sendingDigest_;
};

// What a record line holds for a piece begun and not confirmed.
inline constexpr std::string_view kUnknownPiece = "unknown";

// The upload keys (gb24 …) of the full fonts the allocation holds (`held`: gb24, gb32, gb48,
// gbk16, gbk24, gbk32) that the module was never sent, as far as `record` knows, and that
// `commands` do not send either.
std::vector<std::string> fullFontsNeverSent(const ModuleRecord& record, const MemoryMap& map,
                                            const std::array<bool, 6>& held,
                                            const std::vector<UploadCommand>& commands);

}  // namespace tarnic
