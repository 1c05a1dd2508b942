/*
 * Rewrites single command lines for gestures and reports where an item's handles lie. Each editing
 * function follows one path: readLine parses the line against its catalogue entry, the function
 * changes some arguments, and written turns them all back into text through storeParameters. An
 * empty result means that the command is not offered or that the change does not apply to it.
 * Nothing is kept between calls, and storing the new line is left to the caller.
 */
#include "designer/page_gestures.h"

#include <algorithm>
#include <cmath>

namespace tarnic {
namespace {

// The arguments of `line` as the executor reads them, with each parameter's name and type,
// or nothing for a command the editors do not offer.
struct ReadLine {
  const GpuCommand* command = nullptr;
  // Runs parallel to `arguments`: both get one element for each catalogue parameter, in the same
  // order, so one index serves both.
  std::vector<ParameterKind> kinds;
  Arguments arguments;
  int index(std::string_view name) const {
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i].name == name) return int(i);
    }
    return -1;
  }
  bool isPosition(size_t i) const { return kinds[i].type == "X" || kinds[i].type == "Y"; }
  // The name must be a parameter of the command: index gives -1 for an unknown one, and nothing
  // checks that here. Callers therefore test the command name first.
  int64_t& number(const char* name) { return arguments[size_t(index(name))].number; }
};

std::optional<ReadLine> readLine(Tcmd& cmd, std::string_view line) {
  ReadLine read;
  read.command = Tcmd::findCommand(Tcmd::commandName(line));
  if (!read.command || !read.command->offered()) return std::nullopt;
  read.arguments = cmd.readArguments(line, read.command);
  for (const std::string& descriptor : read.command->parameters) read.kinds.push_back(parameterKind(descriptor));
  return read;
}

// The line as the parameter editor writes it, its text escaped.
std::string written(Tcmd& cmd, std::string_view line, const ReadLine& read) {
  std::vector<std::string> values;
  for (size_t i = 0; i < read.arguments.size(); ++i) {
    values.push_back(read.kinds[i].type == "str" ? escapedText(read.arguments[i].text)
                                                 : std::to_string(read.arguments[i].number));
  }
  return cmd.storeParameters(line, values);
}

// Holds a value to what the reader can take back: -3 becomes 0 and 120000 becomes 99999.
int64_t readable(int64_t value) { return std::clamp<int64_t>(value, 0, kLargestArgument); }

bool isBox(std::string_view name) { return name == "BOX" || name == "BOXF"; }
bool isCircle(std::string_view name) { return name == "CIR" || name == "CIRF"; }

// The handles of a box and the corner arguments each drags on each axis (none: the handle
// stands midway on that axis and leaves it).
struct BoxHandle {
  HandleKind kind;
  const char* x;
  const char* y;
};
// Handles are tied to arguments, not to sides of the screen: if x1 is greater than x2, the Left
// handle still drags x1 and stands on the right.
constexpr BoxHandle kBoxHandles[] = {
    {HandleKind::TopLeft, "x1", "y1"},    {HandleKind::Top, nullptr, "y1"},      {HandleKind::TopRight, "x2", "y1"},
    {HandleKind::Right, "x2", nullptr},   {HandleKind::BottomRight, "x2", "y2"}, {HandleKind::Bottom, nullptr, "y2"},
    {HandleKind::BottomLeft, "x1", "y2"}, {HandleKind::Left, "x1", nullptr},
};

}  // namespace

