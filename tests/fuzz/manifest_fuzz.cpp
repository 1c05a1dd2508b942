// A build manifest of any bytes: it is refused with a ManifestError or read; a manifest
// that was read reads back the same from the text it writes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "build/build_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const tarnic::BuildManifest manifest = tarnic::BuildManifest::parse(text, "work/build.manifest");
    const tarnic::BuildManifest again = tarnic::BuildManifest::parse(manifest.text(), "work/build.manifest");
    if (again.regions() != manifest.regions()) __builtin_trap();
  } catch (const tarnic::ManifestError&) {
  }
  return 0;
}
