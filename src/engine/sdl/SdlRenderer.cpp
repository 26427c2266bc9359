/*
 * Draws draw lists by one of two paths, chosen at construction. With an SDL software renderer,
 * Clear and Draw work on an in-memory frame, which Flush then copies to the target through a
 * single texture. Otherwise the commands go straight to SDL, with store textures uploaded on first
 * use and cached by name and revision. On the software path nothing reaches the SDL target until
 * Flush, while ReadBack returns the in-memory frame directly.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine::sdl {

// The draw list's vertices go to SDL without a copy.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));
// Indices are handed to SDL as int through a cast, so the sizes must match.
static_assert(sizeof(uint32_t) == sizeof(int));

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const TextureStore& textures, std::string fontPath)
    : renderer_(renderer), textures_(textures), text_(renderer, std::move(fontPath)), raster_(textures) {
  Sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // A failed query counts as not software, and the short circuit keeps the unfilled info from
  // being read.
  softwareTarget_ = Sdl().SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  software_ = softwareTarget_;
  raster_.SetText(&text_);
}

// The native renderer is not destroyed here; its owner must keep it alive until these textures are
// gone.
SdlRenderer::~SdlRenderer() {
  if (frameTexture_) Sdl().SDL_DestroyTexture(frameTexture_);
  for (auto& [name, u] : uploaded_)
    if (u.texture) Sdl().SDL_DestroyTexture(u.texture);
}

void SdlRenderer::OutputSize(int& width, int& height) const {
  if (Sdl().SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

void SdlRenderer::Clear(Color c) {
  if (software_) {
    int w = 0, h = 0;
    OutputSize(w, h);
    // The frame takes a new output size only here, so after a resize, drawing keeps the old size
    // until the next Clear.
    if (frame_.Width() != w || frame_.Height() != h) frame_ = Image(w, h);
    raster_.Clear(frame_, c);
    frameDirty_ = true;
    return;
  }
  const Color32 b = Color32::From(c);
  Sdl().SDL_RenderSetClipRect(renderer_, nullptr);
  Sdl().SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, b.a);
  Sdl().SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::TextureFor(std::string_view name) {
  const TextureStore::Entry* entry = textures_.FindEntry(name);
  auto it = uploaded_.find(name);
  if (!entry) {
    // The set insertion succeeds once per name, so a texture missing on every frame is logged a
    // single time.
    if (missingWarned_.emplace(name).second) Log::Warning("Render: no texture named \"{}\"", name);
    return nullptr;
  }
  if (it != uploaded_.end() && it->second.revision == entry->revision) return it->second.texture;
  if (it == uploaded_.end()) it = uploaded_.emplace(std::string(name), Uploaded{}).first;
  Uploaded& u = it->second;
  if (u.texture) Sdl().SDL_DestroyTexture(u.texture);
  u.texture = nullptr;
  // Recorded before the upload is tried, so an empty image or a failed creation is cached as null
  // and not retried until the store's revision changes.
  u.revision = entry->revision;
  const Image& image = entry->image;
  if (image.Empty()) return nullptr;
  u.texture = Sdl().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.Width(),
                                image.Height());
  if (!u.texture) {
    Log::Warning("Render: cannot make texture \"{}\": {}", name, Sdl().SDL_GetError());
    return nullptr;
  }
  Sdl().SDL_UpdateTexture(u.texture, nullptr, image.Data(), image.Width() * 4);
  Sdl().SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
  Sdl().SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
  return u.texture;
}

void SdlRenderer::Draw(const DrawList& list) {
  if (software_) {
    // A Draw with no earlier Clear still needs a frame of the output's size, so one is made in
    // black.
    if (frame_.Empty()) Clear(Color::Black());
    raster_.Draw(list, frame_);
    frameDirty_ = true;
    return;
  }
  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  const auto clips = list.Clips();
  // SDL takes the vertex count as an int, so a larger list is dropped whole.
  if (vertices.size() > static_cast<size_t>(INT_MAX)) return;
  int currentClip = DrawList::kNoClip - 1;  // forces the first set
  for (const DrawList::Command& c : list.Commands()) {
    if (c.clip != currentClip) {
      currentClip = c.clip;
      if (c.clip == DrawList::kNoClip) {
        Sdl().SDL_RenderSetClipRect(renderer_, nullptr);
      } else {
        const Rect r = clips[static_cast<size_t>(c.clip)];
        // Rounded outwards so partly covered pixels stay inside the clip: x 10.4 with width 5.2
        // ends at 15.6, giving x0 10 and a width of 16 - 10 = 6.
        const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
        const SDL_Rect rect{x0, y0, static_cast<int>(std::ceil(r.x + r.width)) - x0,
                            static_cast<int>(std::ceil(r.y + r.height)) - y0};
        Sdl().SDL_RenderSetClipRect(renderer_, &rect);
      }
    }
    // Text is drawn in its place among the commands, which keeps its overlap with the geometry
    // around it.
    if (c.kind == DrawList::Kind::Text) {
      text_.Draw(list.Texts()[c.text]);
      continue;
    }
    if (c.indexCount == 0) continue;
    // A texture that cannot be found or made gives null, as kNoTexture does, and the shape is then
    // drawn in its vertex colours alone.
    SDL_Texture* texture = c.texture == DrawList::kNoTexture ? nullptr : TextureFor(list.TextureName(c.texture));
    // The whole vertex array is passed with each command because the indices count from its start;
    // only the index range changes.
    Sdl().SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), reinterpret_cast<const int*>(indices.data() + c.firstIndex),
                       static_cast<int>(c.indexCount));
  }
  // The clip is renderer state and would otherwise carry over into later drawing.
  Sdl().SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Flush() {
  // Without a Clear or Draw since the last call there is nothing new to copy, so a repeated Flush
  // does nothing.
  if (!software_ || !frameDirty_ || frame_.Empty()) return;
  frameDirty_ = false;
  // The texture is kept between frames and remade only when the frame's size changes or an earlier
  // creation failed.
  if (!frameTexture_ || frameTextureW_ != frame_.Width() || frameTextureH_ != frame_.Height()) {
    if (frameTexture_) Sdl().SDL_DestroyTexture(frameTexture_);
    frameTexture_ = Sdl().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame_.Width(),
                                      frame_.Height());
    frameTextureW_ = frame_.Width();
    frameTextureH_ = frame_.Height();
    if (!frameTexture_) return;
    // The frame is already composed, so it replaces the target's pixels instead of blending with
    // them.
    Sdl().SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
  }
  Sdl().SDL_UpdateTexture(frameTexture_, nullptr, frame_.Data(), frame_.Width() * 4);
  Sdl().SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
}

Image SdlRenderer::ReadBack() const {
  if (software_) return frame_;
  int w = 0, h = 0;
  OutputSize(w, h);
  Image image(w, h);
  if (image.Empty()) return image;
  if (Sdl().SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), w * 4) != 0) {
    Log::Warning("Render: read-back failed: {}", Sdl().SDL_GetError());
    // A failed read may have written part of the buffer, so a fresh image of the same size is
    // returned instead.
    return Image(w, h);
  }
  return image;
}

}  // namespace engine::sdl
