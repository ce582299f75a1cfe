// Integer points and rectangles: image bounds, atlas placements, stage areas.
// A Rectangle holds Min inclusive and Max exclusive, like pixel bounds.
#pragma once

#include <algorithm>

namespace base {

struct Point {
  int X = 0;
  int Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
  Point operator+(Point o) const { return {X + o.X, Y + o.Y}; }
  Point operator-(Point o) const { return {X - o.X, Y - o.Y}; }
};

struct Rectangle {
  Point Min;
  Point Max;
  friend bool operator==(const Rectangle&, const Rectangle&) = default;

  static Rectangle Rect(int x0, int y0, int x1, int y1) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    return {{x0, y0}, {x1, y1}};
  }
  int Dx() const { return Max.X - Min.X; }
  int Dy() const { return Max.Y - Min.Y; }
  bool Empty() const { return Min.X >= Max.X || Min.Y >= Max.Y; }
  bool Contains(Point p) const { return Min.X <= p.X && p.X < Max.X && Min.Y <= p.Y && p.Y < Max.Y; }
  Rectangle Add(Point p) const { return {Min + p, Max + p}; }
  Rectangle Intersect(const Rectangle& o) const {
    Rectangle r{{std::max(Min.X, o.Min.X), std::max(Min.Y, o.Min.Y)},
                {std::min(Max.X, o.Max.X), std::min(Max.Y, o.Max.Y)}};
    if (r.Empty()) return {};
    return r;
  }
  Rectangle Union(const Rectangle& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {{std::min(Min.X, o.Min.X), std::min(Min.Y, o.Min.Y)}, {std::max(Max.X, o.Max.X), std::max(Max.Y, o.Max.Y)}};
  }
};

}  // namespace base
