/*
 * Computes the digest with OpenSSL's EVP interface: the constructor starts it, add feeds it and
 * hex finishes it, once.
 */
#include <openssl/evp.h>

#include <array>

#include "production/sha256.h"
#include "text/errors.h"

namespace tarnic {

struct Sha256::Context {
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
  // If this throws, the finished context_ member still frees the OpenSSL context.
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

std::string Sha256::hex() {
  std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(context_->md, digest.data(), &length);
  return hexOf(std::span(digest.data(), length));
}

}  // namespace tarnic
