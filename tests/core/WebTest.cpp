// The web client against a small server on 127.0.0.1 started by the test.
#include "TestEngine.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <cstring>
#include <fstream>
#include <link.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <thread>

using namespace lex;
using lex::test::EngineTest;

namespace {

// An HTTP server on its own thread, alive for the length of one test. The routes are set before
// listening starts, and the constructor returns once the server is running, so a test can send its
// request at once.
class LocalServer {
public:
    LocalServer() {
        _server.Get("/api/v2/entries/en/stone", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"([{"word":"stone"}])", "application/json");
        });
        _server.Get("/api/v2/entries/en/zzzq", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"title":"No Definitions Found"})", "application/json");
        });
        _server.set_keep_alive_max_count(1);  // no idle connection holds up the server's stop
        // The system picks a free port, so no fixed number can clash with another process. Binding
        // happens on the test's thread, which makes the port known before the listening thread
        // starts.
        _port = _server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server is stopped, hence the thread. The wait below
        // also keeps a very short test from calling stop before the server runs.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Stopping comes first: it makes the listening call return, and without that the join
        // would wait forever.
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// Whether a shared library whose file name holds part is loaded in this process.
bool Loaded(const char* part) {
    // The walk ends at the first callback that returns non-zero and passes that value on, so a
    // result of 0 means no library matched. Entries may come without a name, hence the null check
    // before the search.
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void* wanted) {
                   return info->dlpi_name && std::strstr(info->dlpi_name, static_cast<const char*>(wanted)) ? 1 : 0;
               },
               const_cast<char*>(part)) != 0;
}

// A port that nothing listens on: bound, then closed again.
int ClosedPort() {
    // The port in addr stays 0, which asks the system for a free one; getsockname then reads back
    // which one it chose.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The socket address holds the port in network byte order, so it is turned into host order
    // before it goes into an address.
    return ntohs(addr.sin_port);
}

class WebTest : public EngineTest {
protected:
    // Turns the callback into a plain return value by running frames until the answer comes. It
    // gives up after 2000 rounds, at least four seconds of sleeping; the check then fails with the
    // address and an empty response is returned.
    WebResponse Fetch(const std::string& url) {
        WebResponse got;
        bool answered = false;
        Web::Get(url, [&](const WebResponse& r) {
            got = r;
            answered = true;
        });
        // Answers arrive on the engine's frames, never from another thread.
        for (int i = 0; i < 2000 && !answered; ++i) {
            engine().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(answered) << url;
        return got;
    }
};

}  // namespace

// First in the file, so no earlier test of this process has opened curl.
TEST_F(WebTest, CurlIsLoadedOnlyByTheFirstRequestThatNeedsIt) {
    EXPECT_FALSE(Loaded("libcurl")) << "loaded before anything went online";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the fetch reads it.
    std::ofstream(temp() / "plain.txt") << "able\n";
    EXPECT_TRUE(Fetch("file://" + (temp() / "plain.txt").string()).Ok());
    EXPECT_FALSE(Loaded("libcurl")) << "a plain local read needs no curl";
    // Even a refused connection has to go through curl, so this step needs no server.
    const WebResponse refused = Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
    EXPECT_EQ(refused.result, WebResponse::Result::ConnectionError);
    EXPECT_TRUE(Loaded("libcurl"));
}

TEST_F(WebTest, AGoodAnswerCarriesItsBody) {
    LocalServer server;
    const WebResponse r = Fetch(server.Url("/api/v2/entries/en/stone"));
    EXPECT_EQ(r.result, WebResponse::Result::Success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.body, R"([{"word":"stone"}])");
}

TEST_F(WebTest, AStatusFailureReadsLikeTheStatusLine) {
    LocalServer server;
    const WebResponse r = Fetch(server.Url("/api/v2/entries/en/zzzq"));
    EXPECT_EQ(r.result, WebResponse::Result::ProtocolError);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "HTTP/1.1 404 Not Found");
    // A failing status still delivers the body the server sent along with it.
    EXPECT_EQ(r.body, R"({"title":"No Definitions Found"})");
}

TEST_F(WebTest, ARefusedConnectionIsAConnectionError) {
    const WebResponse r = Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
    EXPECT_EQ(r.result, WebResponse::Result::ConnectionError);
    EXPECT_FALSE(r.error.empty());
    // No HTTP answer ever came, so there is no status code to report.
    EXPECT_EQ(r.status, 0);
}

TEST_F(WebTest, FileAddressesReadLocalFiles) {
    std::ofstream(temp() / "4L_EZ.txt") << "able\nback\n";
    const WebResponse ok = Fetch("file://" + (temp() / "4L_EZ.txt").string());
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(ok.body, "able\nback\n");
    const WebResponse missing = Fetch("file://" + (temp() / "nope.txt").string());
    // A file that cannot be read counts as a failed connection, not as a 404 with a status.
    EXPECT_EQ(missing.result, WebResponse::Result::ConnectionError);
}

TEST_F(WebTest, AnAnswerForADestroyedOwnerIsDropped) {
    LocalServer server;
    GameObject& asker = scene().CreateObject("asker");
    bool called = false;
    Web::Get(server.Url("/api/v2/entries/en/stone"), [&](const WebResponse&) { called = true; }, &asker);
    // No frame has run since the request was made, so the answer cannot have been delivered before
    // its owner goes.
    Destroy(asker);
    for (int i = 0; i < 200 && engine().Web().Pending() > 0; ++i) {
        engine().Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The request still has to leave the pending list; dropping the answer must not leave it
    // waiting there.
    EXPECT_EQ(engine().Web().Pending(), 0);
    EXPECT_FALSE(called);
}
