#pragma once
// libcurl, opened the first time a request needs it. Linked in, the library
// and the two dozen it brings (TLS, compression, name lookup, directory
// services) were loaded by every start, costing start-up time and a few MB
// resident, though most runs never go online and word look-ups from the
// command line never do.
#include <curl/curl.h>

namespace lex {

class CurlLibrary {
public:
    // The library with curl_global_init done; null (and logged once) when it
    // cannot be opened or lacks a function.
    static const CurlLibrary* Get();

    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;

private:
    bool Open();
};

}  // namespace lex
