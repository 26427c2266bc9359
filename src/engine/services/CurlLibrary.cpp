/*
 * Opens libcurl at run time and fills a table of function pointers that the HTTP client calls
 * through. Load does the work for a given name and returns either a complete table or null; Get
 * runs it once per process and then hands out the same pointer. A partly filled table never leaves
 * Load, so callers check the table pointer and not its entries.
 */
#include "engine/services/CurlLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The cast takes its type from the field passed in, so a field's declaration must match the C
// signature. Only the first absent name is kept, for the error line.
template <class F>
bool Find(void* handle, const char* name, F& into, std::string& missing) {
  into = reinterpret_cast<F>(dlsym(handle, name));
  if (!into && missing.empty()) missing = name;
  return into != nullptr;
}

}  // namespace

std::unique_ptr<const CurlLibrary> CurlLibrary::Load(std::string_view soname) {
  const std::string name(soname);
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    Log::Error("HTTP is off: {} could not be loaded ({})", name, why ? why : "no reason given");
    return nullptr;
  }
  auto lib = std::make_unique<CurlLibrary>();
  std::string missing;
  Find(handle, "curl_global_init", lib->global_init, missing);
  Find(handle, "curl_version_info", lib->version_info, missing);
  Find(handle, "curl_easy_init", lib->easy_init, missing);
  Find(handle, "curl_easy_setopt", lib->easy_setopt, missing);
  Find(handle, "curl_easy_getinfo", lib->easy_getinfo, missing);
  Find(handle, "curl_easy_strerror", lib->easy_strerror, missing);
  Find(handle, "curl_easy_cleanup", lib->easy_cleanup, missing);
  Find(handle, "curl_slist_append", lib->slist_append, missing);
  Find(handle, "curl_slist_free_all", lib->slist_free_all, missing);
  Find(handle, "curl_multi_init", lib->multi_init, missing);
  Find(handle, "curl_multi_add_handle", lib->multi_add_handle, missing);
  Find(handle, "curl_multi_remove_handle", lib->multi_remove_handle, missing);
  Find(handle, "curl_multi_perform", lib->multi_perform, missing);
  Find(handle, "curl_multi_info_read", lib->multi_info_read, missing);
  Find(handle, "curl_multi_cleanup", lib->multi_cleanup, missing);
  if (!missing.empty()) {
    Log::Error("HTTP is off: {} has no {}", name, missing);
    dlclose(handle);
    return nullptr;
  }
  // Never closed: libcurl's global state and its TLS library refer into it
  // until exit.
  return lib;
}

const CurlLibrary* CurlLibrary::Get() {
  static std::once_flag once;
  static std::unique_ptr<const CurlLibrary> loaded;
  // A failed load is kept as null, so Get neither retries it nor logs it again.
  std::call_once(once, [] { loaded = Load(kSoname); });
  return loaded.get();
}

}  // namespace engine
