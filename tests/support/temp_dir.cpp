/*
 * Gives a test a folder of its own and moves whole files in and out of it as bytes. The
 * constructor tries random names until it creates a folder that was not there, and the destructor
 * removes the tree. The file helpers throw when a file cannot be opened, so a test does not go on
 * with missing data.
 */
#include "support/temp_dir.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tarnic::test {

TempDir::TempDir() {
  // A new folder of a random name: create_directory says whether this call made it.
  static std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    // Shifting 64 bits right by 16 leaves 48, which is 12 hex digits; with the 12-character prefix
    // and the terminator the name takes 25 of the 32 bytes.
    std::snprintf(name, sizeof name, "tarnic-test-%012llx", static_cast<unsigned long long>(random() >> 16));
    const std::filesystem::path candidate = std::filesystem::temp_directory_path() / name;
    // False means the name is already taken, and the next attempt draws another.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have made the folder unwritable, which would stop its entries from being removed.
  // Errors go into ec because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::vector<uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) throw std::runtime_error("cannot open " + file.string());
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed as well, so this one check covers both.
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace tarnic::test
