#pragma once
// The work image file keeps the flash image between runs: flash bytes 0 .. 0x7FFFFE in
// reverse order, each XORed with a one-byte mask, and one trailing byte that carries no
// image data. Both editions read and write this format.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "flash/flash_image.h"

namespace tarnic {

// The mask of every stored byte. Any fixed value would do; this one is ours and must
// never change, or existing work images would no longer load.
inline constexpr uint8_t kWorkImageMask = 0x5A;

inline constexpr const char* kWorkImagePath = "work/sdata.tmp";

struct WorkImageLoad {
  enum class Outcome {
    Missing,  // no file: the image stays erased
    Loaded,
    TooLong,  // longer than 8 MiB: nothing was read, the file must be left alone
  };
  Outcome outcome = Outcome::Missing;
  uint64_t length = 0;
  // The byte that the file held after the image data, when the file had full length; a
  // later save writes it back there.
  std::optional<uint8_t> trailer;
};

// Loads `file` into `flash`, which the caller has erased. Throws FileError when the file
// exists but cannot be read.
WorkImageLoad loadWorkImage(const std::filesystem::path& file, FlashImage& flash);

// Saves `flash` into `file`. The new contents go into a temporary file beside it that
// replaces the old one only once it is completely written, so a crash or a full disk
// leaves the previous image intact.
// Throws FileError; on failure the old file is untouched.
void saveWorkImage(const std::filesystem::path& file, const FlashImage& flash, uint8_t trailer);

}  // namespace tarnic
