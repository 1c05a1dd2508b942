/*
 * Runs a serial port through overlapped Win32 calls, so a read and a write can be in flight at
 * once, each on its own completion event. A third event, cancelled_, cuts short whatever is
 * waiting: cancel() sets it, and a successful open() clears it. The calls go open(), configure(),
 * then read() and write(), since configure() sets the time-outs and the event mask that read()
 * depends on. Failures land in error_ as system codes. Apart from this, the registry's device map
 * gives the list of port names.
 */
#include "link/com_port_windows.h"

#include <windows.h>

#include "text/wide_text.h"

namespace tarnic {
namespace {

// None leaves the switch, so a value outside the enum also ends as no parity.
BYTE parityOf(CommSettings::Parity p) {
  switch (p) {
    case CommSettings::Parity::Odd:
      return ODDPARITY;
    case CommSettings::Parity::Even:
      return EVENPARITY;
    case CommSettings::Parity::Mark:
      return MARKPARITY;
    case CommSettings::Parity::Space:
      return SPACEPARITY;
    case CommSettings::Parity::None:
      break;
  }
  return NOPARITY;
}

BYTE stopBitsOf(CommSettings::StopBits s) {
  switch (s) {
    case CommSettings::StopBits::OneAndHalf:
      return ONE5STOPBITS;
    case CommSettings::StopBits::Two:
      return TWOSTOPBITS;
    case CommSettings::StopBits::One:
      break;
  }
  return ONESTOPBIT;
}

// Waits for an overlapped call to end, or for `cancelled`; the call is then cancelled and
// waited for, as its buffer must outlive it. False on failure or cancel; `done` gets the count.
bool finish(HANDLE port, OVERLAPPED& o, HANDLE cancelled, DWORD& done, std::atomic<unsigned long>& error) {
  const HANDLE events[2] = {o.hEvent, cancelled};
  // The lowest signalled index wins, so a call that has ended counts as ended even if cancelled_
  // is set too.
  if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) CancelIoEx(port, &o);
  // A call that completed before the cancel reached it still gives true and its count, so its
  // bytes are not lost.
  if (GetOverlappedResult(port, &o, &done, TRUE)) return true;
  error = GetLastError();
  return false;
}

}  // namespace

// All three are manual-reset and start unsignalled. cancelled_ therefore stays set after waking
// one wait, and later reads see it too.
ComPort::ComPort()
    : handle_(INVALID_HANDLE_VALUE),
      readDone_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      writeDone_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      cancelled_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

ComPort::~ComPort() {
  close();
  CloseHandle(readDone_);
  CloseHandle(writeDone_);
  CloseHandle(cancelled_);
}

std::wstring ComPort::devicePath(const std::string& name) {
  const std::wstring wide = wideFromUtf8(name);
  // rfind from position 0 tests for the prefix: "COM10" gains it, "\\.\COM10" stays as it is.
  return wide.rfind(L"\\\\.\\", 0) == 0 ? wide : L"\\\\.\\" + wide;
}

unsigned long ComPort::open(const std::string& name) {
  close();
  handle_ = CreateFileW(devicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OVERLAPPED, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) return error_ = GetLastError();
  ResetEvent(cancelled_);
  error_ = 0;
  return 0;
}

unsigned long ComPort::configure(const CommSettings& settings) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  // Starts from the driver's present state, so fields not set below keep their values.
  if (!GetCommState(handle_, &dcb)) return error_ = GetLastError();
  dcb.BaudRate = settings.baudRate;
  dcb.ByteSize = settings.byteSize;
  dcb.Parity = parityOf(settings.parity);
  dcb.fParity = settings.parity != CommSettings::Parity::None;
  dcb.StopBits = stopBitsOf(settings.stopBits);
  dcb.fBinary = TRUE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fDtrControl = settings.dtrEnable ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
  dcb.fRtsControl = settings.rtsEnable ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
  dcb.fOutX = settings.outxXonXoffFlow;
  dcb.fInX = settings.inxXonXoffFlow;
  dcb.XonChar = 0x11;
  dcb.XoffChar = 0x13;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  // With this on, a line error would block further reads and writes until ClearCommError is
  // called.
  dcb.fAbortOnError = FALSE;
  if (!SetCommState(handle_, &dcb)) return error_ = GetLastError();
  // A read takes what is there and returns at once; read() waits for the first byte with
  // the port's receive event. Writes wait until they are out.
  COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
  if (!SetCommTimeouts(handle_, &timeouts) || !SetCommMask(handle_, EV_RXCHAR)) return error_ = GetLastError();
  PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
  return 0;
}

