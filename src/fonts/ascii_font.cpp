#include "fonts/ascii_font.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "text/errors.h"

namespace tarnic {

size_t produceAscii16(const std::filesystem::path& file, std::array<uint8_t, kAsciiAreaBytes>& buffer,
                      FlashImage& flash) {
  auto fail = [&file] { return FileError(file.string() + ": " + std::strerror(errno)); };
  errno = 0;
#ifdef _WIN32
  const std::unique_ptr<FILE, int (*)(FILE*)> in(_wfopen(file.c_str(), L"rb"), std::fclose);
#else
  const std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
#endif
  if (!in) throw fail();
  // Read into a copy first, so that a read error leaves the buffer as it was.
  std::array<uint8_t, kAsciiAreaBytes> read = buffer;
  const size_t count = std::fread(read.data(), 1, read.size(), in.get());
  if (std::ferror(in.get())) throw fail();
  buffer = read;
  flash.write(kAsciiAreaStart, buffer);
  return count;
}

}  // namespace tarnic
