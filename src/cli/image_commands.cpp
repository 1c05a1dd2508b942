#include <filesystem>
#include <fstream>

#include "cli/command_context.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

// Shared by the commands that take options only; the error names just the first surplus operand.
void noOperands(const Arguments& a) {
  if (!a.operands().empty()) throw UsageError(withArgs(translate("cli", "多余的参数 %1"), {a.operands().front()}));
}

}  // namespace

void imageInfo(CommandContext& c) {
  noOperands(Arguments(c));
  const MemoryMap& map = c.workspace.memoryMap();
  for (const NamedPage& b : kFixedBoundaries) c.out << b.name << ' ' << b.page.value << '\n';
  for (size_t i = 0; i < kConfiguredBoundaries; ++i) {
    c.out << kBoundaryNames[i] << ' ' << map[static_cast<Boundary>(i)].value << '\n';
  }
  // This boundary comes from the config record in the flash image, not from the memory map used
  // above. It is printed whether or not the record is valid, so the yes or no on the last line
  // belongs with it.
  const ConfigReading record = readConfigRecord(c.workspace.flash());
  c.out << kBoundaryNames[static_cast<size_t>(Boundary::Gbk32End)] << ' ' << record.layout[Boundary::Gbk32End].value
        << '\n';
  c.out << "ConfigRecordValid " << (record.valid ? "yes" : "no") << '\n';
}

void imageDump(CommandContext& c) {
  const Arguments a(c);
  noOperands(a);
  const PageRange range{parsePage("--from", a.required("--from")), parsePage("--to", a.required("--to"))};
  if (range.end < range.start) throw UsageError(translate("cli", "--to 不能小于 --from"));
  const auto bytes = c.workspace.flash().pages(range);
  const auto* data = reinterpret_cast<const char*>(bytes.data());

  if (auto file = a.option("-o")) {
    std::ofstream f(pathFromUtf8(*file), std::ios::binary | std::ios::trunc);
    if (!f) throw FileError(withArgs(translate("cli", "无法创建 %1"), {*file}));
    f.write(data, static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) throw FileError(withArgs(translate("cli", "无法写入 %1"), {*file}));
  } else {
    c.out.write(data, static_cast<std::streamsize>(bytes.size()));
    c.out.flush();
    if (!c.out) throw FileError(translate("cli", "无法把转储写到标准输出"));
  }
}

void imageWrite(CommandContext& c) {
  const Arguments a(c);
  if (a.operands().size() != 1) throw UsageError(translate("cli", "image write 只要一个 FILE"));
  const Page at = parsePage("--at", a.required("--at"));
  const std::string& file = a.operands().front();
  const std::filesystem::path path = pathFromUtf8(file);

  // Size first: a device or a huge file is refused before anything is read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw FileError(withArgs(translate("cli", "无法打开 %1：不是可读的文件"), {file}));
  const uint64_t size = std::filesystem::file_size(path, ec);
  if (ec) throw FileError(withArgs(translate("cli", "无法打开 %1：%2"), {file, ec.message()}));
  const uint64_t room = kFlashBytes - at.firstByte().value;
  if (size > room) {
    throw InputError(withArgs(translate("cli", "%1（%2字节）从第%3页起放不进存储器映像：只剩%4字节"),
                              {file, std::to_string(size), std::to_string(at.value), std::to_string(room)}));
  }

  std::ifstream f(path, std::ios::binary);
  if (!f) throw FileError(withArgs(translate("cli", "无法打开 %1"), {file}));
  std::vector<uint8_t> bytes(size);
  f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (static_cast<uint64_t>(f.gcount()) != size) throw FileError(withArgs(translate("cli", "无法读取 %1"), {file}));
  c.workspace.flash().write(at.firstByte(), bytes);
  c.changed = true;
}

const CliCommand kImageInfoCommand{"image info", TR_NOOP("cli", "内存映射的各区边界"), imageInfo};

const CliCommand kImageDumpCommand{"image dump --from PAGE --to PAGE [-o FILE]",
                                   TR_NOOP("cli", "从 --from 页到 --to 页（不含）的原始字节"), imageDump};

const CliCommand kImageWriteCommand{"image write --at PAGE FILE",
                                    TR_NOOP("cli", "把 FILE 从第 PAGE 页起写入存储器映像"), imageWrite};

}  // namespace tarnic::cli
