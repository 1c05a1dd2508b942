// A build manifest of any bytes: it is refused with a ManifestError, whose message holds no
// control byte of the file, or read; a manifest that was read reads back the same from the
// text it writes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "production/build_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const tarnic::BuildManifest manifest = tarnic::BuildManifest::parse(text, "work/build.manifest");
    const tarnic::BuildManifest again = tarnic::BuildManifest::parse(manifest.text(), "work/build.manifest");
    if (again.regions() != manifest.regions()) __builtin_trap();
  } catch (const tarnic::ManifestError& e) {
    const std::string_view message = e.what();
    if (std::any_of(message.begin(), message.end(), [](char c) { return uint8_t(c) < 0x20 || c == 0x7F; })) {
      __builtin_trap();
    }
  }
  return 0;
}