// Works on bytes, so the second byte of a code page 936 character gets a backslash too if it
// equals one. For example, it's becomes it\'s.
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
    return read->isPosition(i) && !(read->kinds[i].name == "lx" && read->arguments[i].number == 0);
  };
  // The extremes of each axis bound the move. An axis without arguments keeps these starting
  // values, which leave a valid clamp range of -99999 to 99999 that is then applied to nothing.
  int64_t lowest[2] = {kLargestArgument, kLargestArgument}, highest[2] = {0, 0};  // x, y
  bool any = false;
  for (size_t i = 0; i < read->arguments.size(); ++i) {
    if (!moves(i)) continue;
    any = true;
    const size_t axis = read->kinds[i].type == "X" ? 0 : 1;
    lowest[axis] = std::min(lowest[axis], read->arguments[i].number);
    highest[axis] = std::max(highest[axis], read->arguments[i].number);
  }
  if (!any) return std::nullopt;
  // One shortened step serves all arguments of the axis, which is what keeps the shape: x1 = 10
  // and x2 = 50 moved by -30 move by -10, to 0 and 40. Clamping each argument alone would give 0
  // and 20.
  dx = std::clamp(dx, -lowest[0], kLargestArgument - highest[0]);
  dy = std::clamp(dy, -lowest[1], kLargestArgument - highest[1]);
  for (size_t i = 0; i < read->arguments.size(); ++i) {
    if (moves(i)) read->arguments[i].number += read->kinds[i].type == "X" ? dx : dy;
  }
  return written(cmd, line, *read);
}

std::vector<Handle> handlesOf(Tcmd& cmd, std::string_view line) {
  auto read = readLine(cmd, line);
  if (!read) return {};
  const std::string& name = read->command->name;
  auto n = [&](const char* param) { return read->number(param); };
  if (isBox(name)) {
    std::vector<Handle> handles;
    for (const BoxHandle& h : kBoxHandles) {
      // An axis without an argument gets the midpoint in whole pixels: 10 and 51 give 30.
      handles.push_back({h.kind, h.x ? n(h.x) : (n("x1") + n("x2")) / 2, h.y ? n(h.y) : (n("y1") + n("y2")) / 2});
    }
    return handles;
  }
  if (isCircle(name)) return {{HandleKind::Radius, n("x1") + n("r"), n("y1")}};
  if (name == "PL") return {{HandleKind::LineStart, n("x1"), n("y1")}, {HandleKind::LineEnd, n("x2"), n("y2")}};
  return {};
}

// A box handle sets only the arguments in its table row, and corners may pass each other, as
// nothing sorts them. A circle's radius is rounded to the nearest pixel: centre (100, 100) and
// pointer (130, 140) give 50.
std::optional<std::string> resizedLine(Tcmd& cmd, std::string_view line, HandleKind kind, int64_t x, int64_t y) {
  auto read = readLine(cmd, line);
  if (!read) return std::nullopt;
  const std::string& name = read->command->name;
  // The pointer may lie off the screen, so each value is clamped before it is stored.
  auto set = [&](const char* param, int64_t value) { read->number(param) = readable(value); };
  if (isBox(name)) {
    const auto h = std::find_if(std::begin(kBoxHandles), std::end(kBoxHandles),
                                [kind](const BoxHandle& b) { return b.kind == kind; });
    // Reached when a box is given a circle's or a line's handle.
    if (h == std::end(kBoxHandles)) return std::nullopt;
    if (h->x) set(h->x, x);
    if (h->y) set(h->y, y);
  } else if (isCircle(name) && kind == HandleKind::Radius) {
    // The radius is the distance from the centre, as far as the pointer has gone.
    const double ddx = double(x - read->number("x1")), ddy = double(y - read->number("y1"));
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
  // Found by the parameter's name, while written decides by its type; a text argument must have
  // both as "str" to be replaced here and written back.
  const int i = read->index("str");
  if (i < 0) return std::nullopt;
  return read->arguments[size_t(i)].text;
}

std::optional<std::string> withText(Tcmd& cmd, std::string_view line, std::string_view text) {
  auto read = readLine(cmd, line);
  if (!read) return std::nullopt;
  const int i = read->index("str");
  // A text that is too long is refused whole, not cut, which could split a two-byte character.
  if (i < 0 || text.size() > kLongestText) return std::nullopt;
  read->arguments[size_t(i)].text = std::string(text);
  return written(cmd, line, *read);
}

std::optional<std::string> withNumber(Tcmd& cmd, std::string_view line, std::string_view name, int64_t value) {
  auto read = readLine(cmd, line);
  if (!read) return std::nullopt;
  const int i = read->index(name);
  // A text argument is refused because written takes only its text, so a number set on it would be
  // lost.
  if (i < 0 || read->kinds[size_t(i)].type == "str") return std::nullopt;
  read->arguments[size_t(i)].number = readable(value);
  return written(cmd, line, *read);
}

}  // namespace tarnic
