#pragma once
// Where a production job stores its next byte, and whether it may store at all: a
// conversion stores into the flash image only while a job runs.

#include "flash/flash_units.h"

namespace tarnic {

struct ProductionState {
  bool on = false;
  ByteOffset writeCursor{0};
};

}  // namespace tarnic
