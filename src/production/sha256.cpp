/*
 * Wraps OpenSSL's EVP digest as an object that is set up on construction, fed in pieces and
 * finished once by hex(). The free functions run that sequence on a buffer, a text or a file.
 */
#include "production/sha256.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>

#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {

struct Sha256::Context {
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
  // If this throws, context_ is already built and its destructor frees the digest context;
  // EVP_MD_CTX_free accepts null.
  if (!context_->md || EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) != 1) {
    throw Error("SHA-256 is not available from libcrypto");
  }
}

// Defined here because unique_ptr needs the complete Context to delete it.
Sha256::~Sha256() = default;

Sha256& Sha256::add(std::span<const uint8_t> bytes) {
  EVP_DigestUpdate(context_->md, bytes.data(), bytes.size());
  return *this;
}

Sha256& Sha256::add(std::string_view text) {
  EVP_DigestUpdate(context_->md, text.data(), text.size());
  return *this;
}

std::string Sha256::hex() {
  std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(context_->md, digest.data(), &length);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: 0xA7 becomes "a7".
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 15];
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
  // The last read usually falls short and fails, yet its bytes count: 70000 bytes arrive as 65536
  // and then 4464.
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    digest.add(std::string_view(buffer.data(), size_t(in.gcount())));
  }
  if (in.bad()) throw FileError(withArgs(translate("files", "%1：无法读取"), {file.string()}));
  return digest.hex();
}

}  // namespace tarnic
