#pragma once
// libcurl, loaded by its soname when the first request needs it rather than
// linked: libcurl and the TLS, LDAP, SSH and Kerberos libraries under it
// take some megabytes of memory at start-up, which a session that never
// goes online (every headless run) should not pay. Only the calls the HTTP
// client makes are looked up. A library that cannot be loaded, or that
// lacks one of them, is logged once and leaves HTTP off: requests then fail
// as they do offline.
#include <curl/curl.h>

#include <memory>
#include <string_view>

namespace engine {

struct CurlLibrary {
  // The soname the HTTP client loads (the ABI its header describes).
  static constexpr const char* kSoname = "libcurl.so.4";

  CURLcode (*global_init)(long flags) = nullptr;
  curl_version_info_data* (*version_info)(CURLversion) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;

  // The process's libcurl, loaded on the first call; null (logged once) when
  // it cannot be.
  static const CurlLibrary* Get();
  // Loads the library named `soname` and looks every call up in it; null,
  // with an error line naming the library and what failed, when it cannot.
  // The library stays loaded for the process's life, as a linked one would.
  static std::unique_ptr<const CurlLibrary> Load(std::string_view soname);
};

}  // namespace engine
