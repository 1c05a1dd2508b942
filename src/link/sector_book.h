#pragma once
// What an upload knows of the module's flash beyond this run: a book of pieces (the part of
// a 4 KiB sector that one upload range covers) that the module confirmed. The block upload
// asks it, piece by piece, whether to send, and tells it what the module now holds; the book
// decides what "unchanged" means and keeps it between runs.

#include <optional>
#include <string>

#include "flash/flash_units.h"

namespace tarnic {

enum class PieceAction {
  Send,   // as ever: every block that is not blank, and a sector's first block when any is in use
  Skip,   // the module holds these very bytes: nothing of the piece goes
  Erase,  // blank now, but the module holds data there: its first block goes, so it erases the sector
};

class SectorBook {
 public:
  virtual ~SectorBook() = default;
  // What to do with the piece; asking changes nothing, so a plan may ask too.
  virtual PieceAction decide(PageRange piece) = 0;
  // The piece is about to go (Send or Erase): until it is confirmed, what the module holds
  // there is neither what it was nor what it will be.
  virtual void sending(PageRange piece) = 0;
  // Every block of the piece that went was taken without an error.
  virtual void confirmed(PageRange piece) = 0;
  // The upload goes back to `from` and sends again what follows: until it is confirmed
  // again, nothing of the range from there on is known.
  virtual void reopened(PageRange from) = 0;
  // Why the upload must stop before its next piece (the book could not be kept), if it must.
  virtual std::optional<std::string> stopReason() const { return std::nullopt; }
};

}  // namespace tarnic
