/*
 * Moves the emulated flash between memory and a raw file, touching the flash only after the whole
 * input has been read and its size checked.
 */
#include "module/module_flash_file.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "text/atomic_file.h"
#include "text/errors.h"

namespace tarnic {

void loadModuleFlash(const std::filesystem::path& file, FlashImage& flash) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("cannot open " + file.string());
  // The extra parentheses around the first iterator keep this line from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError("cannot read " + file.string());
  if (bytes.size() > kFlashBytes) throw FileError(file.string() + " is larger than the 8 MiB flash");
  flash.write(ByteOffset{0}, bytes);
}

void saveModuleFlash(const std::filesystem::path& file, const FlashImage& flash) {
  AtomicFileWriter writer(file, "cannot write", true);
  writer.write(flash.all());
  writer.commit();
}

}  // namespace tarnic
