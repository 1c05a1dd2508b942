/*
 * Builds the port list by sorting the system's names without regard to case, then appending the
 * extra paths in their given order, exact duplicates left out.
 */
#include "link/port_list.h"

#include <algorithm>
#include <cctype>

namespace tarnic {
namespace {

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::vector<std::string> portList(std::vector<std::string> systemPorts, std::string_view extraPaths) {
  std::stable_sort(systemPorts.begin(), systemPorts.end(),
                   [](const std::string& a, const std::string& b) { return lowered(a) < lowered(b); });
  size_t start = 0;
  // For "a:b" start goes 0, 2, 4 and stops past the size, 3; where no colon follows, end is the
  // size.
  while (start <= extraPaths.size()) {
    const size_t end = std::min(extraPaths.find(':', start), extraPaths.size());
    const std::string path(extraPaths.substr(start, end - start));
    if (!path.empty() && std::find(systemPorts.begin(), systemPorts.end(), path) == systemPorts.end()) {
      systemPorts.push_back(path);
    }
    start = end + 1;
  }
  return systemPorts;
}

}  // namespace tarnic
