#pragma once
// The emulated module's flash on disk: its raw 8 MiB, byte 0 first. A shorter file fills
// the flash from its start and leaves the rest erased.

#include <filesystem>

#include "flash/flash_image.h"

namespace tarnic {

// Throws FileError when the file cannot be read or is larger than the flash; the flash is
// then as it was.
void loadModuleFlash(const std::filesystem::path& file, FlashImage& flash);
// Through the same atomic writer as the work image: a failed save leaves the old file whole.
void saveModuleFlash(const std::filesystem::path& file, const FlashImage& flash);

}  // namespace tarnic
