#include "designer/page_gestures.h"

#include <algorithm>
#include <cmath>

namespace tarnic {
namespace {

// The argument values of `line` with each parameter's name and type, or nothing for a
// command the editors do not offer.
struct ReadLine {
  const GpuCommand* command = nullptr;
  std::vector<std::string> names, types, values;
  int index(std::string_view name) const {
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : int(at - names.begin());
  }
  int64_t number(int i) const { return std::stoll(values[size_t(i)]); }
};

std::optional<ReadLine> readLine(Tcmd& cmd, std::string_view line) {
  ReadLine read;
  read.command = Tcmd::findCommand(Tcmd::commandName(line));
  if (!read.command || !read.command->offered()) return std::nullopt;
  const Parameters p = cmd.loadParameters(line);
  if (p.rows.size() != read.command->parameters.size()) return std::nullopt;
  for (size_t i = 0; i < p.rows.size(); ++i) {
    const std::string& descriptor = read.command->parameters[i];
    const size_t colon = descriptor.find(':');
    read.names.push_back(p.rows[i].key);
    read.types.push_back(descriptor.substr(colon + 1, descriptor.find(':', colon + 1) - colon - 1));
    read.values.push_back(p.rows[i].value);
  }
  return read;
}

// The line as the parameter editor writes it, its text escaped.
std::string written(Tcmd& cmd, std::string_view line, const ReadLine& read) {
  std::vector<std::string> values = read.values;
  for (size_t i = 0; i < values.size(); ++i) {
    if (read.types[i] == "str") values[i] = escapedText(values[i]);
  }
  return cmd.storeParameters(line, values);
}

int64_t readable(int64_t value) { return std::clamp<int64_t>(value, 0, kLargestArgument); }

bool isBox(std::string_view name) { return name == "BOX" || name == "BOXF"; }
bool isCircle(std::string_view name) { return name == "CIR" || name == "CIRF"; }

}  // namespace

std::string escapedText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::optional<std::string> movedLine(Tcmd& cmd, std::string_view line, int64_t dx, int64_t dy) {
  auto read = readLine(cmd, line);
  if (!read) return std::nullopt;
  // A right limit of 0 is none: it stays where it is.
  auto moves = [&](size_t i) {
    if (read->types[i] != "X" && read->types[i] != "Y") return false;
    return !(read->names[i] == "lx" && read->values[i] == "0");
  };
  int64_t lowestX = kLargestArgument, highestX = 0, lowestY = kLargestArgument, highestY = 0;
  bool any = false;
  for (size_t i = 0; i < read->values.size(); ++i) {
    if (!moves(i)) continue;
    any = true;
    const int64_t v = read->number(int(i));
    (read->types[i] == "X" ? lowestX : lowestY) = std::min(read->types[i] == "X" ? lowestX : lowestY, v);
    (read->types[i] == "X" ? highestX : highestY) = std::max(read->types[i] == "X" ? highestX : highestY, v);
  }
  if (!any) return std::nullopt;
  dx = std::clamp(dx, -lowestX, kLargestArgument - highestX);
  dy = std::clamp(dy, -lowestY, kLargestArgument - highestY);
  for (size_t i = 0; i < read->values.size(); ++i) {
    if (moves(i)) read->values[i] = std::to_string(read->number(int(i)) + (read->types[i] == "X" ? dx : dy));
  }
  return written(cmd, line, *read);
}

std::vector<Handle> handlesOf(Tcmd& cmd, std::string_view line) {
  const auto read = readLine(cmd, line);
  if (!read) return {};
  const std::string& name = read->command->name;
  auto n = [&](const char* param) { return read->number(read->index(param)); };
  if (isBox(name)) {
    const int64_t x1 = n("x1"), y1 = n("y1"), x2 = n("x2"), y2 = n("y2");
    const int64_t midX = (x1 + x2) / 2, midY = (y1 + y2) / 2;
    return {{HandleKind::TopLeft, x1, y1},    {HandleKind::Top, midX, y1},       {HandleKind::TopRight, x2, y1},
            {HandleKind::Right, x2, midY},    {HandleKind::BottomRight, x2, y2}, {HandleKind::Bottom, midX, y2},
            {HandleKind::BottomLeft, x1, y2}, {HandleKind::Left, x1, midY}};
  }
  if (isCircle(name)) return {{HandleKind::Radius, n("x1") + n("r"), n("y1")}};
  if (name == "PL") return {{HandleKind::LineStart, n("x1"), n("y1")}, {HandleKind::LineEnd, n("x2"), n("y2")}};
  return {};
}

std::optional<std::string> resizedLine(Tcmd& cmd, std::string_view line, HandleKind kind, int64_t x, int64_t y) {
  auto read = readLine(cmd, line);
  if (!read) return std::nullopt;
  const std::string& name = read->command->name;
  auto set = [&](const char* param, int64_t value) {
    read->values[size_t(read->index(param))] = std::to_string(readable(value));
  };
  if (isBox(name)) {
    switch (kind) {
      case HandleKind::TopLeft:
        set("x1", x), set("y1", y);
        break;
      case HandleKind::Top:
        set("y1", y);
        break;
      case HandleKind::TopRight:
        set("x2", x), set("y1", y);
        break;
      case HandleKind::Right:
        set("x2", x);
        break;
      case HandleKind::BottomRight:
        set("x2", x), set("y2", y);
        break;
      case HandleKind::Bottom:
        set("y2", y);
        break;
      case HandleKind::BottomLeft:
        set("x1", x), set("y2", y);
        break;
      case HandleKind::Left:
        set("x1", x);
        break;
      default:
        return std::nullopt;
    }
  } else if (isCircle(name) && kind == HandleKind::Radius) {
    // The radius is the distance from the centre, as far as the pointer has gone.
    const double ddx = double(x - read->number(read->index("x1"))), ddy = double(y - read->number(read->index("y1")));
    set("r", int64_t(std::sqrt(ddx * ddx + ddy * ddy) + 0.5));
  } else if (name == "PL" && (kind == HandleKind::LineStart || kind == HandleKind::LineEnd)) {
    const bool start = kind == HandleKind::LineStart;
    set(start ? "x1" : "x2", x);
    set(start ? "y1" : "y2", y);
  } else {
    return std::nullopt;
  }
  return written(cmd, line, *read);
}

std::optional<std::string> textOf(Tcmd& cmd, std::string_view line) {
  const auto read = readLine(cmd, line);
  if (!read) return std::nullopt;
  const int i = read->index("str");
  if (i < 0) return std::nullopt;
  return read->values[size_t(i)];
}

std::optional<std::string> withText(Tcmd& cmd, std::string_view line, std::string_view text) {
  auto read = readLine(cmd, line);
  if (!read) return std::nullopt;
  const int i = read->index("str");
  if (i < 0 || text.size() > kLongestText) return std::nullopt;
  read->values[size_t(i)] = std::string(text);
  return written(cmd, line, *read);
}

}  // namespace tarnic

namespace tarnic {

std::optional<std::string> withNumber(Tcmd& cmd, std::string_view line, std::string_view name, int64_t value) {
  auto read = readLine(cmd, line);
  if (!read) return std::nullopt;
  const int i = read->index(name);
  if (i < 0 || read->types[size_t(i)] == "str") return std::nullopt;
  read->values[size_t(i)] = std::to_string(readable(value));
  return written(cmd, line, *read);
}

}  // namespace tarnic
