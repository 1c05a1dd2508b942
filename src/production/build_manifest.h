#pragma once
// work/build.manifest: how each region of the work image was last made by a build, so that
// the next build makes again only the regions whose sources or bytes changed. A UTF-8
// text file that the build writes (read with or without a byte order mark); one section per
// region, in flash order:
//
//   [gb2312-24]
//   pages = 4096-4472                (the half-open page ranges it covers, in order)
//   bytes = 5f1c…                    (SHA-256 of those pages' bytes)
//   inputs = 0b9e…                   (SHA-256 of the input lines below)
//   input = 7d3a… recipe [gb2312-24] (one line per source: its SHA-256 and what it is)
//   input = 1e44… font /usr/share/fonts/truetype/arphic/uming.ttc

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "flash/flash_units.h"
#include "text/errors.h"

namespace tarnic {

inline constexpr const char* kManifestPath = "work/build.manifest";

// A manifest that cannot be read: the message names the file, the line and what is wrong.
class ManifestError : public InputError {
 public:
  using InputError::InputError;
};

struct ManifestInput {
  std::string hash;  // SHA-256, 64 lower-case hex digits
  std::string what;  // "font PATH", "file PATH", "recipe [SET]", "slot N", "page N", "allocation"
  friend bool operator==(const ManifestInput&, const ManifestInput&) = default;
};

struct ManifestRegion {
  std::string name;
  std::vector<PageRange> ranges;
  std::string bytes;
  std::string inputs;
  std::vector<ManifestInput> listed;
  friend bool operator==(const ManifestRegion&, const ManifestRegion&) = default;
};

// The digest of a region's inputs: the same list gives the same digest, whatever the
// order it was gathered in.
std::string inputsDigest(std::vector<ManifestInput> inputs);

class BuildManifest {
 public:
  // `file` names the file in messages. Throws ManifestError.
  static BuildManifest parse(std::string_view text, const std::string& file);
  // The workspace's manifest; an empty one when there is none. Throws ManifestError, FileError.
  static BuildManifest load(const std::filesystem::path& root);

  // Nothing when the manifest has no such region.
  const ManifestRegion* find(std::string_view name) const;
  // In place of the region of the same name, or at the end.
  void put(ManifestRegion region);
  const std::vector<ManifestRegion>& regions() const { return regions_; }

  std::string text() const;
  // Throws FileError; the old file is then left as it was.
  void save(const std::filesystem::path& root) const;

 private:
  std::vector<ManifestRegion> regions_;
};

}  // namespace tarnic
