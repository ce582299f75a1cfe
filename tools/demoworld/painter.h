// A small painter for the demo world's interface art: filled shapes with
// smoothed edges laid over one another on a transparent picture, and the
// icons the banner, the windows and the start screens share.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/imaging/image.h"

namespace demoworld {

class Painter {
 public:
  Painter(int width, int height);

  int Width() const { return w_; }
  int Height() const { return h_; }

  // Lays colour c (straight alpha) over the pixels of the box (x, y, w, h)
  // by the share of each pixel that inside(px, py) covers, px and py in
  // pixels from the picture's top-left corner.
  void Fill(imaging::RGBA c, double x, double y, double w, double h, const std::function<bool(double, double)>& inside);

  void Rect(imaging::RGBA c, double x, double y, double w, double h);
  void Round(imaging::RGBA c, double x, double y, double w, double h, double r);
  // A frame of the given thickness just inside the rounded box.
  void RoundFrame(imaging::RGBA c, double x, double y, double w, double h, double r, double thick);
  void Disc(imaging::RGBA c, double cx, double cy, double r);
  void Ring(imaging::RGBA c, double cx, double cy, double inner, double outer);
  void Line(imaging::RGBA c, double x0, double y0, double x1, double y1, double thick);
  void Polygon(imaging::RGBA c, const std::vector<std::pair<double, double>>& points);
  // A bevelled button face: a body of colour face, a lighter top edge and
  // a darker rim.
  void Button(double x, double y, double w, double h, imaging::RGBA face);
  // UTF-8 text in the embedded typeface at px pixels, its baseline at y,
  // starting at x (centred on x when centred is set).
  void Text(std::string_view text, double x, double y, int px, imaging::RGBA c, bool centred = false);

  imaging::Image Freeze() const;

 private:
  int w_, h_;
  std::vector<imaging::RGBA> px_;  // straight alpha
};

// The icons, drawn in a square of side s at (x, y).
enum class Icon {
  Character,  // a figure
  Spells,     // a star with sparks
  Bag,        // a tied sack
  Quests,     // a scroll with a mark
  Map,        // a folded map with a cross
  Friends,    // two heads
  Guild,      // a shield
  Jobs,       // a hammer
  Alignment,  // wings about a disc
  Chat,       // arrows up and down
  Smiley,     // a face
  Seat,       // a stool
};
void DrawIcon(Painter& p, Icon icon, double x, double y, double s);

}  // namespace demoworld
