/*
 * Draws a DrawList into an Image on the CPU, with several threads sharing the work. Draw first
 * resolves textures to mip chains, prepares text and sorts triangles and text runs into per-tile
 * bins in list order, all on the calling thread. RunBands then wakes the workers, and the caller
 * and workers take tiles until none are left. Triangles are clipped to their tile, so two threads
 * never write the same pixel for them and no lock is needed there. The job fields are shared, so
 * only one Clear or Draw may run at a time.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <bit>

namespace engine {

namespace {

// x * y / 255, exact for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  // Rounds to nearest without dividing: 255 * 255 + 128 = 65153, plus its own high part 254 is
  // 65407, and the shift gives 255.
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// Every byte of an RGBA word times s / 255, two channels per multiply.
inline uint32_t ScaleBytes(uint32_t c, uint32_t s) {
  // Masking out every second byte leaves each channel 16 bits of room. The largest value, 255 *
  // 255 + 128, fits, so nothing carries into the neighbouring channel.
  uint32_t rb = (c & 0x00FF00FFu) * s + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((c >> 8) & 0x00FF00FFu) * s + 0x00800080u;
  // This pair belongs in the high bytes, so it is masked in place instead of being shifted down.
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

// Callers take alpha as the top byte of the word, which holds on a little-endian machine because a
// is Pixel's last byte.
inline uint32_t Word(Pixel p) { return std::bit_cast<uint32_t>(p); }
inline Pixel FromWord(uint32_t w) { return std::bit_cast<Pixel>(w); }

// a + (b - a) * f / 256 on every byte, two channels per multiply; f in [0, 255].
inline uint32_t LerpBytes(uint32_t a, uint32_t b, uint32_t f) {
  // The weights add up to 256, so a channel sum stays within 16 bits, and f = 0 returns a
  // unchanged.
  const uint32_t g = 256u - f;
  const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  const uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f)) & 0xFF00FF00u;
  return rb | ag;
}

// Bilinear sample at 16.16 texel coordinates (already shifted by half a
// texel), clamped to the edges. Premultiplied texels filter correctly.
inline uint32_t Bilinear(const Pixel* tex, int tw, int th, int32_t U, int32_t V) {
  const int x0 = std::clamp(U >> 16, 0, tw - 1), y0 = std::clamp(V >> 16, 0, th - 1);
  const int x1 = std::min(x0 + 1, tw - 1), y1 = std::min(y0 + 1, th - 1);
  // The upper eight bits of the fraction are the blend weight: U = 0x18000 is texel 1 with fx =
  // 128, half way to texel 2.
  const uint32_t fx = (U >> 8) & 255u, fy = (V >> 8) & 255u;
  const Pixel* r0 = tex + static_cast<ptrdiff_t>(y0) * tw;
  const Pixel* r1 = tex + static_cast<ptrdiff_t>(y1) * tw;
  const uint32_t top = LerpBytes(std::bit_cast<uint32_t>(r0[x0]), std::bit_cast<uint32_t>(r0[x1]), fx);
  const uint32_t bottom = LerpBytes(std::bit_cast<uint32_t>(r1[x0]), std::bit_cast<uint32_t>(r1[x1]), fx);
  return LerpBytes(top, bottom, fy);
}

Image HalfSize(const Image& src) {
  // Odd sizes round down: 5 columns become 2 and the last is left out. A side of 1 stays 1, and
  // the min below then reads its only texel twice.
  const int w = std::max(1, src.Width() / 2), h = std::max(1, src.Height() / 2);
  Image dst(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Alpha-weighted box filter, so transparent texels do not darken edges.
      uint32_t r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < 4; ++k) {
        const Pixel p = src.At(std::min(src.Width() - 1, 2 * x + (k & 1)), std::min(src.Height() - 1, 2 * y + (k >> 1)));
        // Takes and returns straight alpha. One opaque red texel among three transparent ones
        // gives r = 255 * 255 / 255 = 255 and alpha (255 + 2) / 4 = 64: still full red, only
        // fainter.
        r += p.r * p.a; g += p.g * p.a; b += p.b * p.a; a += p.a;
      }
      if (a == 0) { dst.Set(x, y, {}); continue; }
      dst.Set(x, y, {static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
                     static_cast<uint8_t>((a + 2) / 4)});
    }
  return dst;
}

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(const TextureStore& textures, int threads) : textures_(textures) {
  if (threads <= 0) {
    // VORPLE_RASTER_THREADS overrides the default (one band per core, at most 8).
    const char* env = std::getenv("VORPLE_RASTER_THREADS");
    // Text that is not a number reads as 0 and falls through to the core count. That count may
    // itself be 0, which the clamp raises to 1. A positive count passed by the caller is used as
    // it is.
    threads = env ? std::atoi(env) : 0;
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, 8);
  }
  // Band 0 belongs to the thread that calls Clear or Draw, so one fewer worker is started than
  // there are threads.
  for (int band = 1; band < threads; ++band) workers_.emplace_back([this, band] { WorkerLoop(band); });
}

SoftwareRasterizer::~SoftwareRasterizer() {
  {
    // Setting the flag under the mutex means a worker cannot test it, miss the change and then
    // sleep through the notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : workers_) t.join();
}

void SoftwareRasterizer::WorkerLoop(int band) {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Comparing with the last generation taken keeps a spurious wake-up from running the same
      // job twice.
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    // Runs without the mutex, otherwise the threads would take turns instead of working side by
    // side.
    RunShare(band);
    {
      std::lock_guard lock(mutex_);
      // The last worker to finish wakes RunBands.
      if (--pending_ == 0) done_.notify_one();
    }
  }
}

void SoftwareRasterizer::RunShare(int band) {
  if (jobIsClear_) {
    const int h = jobTarget_->Height(), n = Bands();
    // Each band ends on the row where the next begins, whatever the remainder: 100 rows over 3
    // bands split at 33 and 66.
    const int y0 = h * band / n, y1 = h * (band + 1) / n;
    const Color32 c = Color32::From(jobClear_);
    std::fill(jobTarget_->Data() + static_cast<ptrdiff_t>(y0) * jobTarget_->Width(),
              jobTarget_->Data() + static_cast<ptrdiff_t>(y1) * jobTarget_->Width(), Pixel{c.r, c.g, c.b, c.a});
    return;
  }
  // Tiles are handed out one at a time, so a busy part of the screen does
  // not hold up the threads whose part is empty.
  for (;;) {
    // The atomic add gives each tile to exactly one thread. Relaxed order is enough because the
    // mutex in RunBands already made the job's data visible to the workers.
    const int tile = nextTile_.fetch_add(1, std::memory_order_relaxed);
    if (tile >= static_cast<int>(bins_.size())) return;
    DrawTile(*jobList_, *jobTarget_, tile);
  }
}

// Returns only when every worker has finished, so the list and target need to live no longer than
// the call, and the job fields may be changed again afterwards. Without workers pending_ is 0 and
// the calling thread does everything.
void SoftwareRasterizer::RunBands() {
  {
    std::lock_guard lock(mutex_);
    pending_ = static_cast<int>(workers_.size());
    ++generation_;
  }
  wake_.notify_all();
  RunShare(0);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return pending_ == 0; });
}

void SoftwareRasterizer::Clear(Image& target, Color color) {
  jobTarget_ = &target;
  jobClear_ = color;
  jobIsClear_ = true;
  RunBands();
}

// Chains are cached by name and rebuilt when the texture's revision changes; null means an unknown
// or empty texture. Draw calls this before any worker starts, so mips_ needs no lock. Draw also
// holds on to the returned pointers while further names are added, so mips_ must be a container
// whose elements stay in place as it grows.
const SoftwareRasterizer::Mips* SoftwareRasterizer::MipsFor(std::string_view name) {
  const TextureStore::Entry* entry = textures_.FindEntry(name);
  if (!entry || entry->image.Empty()) return nullptr;
  auto it = mips_.find(name);
  if (it != mips_.end() && it->second.revision == entry->revision) return &it->second;
  if (it == mips_.end()) it = mips_.emplace(std::string(name), Mips{}).first;
  Mips& m = it->second;
  m.revision = entry->revision;
  m.levels.clear();
  m.levels.push_back(entry->image);
  // Halves down to a single texel: 8x2 is followed by 4x1, 2x1 and 1x1.
  while (m.levels.back().Width() > 1 || m.levels.back().Height() > 1) {
    Image next = HalfSize(m.levels.back());
    m.levels.push_back(std::move(next));
  }
  // Stored premultiplied: blending a texel is then one multiply per channel.
  for (Image& level : m.levels) {
    // This has to wait until all levels exist, because HalfSize expects straight alpha.
    Pixel* p = level.Data();
    for (size_t i = 0, n = static_cast<size_t>(level.Width()) * static_cast<size_t>(level.Height()); i < n; ++i)
      p[i] = {static_cast<uint8_t>(Mul255(p[i].r, p[i].a)), static_cast<uint8_t>(Mul255(p[i].g, p[i].a)),
              static_cast<uint8_t>(Mul255(p[i].b, p[i].a)), p[i].a};
  }
  return &m;
}

// Draw passes the whole target as `full` and DrawTile passes one tile. Rectangles that do not meet
// give a zero size, never a negative one.
Rect SoftwareRasterizer::CommandClip(const DrawList& list, const DrawList::Command& c, Rect full) {
  if (c.clip == DrawList::kNoClip) return full;
  const Rect r = list.Clips()[static_cast<size_t>(c.clip)];
  const float x0 = std::max(r.x, full.x), y0 = std::max(r.y, full.y);
  const float x1 = std::min(r.x + r.width, full.x + full.width), y1 = std::min(r.y + r.height, full.y + full.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void SoftwareRasterizer::Draw(const DrawList& list, Image& target) {
  if (target.Empty() || list.Empty()) return;
  // Rounds up, so a partial tile at the right or bottom edge still gets a bin.
  tilesX_ = (target.Width() + kTile - 1) / kTile;
  const int tilesY = (target.Height() + kTile - 1) / kTile;
  bins_.resize(static_cast<size_t>(tilesX_ * tilesY));
  for (auto& bin : bins_) bin.clear();
  commandMips_.clear();

  // Bin every triangle and text run, in list order, into the tiles its
  // bounds touch (clipped); each tile then draws its own in that order.
  const Rect full{0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())};
  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  const auto commands = list.Commands();
  auto binRect = [&](float x0, float y0, float x1, float y1, Rect clip, uint32_t cmd, uint32_t item) {
    // Once cut to the clip, which lies within the target, the coordinates cannot be negative, so
    // truncating to int is the same as rounding down. A bound that ends exactly on a tile border
    // also lands in the next tile, where it covers no pixels.
    x0 = std::max(x0, clip.x); y0 = std::max(y0, clip.y);
    x1 = std::min(x1, clip.x + clip.width); y1 = std::min(y1, clip.y + clip.height);
    if (x0 >= x1 || y0 >= y1) return;
    const int tx0 = std::max(0, static_cast<int>(x0) / kTile), tx1 = std::min(tilesX_ - 1, static_cast<int>(x1) / kTile);
    const int ty0 = std::max(0, static_cast<int>(y0) / kTile), ty1 = std::min(tilesY - 1, static_cast<int>(y1) / kTile);
    for (int ty = ty0; ty <= ty1; ++ty)
      for (int tx = tx0; tx <= tx1; ++tx) bins_[static_cast<size_t>(ty * tilesX_ + tx)].push_back({cmd, item});
  };
  for (size_t ci = 0; ci < commands.size(); ++ci) {
    const DrawList::Command& c = commands[ci];
    const Mips* mips = c.kind == DrawList::Kind::Triangles && c.texture != DrawList::kNoTexture
                           ? MipsFor(list.TextureName(c.texture))
                           : nullptr;
    // Pushed even for commands skipped below, because DrawTile looks it up by command index.
    commandMips_.push_back(mips);
    const Rect clip = CommandClip(list, c, full);
    if (clip.width <= 0.0f || clip.height <= 0.0f) continue;
    const auto cmd = static_cast<uint32_t>(ci);
    if (c.kind == DrawList::Kind::Text) {
      if (!text_) continue;
      const TextRun& run = list.Texts()[c.text];
      // Preparation happens here, on one thread; afterwards several threads may call DrawInto for
      // the same run at once, each for its own tile.
      text_->Prepare(run);
      const Rect b = text_->Bounds(run);
      binRect(b.x, b.y, b.x + b.width, b.y + b.height, clip, cmd, 0);
      continue;
    }
    if (c.texture != DrawList::kNoTexture && !mips) continue;  // unknown texture: nothing to sample
    const size_t end = std::min<size_t>(static_cast<size_t>(c.firstIndex) + c.indexCount, indices.size());
    for (size_t i = c.firstIndex; i + 3 <= end; i += 3) {
      const uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
      // Together with the limit on `end`, this check lets DrawTile index the buffers without
      // testing again.
      if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) continue;
      const Vec2 a = vertices[ia].position, b = vertices[ib].position, d = vertices[ic].position;
      binRect(std::min({a.x, b.x, d.x}), std::min({a.y, b.y, d.y}), std::max({a.x, b.x, d.x}) + 1.0f,
              std::max({a.y, b.y, d.y}) + 1.0f, clip, cmd, static_cast<uint32_t>(i));
    }
  }
  jobList_ = &list;
  jobTarget_ = &target;
  jobIsClear_ = false;
  // Must be reset before the workers wake, or they would find the previous job's count and draw
  // nothing.
  nextTile_.store(0, std::memory_order_relaxed);
  RunBands();
}

void SoftwareRasterizer::DrawTile(const DrawList& list, Image& target, int tile) {
  const auto& bin = bins_[static_cast<size_t>(tile)];
  if (bin.empty()) return;
  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  const auto commands = list.Commands();
  const float x0 = static_cast<float>((tile % tilesX_) * kTile), y0 = static_cast<float>((tile / tilesX_) * kTile);
  // Tiles at the right and bottom edges are cut to the target's size.
  const Rect tileRect{x0, y0, std::min(static_cast<float>(kTile), static_cast<float>(target.Width()) - x0),
                      std::min(static_cast<float>(kTile), static_cast<float>(target.Height()) - y0)};
  uint32_t lastCmd = UINT32_MAX;
  Rect clip = tileRect;
  for (const BinEntry& e : bin) {
    const DrawList::Command& c = commands[e.command];
    // Entries are in command order, so the clip is worked out once per command rather than once
    // per triangle.
    if (e.command != lastCmd) {
      lastCmd = e.command;
      clip = CommandClip(list, c, tileRect);
    }
    if (c.kind == DrawList::Kind::Text) {
      // text_ cannot be null here, since Draw bins text only when it is set.
      text_->DrawInto(list.Texts()[c.text], target, clip);
      continue;
    }
    Triangle(target, clip, vertices[indices[e.item]], vertices[indices[e.item + 1]], vertices[indices[e.item + 2]],
             commandMips_[e.command]);
  }
}

void SoftwareRasterizer::Triangle(Image& target, Rect clip, const DrawVertex& a, const DrawVertex& b,
                                  const DrawVertex& c, const Mips* mips) const {
  const Vec2 p0 = a.position, p1 = b.position, p2 = c.position;
  // Twice the signed area. Its sign gives the winding, and both windings are drawn; near zero
  // there is nothing to fill and the division below would blow up.
  const float area = Cross(p1 - p0, p2 - p0);
  if (std::abs(area) < 1e-6f) return;
  const float inv = 1.0f / area;

  // Attribute planes: value(x, y) = base + dx * (x - p0.x) + dy * (y - p0.y).
  auto plane = [&](float v0, float v1, float v2, float& dx, float& dy) {
    // With corners (0,0), (10,0), (0,10) and values 0, 1, 0, inv is 0.01, so dx = 1 * 10 * 0.01 =
    // 0.1 per pixel and dy = 0.
    dx = ((v1 - v0) * (p2.y - p0.y) - (v2 - v0) * (p1.y - p0.y)) * inv;
    dy = ((v2 - v0) * (p1.x - p0.x) - (v1 - v0) * (p2.x - p0.x)) * inv;
  };

  // Texture level: one texel per pixel or a little more.
  const Image* tex = nullptr;
  float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  if (mips) {
    plane(a.uv.x, b.uv.x, c.uv.x, dudx, dudy);
    plane(a.uv.y, b.uv.y, c.uv.y, dvdx, dvdy);
    const Image& base = mips->levels[0];
    const float sx = std::hypot(dudx, dudy) * static_cast<float>(base.Width());
    const float sy = std::hypot(dvdx, dvdy) * static_cast<float>(base.Height());
    // Texels crossed per pixel on the busier axis. At 5, floor(log2) picks level 2, leaving 5 / 4
    // = 1.25 texels per pixel; enlarged textures stay at level 0.
    const float shrink = std::max(sx, sy);
    int level = shrink > 1.0f ? static_cast<int>(std::floor(std::log2(shrink))) : 0;
    level = std::clamp(level, 0, static_cast<int>(mips->levels.size()) - 1);
    tex = &mips->levels[static_cast<size_t>(level)];
  }
  const bool flatColor = a.color == b.color && a.color == c.color;
  const bool plainTint = a.color == Color32{255, 255, 255, 255};
  float drdx = 0, drdy = 0, dgdx = 0, dgdy = 0, dbdx = 0, dbdy = 0, dadx = 0, dady = 0;
  if (!flatColor) {
    plane(a.color.r, b.color.r, c.color.r, drdx, drdy);
    plane(a.color.g, b.color.g, c.color.g, dgdx, dgdy);
    plane(a.color.b, b.color.b, c.color.b, dbdx, dbdy);
    plane(a.color.a, b.color.a, c.color.a, dadx, dady);
  }

  // Edges oriented so the inside is where E(x, y) = A x + B y + C >= 0.
  const float sign = area > 0 ? 1.0f : -1.0f;
  struct Edge { float A, B, C, invA; bool includeOnHorizontal; };
  auto edge = [&](Vec2 u, Vec2 v) {
    // Coefficients from the endpoints in a fixed order, so the two triangles
    // sharing an edge compute the same line to the last bit and split the
    // pixels on it exactly (one includes, the other excludes).
    const bool swapped = v.x < u.x || (v.x == u.x && v.y < u.y);
    const Vec2 p = swapped ? v : u, q = swapped ? u : v;
    const float A0 = -(q.y - p.y), B0 = q.x - p.x, C0 = -(A0 * p.x + B0 * p.y);
    // Swapping the endpoints negates the line, and so does the opposite winding; this factor
    // undoes both so that the inside is positive.
    const float f = swapped ? -sign : sign;
    Edge e{A0 * f, B0 * f, C0 * f, 0, false};
    // Where the edge crosses a row, x = -(B * y + C) / A, which is k * invA in the loop below.
    // Horizontal edges have no such crossing and are tested separately.
    e.invA = e.A != 0.0f ? -1.0f / e.A : 0.0f;
    e.includeOnHorizontal = e.B > 0;  // the inside lies below: this is a top edge
    return e;
  };
  const Edge edges[3] = {edge(p0, p1), edge(p1, p2), edge(p2, p0)};

  const float minY = std::max(clip.y, std::min({p0.y, p1.y, p2.y}));
  const float maxY = std::min(clip.y + clip.height, std::max({p0.y, p1.y, p2.y}));
  // Picks rows whose centre lies in [minY, maxY). A limit at 2.5 starts at row 2 when it is the
  // top and stops before row 2 when it is the bottom, so neighbouring tiles and triangles share no
  // row.
  const int y0 = static_cast<int>(std::ceil(minY - 0.5f));
  const int y1 = static_cast<int>(std::ceil(maxY - 0.5f));
  const float clipX0 = clip.x, clipX1 = clip.x + clip.width;
  Pixel* pixels = target.Data();
  const int stride = target.Width();
  const int tw = tex ? tex->Width() : 0, th = tex ? tex->Height() : 0;
  const Pixel* texels = tex ? tex->Data() : nullptr;
  const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);

  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    float lo = clipX0, hi = clipX1;  // covered centres: lo <= x + 0.5 < hi
    bool empty = false;
    for (const Edge& e : edges) {
      const float k = e.B * py + e.C;
      if (e.A == 0.0f) {
        // A horizontal edge accepts or rejects the whole row; a centre exactly on it counts only
        // for a top edge.
        if (k < 0.0f || (k == 0.0f && !e.includeOnHorizontal)) empty = true;
      } else if (e.A > 0.0f) {
        // Left edges raise lo, which is inclusive, and right edges lower hi, which is not, so a
        // centre on a shared edge goes to the triangle on its right.
        lo = std::max(lo, k * e.invA);
      } else {
        hi = std::min(hi, k * e.invA);
      }
    }
    if (empty || lo >= hi) continue;
    const int x0 = static_cast<int>(std::ceil(lo - 0.5f));
    const int x1 = static_cast<int>(std::ceil(hi - 0.5f));
    if (x0 >= x1) continue;
    // Attributes are evaluated at the first covered centre of each row and then stepped, so
    // rounding error does not build up from row to row.
    const float fx = static_cast<float>(x0) + 0.5f - p0.x, fy = py - p0.y;
    float u = a.uv.x + dudx * fx + dudy * fy, v = a.uv.y + dvdx * fx + dvdy * fy;
    float cr = a.color.r + drdx * fx + drdy * fy, cg = a.color.g + dgdx * fx + dgdy * fy;
    float cb = a.color.b + dbdx * fx + dbdy * fy, ca = a.color.a + dadx * fx + dady * fy;
    Pixel* row = pixels + static_cast<ptrdiff_t>(y) * stride;
    if (flatColor && texels && plainTint) {
      // The common case (sprites and tails at full colour): texel over
      // pixel, texel coordinates stepped in 16.16 fixed point.
      auto fixed = [](float f) { return static_cast<int32_t>(std::clamp(f, -30000.0f, 30000.0f) * 65536.0f); };
      // The clamp in `fixed` keeps the conversion within 32 bits: 30000 * 65536 is 1,966,080,000,
      // below the int32 limit.
      const int32_t dU = fixed(dudx * ftw), dV = fixed(dvdx * fth);
      Pixel* d = row + x0;
      // Premultiplied "over": texel + pixel * (1 - alpha); no channel can
      // pass 255 because no premultiplied channel exceeds its alpha.
      if (filter_ == Filter::Bilinear) {
        // Half a texel is taken off so that whole numbers fall on texel centres: 1.5 becomes 1.0,
        // which is texel 1 alone.
        int32_t U = fixed(u * ftw - 0.5f), V = fixed(v * fth - 0.5f);
        for (int x = x0; x < x1; ++x, ++d, U += dU, V += dV) {
          const uint32_t t = Bilinear(texels, tw, th, U, V);
          const uint32_t ta = t >> 24;
          if (ta == 0) continue;
          *d = FromWord(ta == 255 ? t : t + ScaleBytes(Word(*d), 255u - ta));
        }
      } else {
        int32_t U = fixed(u * ftw), V = fixed(v * fth);
        for (int x = x0; x < x1; ++x, ++d, U += dU, V += dV) {
          const int tx = std::clamp(U >> 16, 0, tw - 1), ty = std::clamp(V >> 16, 0, th - 1);
          const uint32_t t = Word(texels[ty * tw + tx]);
          const uint32_t ta = t >> 24;
          if (ta == 0) continue;
          *d = FromWord(ta == 255 ? t : t + ScaleBytes(Word(*d), 255u - ta));
        }
      }
      continue;
    }
    // Everything else comes here: tinted, gradient or untextured triangles. Textures are sampled
    // at the nearest texel on this path, whatever filter_ says.
    for (int x = x0; x < x1; ++x) {
      uint32_t sr, sg, sb, sa;  // straight tint
      if (flatColor) {
        sr = a.color.r; sg = a.color.g; sb = a.color.b; sa = a.color.a;
      } else {
        // Interpolated values can drift slightly past the corner colours, so they are clamped
        // before the conversion.
        sr = static_cast<uint32_t>(std::clamp(cr, 0.0f, 255.0f));
        sg = static_cast<uint32_t>(std::clamp(cg, 0.0f, 255.0f));
        sb = static_cast<uint32_t>(std::clamp(cb, 0.0f, 255.0f));
        sa = static_cast<uint32_t>(std::clamp(ca, 0.0f, 255.0f));
        cr += drdx; cg += dgdx; cb += dbdx; ca += dadx;
      }
      // Premultiply the tint, then apply the (premultiplied) texel.
      sr = Mul255(sr, sa); sg = Mul255(sg, sa); sb = Mul255(sb, sa);
      if (texels) {
        const int tx = std::clamp(static_cast<int>(u * ftw), 0, tw - 1);
        const int ty = std::clamp(static_cast<int>(v * fth), 0, th - 1);
        const Pixel t = texels[ty * tw + tx];
        // Stepped before the transparent-texel test, because skipping a pixel must still move the
        // texture coordinates on.
        u += dudx; v += dvdx;
        if (t.a == 0) continue;
        sr = Mul255(sr, t.r); sg = Mul255(sg, t.g); sb = Mul255(sb, t.b); sa = Mul255(sa, t.a);
      }
      if (sa == 0) continue;
      Pixel& d = row[x];
      // A white tint at alpha 128 on an opaque red texel gives sr = sa = 128 and ia = 127. Over
      // opaque black the result is red 128 with alpha 128 + 127 = 255.
      const uint32_t ia = 255 - sa;
      d.r = static_cast<uint8_t>(std::min(255u, sr + Mul255(d.r, ia)));
      d.g = static_cast<uint8_t>(std::min(255u, sg + Mul255(d.g, ia)));
      d.b = static_cast<uint8_t>(std::min(255u, sb + Mul255(d.b, ia)));
      d.a = static_cast<uint8_t>(std::min(255u, sa + Mul255(d.a, ia)));
    }
  }
}

}  // namespace engine
