#include "link/port_failure.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#endif

#include "link/serial_link.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// The group that may use the device, when it is one a user can join.
std::string groupOf(std::string_view path) {
#ifndef _WIN32
  struct stat info {};
  if (::stat(std::string(path).c_str(), &info) != 0 || info.st_gid == 0) return {};
  if (const group* g = ::getgrgid(info.st_gid)) return g->gr_name;
#endif
  return {};
}

}  // namespace

std::string portOpenFailure(std::string_view path, std::string_view reason, bool permission) {
  std::string text = translate("link", comm_messages::kMissingOrBusy);
  if (path.empty()) return text;  // no port chosen: nothing to name
  text += "\r\n" + std::string(path) + ": " + std::string(reason);
  if (!permission) return text;
  const std::string group = groupOf(path);
  if (group.empty()) return text + "\r\n" + translate("link", "当前用户无权使用此设备");
  return text + "\r\n" +
         withArgs(translate("link", "此设备属于%1组：执行 sudo usermod -aG %1 $USER，然后重新登录"), {group});
}

}  // namespace tarnic
