#pragma once
// Whole small files in and out. A file is replaced only once its new contents are
// completely written, so a failed write never leaves half a file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnic {

// The file's bytes; nothing when it does not exist. Throws FileError when it exists but
// cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// The file's bytes; throws FileError when it does not exist or cannot be read.
std::string readExistingFile(const std::filesystem::path& file);

// Throws FileError; the old file is then left as it was.
void replaceWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tarnic
