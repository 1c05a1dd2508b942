// Payload throughput of an upload over a real pseudo-terminal to tarnic-module pacing its
// line at a given baud rate, beside the line's limit: 1,024 payload bytes for every block
// command and payload, at 10 bits a byte.
//
// usage: upload_throughput TARNIC_MODULE [BLOCKS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>

#include "link/receive.h"
#include "link/upload_commands.h"
#include "serial/tcomm.h"

namespace {

// Seconds to upload `blocks` fully used blocks at `baud` with a read interval of `delayMs`.
double measure(const QString& modulePath, int baud, int delayMs, int blocks) {
  // Returns -1 when the module does not start, gives no first line within 3 seconds, the link is
  // lost or the time limit passes.
  QProcess module;
  module.start(modulePath, {"--baud", QString::number(baud)});
  if (!module.waitForStarted() || !module.waitForReadyRead(3000)) return -1;
  // The first line the module prints is taken as the path of its serial device, so it has to be
  // read before TComm can be given a port.
  const std::string device = QString::fromUtf8(module.readLine()).trimmed().toStdString();

  tarnic::FlashImage flash;
  auto bytes = flash.writable(tarnic::Page{4096}.firstByte(), uint64_t(blocks) * tarnic::kBlockBytes);
  // The factor 7 is odd, so the pattern runs through all 256 byte values before it repeats, and no
  // block is blank.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  tarnic::LinkState link;
  tarnic::TComm comm;
  comm.settings().commName = device;
  comm.settings().baudRate = static_cast<uint32_t>(baud);
  comm.setReadIntervalTimeout(static_cast<uint32_t>(delayMs));
  comm.start();
  link.linkOpen = true;

  tarnic::BlockUpload upload(flash, link, tarnic::Page{4096}, blocks * 4);
  QEventLoop loop;
  QTimer pause;
  pause.setSingleShot(true);
  // Carries out what the upload asks for. The upload does no input or output here itself: replies
  // and ended pauses are fed to it, and each returns the next steps. The loop is quit once the
  // upload reports its end.
  auto carryOut = [&](const tarnic::UploadSteps& steps) {
    for (const auto& s : steps) {
      if (s.kind == tarnic::UploadStep::Kind::Write) comm.write(s.text);
      if (s.kind == tarnic::UploadStep::Kind::Pause) pause.start(s.value);
    }
    if (upload.ended()) loop.quit();
  };
  QObject::connect(&comm, &tarnic::TComm::receivedData, [&](const QByteArray& b) {
    tarnic::receiveChunk(link, std::string_view(b.constData(), size_t(b.size())));
    carryOut(upload.onReply());
  });
  QObject::connect(&pause, &QTimer::timeout, [&] { carryOut(upload.onPauseEnded()); });
  bool failed = false;
  QObject::connect(&comm, &tarnic::TComm::linkLost, [&] {
    failed = true;
    loop.quit();
  });
  // A limit of 120 seconds, so that a module that stops replying cannot hang the run. With the
  // loop as context, the timer's callback is dropped when the loop is destroyed.
  QTimer::singleShot(120'000, &loop, [&] {
    failed = true;
    loop.quit();
  });

  QElapsedTimer clock;
  clock.start();
  carryOut(upload.start());
  // The first steps may already end the upload. A quit before exec has no effect, so the loop is
  // entered only while there is something to wait for.
  if (!upload.ended()) loop.exec();
  const double seconds = failed ? -1 : clock.nsecsElapsed() / 1e9;
  comm.stop();
  module.terminate();
  module.waitForFinished();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: upload_throughput TARNIC_MODULE [BLOCKS]\n");
    return 2;
  }
  const int blocks = argc > 2 ? std::atoi(argv[2]) : 32;
  std::printf("%-8s %-9s %14s %14s %8s\n", "baud", "delay ms", "limit B/s", "measured B/s", "ratio");
  for (int baud : {115200, 256000}) {
    const double commandBytes = double(tarnic::blockCommand(tarnic::Page{4096}).size());
    // At 10 bits a byte, 115200 baud carries 11,520 bytes a second. The share left for payload is
    // 1024 / (commandBytes + 1024).
    const double limit = 1024.0 * baud / ((commandBytes + 1024.0) * 10.0);
    for (int delay : {3, 0}) {
      const double seconds = measure(QString::fromLocal8Bit(argv[1]), baud, delay, blocks);
      if (seconds <= 0) {
        std::fprintf(stderr, "upload_throughput: the upload to the emulator did not finish\n");
        return 1;
      }
      const double measured = blocks * 1024.0 / seconds;
      std::printf("%-8d %-9d %14.0f %14.0f %7.1f%%\n", baud, delay, limit, measured, 100 * measured / limit);
    }
  }
  return 0;
}
