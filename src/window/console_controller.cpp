#include "window/console_controller.h"

#include "window/field_number.h"
#include "window/status_line.h"

#include <QScrollBar>
#include <QTextBlock>

#include "link/console.h"
#include "link/port_list.h"
#include "link/receive.h"
#include "link/serial_link.h"
#include "text/cp936.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "window/widget_text.h"
#include "window/widgets/string_grid.h"
#include "window/work_gate.h"

namespace tarnic {
namespace {

// A whole number as the platform's parser reads it: digits only, at most 2^31 - 1.
uint32_t wholeNumber(const QString& text) {
  const auto value = parseDecimal(text.toStdString(), INT32_MAX);
  if (!value) throw InputError("'" + text.toStdString() + "' is not a valid integer value");
  return static_cast<uint32_t>(*value);
}

}  // namespace

ConsoleController::ConsoleController(Workspace& workspace, ConsoleTab& tab, SerialLink& comm,
                                     MessagePresenter& presenter, const EditionProfile& profile, QObject* parent)
    : QObject(parent), workspace_(workspace), tab_(tab), comm_(comm), presenter_(presenter), profile_(profile) {
  if (const std::optional<LineSettings>& line = profile_.startLine) {
    CommSettings& s = comm_.settings();
    s.baudRate = line->baudRate;
    s.outxXonXoffFlow = line->softwareFlowControl;
    s.inxXonXoffFlow = line->softwareFlowControl;
    s.readIntervalTimeout = line->readIntervalTimeout;
  }
}

void ConsoleController::connectTab(const WorkGate& gate) {
  connect(tab_.portChooser, &QComboBox::currentTextChanged, this,
          [this](const QString& name) { comm_.settings().commName = name.toStdString(); });
  gate.onClick(tab_.portToggle, this, [this] { toggle(); });
  comm_.onReceived = [this](std::string_view bytes) {
    receive(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  };
  comm_.onLost = [this](const std::string& reason) { linkLost(QString::fromStdString(reason)); };
  connect(tab_.pageList, &StringGrid::cellChosen, this, [this](int, int row) { choosePage(row); });
  gate.onClick(tab_.storePage, this, [this] { storePage(); });
  // Where the firmware answers each line, the sends wait for it as uploads do: the upload
  // controller has them.
  if (!profile_.sendsWaitForAnswer) gate.onClick(tab_.sendWhole, this, [this] { sendWhole(); });
}

void ConsoleController::listPorts(const PortSource& systemPorts) {
  const std::vector<std::string> ports = portList(systemPorts(), qgetenv("TARNIC_PORTS").toStdString());
  tab_.portChooser->clear();
  if (ports.empty() && profile_.noPortPlaceholder) {
    tab_.portChooser->addItem(qtr("link", kNoPort));
    tab_.portChooser->setCurrentIndex(0);
    return;
  }
  for (const std::string& p : ports) tab_.portChooser->addItem(QString::fromStdString(p));
  tab_.portChooser->setCurrentIndex(ports.empty() ? -1 : 0);
  CommSettings& s = comm_.settings();
  s.commName = ports.empty() ? std::string() : ports.front();
  s.baudRate = kDefaultBaudRate;
  s.parity = CommSettings::Parity::None;
  s.byteSize = 8;
  s.stopBits = CommSettings::StopBits::One;
}

void ConsoleController::showPages() {
  StringGrid& grid = *tab_.pageList;
  grid.setColumnAndRowCount(3, kPageCount + 1);
  for (int c = 0; c < 3; ++c) grid.setCell(c, 0, qtr("link", kPageTableHeaders[static_cast<size_t>(c)]));
  for (int n = 1; n <= kPageCount; ++n) showPageRow(n);
}

void ConsoleController::showPageRow(int n) {
  const PageRow& row = workspace_.pages().row(n);
  tab_.pageList->setCell(0, n, fromCp936(row.number));
  tab_.pageList->setCell(1, n, fromCp936(row.description));
  tab_.pageList->setCell(2, n, fromCp936(row.script));
}

void ConsoleController::toggle() {
  LinkState& link = workspace_.link();
  // A delay that is not a number stops the click before anything has changed.
  if (tab_.receiveDelay && !tab_.receiveDelay->text().isEmpty()) {
    comm_.setReadIntervalTimeout(
        fromField(TR_NOOP("field", "延时:(ms)"), [this] { return wholeNumber(tab_.receiveDelay->text()); }));
  }
  // Ends a checked upload's wait for its page (a plain upload never waits for one).
  link.uploadPage = Page{0};
  if (link.linkOpen) {
    closeLink();
    return;
  }
  if (profile_.noPortPlaceholder &&
      (tab_.portChooser->count() == 0 || tab_.portChooser->itemText(0) == qtr("link", kNoPort))) {
    return;
  }
  const QString closedCaption = tab_.portToggle->text();
  link.linkOpen = true;
  tab_.portToggle->setText(qtr("form", "关闭"));
  try {
    comm_.settings().baudRate =
        fromField(TR_NOOP("field", "波特率"), [this] { return wholeNumber(tab_.baudRate->currentText()); });
    comm_.start();
  } catch (...) {
    // The port did not open: the window says so, rather than offering to close it.
    link.linkOpen = false;
    tab_.portToggle->setText(closedCaption);
    setTransferButtonsEnabled(false);
    throw;
  }
  setTransferButtonsEnabled(true);
  // What an upload cut short left showing is of the port as it was: the new one starts clean.
  tab_.uploadProgressText->clear();
  tab_.uploadProgress->setValue(0);
  sayInStatusLine(tab_.portToggle, qtr("window", "已打开串口%1（%2波特）")
                                       .arg(QString::fromStdString(comm_.settings().commName))
                                       .arg(comm_.settings().baudRate));
}

void ConsoleController::closeLink() {
  workspace_.link().linkOpen = false;
  tab_.portToggle->setText(qtr("form", "打开"));
  comm_.stop();
  setTransferButtonsEnabled(false);
  sayInStatusLine(tab_.portToggle,
                  qtr("window", "已关闭串口%1").arg(QString::fromStdString(comm_.settings().commName)));
  emit linkClosed();
  // Half a character left over from the last answer is shown, not joined to the next.
  if (const std::string rest = logDecoder_.flush(); !rest.empty()) appendToLog(rest);
}

void ConsoleController::linkLost(const QString&) {
  LinkState& link = workspace_.link();
  // The port's own error text is stale after a device went away; say what happened.
  addLogLine(translate("window", "串口已断开：设备已移除或出错"));
  // Every wait ends: those that look at the reply and those of an upload.
  link.replyState = kReplyArrived;
  link.uploadPage = Page{0};
  closeLink();
}

void ConsoleController::setTransferButtonsEnabled(bool enabled) {
  for (QPushButton* b : tab_.uploadButtons) {
    if (b) b->setEnabled(enabled);
  }
  tab_.sendWhole->setEnabled(enabled);
  if (profile_.sendsWaitForAnswer) tab_.sendLines->setEnabled(enabled);
}

void ConsoleController::receive(const QByteArray& chunk) {
  const std::string_view bytes(chunk.constData(), static_cast<size_t>(chunk.size()));
  LinkState& link = workspace_.link();
  // During a checked upload the reply counts before it shows; otherwise after.
  if (link.uploadPage.value > 0) {
    receiveChunk(link, bytes);
    appendToLog(logDecoder_.decode(bytes));
  } else {
    appendToLog(logDecoder_.decode(bytes));
    receiveChunk(link, bytes);
  }
  emit replyHandled();
}

void ConsoleController::addLogLine(const std::string& utf8) {
  if (profile_.receiveLog == LogPolicy::CutWhenLong) {
    setLogText(addReceiveLogLine(logText(), utf8));
    return;
  }
  // A line of its own: after a line break, if the log does not end in one.
  const QString lineBreak = tab_.receiveLog->document()->lastBlock().text().isEmpty() ? QString() : QString('\n');
  appendToLog((lineBreak + QString::fromStdString(utf8) + '\n').toStdString());
}

void ConsoleController::appendToLog(const std::string& utf8) {
  if (profile_.receiveLog == LogPolicy::CutWhenLong) {
    setLogText(appendToReceiveLog(logText(), utf8));
    return;
  }
  // Only the new text is inserted: the cost is the chunk's, however long the log.
  QString text = QString::fromStdString(utf8);
  text.remove('\r');
  QTextCursor end(tab_.receiveLog->document());
  end.movePosition(QTextCursor::End);
  end.insertText(text);
  tab_.receiveLog->setTextCursor(end);
  tab_.receiveLog->ensureCursorVisible();
}

std::string ConsoleController::logText() const {
  // The log counts a line break as CR LF, as the module sends it.
  return tab_.receiveLog->toPlainText().replace('\n', "\r\n").toStdString();
}

void ConsoleController::setLogText(const std::string& utf8) {
  QString text = QString::fromStdString(utf8);
  text.replace("\r\n", "\n").remove('\r');
  tab_.receiveLog->setPlainText(text);
  QTextCursor end = tab_.receiveLog->textCursor();
  end.movePosition(QTextCursor::End);
  tab_.receiveLog->setTextCursor(end);
  tab_.receiveLog->ensureCursorVisible();
}

void ConsoleController::rememberShownPage() {
  shownText_ = tab_.sendArea->toPlainText();
  shownDescription_ = tab_.pageDescription->text();
}

bool ConsoleController::hasUnstoredEdits() const {
  return tab_.sendArea->toPlainText() != shownText_ || tab_.pageDescription->text() != shownDescription_;
}

bool ConsoleController::showsAPage() const {
  const auto n = parseDecimal(toCp936(tab_.pageNumber->text()), kPageCount);
  return n && *n > 0;
}

void ConsoleController::choosePage(int row) {
  if (row < 0 || row > kPageCount) return;
  if (hasUnstoredEdits() &&
      !presenter_.ask(qtr("window", "发送区或描述中的修改还没有存入列表。放弃这些修改，显示第%1行吗？").arg(row))) {
    // Kept: the list goes back to the page being edited.
    if (chosenRow_ >= 0) tab_.pageList->setCurrentCell(chosenRow_, tab_.pageList->currentColumn());
    return;
  }
  chosenRow_ = row;
  // The header row is a row like the others: choosing it shows the headers.
  const PageRow headers{toCp936(qtr("link", kPageTableHeaders[0])), toCp936(qtr("link", kPageTableHeaders[1])),
                        toCp936(qtr("link", kPageTableHeaders[2]))};
  const PageRow& chosen = row == 0 ? headers : workspace_.pages().row(row);
  tab_.pageNumber->setText(fromCp936(chosen.number));
  tab_.pageNumber->adjustSize();
  tab_.pageDescription->setText(fromCp936(chosen.description));
  tab_.sendArea->setPlainText(widgetText(scriptToText(chosen.script)));
  rememberShownPage();
}

void ConsoleController::storePage() {
  const std::string text = console::trimLines(cp936Text(tab_.sendArea->toPlainText()));
  tab_.sendArea->setPlainText(widgetText(text));

  const std::string label = toCp936(tab_.pageNumber->text());
  console::storePage(workspace_.pages(), label, toCp936(tab_.pageDescription->text()), text);
  if (const auto n = parseDecimal(label, kPageCount); n && *n > 0) showPageRow(static_cast<int>(*n));
  workspace_.savePages();
  rememberShownPage();
  // No page was chosen: the files are written all the same, but the text went nowhere.
  if (label.empty()) {
    sayInStatusLine(tab_.storePage, qtr("window", "没有选中页面：请先在页面列表中选择一页，再存入列表"));
  } else {
    sayInStatusLine(tab_.storePage, qtr("window", "已存入第%1页").arg(fromCp936(label)));
  }
}

void ConsoleController::sendWhole() {
  const console::SendWhole s = console::sendWhole(cp936Text(tab_.sendArea->toPlainText()));
  if (s.overBuffer) presenter_.show(MessagePresenter::Kind::Information, qtr("link", console::kOverBufferWarning));
  setLogText(addReceiveLogLine(logText(), cp936ToUtf8(s.logLine)));
  comm_.write(s.text);
  workspace_.link().replyState = kWaitingForReply;
}

void ConsoleController::sendScript(const std::string& script) {
  const console::SendWhole s = console::sendWhole(script);
  if (!comm_.write(s.text)) {
    throw Error(qtr("window", "串口%1没有打开").arg(QString::fromStdString(comm_.settings().commName)).toStdString());
  }
  // Sent after every change, so the warning goes to the status line, not a box each time.
  if (s.overBuffer) sayInStatusLine(tab_.sendWhole, qtr("link", console::kOverBufferWarning));
  setLogText(addReceiveLogLine(logText(), cp936ToUtf8(s.logLine)));
  workspace_.link().replyState = kWaitingForReply;
}

}  // namespace tarnic
