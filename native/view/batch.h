// The draw batch: screens stage their pictures (Add, CopyTile) before Pack
// and keep the returned tiles; after Pack every drawing call appends tinted,
// textured quads to Vertices, in painting order. A batch has no lock and is
// used by one task at a time.
//
// A rebuild that keeps art: TakePinned(previous) keeps the previous atlas's
// pinned top rows (interface art, fonts, pinned characters, map scenery) and
// their tiles; only what follows is laid out and drawn again. On the same
// map, the tiles that follow keep their places too when they show the same
// pictures as before (the same recoloured picture, or the same image
// buffer): only new pictures are placed, below the previous atlas, and the
// places of pictures gone are cleared. The new atlas reuses the previous
// pixel memory in place only when this batch is its last holder: drop the
// previous batch (and any ActorBatch) before Pack to get it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "internal/base/error.h"
#include "native/actors/picture.h"
#include "native/view/atlas.h"

namespace view {

struct Point {
  double X = 0;
  double Y = 0;
};

// A rectangle in drawing units: top-left corner and size.
struct Box {
  double X = 0;
  double Y = 0;
  double W = 0;
  double H = 0;

  bool Contains(Point p) const { return X <= p.X && p.X < X + W && Y <= p.Y && p.Y < Y + H; }
  friend bool operator==(const Box&, const Box&) = default;
};

// A tint, opaque unless said otherwise.
struct Colour {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  uint8_t A = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// One Label or Bold call, kept while the batch traces its texts.
struct TextRun {
  std::string Text;
  Colour Tint;
  Point Pen;
  double Scale = 0;
  bool Bold = false;
};

// Where Sprite draws a tile so that it fits a size: position and scale.
struct Fit {
  double X = 0;
  double Y = 0;
  double Scale = 0;
  friend bool operator==(const Fit&, const Fit&) = default;
};

// One staged picture, shared by the screens that keep it and by the
// batches that keep its atlas rows.
struct Tile {
  // Set when packing forwarded this tile's recolouring to Dyes (whose run
  // reads the records this keeps): the atlas pixels are then the colours
  // before recolouring.
  std::shared_ptr<const actors::Deferred> dye;
  // The source picture until packed; released once its pixels are in the atlas.
  actors::Picture Image;
  // Offset of the picture's top-left corner from the draw position.
  double X = 0;
  double Y = 0;
  // Atlas pixels per drawing unit; 0 or less counts as 1.
  double Zoom = 0;
  base::Rectangle rect;  // place in the atlas
  bool shared = false;   // uses the rectangle of an identical earlier tile

  double Scale() const { return Zoom > 0 ? Zoom : 1; }
  // Position and scale at which Sprite draws the tile with its longer side
  // equal to size and the bottom centre of its picture at (x, y).
  Fit FitBottom(double x, double y, double size) const;
};

using TileRef = std::shared_ptr<Tile>;

// A font's glyphs as tiles of a batch, with their pen advances.
struct GlyphTile {
  TileRef tile;
  double advance = 0;
};
using GlyphMap = std::unordered_map<char32_t, GlyphTile>;

class Batch {
 public:
  Batch() = default;
  Batch(Batch&&) = default;
  Batch& operator=(Batch&&) = default;
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // Recolouring records for the renderer, a run a picture, collected while
  // packing; the owner empties it once handed over.
  std::vector<DyeRun> Dyes;
  view::Atlas Atlas;
  // The frame's quads; the owner empties it at the start of each frame.
  std::vector<float> Vertices;
  // The floats at the start of Vertices that draw the map's still layers
  // (its ground): the renderer keeps their picture while they stay the
  // same. The owner zeroes it with the vertices; MarkStill sets it.
  size_t Still = 0;
  void MarkStill() { Still = Vertices.size(); }

  // Staging, before Pack.
  TileRef Add(actors::Picture picture, double x, double y);
  // A new tile showing what a tile of the source batch shows.
  TileRef CopyTile(const Batch& source, const Tile& tile);
  // Lets Pack forward recolouring records instead of recolouring on the CPU.
  void EnableDyes() { gpuDyes = true; }
  // Starts from the previous atlas; the atlas rows kept, 0 when none.
  int TakePinned(const Batch& previous, bool sameMap);
  // An empty side batch sharing this batch's prefix, for PinActors.
  Batch ActorBatch() const;
  // Appends the side batch's tiles to the UI part; false when refused.
  bool PinActors(Batch& side);
  void PinUI() { ui = int(tiles.size()); }
  void Pin() { fixed = int(tiles.size()); }
  int PinnedRows() const { return rows; }
  // After Pack: the top rows that are as they were in the atlas TakePinned
  // started from (the pinned rows taken, or every row of it when its
  // unpinned tiles kept their places), 0 when none, but for the Patches;
  // recolouring records are only collected for the tiles below them and
  // in the patches.
  int KeptRows() const { return keptRows; }
  // After Pack: the places within the kept rows whose pixels changed (a
  // picture gone, cleared or with a new picture drawn into it), none
  // overlapping another; whoever holds the previous atlas writes them and
  // the rows from KeptRows on.
  std::span<const base::Rectangle> Patches() const { return patches; }
  // Packs every tile into a new atlas; called once.
  base::Result<> Pack();

