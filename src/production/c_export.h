#pragma once
// The firmware's half of the workspace as plain C99 for any microcontroller: the stored
// pages as the bytes "整体发送" sends for them, a table of them and one function that sends
// a page through a write callback the firmware supplies, the pictures of pic/ with their
// numbers and sizes, and the string table as code page 936 byte strings. No heap, no stdio,
// no UTF-8 at run time; the same workspace gives the same bytes.

#include <filesystem>
#include <string>
#include <vector>

#include "production/string_table.h"
#include "workspace/workspace.h"

namespace tarnic {

inline constexpr const char* kDefaultCPrefix = "tarnic";

struct CExport {
  std::string headerName, sourceName;  // "NAME.h", "NAME.c"
  std::string header, source;
};

// `prefix` is a C identifier ("tarnic" by default), which every name of the export begins
// with. Throws InputError for a picture whose size cannot be read.
CExport exportC(Workspace& workspace, const std::vector<TableString>& strings, const std::string& prefix);

// Writes the two files into `dir`, made when it is not there; the paths written, in order.
// Throws FileError.
std::vector<std::filesystem::path> writeCExport(const CExport& e, const std::filesystem::path& dir);

// `bytes` as C string literals of at most `width` columns each, one per line after
// `indent`: printable ASCII as it is (but "\"", "\\" and "?", which could start a
// trigraph), everything else as a three-digit octal escape.
std::string cStringLiterals(const std::string& bytes, const std::string& indent, size_t width = 76);

}  // namespace tarnic
