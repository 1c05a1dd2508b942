#include <filesystem>
#include <fstream>

#include "cli/command_context.h"

namespace tarnic::cli {
namespace {

void noOperands(const Arguments& a) {
  if (!a.operands().empty()) throw UsageError("unexpected argument " + a.operands().front());
}

}  // namespace

void imageInfo(CommandContext& c) {
  noOperands(Arguments(c.args, {}));
  const MemoryMap& map = c.workspace.memoryMap();
  for (const NamedPage& b : kFixedBoundaries) c.out << b.name << ' ' << b.page.value << '\n';
  for (size_t i = 0; i < kConfiguredBoundaries; ++i) {
    c.out << kBoundaryNames[i] << ' ' << map[static_cast<Boundary>(i)].value << '\n';
  }
  const ConfigReading record = readConfigRecord(c.workspace.flash());
  c.out << kBoundaryNames[static_cast<size_t>(Boundary::Gbk32End)] << ' ' << record.layout[Boundary::Gbk32End].value
        << '\n';
  c.out << "ConfigRecordValid " << (record.valid ? "yes" : "no") << '\n';
}

void imageDump(CommandContext& c) {
  const Arguments a(c.args, {"--from", "--to", "-o"});
  noOperands(a);
  const PageRange range{parsePage("--from", a.required("--from")), parsePage("--to", a.required("--to"))};
  if (range.end < range.start) throw UsageError("--to must not lie below --from");
  const auto bytes = c.workspace.flash().pages(range);
  const auto* data = reinterpret_cast<const char*>(bytes.data());

  if (auto file = a.option("-o")) {
    std::ofstream f(*file, std::ios::binary | std::ios::trunc);
    if (!f) throw FileError("Cannot create " + *file);
    f.write(data, static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) throw FileError("Cannot write " + *file);
  } else {
    c.out.write(data, static_cast<std::streamsize>(bytes.size()));
    c.out.flush();
    if (!c.out) throw FileError("Cannot write the dump to standard output");
  }
}

void imageWrite(CommandContext& c) {
  const Arguments a(c.args, {"--at"});
  if (a.operands().size() != 1) throw UsageError("image write needs exactly one FILE");
  const Page at = parsePage("--at", a.required("--at"));
  const std::string& file = a.operands().front();

  // Size first: a device or a huge file is refused before anything is read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw FileError("Cannot open " + file + ": not a readable file");
  const uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) throw FileError("Cannot open " + file + ": " + ec.message());
  const uint64_t room = kFlashBytes - at.firstByte().value;
  if (size > room) {
    throw InputError(file + " (" + std::to_string(size) + " bytes) does not fit into the flash image from page " +
                     std::to_string(at.value) + ": " + std::to_string(room) + " bytes are left");
  }

  std::ifstream f(file, std::ios::binary);
  if (!f) throw FileError("Cannot open " + file);
  std::vector<uint8_t> bytes(size);
  f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (static_cast<uint64_t>(f.gcount()) != size) throw FileError("Cannot read " + file);
  c.workspace.flash().write(at.firstByte(), bytes);
  c.changed = true;
}

}  // namespace tarnic::cli
