#pragma once
// libcurl's functions, found in the library when it is first needed rather than by the dynamic
// loader at start-up, so that a run that makes no HTTP request maps none of libcurl's ~30 libraries
// until it does. The header still gives the types.
#include <curl/curl.h>

#include <string>

namespace tw {

/// The libcurl functions the HTTP client calls.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_strerror) url_strerror;
    decltype(&curl_free) free;
};

/// The soname opened.
inline constexpr const char* kCurlLibraryFile = "libcurl.so.4";

/// libcurl, opened and initialised (curl_global_init) once for the process, by whichever thread
/// asks first (the others wait); null when it cannot be loaded, with the reason in `why`.
const CurlLibrary* curlLibrary(std::string* why);

}  // namespace tw
