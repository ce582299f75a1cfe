// The renderer handle's checks, the choice between device and processor
// recolouring, and the texture quality levels.
#include "native/gpu/renderer.h"

#include <string>
#include <utility>
#include <vector>

#include "native/vulkan/backend.h"

namespace gpu {
namespace {

// Copies the text, so the error may outlive the caller's local buffer.
base::Error backendError(const vulkan::ErrorBuffer& err) { return base::Error::New(std::string(err.data())); }

// Reads atlas rows back through a shared cell that holds the backend pointer. Renderer::Close
// clears the cell, so a reader that outlives its renderer gets an error instead of a dangling
// pointer.
class deviceAtlas final : public view::AtlasReader {
 public:
  explicit deviceAtlas(std::shared_ptr<vulkan::Renderer*> backend) : backend_(std::move(backend)) {}

  base::Result<> Read(int width, int height, int top, int rows, std::span<uint8_t> into) const override {
    vulkan::Renderer* r = *backend_;
    if (!r) return base::Fail("gpu: renderer closed");
    if (int64_t(r->texture.width) != width || int64_t(r->texture.rows) != height)
      return base::Fail("gpu: the device holds another atlas");
    // The signs are tested before rows is converted to size_t, where a negative count would turn
    // into a huge one.
    if (top < 0 || rows < 0 || top + rows > height || into.size() < size_t(width) * 4 * size_t(rows))
      return base::Fail("gpu: invalid atlas rows");
    vulkan::ErrorBuffer err{};
    if (vulkan::readAtlas(r, top, rows, into.data(), err) != 0) return base::Fail(backendError(err));
    return {};
  }

