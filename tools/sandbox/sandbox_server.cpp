/*
 * Runs an HTTP server on the loopback address and answers from tables of mounts, routes and file
 * folders. The library's handlers all lead to one function, which records the request first, then
 * picks who answers it, fills in the marks in the body, waits out the delay and writes the result.
 * The tables, the request log, the observer and the cipher are shared between the caller's threads
 * and the server's, so one mutex guards them, and handlers are copied out and run after it is
 * released. Starting and stopping change the server object without that mutex, so those calls must
 * not overlap.
 */
#include "tools/sandbox/sandbox_server.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <thread>
#include <ctime>

#include "tools/sandbox/capturing_http_server.h"
#include "tools/sandbox/content_types.h"
#include "tools/sandbox/fixture_folder.h"
#include "tools/sandbox/recorded_request.h"
#include "tools/sandbox/request_reader.h"

namespace sandbox {
namespace {

// A path below "files/" that stays inside the folder: no "..", ".", empty or odd segments.
std::optional<std::filesystem::path> safeRelativePath(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::filesystem::path out;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // Without a slash, find gives npos and substr takes the whole rest, so the last segment
        // needs no case of its own. "a/b.json" gives "a", then "b.json", and then the empty path
        // ends the loop.
        const auto segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        out /= std::string(segment);
    }
    return out;
}

void write(const SandboxResponse& response, httplib::Response& res) {
    res.status = response.status;
    std::string contentType = response.contentType;
    for (const auto& [name, value] : response.headers) {
        if (equalsIgnoringCase(name, "Content-Type")) {
            // Kept back for set_content, which sets the type itself; passing it through set_header
            // as well would have it replaced there.
            contentType = value;
        } else {
            res.set_header(name, value);
        }
    }
    res.set_content(response.body, contentType);
}

// Fixtures cannot know the port a sandbox gets, so absolute addresses in bodies are written
// with this mark ("{{base_url}}files/paper.json").
void insertBaseUrl(std::string& body, const std::string& baseUrl) {
    static const std::string mark = "{{base_url}}";
    // The search goes on behind the inserted address, so inserted text is never scanned again. The
    // address ends in a slash, which is why the mark is followed directly by a path.
    for (auto pos = body.find(mark); pos != std::string::npos; pos = body.find(mark, pos + baseUrl.size())) {
        body.replace(pos, mark.size(), baseUrl);
    }
}

// Every answer carries the server's clock, as real web servers' do: clients read the time from it.
std::string httpDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills a caller's buffer, where gmtime would share one between the server threads
    // that answer at the same time.
    gmtime_r(&now, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// Takes off one leading slash, so that "/v1/a" and "v1/a" name the same route or mount.
std::string stripSlash(std::string path) {
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    return path;
}

}  // namespace

// State shared by the public calls and the server threads. The mutex covers the containers, the
// observer and the cipher; port and baseUrl are set before the serving thread starts and are read
// without it.
struct SandboxServer::Impl {
    std::unique_ptr<CapturingHttpServer> http;
    std::thread thread;
    int port = 0;
    std::string baseUrl;
    std::atomic<bool> stopping{false};
    // Set when the accept loop returns, which lets start() tell a loop that failed at once from
    // one that isn't up yet.
    std::atomic<bool> listenEnded{false};

    mutable std::mutex mutex;
    mutable std::condition_variable changed;  // a request was recorded, or the server stops
    std::vector<RecordedRequest> requests;
    std::vector<Route> routes;
    std::vector<std::pair<std::string, MountHandler>> mounts;
    std::vector<std::filesystem::path> filesDirs;
    RequestObserver observer;
    std::optional<FieldCipher> cipher;

    // The request is in the log before waiters wake and before the observer runs. The observer is
    // copied and called without the mutex, so it may call back into the server, for example
    // requests(), without deadlock.
    void record(const RecordedRequest& request) {
        RequestObserver see;
        {
            std::lock_guard lock(mutex);
            requests.push_back(request);
            see = observer;
        }
        changed.notify_all();
        if (see) see(request);
    }

