#pragma once
// What the user reads when a port will not open: the message every such failure begins with,
// then which port and the system's reason, and for a device the user may not use, what to
// do about it on this system.

#include <string>
#include <string_view>

namespace tarnic {

// `permission`: the system refused the user access to `path`.
std::string portOpenFailure(std::string_view path, std::string_view reason, bool permission);

}  // namespace tarnic
