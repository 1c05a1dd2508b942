#pragma once
// What a gesture on the simulated screen does to a command line: moving an item, dragging
// one of its handles, giving it a new text. Each rewrites the line's arguments in the form
// the parameter editor writes lines, and never writes a value the reader cannot read back
// (numbers are 0 … 99999, quotes and backslashes in a text are escaped).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "designer/cmdwork.h"

namespace tarnic {

// The largest number the reader takes: five digits, no sign.
inline constexpr int64_t kLargestArgument = 99999;

// The handles of an item, named by the arguments they drag: the corners and edges of a box
// (x1, y1 on the first corner, x2, y2 on the second), the radius of a circle (on its right,
// level with the centre), the two ends of a line.
enum class HandleKind {
  TopLeft,
  Top,
  TopRight,
  Right,
  BottomRight,
  Bottom,
  BottomLeft,
  Left,
  Radius,
  LineStart,
  LineEnd
};

struct Handle {
  HandleKind kind;
  int64_t x, y;  // in screen pixels
};

// `line` with every position argument moved by (dx, dy): the X and Y arguments (the
// places of text, points, pictures, both ends and corners, centres, a paragraph's right
// end, a text's right limit unless it is 0, none). The move stops where an argument would
// leave 0 … 99999, the item keeping its shape. Nothing for a line with no position.
std::optional<std::string> movedLine(Tcmd& cmd, std::string_view line, int64_t dx, int64_t dy);

// The handles that `line`'s item has: none but for BOX, BOXF, CIR, CIRF and PL.
std::vector<Handle> handlesOf(Tcmd& cmd, std::string_view line);

// `line` with handle `kind` dragged to (x, y); nothing when the item has no such handle.
std::optional<std::string> resizedLine(Tcmd& cmd, std::string_view line, HandleKind kind, int64_t x, int64_t y);

// The text argument of a text command (DS, BS, PS16 … PS64), code page 936; nothing for
// other commands.
std::optional<std::string> textOf(Tcmd& cmd, std::string_view line);
// The most bytes of text that a string argument holds and is still read back whole, with
// the closing quote (the reader takes at most 103 bytes, that quote included).
inline constexpr size_t kLongestText = 102;

// `line` with its text replaced (code page 936); nothing for a command without a text, or
// for a text longer than kLongestText bytes.
std::optional<std::string> withText(Tcmd& cmd, std::string_view line, std::string_view text);

// `line` with the number argument `name` set to `value` (0 … 99999); nothing when the
// command has no such number.
std::optional<std::string> withNumber(Tcmd& cmd, std::string_view line, std::string_view name, int64_t value);

// A text as a string argument writes it: quotes and backslashes escaped, so that the
// reader takes back the bytes as they are.
std::string escapedText(std::string_view text);

}  // namespace tarnic
