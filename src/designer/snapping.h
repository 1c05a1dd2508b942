#pragma once
// Snapping while an item is dragged: its edges and centre are pulled onto the edges and
// centres of the other items and of the screen when they come within reach.

#include <optional>
#include <vector>

#include "designer/gd.h"

namespace tarnic {

// The lines an item may snap to: x positions of vertical lines, y positions of horizontal ones.
struct SnapTargets {
  std::vector<int> xs, ys;
};

// The edges and centres of `boxes` and of a screen of `width` × `height`.
SnapTargets snapTargets(const std::vector<PixelBox>& boxes, int width, int height);

// How far to pull and the line pulled onto, for one axis.
struct Snap {
  int pull = 0;
  std::optional<int> guide;
};

// The nearest of `targets` to any of `candidates`, when it is at most `reach` away.
Snap snapAxis(const std::vector<int>& candidates, const std::vector<int>& targets, int reach);

// A box being moved: its left and right edges and its centre on each axis.
Snap snapBoxX(const PixelBox& box, const SnapTargets& targets, int reach);
Snap snapBoxY(const PixelBox& box, const SnapTargets& targets, int reach);

}  // namespace tarnic
