/*
 * Holds what the digest needs whatever library computes it: text input, hex output and whole
 * files, read in pieces so that size does not matter.
 */
#include "production/sha256.h"

#include <array>
#include <fstream>

#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {

Sha256& Sha256::add(std::string_view text) {
  return add(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Sha256::hexOf(std::span<const uint8_t> digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t byte : digest) {
    // High half first: 0x3c becomes "3c".
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

std::string sha256(std::span<const uint8_t> bytes) { return Sha256().add(bytes).hex(); }

std::string sha256(std::string_view text) { return Sha256().add(text).hex(); }

std::string sha256OfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError(withArgs(translate("files", "%1：无法读取"), {file.string()}));
  Sha256 digest;
  std::array<char, 1 << 16> buffer;
  // A short last read fails yet still delivers bytes, hence the gcount test: 70000 bytes arrive as
  // 65536, then 4464.
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    digest.add(std::string_view(buffer.data(), size_t(in.gcount())));
  }
  // Reaching the end also sets the fail state, so only bad() marks a read error.
  if (in.bad()) throw FileError(withArgs(translate("files", "%1：无法读取"), {file.string()}));
  return digest.hex();
}

}  // namespace tarnic