bool ComPort::isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

void ComPort::close() {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  CancelIoEx(handle_, nullptr);
  CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

long ComPort::takeWaiting(char* buffer, size_t size) {
  OVERLAPPED o{};
  o.hEvent = readDone_;
  ResetEvent(readDone_);
  DWORD got = 0;
  if (ReadFile(handle_, buffer, DWORD(size), &got, &o)) return long(got);
  if (GetLastError() != ERROR_IO_PENDING) {
    error_ = GetLastError();
    return -1;
  }
  if (!finish(handle_, o, cancelled_, got, error_)) {
    // An aborted read counts as "no bytes" only while cancelled_ is set; an abort from another
    // cause is a failure.
    return error_ == ERROR_OPERATION_ABORTED && WaitForSingleObject(cancelled_, 0) == WAIT_OBJECT_0 ? 0 : -1;
  }
  return long(got);
}

long ComPort::read(char* buffer, size_t size, unsigned timeoutMs) {
  if (handle_ == INVALID_HANDLE_VALUE) return -1;
  if (WaitForSingleObject(cancelled_, 0) == WAIT_OBJECT_0) return 0;
  // Bytes already held are taken before any wait; a failure (-1) also returns here.
  if (const long n = takeWaiting(buffer, size); n != 0) return n;
  // Nothing there: wait for the first byte, the time-out or cancel().
  OVERLAPPED o{};
  o.hEvent = readDone_;
  ResetEvent(readDone_);
  DWORD mask = 0;
  if (!WaitCommEvent(handle_, &mask, &o)) {
    if (GetLastError() != ERROR_IO_PENDING) {
      error_ = GetLastError();
      return -1;
    }
    const HANDLE events[2] = {readDone_, cancelled_};
    const DWORD woke = WaitForMultipleObjects(2, events, FALSE, timeoutMs);
    DWORD unused = 0;
    // Reached on time-out and on cancel alike. The wait must have ended before returning, because
    // the system writes to `o` and `mask` on this stack frame.
    if (woke != WAIT_OBJECT_0) {
      CancelIoEx(handle_, &o);
      GetOverlappedResult(handle_, &o, &unused, TRUE);
      return 0;
    }
    if (!GetOverlappedResult(handle_, &o, &unused, TRUE)) {
      error_ = GetLastError();
      return -1;
    }
  }
  return takeWaiting(buffer, size);
}

// Loops over partial writes: if 600 of 1,000 bytes go, the next round sends 400 from offset 600. A
// cancel() also ends a pending write with false. Zero bytes give true even on a closed port.
bool ComPort::write(const char* bytes, size_t size) {
  while (size > 0 && handle_ != INVALID_HANDLE_VALUE) {
    OVERLAPPED o{};
    o.hEvent = writeDone_;
    ResetEvent(writeDone_);
    DWORD sent = 0;
    if (!WriteFile(handle_, bytes, DWORD(size), &sent, &o)) {
      if (GetLastError() != ERROR_IO_PENDING) {
        error_ = GetLastError();
        return false;
      }
      if (!finish(handle_, o, cancelled_, sent, error_)) return false;
    }
    bytes += sent;
    size -= sent;
  }
  return size == 0;
}

void ComPort::cancel() { SetEvent(cancelled_); }

std::vector<std::string> systemComPorts() {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return names;
  }
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256;
    wchar_t data[256];
    // Holds back one wchar_t for the terminator added below, as registry strings may be stored
    // without one: 8 bytes of "COM3" put it at data[4].
    DWORD dataBytes = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    const LONG result =
        RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataBytes);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || type != REG_SZ) continue;
    data[dataBytes / sizeof(wchar_t)] = L'\0';
    names.push_back(utf8FromWide(data));
  }
  RegCloseKey(key);
  return names;
}

}  // namespace tarnic
