/*
 * Opens libcurl at run time and fills a table of function pointers that callers use in place of
 * linked functions. Get runs Open on its first call and hands out the table only when the listed
 * functions were all found and the global set-up succeeded.
 */
#include "engine/platform/CurlLibrary.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

namespace lex {
namespace {
template <typename Function>
bool Find(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (!out) Log::Error("libcurl has no {}", name);
    return out != nullptr;
}
}  // namespace

bool CurlLibrary::Open() {
    // The library stays open for the rest of the run: its handles outlive any one client.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Log::Error("libcurl could not be opened ({})", why ? why : "unknown reason");
        return false;
    }
    CURLcode (*globalInit)(long) = nullptr;
    bool found = Find(library, "curl_global_init", globalInit);
    // Find stands before found in these lines, so && cannot skip it and a single run logs all the
    // missing functions.
    found = Find(library, "curl_easy_init", easyInit) && found;
    found = Find(library, "curl_easy_setopt", easySetopt) && found;
    found = Find(library, "curl_easy_getinfo", easyGetinfo) && found;
    found = Find(library, "curl_easy_strerror", easyStrerror) && found;
    found = Find(library, "curl_easy_cleanup", easyCleanup) && found;
    found = Find(library, "curl_multi_init", multiInit) && found;
    found = Find(library, "curl_multi_add_handle", multiAddHandle) && found;
    found = Find(library, "curl_multi_remove_handle", multiRemoveHandle) && found;
    found = Find(library, "curl_multi_perform", multiPerform) && found;
    found = Find(library, "curl_multi_info_read", multiInfoRead) && found;
    found = Find(library, "curl_multi_cleanup", multiCleanup) && found;
    // globalInit is called only when nothing is missing, as its pointer could otherwise be null.
    return found && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

const CurlLibrary* CurlLibrary::Get() {
    // The initialiser of a static runs once, even when several threads call; a failure is kept as
    // null and not tried again.
    static const CurlLibrary* const library = [] {
        static CurlLibrary curl;
        if (curl.Open()) return &curl;
        Log::Error("The web client could not start; definitions and leaderboards are offline");
        return static_cast<CurlLibrary*>(nullptr);
    }();
    return library;
}

}  // namespace lex
