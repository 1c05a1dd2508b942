#pragma once
// The tab "串口命令" at work: the port list and the open/close toggle, the receive log,
// the page list, "存入列表" and "整体发送".

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "text/cp936_stream.h"
#include "window/edition_profile.h"
#include "window/message_presenter.h"
#include "window/tab_console.h"
#include "workspace/workspace.h"

namespace tarnic {

class WorkGate;

class SerialLink;

using PortSource = std::function<std::vector<std::string>()>;

class ConsoleController : public QObject {
  Q_OBJECT

 public:
  // Sets the profile's start line on the serial component.
  ConsoleController(Workspace& workspace, ConsoleTab& tab, SerialLink& comm, MessagePresenter& presenter,
                    const EditionProfile& profile, QObject* parent = nullptr);

  // Start-up: the system's ports and those of TARNIC_PORTS, or "无串口" where the profile
  // has it (otherwise the list stays empty then).
  void listPorts(const PortSource& systemPorts);
  // Connects the tab's port, page and send controls, and the link's news, to this.
  void connectTab(const WorkGate& gate);
  // Start-up: the page list from the workspace's pages.
  void showPages();

  void toggle();
  void receive(const QByteArray& chunk);
  // Shows page `row` in the send area; with edits there or in the description that are not
  // stored, only once the user has agreed to let them go.
  void choosePage(int row);
  void storePage();
  // What the send area and the description show now counts as stored (start-up).
  void rememberShownPage();
  // The send area or the description differ from the page as last chosen or stored.
  bool hasUnstoredEdits() const;
  // A page of the list is shown, so that "存入列表" has a page to store into.
  bool showsAPage() const;
  void sendWhole();
  // A page's script (code page 936) sent as "整体发送" sends the send area; the warning of a
  // long one goes to the status line. Throws Error when the link takes nothing.
  void sendScript(const std::string& script);
  // The device went away while the port was open.
  void linkLost(const QString& reason);
  // Adds a line of its own to the receive log.
  void addLogLine(const std::string& utf8);
  void setTransferButtonsEnabled(bool enabled);

 signals:
  // A chunk from the module has been handled: ReplyState may have changed.
  void replyHandled();
  // LinkOpen went off.
  void linkClosed();

 private:
  void closeLink();
  void showPageRow(int n);
  // The receive log, as the profile's log policy has it: cut when it grows long and
  // rewritten whole, or every character kept and only ever appended at the end.
  void appendToLog(const std::string& utf8);
  std::string logText() const;
  void setLogText(const std::string& utf8);

  Workspace& workspace_;
  ConsoleTab& tab_;
  SerialLink& comm_;
  MessagePresenter& presenter_;
  const EditionProfile& profile_;
  Cp936StreamDecoder logDecoder_;
  QString shownText_;  // the send area and the description as last chosen or stored
  QString shownDescription_;
  int chosenRow_ = -1;
};

}  // namespace tarnic
