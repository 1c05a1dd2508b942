/*
 * Gathers the edges and centres of the boxes and the screen as target lines for each axis, then
 * compares every line of a moved box with every target to find the shortest pull.
 */
#include "designer/snapping.h"

#include <cstdlib>

namespace tarnic {

SnapTargets snapTargets(const std::vector<PixelBox>& boxes, int width, int height) {
  SnapTargets t{{0, width / 2, width}, {0, height / 2, height}};
  for (const PixelBox& b : boxes) {
    if (b.empty()) continue;
    t.xs.insert(t.xs.end(), {b.left, (b.left + b.right) / 2, b.right});
    t.ys.insert(t.ys.end(), {b.top, (b.top + b.bottom) / 2, b.bottom});
  }
  return t;
}

Snap snapAxis(const std::vector<int>& candidates, const std::vector<int>& targets, int reach) {
  Snap best;
  // One past the reach, so a distance equal to the reach still passes the strict comparison below.
  int bestDistance = reach + 1;
  for (int c : candidates) {
    for (int t : targets) {
      const int distance = std::abs(t - c);
      // On a tie the earlier candidate stands, so a left edge wins over the centre.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = {t - c, t};
      }
    }
  }
  return best;
}

Snap snapBoxX(const PixelBox& box, const SnapTargets& targets, int reach) {
  return snapAxis({box.left, (box.left + box.right) / 2, box.right}, targets.xs, reach);
}

Snap snapBoxY(const PixelBox& box, const SnapTargets& targets, int reach) {
  return snapAxis({box.top, (box.top + box.bottom) / 2, box.bottom}, targets.ys, reach);
}

}  // namespace tarnic
