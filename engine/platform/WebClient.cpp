/*
 * Runs GET requests on one curl multi handle that Poll moves forward without blocking. Get files
 * each request in a map under its id, and curl writes body, status line and error text straight
 * into that entry. Plain local files and requests that could not be set up have their result at
 * once, yet wait in the same map so that callbacks run from Poll alone. Poll lets curl work, has
 * Finish turn each ended transfer into a result, gathers the finished ids, and only then calls
 * back.
 */
#include "engine/platform/WebClient.h"

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace lex {

// Held through a unique_ptr because curl keeps raw pointers to the request and its buffers: the
// address must not change while the transfer lives. hasOwner tells a request made without an owner
// from one whose owner has died, since both have an expired weak_ptr.
struct WebClient::Request {
    int id = 0;
    CURL* easy = nullptr;
    Callback callback;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    WebResponse response;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The handle must have left the multi handle by now; Cancel and Poll both see to that before
    // they let a request go.
    ~Request() {
        if (easy) CurlLibrary::Get()->easyCleanup(easy);
    }
};

namespace {

// curl calls this once per chunk, and data has no terminating zero. Returning any other count than
// the one received makes curl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    body->append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* statusLine = static_cast<std::string*>(user);
    std::string line(data, size * count);
    // Each response (redirects, 100 Continue) starts with its own status line; keep the last.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
        *statusLine = line;
    }
    return size * count;
}

// A local file named plainly ("file:///a/b.txt", nothing escaped, no query):
// the path, else "".
std::string PlainFilePath(const std::string& url) {
    constexpr std::string_view SCHEME = "file://";
    if (url.rfind(SCHEME, 0) != 0 || url.size() <= SCHEME.size() || url[SCHEME.size()] != '/') return {};
    if (url.find_first_of("%?#", SCHEME.size()) != std::string::npos) return {};
    return url.substr(SCHEME.size());
}

// Reads a local file as curl's file:// would answer it: the bytes, or a connection error.
void ReadLocalFile(const std::string& path, WebResponse& r) {
    std::error_code ec;
    std::ifstream in;
    // A folder can be opened as a stream on Linux, so it is ruled out first. An empty regular file
    // is a success with an empty body.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (in) r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        r.body.clear();
        r.result = WebResponse::Result::ConnectionError;
        r.error = "Couldn't open file " + path;
        return;
    }
    r.result = WebResponse::Result::Success;
}

// "HTTP/1.1 404 Not Found"; servers that send no reason phrase (HTTP/2) get the standard one.
std::string StatusText(const std::string& statusLine, long status) {
    std::string version = "HTTP/1.1";
    if (!statusLine.empty()) {
        const auto space = statusLine.find(' ');
        version = statusLine.substr(0, space);
        // "HTTP/1.1 404 Not Found" has text after its second space and is returned whole. "HTTP/2
        // 404" has no second space, so only "HTTP/2" is kept and the line is rebuilt as "HTTP/2
        // 404 Not Found".
        const auto second = space == std::string::npos ? std::string::npos : statusLine.find(' ', space + 1);
        if (second != std::string::npos && second + 1 < statusLine.size()) return statusLine;
    }
    std::string text = version + " " + std::to_string(status);
    // A status outside the table, such as 418, is left as version and number.
    if (const char* reason = HttpReasonPhrase(status); *reason) text += std::string(" ") + reason;
    return text;
}

}  // namespace