  // Drawing, after Pack. Missing tiles draw nothing.
  void Sprite(const TileRef& t, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double sx, double sy,
              double angle);
  void Actor(const TileRef& t, bool highlighted, double x, double y, double sx, double sy);
  void HighlightObject(const TileRef& t, uint8_t level, double x, double y, double sx, double sy);
  void Rect(uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double w, double h);
  void Line(uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x0, double y0, double x1, double y1, double thickness);
  void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a, Point p0, Point p1, Point p2, Point p3);
  // The same with a colour and a rectangle or point records.
  void Sprite(const TileRef& t, Colour c, Point at, double sx, double sy, double angle = 0) {
    Sprite(t, c.R, c.G, c.B, c.A, at.X, at.Y, sx, sy, angle);
  }
  void Rect(Colour c, Box r) { Rect(c.R, c.G, c.B, c.A, r.X, r.Y, r.W, r.H); }
  void Line(Colour c, Point from, Point to, double thickness) {
    Line(c.R, c.G, c.B, c.A, from.X, from.Y, to.X, to.Y, thickness);
  }
  void Fill(Colour c, Point p0, Point p1, Point p2, Point p3) { Fill(c.R, c.G, c.B, c.A, p0, p1, p2, p3); }

  // Texts in the staged fonts (or the fallback glyphs), pen at (x, y).
  void Label(std::string_view text, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double scale);
  void Text(std::string_view text, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y) {
    Label(text, r, g, b, a, x, y, 1);
  }
  void Bold(std::string_view text, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double scale);
  void Label(std::string_view text, Colour c, Point pen, double scale = 1) {
    Label(text, c.R, c.G, c.B, c.A, pen.X, pen.Y, scale);
  }
  void Bold(std::string_view text, Colour c, Point pen, double scale = 1) {
    Bold(text, c.R, c.G, c.B, c.A, pen.X, pen.Y, scale);
  }
  double Width(std::string_view text) const;
  double BoldWidth(std::string_view text) const;
  // The regular and bold glyph tables in use: what measured text depends
  // on, so that a screen keeping measured text knows when to measure again.
  std::pair<const GlyphMap*, const GlyphMap*> Glyphs() const { return {letters.get(), bold.get()}; }
  // Tests only: from now on every Label and Bold call is also kept as a
  // text run, until ClearTexts. Off, a text costs nothing more.
  void TraceTexts() { tracing = true; }
  const std::vector<TextRun>& Texts() const { return traced; }
  void ClearTexts() { traced.clear(); }

  // Interface pictures stretched to width x height drawing units.
  void TintedPicture(const TileRef& t, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double w,
                     double h);
  void Picture(const TileRef& t, double x, double y, double w, double h) {
    TintedPicture(t, 255, 255, 255, 255, x, y, w, h);
  }
  void TintedPicture(const TileRef& t, Colour c, Box r) { TintedPicture(t, c.R, c.G, c.B, c.A, r.X, r.Y, r.W, r.H); }
  void Picture(const TileRef& t, Box r) { Picture(t, r.X, r.Y, r.W, r.H); }
  // The top fraction of the tile, at the scale the whole tile has at w x h.
  void PictureTop(const TileRef& t, double x, double y, double w, double h, double fraction);
  // The band between two height fractions, stretched to w x h.
  void PictureBand(const TileRef& t, double x, double y, double w, double h, double from, double to);
  // Whether a point, relative to where Sprite drew the tile at these scales
  // and angle 0, hits a visible pixel.
  bool Hit(const TileRef& t, double px, double py, double sx, double sy) const;

 private:
  friend class Fonts;

  void sprite(const Tile& t, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double sx, double sy,
              double angle);
  void quad(const Tile& t, const Point (&corners)[4], uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  void label(const GlyphMap* glyphs, std::string_view text, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x,
             double y, double scale);
  void markAlpha(size_t from, float alpha);
  base::Result<> addFallbackFont();
  bool packPinned();
  base::Result<> packUnpinned(bool skyline);
  void allocatePinned(int n, int kept);
  void drawTiles(size_t from, int top = -1, std::span<Tile* const> placedAbove = {});
  bool keepPlaces();
  void notePlaces();
  void drawTile(Tile& t, bool mayForward);

  bool gpuDyes = false;
  // The records of Dyes while packing.
  size_t forwarded = 0;
  int ui = 0;
  int uiRows = 0;
  int actorRows = 0;
  bool take = false;
  int reused = 0;
  int fixed = 0;
  int rows = 0;
  int keptRows = 0;
  std::vector<base::Rectangle> patches;
  // The unpinned tiles of the atlas, for a same-map rebuild to keep in
  // place: the recoloured picture (not kept alive for this) or the image
  // shown, its place and its forwarded recolouring.
  struct placed {
    std::weak_ptr<const actors::Deferred> dyed;
    imaging::Image plain;
    base::Rectangle rect;
    std::shared_ptr<const actors::Deferred> dye;
  };
  std::vector<placed> places;
  // Taken from the previous atlas on the same map, with its height.
  std::vector<placed> previousPlaces;
  int previousHeight = 0;
  // The unpinned rows of the last full layout, which kept places may
  // outgrow to twice at most.
  int laidRows = 0;
  view::Atlas prefix;
  std::vector<TileRef> tiles;
  TileRef white;
  std::shared_ptr<const GlyphMap> letters;
  std::shared_ptr<const GlyphMap> bold;
  // The letters are the fallback glyphs added by Pack: they lie outside the
  // pinned rows, so a later TakePinned must not take them over.
  bool fallbackLetters = false;
  bool tracing = false;
  std::vector<TextRun> traced;
};

// Makes memory for an atlas of about that many rows ready, on a thread of
// its own, for the next Pack: a program that can foresee the size of the
// atlas it is about to pack calls it before staging the screen, so that the
// first pack of a process does not wait for the system to provide the
// pages one by one. Pack waits for it; a pack it does not fit asks for
// memory of its own.
void PrepareAtlasMemory(int rows);

}  // namespace view
