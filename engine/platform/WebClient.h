#pragma once
// Asynchronous HTTP(S) GET (and file:// reads) through libcurl's multi
// interface. Nothing runs on another thread: the engine calls Poll() once a
// frame and finished requests are answered there, on the main thread.
#include "engine/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace lex {

struct WebResponse {
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };
    Result result = Result::InProgress;
    long status = 0;    // HTTP status; 0 for file:// and failed connections
    std::string error;  // "" on success; "HTTP/1.1 404 Not Found" for a status failure
    std::string body;

    bool Ok() const { return result == Result::Success; }
};

class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;

    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET; the callback runs in a later Poll(). When owner is given
    // and has been destroyed by then, the answer is dropped. Returns an id for Cancel.
    int Get(const std::string& url, Callback callback, const Object* owner = nullptr);
    void Cancel(int id);
    void CancelAll();
    void Poll();
    int Pending() const { return static_cast<int>(_requests.size()); }
    // How requests name the program to the servers they reach.
    void SetUserAgent(std::string agent) { _userAgent = std::move(agent); }

    static constexpr long TIMEOUT_SECONDS = 20;

private:
    struct Request;
    void Finish(Request& request, int curlCode);
    void* Multi();

    void* _multi = nullptr;  // CURLM*
    std::map<int, std::unique_ptr<Request>> _requests;
    int _nextId = 1;
    std::string _userAgent = "lex-engine";
};

// Game code's view of the running engine's web client.
class Web {
public:
    static int Get(const std::string& url, WebClient::Callback callback, const Object* owner = nullptr);
    static void Cancel(int id);
    static void SetCurrent(WebClient* client);
    static WebClient* Current();
};

// The standard reason phrase of an HTTP status ("Not Found" for 404), or "".
const char* HttpReasonPhrase(long status);

}  // namespace lex
