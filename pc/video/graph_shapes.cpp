// The graphics library: ellipses, polygons and flood fill.
#include "pc/video/graph.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pc {
namespace {

// The outline points of an ellipse centred at the origin (midpoint method),
// each once.
std::vector<graph::Point> EllipsePoints(int rx, int ry) {
  // Only the quarter with x and y not negative is traced; the other three are mirrored from it.
  std::vector<graph::Point> quadrant;
  // With a zero radius the ellipse is a line along one axis, or a single point when both are zero.
  if (rx == 0 || ry == 0) {
    for (int x = 0; x <= rx; ++x) quadrant.push_back({x, 0});
    for (int y = 0; y <= ry; ++y) quadrant.push_back({0, y});
  } else {
    const double a2 = static_cast<double>(rx) * rx, b2 = static_cast<double>(ry) * ry;
    int x = 0, y = ry;
    // The decision value is the ellipse equation at the midpoint (1, ry - 0.5). Below zero the
    // midpoint lies inside, so y stays; otherwise y drops by one. Later values are updated by
    // differences, which use x and y before they step.
    double d1 = b2 - a2 * ry + 0.25 * a2;
    // While the curve is flatter than 45 degrees x advances on each step. For rx = 3, ry = 2 this
    // loop gives (0, 2), (1, 2), (2, 1) and the next one adds (3, 0).
    while (b2 * x < a2 * y) {
      quadrant.push_back({x, y});
      if (d1 < 0) {
        d1 += b2 * (2 * x + 3);
      } else {
        d1 += b2 * (2 * x + 3) + a2 * (-2 * y + 2);
        --y;
      }
      ++x;
    }
    // On the steep part y falls on each step instead, so the value is taken afresh at (x + 0.5, y
    // - 1). Above zero that midpoint is outside and x stays.
    double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
    while (y >= 0) {
      quadrant.push_back({x, y});
      if (d2 > 0) {
        d2 += a2 * (-2 * y + 3);
      } else {
        d2 += b2 * (2 * x + 2) + a2 * (-2 * y + 3);
        ++x;
      }
      --y;
    }
  }
  std::vector<graph::Point> all;
  all.reserve(quadrant.size() * 4);
  for (const auto& p : quadrant) {
    all.push_back({p.x, p.y});
    all.push_back({-p.x, p.y});
    all.push_back({p.x, -p.y});
    all.push_back({-p.x, -p.y});
  }
  // Mirroring doubles the points on the axes, and unique removes only neighbours, so equal points
  // must be brought together first. FillEllipse also relies on this order.
  std::sort(all.begin(), all.end(), [](const graph::Point& a, const graph::Point& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  all.erase(std::unique(all.begin(), all.end(),
                        [](const graph::Point& a, const graph::Point& b) { return a.x == b.x && a.y == b.y; }),
            all.end());
  return all;
}

}  // namespace

void Graph::Ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
  const int rx = std::abs(x_radius), ry = std::abs(y_radius);
  const int span = end_angle - start_angle;
  // A whole turn has to be noted here, because the reduction below would turn a span of 360 into
  // an extent of 0.
  const bool full = span >= 360 || span <= -360;
  // The second fmod brings negative angles into 0 up to 360: -90 becomes 270. In the same way an
  // arc from 350 to 10 has span -340 and extent 20, so it passes through 0.
  const double start = std::fmod(std::fmod(start_angle, 360.0) + 360.0, 360.0);
  const double extent = std::fmod(std::fmod(span, 360.0) + 360.0, 360.0);
  for (const auto& p : EllipsePoints(rx, ry)) {
    if (!full) {
      // The angle of the point on the ellipse's own parameter circle, y upwards.
      const double a = std::atan2(rx == 0 ? -p.y : -p.y * static_cast<double>(rx),
                                  ry == 0 ? p.x : p.x * static_cast<double>(ry)) * 180.0 / std::numbers::pi;
      // Adding 720 keeps the dividend positive: with a = -80 and start = 270 the sum is 370, which
      // is 10 degrees past the start.
      const double from_start = std::fmod(a - start + 720.0, 360.0);
      // The small tolerance keeps a point lying exactly on the end angle when rounding puts it
      // just beyond.
      if (from_start > extent + 1e-9) continue;
    }
    PlotClipped(x + p.x, y + p.y, colour_, graph::kCopyPut);
  }
  Done();
}

void Graph::FillEllipse(int x, int y, int x_radius, int y_radius) {
  const int rx = std::abs(x_radius), ry = std::abs(y_radius);
  const auto points = EllipsePoints(rx, ry);
  // Points are sorted by row: each row's extreme points bound its span.
  for (std::size_t i = 0; i < points.size();) {
    std::size_t j = i;
    while (j < points.size() && points[j].y == points[i].y) ++j;
    FillSpanClipped(y + points[i].y, x + points[i].x, x + points[j - 1].x);
    i = j;
  }
  // The outline is drawn after the spans, in the drawing colour, so the fill does not cover it.
  Ellipse(x, y, 0, 360, rx, ry);
}

void Graph::FillPoly(std::span<const graph::Point> points) {
  if (points.size() < 2) return;
  int min_y = points[0].y, max_y = points[0].y;
  for (const auto& p : points) {
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  const Clip c = ClipRect();
  // The clip rectangle is in screen coordinates and the points are relative to the view, hence the
  // subtraction. Rows outside the clip are never scanned.
  min_y = std::max(min_y, c.y1 - view_.y1);
  max_y = std::min(max_y, c.y2 - view_.y1);
  std::vector<int> crossings;
  for (int y = min_y; y <= max_y; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const graph::Point a = points[i], b = points[(i + 1) % points.size()];
      if (a.y == b.y) continue;
      const int lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
      // The lower end of an edge is left out, so a corner where the outline passes through a row
      // counts once and crossings come in pairs. For (0, 0), (4, 4), (0, 8) row 4 gets 4 from the
      // second edge and 0 from the third.
      if (y < lo || y >= hi) continue;
      const double t = static_cast<double>(y - a.y) / (b.y - a.y);
      crossings.push_back(static_cast<int>(std::lround(a.x + t * (b.x - a.x))));
    }
    std::sort(crossings.begin(), crossings.end());
    // Filling between pairs is the even-odd rule: areas the outline encloses twice stay unfilled.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) FillSpanClipped(y, crossings[k], crossings[k + 1]);
  }
  std::vector<graph::Point> closed(points.begin(), points.end());
  // The first point is repeated to give the outline its closing edge.
  closed.push_back(points[0]);
  DrawPoly(closed);
}

void Graph::FloodFill(int x, int y, int border) {
  border &= 15;
  const Clip c = ClipRect();
  const int sx = x + view_.x1, sy = y + view_.y1;
  if (sx < c.x1 || sx > c.x2 || sy < c.y1 || sy > c.y2 || PixelAbs(sx, sy) == border) return;
  // Colours alone cannot tell what is done, as a filled pixel may still differ from the border
  // colour. The marks keep the loop from filling it again for ever.
  std::vector<bool> visited(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, false);
  const auto index = [](int px, int py) { return static_cast<std::size_t>(py) * kScreenWidth + static_cast<std::size_t>(px); };
  const auto fillable = [&](int px, int py) { return !visited[index(px, py)] && PixelAbs(px, py) != border; };
  std::vector<graph::Point> stack{{sx, sy}};
  while (!stack.empty()) {
    const graph::Point seed = stack.back();
    stack.pop_back();
    // A run can be pushed from the row above and from the row below, so a seed may already be
    // filled when its turn comes.
    if (!fillable(seed.x, seed.y)) continue;
    int left = seed.x, right = seed.x;
    while (left > c.x1 && fillable(left - 1, seed.y)) --left;
    while (right < c.x2 && fillable(right + 1, seed.y)) ++right;
    for (int px = left; px <= right; ++px) visited[index(px, seed.y)] = true;
    FillSpan(seed.y, left, right, PatternRow(seed.y), fill_.colour);
    // Only pixels directly above or below the span are looked at, so the fill does not slip
    // through a diagonal gap in the border.
    for (const int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < c.y1 || ny > c.y2) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool f = fillable(px, ny);
        // One seed per unbroken run is enough, since the run is widened when popped: fillable,
        // fillable, border, fillable pushes the first and the fourth pixel.
        if (f && !in_run) stack.push_back({px, ny});
        in_run = f;
      }
    }
  }
  Done();
}

}  // namespace pc
