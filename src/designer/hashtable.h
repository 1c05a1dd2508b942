#pragma once
// THashTable: a small map from byte-string keys to byte-string values, in insertion order,
// looked up by a linear scan.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnic {

class THashTable {
 public:
  // The position of `key`, or -1. Keys compare byte for byte: case matters.
  int find(std::string_view key) const;
  // Replaces the value of an existing key, or appends the pair.
  void put(std::string_view key, std::string_view value);
  void putInt(std::string_view key, int64_t number) { put(key, std::to_string(number)); }
  // The value, or "" for an absent key.
  std::string get(std::string_view key) const;
  // 0 for an absent key; throws InputError for a value that is not a whole number.
  int64_t getInt(std::string_view key) const;
  size_t size() const { return keys_.size(); }

 private:
  std::vector<std::string> keys_;
  std::vector<std::string> values_;
};

}  // namespace tarnic