// The result is never null, so a caller may test its first character.
const char* HttpReasonPhrase(long status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

// curl (and the TLS library under it) is opened and started with the first
// request that needs it: a run that only reads its own files never loads it.
WebClient::WebClient() = default;

// Null when the library cannot be opened; the next request then tries again.
void* WebClient::Multi() {
    if (!_multi) {
        if (const CurlLibrary* curl = CurlLibrary::Get()) _multi = curl->multiInit();
    }
    return _multi;
}

WebClient::~WebClient() {
    // The easy handles have to leave the multi handle before it is cleaned up. Pending callbacks
    // are dropped without being called.
    CancelAll();
    if (_multi) CurlLibrary::Get()->multiCleanup(static_cast<CURLM*>(_multi));
}

int WebClient::Get(const std::string& url, Callback callback, const Object* owner) {
    auto request = std::make_unique<Request>();
    // Ids start at 1, which leaves 0 free for Web::Get to mean that nothing was started.
    request->id = _nextId++;
    request->callback = std::move(callback);
    if (owner) {
        // A weak reference: the request does not keep its owner alive, it only notices that the
        // owner is gone.
        request->owner = owner->LifeToken();
        request->hasOwner = true;
    }
    // Read here and now, without curl, so a large file holds up the caller.
    if (const std::string path = PlainFilePath(url); !path.empty()) {
        ReadLocalFile(path, request->response);
        const int id = request->id;
        _requests.emplace(id, std::move(request));
        return id;  // answered in the next Poll, as a read through curl is
    }
    // Multi() also creates the handle that the request is added to below.
    const CurlLibrary* curl = Multi() ? CurlLibrary::Get() : nullptr;
    if (curl) request->easy = curl->easyInit();
    CURL* easy = request->easy;
    if (!easy) {
        request->response.result = WebResponse::Result::ConnectionError;
        request->response.error = "The web client is not available";
        const int id = request->id;
        _requests.emplace(id, std::move(request));
        return id;  // answered in the next Poll, like any other failure
    }
    curl->easySetopt(easy, CURLOPT_URL, url.c_str());
    curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");  // a web answer never redirects to a local file
    curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Covers the whole transfer, redirects included; connecting may take up to 10 of these
    // seconds. curl reads number options as long, hence the L on the literals.
    curl->easySetopt(easy, CURLOPT_TIMEOUT, TIMEOUT_SECONDS);
    curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    // Keeps curl from using signals for its timeouts, which would reach the whole process.
    curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl copies the string, so a later SetUserAgent affects later requests only.
    curl->easySetopt(easy, CURLOPT_USERAGENT, _userAgent.c_str());
    curl->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl->easySetopt(easy, CURLOPT_WRITEDATA, &request->response.body);
    curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl->easySetopt(easy, CURLOPT_HEADERDATA, &request->statusLine);
    curl->easySetopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
    // Poll finds its way from a finished handle back to the request through this pointer. Moving
    // the unique_ptr into the map leaves it valid.
    curl->easySetopt(easy, CURLOPT_PRIVATE, request.get());
    curl->multiAddHandle(static_cast<CURLM*>(_multi), easy);
    const int id = request->id;
    _requests.emplace(id, std::move(request));
    return id;
}

// An id that is unknown or already answered does nothing. The callback of a cancelled request does
// not run.
void WebClient::Cancel(int id) {
    auto it = _requests.find(id);
    if (it == _requests.end()) return;
    if (it->second->easy && _multi) CurlLibrary::Get()->multiRemoveHandle(static_cast<CURLM*>(_multi), it->second->easy);
    _requests.erase(it);
}

void WebClient::CancelAll() {
    while (!_requests.empty()) Cancel(_requests.begin()->first);
}

void WebClient::Finish(Request& request, int curlCode) {
    WebResponse& r = request.response;
    // curl counts a 404 as a completed transfer, so a code other than CURLE_OK means that no full
    // answer came.
    if (curlCode != CURLE_OK) {
        r.result = WebResponse::Result::ConnectionError;
        // The buffer holds the detailed reason if curl wrote one; otherwise the general text for
        // the code serves.
        r.error = request.errorBuffer[0] ? request.errorBuffer : CurlLibrary::Get()->easyStrerror(static_cast<CURLcode>(curlCode));
        return;
    }
    long status = 0;
    CurlLibrary::Get()->easyGetinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    if (status >= 400) {
        r.result = WebResponse::Result::ProtocolError;
        r.error = StatusText(request.statusLine, status);
    } else {
        r.result = WebResponse::Result::Success;
    }
}

void WebClient::Poll() {
    if (_requests.empty()) return;
    // Ids are gathered first and answered later, because a callback may start or cancel requests
    // and so change the map.
    std::vector<int> done;
    if (_multi) {
        // A client has a multi handle only once the library is open.
        const CurlLibrary* curl = CurlLibrary::Get();
        int running = 0;
        curl->multiPerform(static_cast<CURLM*>(_multi), &running);
        int left = 0;
        while (CURLMsg* msg = curl->multiInfoRead(static_cast<CURLM*>(_multi), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Request* request = nullptr;
            curl->easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &request);
            if (!request) continue;
            // The result must be read before the handle is removed: removal invalidates msg.
            Finish(*request, msg->data.result);
            curl->multiRemoveHandle(static_cast<CURLM*>(_multi), msg->easy_handle);
            done.push_back(request->id);
        }
    }
    for (auto& [id, request] : _requests) {
        if (request->response.result != WebResponse::Result::InProgress &&
            std::find(done.begin(), done.end(), id) == done.end()) {
            done.push_back(id);  // failed before it started
        }
    }
    for (int id : done) {
        auto it = _requests.find(id);
        // A callback earlier in this loop may have cancelled it.
        if (it == _requests.end()) continue;
        // Taken out of the map before the call, so the callback sees itself as no longer pending
        // and cancelling its own id is harmless. The response dies with this iteration; a callback
        // that needs it longer must copy it.
        std::unique_ptr<Request> request = std::move(it->second);
        _requests.erase(it);
        if (request->hasOwner && request->owner.expired()) continue;
        if (request->callback) request->callback(request->response);
    }
}

namespace {
WebClient* g_web = nullptr;
}

// Without a client the callback never runs, and 0 is returned as the id.
int Web::Get(const std::string& url, WebClient::Callback callback, const Object* owner) {
    if (!g_web) {
        Log::Error("No web client is running; request for '{}' dropped", url);
        return 0;
    }
    return g_web->Get(url, std::move(callback), owner);
}

void Web::Cancel(int id) {
    if (g_web) g_web->Cancel(id);
}

void Web::SetCurrent(WebClient* client) { g_web = client; }
WebClient* Web::Current() { return g_web; }

}  // namespace lex
