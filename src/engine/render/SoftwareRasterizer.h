#pragma once
// Draws DrawList triangles into an RGBA image on the CPU: the software path
// of the backends (offscreen screenshots, tests, windows without a GPU).
//
// Triangles are filled span by span: for each pixel row the three edge
// equations give the covered run directly, so long thin tail pieces cost
// what they cover, not their bounding box. Pixel centres on an edge belong
// to the triangle on its right (and below, for a horizontal edge), so
// triangles that share an edge never blend a pixel twice. Textures are
// sampled from a mip chain picked per triangle by how much it shrinks the
// texture: bilinear (for pictures: screenshots, tests) or nearest (about
// twice as fast, for a window drawn in software). Colour and uv are interpolated affinely. Blending is
// straight-alpha "over", with fully transparent texels skipped and opaque
// ones stored.
//
// Triangles and texts are first sorted into 64-pixel tiles (in list order),
// then the tiles are drawn in parallel, each clipped to itself: the result is
// the same as one pass, no pixel is shared between threads, and a tile's
// pixels stay in cache while its triangles are drawn. Everything the tiles
// read (mips, glyph caches) is prepared before they start.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"

namespace engine {

// Text for the software path, supplied by a backend that has a font.
class SoftwareText {
 public:
  virtual ~SoftwareText() = default;
  // Called for every run before drawing starts (fill caches here).
  virtual void Prepare(const TextRun& run) = 0;
  // Pixels a prepared run may touch (used to find its tiles).
  virtual Rect Bounds(const TextRun& run) const = 0;
  // Draws a prepared run; may be called from several threads at once, each
  // with its own clip.
  virtual void DrawInto(const TextRun& run, Image& target, Rect clip) const = 0;
};

class SoftwareRasterizer {
 public:
  // threads <= 0: one per core, at most 8.
  explicit SoftwareRasterizer(const TextureStore& textures, int threads = 0);
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  enum class Filter { Nearest, Bilinear };
  void SetText(SoftwareText* text) { text_ = text; }
  void SetFilter(Filter filter) { filter_ = filter; }
  Filter GetFilter() const { return filter_; }
  void Clear(Image& target, Color color);
  void Draw(const DrawList& list, Image& target);
  int Bands() const { return static_cast<int>(workers_.size()) + 1; }

 private:
  struct Mips {
    uint32_t revision = 0;
    std::vector<Image> levels;  // level 0 is the texture itself (a copy)
  };
  const Mips* MipsFor(std::string_view name);
  struct BinEntry {
    uint32_t command;
    uint32_t item;  // triangles: position of the first index
  };
  static constexpr int kTile = 64;
  static Rect CommandClip(const DrawList& list, const DrawList::Command& c, Rect full);
  void DrawTile(const DrawList& list, Image& target, int tile);
  void RunShare(int band);
  void Triangle(Image& target, Rect clip, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                const Mips* mips) const;
  void RunBands();  // runs job_ on every band, this thread included
  void WorkerLoop(int band);

  const TextureStore& textures_;
  std::map<std::string, Mips, std::less<>> mips_;
  std::vector<const Mips*> commandMips_;  // per command of the list being drawn
  std::vector<std::vector<BinEntry>> bins_;  // per tile, row by row
  int tilesX_ = 0;
  std::atomic<int> nextTile_{0};
  SoftwareText* text_ = nullptr;
  Filter filter_ = Filter::Bilinear;

  // The band workers.
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  uint64_t generation_ = 0;
  int pending_ = 0;
  bool stopping_ = false;
  const DrawList* jobList_ = nullptr;
  Image* jobTarget_ = nullptr;
  Color jobClear_;
  bool jobIsClear_ = false;
};

}  // namespace engine
