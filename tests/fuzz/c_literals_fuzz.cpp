// A C source of any bytes: the literal reader never fails, every literal starts on a line of
// the source, and the literals written back as the C export writes them read back as the
// same bytes, from the line they were written on; the text commands in them are read
// without fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "production/c_export.h"
#include "production/c_literals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  // Either kind of source: the first byte's lowest bit says which.
  const bool doubleByte = size > 0 && (data[0] & 1);
  const auto literals = tarnic::stringLiterals(source, doubleByte);
  const int lines = int(std::count(source.begin(), source.end(), '\n')) + 1;
  // Written back as the C export writes literals, each after a line of its own.
  std::string again;
  std::vector<int> startLines;
  for (const tarnic::CLiteral& l : literals) {
    if (l.line < 1 || l.line > lines || l.kinds.size() != l.bytes.size()) __builtin_trap();
    startLines.push_back(int(std::count(again.begin(), again.end(), '\n')) + 2);
    again += "x =\n" + tarnic::cStringLiterals(l.bytes, "  ") + ";\n";
    tarnic::textCommandsIn(l.bytes);
  }
  const auto read = tarnic::stringLiterals(again);
  if (read.size() != literals.size()) __builtin_trap();
  for (size_t i = 0; i < read.size(); ++i) {
    if (read[i].bytes != literals[i].bytes || read[i].line != startLines[i]) __builtin_trap();
  }
  return 0;
}
