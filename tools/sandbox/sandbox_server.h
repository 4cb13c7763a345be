#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/sandbox/field_cipher.h"
#include "tools/sandbox/recorded_request.h"
#include "tools/sandbox/route.h"
#include "tools/sandbox/sandbox_response.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace sandbox {

// Answers every request under a path prefix with direct access to the HTTP request and response
// (for endpoints that stream, through the response's chunked content provider).
using MountHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
// Sees every request once it is recorded; runs on a server thread.
using RequestObserver = std::function<void(const RecordedRequest&)>;

// The loopback institute backend: serves fixture routes, routes added by a test, mounted
// handlers and static files on 127.0.0.1, and records every request it gets.
//
// A request is answered by the first of: a mounted handler whose prefix the path starts with
// (the longest prefix), the best matching route (see Route::rank; among equals the one added
// last), a file under a data folder's "files/", else 404 with a JSON envelope.
class SandboxServer {
public:
    // Loads the data folder when one is given (throws std::runtime_error on a bad fixture).
    explicit SandboxServer(const std::filesystem::path& dataDir = {});
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    // Adds another data set; its routes and files win over those loaded before.
    void loadFixtures(const std::filesystem::path& dataDir);
    void addRoute(Route route);
    void addRoute(const std::string& method, const std::string& path, SandboxResponse response);
    void addRoute(const std::string& method, const std::string& path, RouteHandler handler);
    // `prefix` is written like a route path, without the "*" ("rtdb/").
    void mount(const std::string& prefix, MountHandler handler);
    void setRequestObserver(RequestObserver observer);
    // Bodies' "{{cipher:TEXT}}" marks are enciphered with it (after "{{base_url}}" is put in), for
    // the links the real server sends enciphered; without one the marks stay as written.
    void setFieldCipher(FieldCipher cipher);

    // Binds 127.0.0.1 on `port` (0: a free port) and serves on threads of its own until stop().
    // Throws std::runtime_error when the port cannot be bound.
    void start(int port = 0);
    // Ends delays in progress, lets answers being written finish and joins the threads.
    void stop();
    bool isRunning() const;
    // True from stop() on: long-lived answers (streams) should end when they see it.
    bool stopping() const;

    int port() const;
    // "http://127.0.0.1:PORT/"
    std::string baseUrl() const;

    std::vector<RecordedRequest> requests() const;
    void clearRequests();
    // Waits until at least `count` requests are recorded; false on timeout.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace sandbox
