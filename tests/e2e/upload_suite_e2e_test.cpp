// The upload suite against the tarnic-module program on a pseudo-terminal, through the
// real port (TComm) and the link job runner on Qt's event loop, as the window uploads. The
// Windows build runs it through a COM port that Wine maps to the emulator's pseudo-terminal.

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../link/upload_suite.h"
#include "link/receive.h"
#include "module/module_flash_file.h"
#include "serial/qt_link_job_runner.h"
#include "serial/tcomm.h"
#include "support/module_process.h"

namespace tarnic::test {
namespace {

// Pages 80 and 96 become "80,96". An empty set gives an empty string, which is why run() leaves
// the option out when there are no faults.
QString faultsArgument(const ModuleFaults& faults) {
  QStringList pages;
  for (uint32_t page : faults.failBlocks) pages << QString::number(page);
  return pages.join(',');
}

struct EmulatorBench {
  BenchRun run(FlashImage& flash, const MemoryMap& map, const PageTable& pages, std::vector<UploadCommand> commands,
               ModuleFaults faults) {
    // Its files are named relative to the folder it runs in.
    QStringList args{"--flash-out", "flash.bin", "--log", "lines.log"};
    if (!faults.failBlocks.empty()) args << "--fail-blocks" << faultsArgument(faults);
    ModuleProcess module;
    const std::string device = module.start(args);
    BenchRun r;
    if (device.empty()) {
      ADD_FAILURE() << "tarnic-module did not start";
      return r;
    }

    TComm comm;
    comm.settings().commName = device;
    comm.start();
    LinkState link;
    link.linkOpen = true;
    QtLinkJobRunner runner(comm);
    comm.onReceived = [&](std::string_view bytes) {
      receiveChunk(link, bytes);
      runner.replyHandled();
    };
    QObject::connect(&runner, &QtLinkJobRunner::logLine,
                     [&](const QString& line) { r.logLines.push_back(line.toStdString()); });
    runner.run(std::make_unique<UploadJob>(flash, map, pages, link, std::move(commands)));
    QElapsedTimer t;
    t.start();
    while (runner.running() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    r.finished = !runner.running() && comm.isOpen();
    comm.stop();

    EXPECT_TRUE(module.stop());  // the emulator saves its flash as it ends
    r.moduleFlash = std::make_unique<FlashImage>();
    loadModuleFlash(module.folder() / "flash.bin", *r.moduleFlash);
    const std::vector<uint8_t> lines = readFile(module.folder() / "lines.log");
    std::string line;
    for (uint8_t b : lines) {
      if (b != '\n') {
        line += char(b);
        continue;
      }
      if (line.rfind("BUP(", 0) == 0) r.blockCommands.push_back(line);
      line.clear();
    }
    return r;
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Emulator, UploadSuite, EmulatorBench);

}  // namespace
}  // namespace tarnic::test
