/*
 * Reads a file through one Win32 handle, which the object owns and closes. size() and readAt()
 * need an open() that succeeded.
 */
#include <windows.h>

#include <algorithm>

#include "text/file_reader.h"
#include "text/windows_error.h"

namespace tarnic {

FileReader::~FileReader() {
  if (handle_) CloseHandle(handle_);
}

std::optional<FileReader::Failure> FileReader::open(const std::filesystem::path& file) {
  // Others may read, write and replace the file meanwhile, as they may on other systems.
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // CreateFileW fails with INVALID_HANDLE_VALUE, not null; storing only good handles lets the
  // destructor test for null.
  if (h != INVALID_HANDLE_VALUE) {
    handle_ = h;
    return std::nullopt;
  }
  // Fetched at once, before another call can replace it.
  const DWORD error = GetLastError();
  return Failure{windowsErrorText(error), error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
}

std::optional<uint64_t> FileReader::size(std::string& reason) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle_, &info)) {
    reason = windowsErrorText(GetLastError());
    return std::nullopt;
  }
  // FILE_FLAG_BACKUP_SEMANTICS lets open() succeed on a directory, so it is turned away here.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    reason = windowsErrorText(ERROR_DIRECTORY);
    return std::nullopt;
  }
  return uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
}

std::optional<uint64_t> FileReader::readAt(uint8_t* into, uint64_t count, uint64_t offset, std::string& reason) const {
  uint64_t done = 0;
  while (done < count) {
    OVERLAPPED at{};
    // The 64-bit offset goes in as two halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
    at.Offset = DWORD(offset + done);
    at.OffsetHigh = DWORD((offset + done) >> 32);
    DWORD got = 0;
    // ReadFile counts in a DWORD, so a larger request is split into pieces of at most 1 GiB.
    const DWORD chunk = DWORD(std::min<uint64_t>(count - done, 1u << 30));
    if (!ReadFile(handle_, into + done, chunk, &got, &at)) {
      const DWORD error = GetLastError();
      // Reading at the end of the file is no failure: the bytes read so far are returned.
      if (error == ERROR_HANDLE_EOF) break;
      reason = windowsErrorText(error);
      return std::nullopt;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

std::string FileReader::shrankReason() { return windowsErrorText(ERROR_READ_FAULT); }

}  // namespace tarnic
