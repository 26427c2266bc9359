/*
 * Fills a table of function pointers from two shared libraries opened at run time. The result is
 * all or nothing: a library that does not open or a single absent call yields null, so a caller
 * holding a table can use its members unchecked.
 */
#include "engine/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine::sdl {

std::unique_ptr<const SdlLibrary> SdlLibrary::Load(const char* sdlSoname, const char* ttfSoname) {
  // Never closed: SDL's threads and state refer into the libraries until exit.
  void* handles[2] = {};
  const char* names[2] = {sdlSoname, ttfSoname};
  for (int i = 0; i < 2; ++i) {
    // RTLD_NOW resolves the library's own symbols here, so an unmet dependency fails the load
    // instead of a later call.
    handles[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
    if (!handles[i]) {
      const char* why = dlerror();
      Log::Error("SDL is off: {} could not be loaded ({})", names[i], why ? why : "no reason given");
      return nullptr;
    }
  }
  auto lib = std::make_unique<SdlLibrary>();
  const char* missing = nullptr;
  const char* missingFrom = nullptr;
  const auto find = [&](void* handle, const char* from, const char* name, auto& into) {
    into = reinterpret_cast<std::remove_reference_t<decltype(into)>>(dlsym(handle, name));
    // Only the first absent name is kept for the log; the remaining lookups still run.
    if (!into && !missing) missing = name, missingFrom = from;
  };
#define VORPLE_SDL_FIND(name) find(handles[0], names[0], #name, lib->name);
#define VORPLE_TTF_FIND(name) find(handles[1], names[1], #name, lib->name);
  VORPLE_SDL_CALLS(VORPLE_SDL_FIND)
  VORPLE_TTF_CALLS(VORPLE_TTF_FIND)
#undef VORPLE_SDL_FIND
#undef VORPLE_TTF_FIND
  if (missing) {
    Log::Error("SDL is off: {} has no {}", missingFrom, missing);
    return nullptr;
  }
  return lib;
}

const SdlLibrary* SdlLibrary::Get() {
  static std::once_flag once;
  static std::unique_ptr<const SdlLibrary> loaded;
  // A failed load is remembered too: later calls return the same null without trying or logging
  // again.
  std::call_once(once, [] { loaded = Load(kSdlSoname, kTtfSoname); });
  return loaded.get();
}

}  // namespace engine::sdl
