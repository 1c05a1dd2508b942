// The file replaced whole with Win32 calls: a new file beside it, WriteFile, FlushFileBuffers,
// then ReplaceFileW (which keeps the old file's attributes and security) or, for a file that
// is not there yet, MoveFileExW. Names go to the system as UTF-16.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "text/atomic_file.h"
#include "text/errors.h"
#include "text/windows_error.h"

namespace tarnic {
namespace {

// A name beside the file that no other writer, in this process or another, takes.
std::filesystem::path tempNameBeside(const std::filesystem::path& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  const std::wstring suffix = L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + L"-" +
                              std::to_wstring(attempt) + L".tmp";
  return dir / (target.filename().wstring() + suffix);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path file, std::string failure, bool sync)
    : file_(std::move(file)), target_(linkTarget(file_)), failure_(std::move(failure)), sync_(sync) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = tempNameBeside(target_, attempt);
    handle_ = CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) return;
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  const DWORD error = GetLastError();
  handle_ = nullptr;
  committed_ = true;  // nothing was made
  throw FileError(failure_ + " " + file_.string() + ": " + windowsErrorText(error));
}

AtomicFileWriter::~AtomicFileWriter() {
  if (handle_) CloseHandle(handle_);
  if (!committed_) DeleteFileW(temp_.c_str());
}

void AtomicFileWriter::discard() {
  if (handle_) CloseHandle(handle_);
  handle_ = nullptr;
  DeleteFileW(temp_.c_str());
}

void AtomicFileWriter::write(std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      fail(windowsErrorText(written == 0 && GetLastError() == 0 ? ERROR_DISK_FULL : GetLastError()));
    }
    done += written;
  }
}

void AtomicFileWriter::commit() {
  if (sync_ && !FlushFileBuffers(handle_)) fail(windowsErrorText(GetLastError()));
  if (!CloseHandle(std::exchange(handle_, nullptr))) fail(windowsErrorText(GetLastError()));
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // A folder in the file's place is never replaced, with all it holds.
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) fail(windowsErrorText(ERROR_ACCESS_DENIED));
  const bool replaced =
      exists ? ReplaceFileW(target_.c_str(), temp_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
             : MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH);
  if (!replaced) fail(windowsErrorText(GetLastError()));
  committed_ = true;
}

}  // namespace tarnic
