/*
 * Reads whole files into memory and replaces them through an AtomicFileWriter. readWholeFile
 * reports a missing file as an empty optional, and readExistingFile builds on it to make that a
 * FileError too.
 */
#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "text/atomic_file.h"
#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  // With an error_code, a failing check counts as "not a regular file" instead of throwing
  // filesystem_error.
  if (!std::filesystem::is_regular_file(file, ec))
    throw FileError(withArgs(translate("files", "无法读取 %1：不是文件"), {file.string()}));
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const std::string reason = std::strerror(errno);  // before anything else can change errno
    throw FileError(withArgs(translate("files", "无法打开 %1：%2"), {file.string(), reason}));
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError(withArgs(translate("files", "无法读取 %1"), {file.string()}));
  return bytes;
}

std::string readExistingFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = readWholeFile(file);
  // ENOENT is named outright, because errno need not hold the reason here.
  if (!bytes) throw FileError(withArgs(translate("files", "无法打开 %1：%2"), {file.string(), std::strerror(ENOENT)}));
  return std::move(*bytes);
}

void replaceWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  AtomicFileWriter writer(file, translate("files", "无法写入"), false);
  writer.write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // Reached only when write() has not thrown, so a failed write is not committed.
  writer.commit();
}

}  // namespace tarnic