    // Marks the connection's stream as recorded, which is how handleRefused() later knows that the
    // request has already been through here.
    RecordedRequest recordCurrent(const httplib::Request& req) {
        auto* stream = CapturingHttpServer::currentStream();
        auto request = readRecordedRequest(req, stream ? stream->wire() : std::string_view());
        if (stream) stream->setRecorded();
        record(request);
        return request;
    }

    // Returns a copy, so a long-running mounted handler holds no lock; an empty function means
    // that no prefix fits. For "rtdb/x/1", a mount on "rtdb/x/" (7 characters) beats one on
    // "rtdb/" (5), and >= lets the later of two equal prefixes win.
    MountHandler mountFor(std::string_view path) const {
        std::lock_guard lock(mutex);
        const MountHandler* best = nullptr;
        std::size_t bestLength = 0;
        for (const auto& [prefix, handler] : mounts) {
            if (path.substr(0, prefix.size()) == prefix && (!best || prefix.size() >= bestLength)) {
                best = &handler;
                bestLength = prefix.size();
            }
        }
        return best ? *best : MountHandler();
    }

    // Copies the winner out, because the pointer into the vector is good just while the mutex is
    // held: addRoute() may reallocate the storage. With >=, a test's route replaces an earlier one
    // of the same rank.
    std::optional<Route> routeFor(const RecordedRequest& request) const {
        std::lock_guard lock(mutex);
        const Route* best = nullptr;
        for (const auto& route : routes) {
            if (route.matches(request) && (!best || route.rank() >= best->rank())) best = &route;
        }
        if (!best) return std::nullopt;
        return *best;
    }

    // Returns false whenever it has nothing to serve, and the caller then answers 404. A path that
    // safeRelativePath() refuses ends up there too.
    bool serveFile(const RecordedRequest& request, httplib::Response& res) const {
        if (request.method != "GET" && request.method != "HEAD") return false;
        const auto path = request.routePath();
        if (path.substr(0, 6) != "files/") return false;
        const auto relative = safeRelativePath(path.substr(6));
        if (!relative) return false;
        std::vector<std::filesystem::path> dirs;
        {
            std::lock_guard lock(mutex);
            dirs = filesDirs;
        }
        // Newest folder first, so a file in a data set loaded later hides one of the same name
        // loaded earlier.
        for (auto dir = dirs.rbegin(); dir != dirs.rend(); ++dir) {
            const auto file = *dir / *relative;
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) continue;
            const auto size = std::filesystem::file_size(file, error);
            // Shared, because the provider lambda is copied into the response and runs after this
            // function has returned; the file closes with the last copy.
            auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
            // A file whose size can't be read or that won't open is passed over, and an older
            // folder may still supply it.
            if (error || !*in) continue;
            // Streamed in slices (media can be large). The status stays unset: the library
            // answers 200, or 206 when it cuts a range.
            res.set_content_provider(size, contentTypeFor(file),
                                     [in](size_t offset, size_t length, httplib::DataSink& sink) {
                                         // At most 64 KiB per call; the library calls again with a
                                         // higher offset until the length is sent. A file of
                                         // 150000 bytes goes out as 65536, 65536 and 18928.
                                         std::string buffer(std::min<size_t>(length, 64 * 1024), '\0');
                                         // A read that hit the end leaves the fail bit set, and
                                         // seekg does nothing until it is cleared.
                                         in->clear();
                                         in->seekg(static_cast<std::streamoff>(offset));
                                         in->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                                         const auto n = in->gcount();
                                         // Returning false when nothing could be read, as when the
                                         // file shrank meanwhile, makes the library give up the
                                         // transfer instead of asking forever.
                                         return n > 0 && sink.write(buffer.data(), static_cast<size_t>(n));
                                     });
            return true;
        }
        return false;
    }

    std::optional<FieldCipher> fieldCipher() const {
        std::lock_guard lock(mutex);
        return cipher;
    }

    // Waits out a route's delay; the server's stop cuts it short.
    void delay(std::chrono::milliseconds duration) const {
        if (duration.count() <= 0) return;
        std::unique_lock lock(mutex);
        // Each recorded request notifies this condition too, so the predicate sends the wait back
        // to sleep for the rest of its time unless the server is stopping. The wait releases the
        // mutex, so other requests go on being served.
        changed.wait_for(lock, duration, [this] { return stopping.load(); });
    }

