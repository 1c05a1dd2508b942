// The upload suite against the emulator's core in this process, through the link job
// runner and a pause timer that the test ends.

#include "upload_suite.h"

#include "upload_harness.h"

namespace tarnic::test {
namespace {

struct InProcessBench {
  BenchRun run(FlashImage& flash, const MemoryMap& map, const PageTable& pages, std::vector<UploadCommand> commands,
               ModuleFaults faults) {
    ModuleEmulator module(std::move(faults));
    BenchRun r;
    module.onLine = [&r](std::string_view line) {
      if (line.substr(0, 4) == "BUP(") r.blockCommands.emplace_back(line);
    };
    LinkState link;
    UploadJob job(flash, map, pages, link, std::move(commands));
    const UploadRecord record = drive(job, link, module);
    r.logLines = record.logLines;
    r.finished = job.ended() && !record.aborted;
    r.moduleFlash = std::make_unique<FlashImage>();
    r.moduleFlash->write(ByteOffset{0}, module.flash().all());
    return r;
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(InProcess, UploadSuite, InProcessBench);

}  // namespace
}  // namespace tarnic::test