 private:
  std::shared_ptr<vulkan::Renderer*> backend_;
};

}  // namespace

base::Result<Renderer> Renderer::NewColored(uint64_t window, const Atlas& atlas, std::span<const DyeRun> dyes) {
  if (window == 0 || atlas.Missing() || atlas.Empty()) return base::Fail("gpu: invalid window or atlas");
  vulkan::ErrorBuffer err{};
  vulkan::Renderer* backend = vulkan::createRenderer(window, err);
  if (!backend) return base::Fail(backendError(err));
  Renderer r;
  // The handle owns the backend before the first upload, so when that upload fails, leaving
  // through TRY destroys the backend.
  r.ptr = backend;
  TRY(r.ReplaceColored(atlas, 0, dyes));
  return r;
}

base::Result<Renderer> Renderer::New(uint64_t window, const Atlas& atlas) { return NewColored(window, atlas, {}); }

// The cell in reachable moves along with the backend, so readers handed out earlier go on working.
// The source is left with a null pointer and no cell, and its destructor does nothing.
Renderer::Renderer(Renderer&& o) noexcept
    : ptr(std::exchange(o.ptr, nullptr)),
      reachable(std::move(o.reachable)),
      quality(o.quality),
      opaque(o.opaque),
      runs(std::move(o.runs)) {}

Renderer& Renderer::operator=(Renderer&& o) noexcept {
  if (this != &o) {
    // The backend being replaced is destroyed and its readers are cut off before the members are
    // overwritten.
    Close();
    ptr = std::exchange(o.ptr, nullptr);
    reachable = std::move(o.reachable);
    quality = o.quality;
    opaque = o.opaque;
    runs = std::move(o.runs);
  }
  return *this;
}

Renderer::~Renderer() { Close(); }

bool Renderer::supportsDyes(uint64_t bytes) const { return vulkan::supportsDyes(ptr, bytes) != 0; }

// Uploads the rows from keepRows down, plus the patches inside the kept rows, with the dyes
// applied. All argument checks come before the device call, so a refused request changes nothing.
base::Result<> Renderer::ReplaceColored(const Atlas& atlas, int keepRows, std::span<const DyeRun> dyes,
                                        std::span<const base::Rectangle> patches) {
  if (!ptr) return base::Fail("gpu: renderer closed");
  if (atlas.Missing() || atlas.Empty() || keepRows < 0 || keepRows > atlas.Height)
    return base::Fail("gpu: invalid atlas");
  // With Held at 64, a keepRows of 32 would need rows 32 to 63, which only the device still has.
  if (keepRows < atlas.Held) return base::Fail("gpu: atlas rows to upload that the caller no longer holds");
  std::vector<int32_t> corners;
  corners.reserve(patches.size() * 4);
  for (const base::Rectangle& p : patches) {
    if (p.Empty()) continue;
    if (p.Min.X < 0 || p.Max.X > atlas.Width || p.Min.Y < 0 || p.Max.Y > keepRows)
      return base::Fail("gpu: a patch outside the kept rows");
    if (p.Min.Y < atlas.Held) return base::Fail("gpu: atlas rows to upload that the caller no longer holds");
    corners.insert(corners.end(), {p.Min.X, p.Min.Y, p.Max.X, p.Max.Y});
  }
  tightAtlas tight(atlas);
  const uint8_t* pixels = tight.pixels();
  std::vector<uint8_t> recoloured;
  std::span<const DyeRun> device;
  const size_t count = view::DyeCount(dyes);
  if (count > 0) {
    // The pixels and the records are sized together: a 1024 x 1024 atlas with 1000 records of 28
    // bytes asks for 4194304 + 28000 = 4222304 bytes.
    uint64_t bytes = atlas.PixelBytes() + uint64_t(sizeof(Dye)) * count;
    if (count <= maxDeviceDyes && supportsDyes(bytes)) {
      device = dyes;
    } else {
      // The caller keeps the colours before recolouring; the processor
      // recolours a copy.
      recoloured.assign(pixels, pixels + atlas.PixelBytes());
      view::ApplyDyes(recoloured, dyes);
      // device stays empty on this path, so the upload gets a record count of 0 and the colours
      // are not applied a second time.
      pixels = recoloured.data();
    }
  }
  // The records reach the upload buffer with their atlas indices, placed
  // while they are copied into it.
  auto write = [](const void* runs, void* into) {
    // The lambda captures nothing and finds the runs through the pointer passed beside it, which
    // refers to the local device; that span lives until replaceAtlas returns.
    return uint32_t(view::WriteDyes(*static_cast<const std::span<const DyeRun>*>(runs), static_cast<Dye*>(into)));
  };
  vulkan::ErrorBuffer err{};
  if (vulkan::replaceAtlas(ptr, atlas.Width, atlas.Height, keepRows, pixels, write, &device,
                           uint32_t(device.empty() ? 0 : count), corners.data(), uint32_t(corners.size() / 4),
                           err) != 0)
    return base::Fail(backendError(err));
  // Set only after the upload succeeds, because Draw picks its unblended triangles by this region
  // and it has to match the atlas on the device.
  opaque = OpaqueRegionOf(atlas);
  return {};
}

base::Result<> Renderer::ReplaceAtlasSuffix(const Atlas& atlas, int keepRows) {
  return ReplaceColored(atlas, keepRows, {});
}

base::Result<> Renderer::ReplaceAtlas(const Atlas& atlas) { return ReplaceAtlasSuffix(atlas, 0); }

// vertices holds whole triangles of triangleFloats floats, and still counts the leading floats
// that belong to the still layers, so it too must end on a triangle.
base::Result<> Renderer::Draw(int width, int height, std::span<const float> vertices, Background background,
                              size_t still) {
  if (!ptr) return base::Fail("gpu: renderer closed");
  // A frame without area counts as drawn and leaves the backend untouched.
  if (width <= 0 || height <= 0) return {};
  if (vertices.size() % triangleFloats != 0) return base::Fail("gpu: incomplete triangle");
  if (still % triangleFloats != 0 || still > vertices.size())
    return base::Fail("gpu: still layers not whole triangles of the frame");
  ptr->background[0] = float(background.R) / 255.0f;
  ptr->background[1] = float(background.G) / 255.0f;
  ptr->background[2] = float(background.B) / 255.0f;
  ptr->background[3] = 1.0f;
  OpaqueRuns(vertices, opaque, runs);
  // The backend borrows the storage of runs for this one call. The pointer is cleared before the
  // result is examined, so it is gone on failure as well, and a later OpaqueRuns may reallocate
  // the vector. The count is in pairs, hence the half.
  ptr->opaqueRuns = runs.data();
  ptr->opaqueRunCount = runs.size() / 2;
  vulkan::ErrorBuffer err{};
  // drawFrame takes sizes in bytes: a still of 48 floats, two triangles, is passed as 192.
  const int drawn =
      vulkan::drawFrame(ptr, width, height, vertices.data(), vertices.size_bytes(), still * sizeof(float), err);
  ptr->opaqueRuns = nullptr;
  ptr->opaqueRunCount = 0;
  if (drawn != 0) return base::Fail(backendError(err));
  return {};
}

base::Result<> Renderer::SetQuality(int next) {
  if (!ptr || next < 0 || next > 3) return base::Fail("gpu: invalid renderer or quality");
  if (next == quality) return {};
  // Qualities 2 and 3 filter alike; only a move across 2 changes the sampler.
  if (quality < 2 || next < 2) {
    vulkan::ErrorBuffer err{};
    if (vulkan::setFiltering(ptr, next, err) != 0) return base::Fail(backendError(err));
  }
  // Recorded only once the device has accepted it, so after a failure the same level can be asked
  // for again and is not taken for the current one.
  quality = next;
  return {};
}

std::shared_ptr<const view::AtlasReader> Renderer::AtlasReader() {
  // Made on first request and shared by all later readers, so clearing this one cell reaches every
  // one of them.
  if (!reachable) reachable = std::make_shared<vulkan::Renderer*>(ptr);
  return std::make_shared<deviceAtlas>(reachable);
}

void Renderer::Close() {
  // Readers are cut off before the backend goes. A second call finds ptr null and destroys
  // nothing, which lets the destructor follow an explicit Close.
  if (reachable) *reachable = nullptr;
  if (ptr) vulkan::destroyRenderer(std::exchange(ptr, nullptr));
}

}  // namespace gpu