    // Recording comes before any choice, so mounted, unmatched and failing requests are logged as
    // well.
    void handle(const httplib::Request& req, httplib::Response& res) {
        const auto request = recordCurrent(req);
        // A mounted handler writes its own response: marks, cipher and delay below don't apply to
        // it.
        if (auto mounted = mountFor(request.routePath())) {
            mounted(req, res);
            return;
        }
        SandboxResponse response;
        if (auto route = routeFor(request)) {
            try {
                // A handler takes precedence over the fixed response. An exception from it becomes
                // a 500 envelope carrying its text, so a test sees the cause in the answer.
                response = route->handler ? route->handler(request) : route->response;
            } catch (const std::exception& e) {
                response =
                    SandboxResponse::envelope(500, std::string("Route handler failed: ") + e.what(), nullptr);
            }
        } else if (serveFile(request, res)) {
            return;
        } else {
            response = SandboxResponse::envelope(
                404, "No sandbox route for " + request.method + " " + request.path, nullptr);
        }
        // Must precede the cipher: an address inside a cipher mark has to be complete before it is
        // enciphered, as it can't be filled in afterwards.
        insertBaseUrl(response.body, baseUrl);
        if (const auto marks = fieldCipher()) marks->encipherMarks(response.body);
        delay(response.delay);
        write(response, res);
    }

    // Requests the library refuses before any handler runs (a malformed multipart body, say)
    // are recorded here and answered with the envelope too.
    httplib::Server::HandlerResponse handleRefused(const httplib::Request& req, httplib::Response& res) {
        auto* stream = CapturingHttpServer::currentStream();
        // The library calls this for error statuses that handlers chose themselves too, such as a
        // route's 404. Those requests are already recorded, and Unhandled leaves their answer as
        // written.
        if (stream && stream->recorded()) return httplib::Server::HandlerResponse::Unhandled;
        recordCurrent(req);
        const int status = res.status;
        write(
            SandboxResponse::envelope(status, "Request refused with HTTP " + std::to_string(status), nullptr),
            res);
        return httplib::Server::HandlerResponse::Handled;
    }
};

SandboxServer::SandboxServer(const std::filesystem::path& dataDir) : d(std::make_unique<Impl>()) {
    if (!dataDir.empty()) loadFixtures(dataDir);
}

// The handlers hold a raw pointer to Impl, so the threads must be joined before it is destroyed.
SandboxServer::~SandboxServer() { stop(); }

void SandboxServer::loadFixtures(const std::filesystem::path& dataDir) {
    // Reads the folder before taking the mutex: a fixture that throws leaves the routes as they
    // were, and requests aren't held up by the disk.
    auto folder = FixtureFolder::load(dataDir);
    std::lock_guard lock(d->mutex);
    // Appended at the end, since position decides between routes of equal rank.
    d->routes.insert(d->routes.end(), std::make_move_iterator(folder.routes.begin()),
                     std::make_move_iterator(folder.routes.end()));
    if (!folder.filesDir.empty()) d->filesDirs.push_back(folder.filesDir);
}

// The other overloads end here, so the slash is stripped in one place.
void SandboxServer::addRoute(Route route) {
    route.path = stripSlash(std::move(route.path));
    std::lock_guard lock(d->mutex);
    d->routes.push_back(std::move(route));
}

void SandboxServer::addRoute(const std::string& method, const std::string& path, SandboxResponse response) {
    Route route;
    route.method = method;
    route.path = path;
    route.response = std::move(response);
    addRoute(std::move(route));
}

void SandboxServer::addRoute(const std::string& method, const std::string& path, RouteHandler handler) {
    Route route;
    route.method = method;
    route.path = path;
    route.handler = std::move(handler);
    addRoute(std::move(route));
}

void SandboxServer::mount(const std::string& prefix, MountHandler handler) {
    std::lock_guard lock(d->mutex);
    // Stored without the leading slash, because mountFor() compares it with the request's route
    // path, which has none.
    d->mounts.emplace_back(stripSlash(prefix), std::move(handler));
}

