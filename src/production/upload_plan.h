#pragma once
// What an upload will send, before it starts: for each command, the sectors it touches,
// the blocks and bytes that go, and the time that takes at a baud rate. Worked out by the
// upload itself, run against a module that takes every block at once, so the plan counts
// exactly what the real run sends when no block fails.

#include <optional>
#include <string>
#include <vector>

#include "flash/flash_image.h"
#include "flash/memory_map.h"
#include "link/comm_settings.h"
#include "link/page_table.h"
#include "link/sector_book.h"
#include "link/upload_commands.h"

namespace tarnic {

struct PlannedCommand {
  UploadCommand command;
  int64_t sectors = 0;  // flash sectors of which a block goes
  int64_t blocks = 0;
  int64_t bytes = 0;    // block commands and payloads
  std::string refused;  // why the command sends nothing (a page too long), or empty
};

struct UploadPlan {
  std::vector<PlannedCommand> commands;
  int64_t blocks() const;
  int64_t bytes() const;
};

// `book` is asked as the real run would ask it, and told nothing. The page upload's
// records are written into `flash` first, as the real run writes them. `eraseBlank`: the
// run sends the first block of blank sectors too.
UploadPlan planUpload(FlashImage& flash, const MemoryMap& map, const PageTable& pages,
                      const std::vector<UploadCommand>& commands, SectorBook* book, bool eraseBlank = false);

// The line an upload goes over: its speed, and the pause in the incoming bytes that ends one
// answer (the port's read interval, "延时:(ms)" or --delay).
struct LineTiming {
  uint32_t baud = kDefaultBaudRate;
  uint32_t delayMs = 3;
};

// Seconds for `blocks` blocks of `bytes` in all (block commands and payloads) on `line`: ten
// bits a byte, and for each of the two answers a block waits for, the answer itself, the
// read interval that ends it and the turn between it and the next write.
double secondsAt(int64_t bytes, int64_t blocks, LineTiming line);
// Seconds a run of what changed spends first on the resync lines and the pause after them.
double resyncSeconds(LineTiming line);

// The seconds left of `total` blocks with `done` of them sent in `elapsed` seconds, at the
// rate measured so far; nothing before the first block.
std::optional<double> secondsLeft(int64_t done, int64_t total, double elapsed);

// "3 sectors, 12 blocks, 12.4 KiB, 1.2 s at 115200 baud"
std::string planLine(const PlannedCommand& planned, LineTiming line);

}  // namespace tarnic
