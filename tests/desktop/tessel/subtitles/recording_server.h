/*
 * Lets tests of network code look at what was sent and choose what comes back. One handler takes
 * all GET and POST requests, stores a copy and then looks for a route with exactly that path;
 * without one the answer is 404. The server's threads and the test share the routes and the
 * request list under one mutex, and the release flag is atomic. Routes are looked up per request,
 * so a test may set or replace them while the server runs.
 */
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <httplib.h>
#include <map>
#include <chrono>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace subtitle_tests {

// A loopback HTTP server on a free port that answers from routes a test sets and records every
// request it got, in order.
class RecordingServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> query;
        // Compared without case, as HTTP header names are, so header("content-type") also finds
        // Content-Type.
        std::multimap<std::string, std::string, httplib::detail::ci> headers;
        std::string body;
        std::string header(const std::string& name) const {
            auto found = headers.find(name);
            // A missing header and an empty one look the same to the caller.
            return found == headers.end() ? std::string() : found->second;
        }
        std::string param(const std::string& name) const {
            auto found = query.find(name);
            return found == query.end() ? std::string() : found->second;
        }
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    RecordingServer() {
        const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            // Copied under the lock but called after it is released. A held route sleeps for
            // seconds, and calling it with the lock taken would block other requests and the
            // test's own call of requests().
            Handler handler;
            {
                std::lock_guard lock(m_mutex);
                // Stored before the answer is made, so held requests and those that end in a 404
                // are listed as well.
                m_requests.push_back({request.method,
                                      request.path,
                                      {request.params.begin(), request.params.end()},
                                      {request.headers.begin(), request.headers.end()},
                                      request.body});
                auto found = m_routes.find(request.path);
                if (found != m_routes.end()) handler = found->second;
            }
            if (handler)
                handler(request, response);
            else
                response.status = 404;
        };
        m_server.Get(".*", handle);
        m_server.Post(".*", handle);
        // Binding here and not in the thread means that the port is known, and url() usable, as
        // soon as the constructor returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~RecordingServer() {
        // Must come before the join: the listening thread waits for its workers, and a held one
        // would otherwise sleep out its time.
        m_released = true;
        m_server.stop();
        m_thread.join();
    }

    void route(const std::string& path, Handler handler) {
        std::lock_guard lock(m_mutex);
        m_routes[path] = std::move(handler);
    }
    // A route that holds its answer (a 404) back until `release()`, for at most 5 s, so that what
    // opens it stays opening.
    void hold(const std::string& path) {
        route(path, [this](const httplib::Request&, httplib::Response& response) {
            for (int i = 0; i < 500 && !m_released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            response.status = 404;
        });
    }
    // The flag is not set back, so held routes answer at once from here on, including those added
    // later.
    void release() { m_released = true; }
    // A route that answers with `body` as JSON.
    void json(const std::string& path, std::string body) {
        // The body is captured by value because the route outlives this call.
        route(path, [body](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "application/json");
        });
    }
    std::vector<Request> requests() const {
        std::lock_guard lock(m_mutex);
        // Returns a copy, which the test can walk through while further requests arrive.
        return m_requests;
    }
    QUrl url(const QString& path = {}) const {
        // The path needs its leading slash. It is filled in last, so a percent sign in it is not
        // taken for a placeholder.
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }

private:
    httplib::Server m_server;
    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_routes;
    std::vector<Request> m_requests;
    std::atomic<bool> m_released{false};
    int m_port = 0;
    std::thread m_thread;
};

}  // namespace subtitle_tests