void SandboxServer::setRequestObserver(RequestObserver observer) {
    std::lock_guard lock(d->mutex);
    d->observer = std::move(observer);
}

void SandboxServer::setFieldCipher(FieldCipher cipher) {
    std::lock_guard lock(d->mutex);
    d->cipher = std::move(cipher);
}

void SandboxServer::start(int port) {
    if (d->http) throw std::logic_error("the sandbox is already running");
    auto http = std::make_unique<CapturingHttpServer>();
    const auto handler = [impl = d.get()](const httplib::Request& req, httplib::Response& res) {
        impl->handle(req, res);
    };
    const std::string any = ".*";
    // The library sends HEAD requests to the GET handlers, so HEAD needs no registration.
    http->Get(any, handler).Post(any, handler).Put(any, handler).Patch(any, handler);
    http->Delete(any, handler).Options(any, handler);
    http->set_error_handler(httplib::Server::HandlerWithResponse(
        [impl = d.get()](const httplib::Request& req, httplib::Response& res) {
            return impl->handleRefused(req, res);
        }));

    // A POST (or PUT, PATCH, DELETE) that carries no body and says so by no length at all, as
    // `curl -X POST` sends it: the library would refuse it before any handler; it has an empty
    // body.
    http->set_pre_routing_handler([impl = d.get()](const httplib::Request& req, httplib::Response& res) {
        const bool withBody =
            req.method == "POST" || req.method == "PUT" || req.method == "PATCH" || req.method == "DELETE";
        if (!withBody || req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))
            return httplib::Server::HandlerResponse::Unhandled;
        impl->handle(req, res);
        return httplib::Server::HandlerResponse::Handled;
    });
    http->set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        // A Date given by a route is kept, which lets a fixture show the client a clock of its
        // choice.
        if (!res.has_header("Date")) res.set_header("Date", httpDateNow());
    });

    const int bound = http->bindLoopback(port);
    if (bound <= 0) {
        // The new server is still a local here, so after this throw the object counts as not
        // running and start() may be tried again.
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // Clears what an earlier stop() left behind. This and the address must be set before the
    // thread starts, as requests can arrive at once.
    d->stopping = false;
    d->port = bound;
    d->baseUrl = "http://127.0.0.1:" + std::to_string(bound) + "/";
    auto* server = http.get();
    d->http = std::move(http);
    d->listenEnded = false;
    d->thread = std::thread([server, impl = d.get()] {
        server->listen_after_bind();
        impl->listenEnded = true;
    });
    // stop() only works on a running server: wait until the accept loop is up.
    while (!server->is_running() && !d->listenEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (d->listenEnded) {
        // The thread still uses the server object, so it is joined before the object goes.
        d->thread.join();
        d->http.reset();
        throw std::runtime_error("the sandbox could not start serving");
    }
}

// Does nothing when not running, so calling it twice or before the destructor is fine. It must not
// be called from a request handler, since it waits for running handlers to finish.
void SandboxServer::stop() {
    if (!d->http) return;
    {
        std::lock_guard lock(d->mutex);
        // Set under the mutex: otherwise delay() could test the flag, miss the notification that
        // follows and sleep its full time.
        d->stopping = true;
    }
    d->changed.notify_all();
    d->http->stop();
    d->thread.join();
    d->http.reset();
}

bool SandboxServer::isRunning() const { return d->http != nullptr; }

// Stays true after stop() has returned, until the next successful bind in start().
bool SandboxServer::stopping() const { return d->stopping; }

int SandboxServer::port() const { return d->port; }

std::string SandboxServer::baseUrl() const { return d->baseUrl; }

std::vector<RecordedRequest> SandboxServer::requests() const {
    std::lock_guard lock(d->mutex);
    // A copy, so the caller can walk it while requests keep coming. The log outlives stop() and is
    // emptied by clearRequests().
    return d->requests;
}

void SandboxServer::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

bool SandboxServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(d->mutex);
    // Counts from the last clearRequests(), and requests already in the log count, so it returns
    // at once when enough have arrived before the call.
    return d->changed.wait_for(lock, timeout, [&] { return d->requests.size() >= count; });
}

}  // namespace sandbox
