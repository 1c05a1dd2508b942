// SHA-256 from the system's own cryptography (CNG), which every Windows has.
#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <array>

#include "production/sha256.h"
#include "text/errors.h"

namespace tarnic {

struct Sha256::Context {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  // The hash goes before the provider it was created from. The null tests cover a constructor that
  // failed halfway, when one or both handles were never set.
  ~Context() {
    if (hash) BCryptDestroyHash(hash);
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
  }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
  // The provider must be open before a hash can be created from it; the short-circuit skips the
  // second call if the first fails.
  if (BCryptOpenAlgorithmProvider(&context_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0 ||
      BCryptCreateHash(context_->algorithm, &context_->hash, nullptr, 0, nullptr, 0, 0) != 0) {
    throw Error("SHA-256 is not available from the system");
  }
}

Sha256::~Sha256() = default;

Sha256& Sha256::add(std::span<const uint8_t> bytes) {
  // BCryptHashData takes at most 4 GiB a call.
  while (!bytes.empty()) {
    // Parts of at most 1 GiB fit the ULONG length: 2.5 GiB goes in as 1, 1 and 0.5.
    const size_t part = std::min<size_t>(bytes.size(), 1u << 30);
    BCryptHashData(context_->hash, const_cast<PUCHAR>(bytes.data()), ULONG(part), 0);
    bytes = bytes.subspan(part);
  }
  return *this;
}

std::string Sha256::hex() {
  // A SHA-256 digest is 32 bytes long.
  std::array<uint8_t, 32> digest{};
  BCryptFinishHash(context_->hash, digest.data(), ULONG(digest.size()), 0);
  return hexOf(digest);
}

}  // namespace tarnic
