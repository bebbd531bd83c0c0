#include "engine/platform/curl_library.hpp"

#include "engine/platform/shared_library.hpp"

namespace tw {

namespace {

BoundLibrary<CurlLibrary>* loadCurl() {
    auto* l = new BoundLibrary<CurlLibrary>(kCurlLibraryFile);
    SharedLibrary& lib = l->library;
    CurlLibrary& a = l->api;
    const bool bound = lib.loaded() && lib.bind(a.global_init, "curl_global_init") && lib.bind(a.multi_init, "curl_multi_init") &&
                       lib.bind(a.multi_cleanup, "curl_multi_cleanup") && lib.bind(a.multi_add_handle, "curl_multi_add_handle") &&
                       lib.bind(a.multi_remove_handle, "curl_multi_remove_handle") && lib.bind(a.multi_perform, "curl_multi_perform") &&
                       lib.bind(a.multi_info_read, "curl_multi_info_read") && lib.bind(a.multi_poll, "curl_multi_poll") &&
                       lib.bind(a.easy_init, "curl_easy_init") && lib.bind(a.easy_cleanup, "curl_easy_cleanup") &&
                       lib.bind(a.easy_setopt, "curl_easy_setopt") && lib.bind(a.easy_getinfo, "curl_easy_getinfo") &&
                       lib.bind(a.easy_strerror, "curl_easy_strerror") && lib.bind(a.slist_append, "curl_slist_append") &&
                       lib.bind(a.slist_free_all, "curl_slist_free_all") && lib.bind(a.url, "curl_url") &&
                       lib.bind(a.url_cleanup, "curl_url_cleanup") && lib.bind(a.url_set, "curl_url_set") &&
                       lib.bind(a.url_get, "curl_url_get") && lib.bind(a.url_strerror, "curl_url_strerror") && lib.bind(a.free, "curl_free");
    if (!bound) {
        l->error = "libcurl cannot be loaded: " + lib.error();
    } else if (CURLcode rc = a.global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
        l->error = std::string("libcurl cannot start: ") + a.easy_strerror(rc);
    }
    return l;
}

}  // namespace

const CurlLibrary* curlLibrary(std::string* why) {
    // Made once and kept to the end of the process: transfers, and what libcurl leaves behind
    // (its global state, resolver threads), must never outlive its code.
    static const BoundLibrary<CurlLibrary>* const loaded = loadCurl();
    return loaded->get(why);
}

}  // namespace tw
