#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "tools/sandbox/recorded_request.h"
#include "tools/sandbox/sandbox_response.h"

namespace sandbox {

// Answers a request with logic of its own; runs on a server thread.
using RouteHandler = std::function<SandboxResponse(const RecordedRequest&)>;

// One answer of the sandbox: which requests it takes and what it sends back.
struct Route {
    std::string method;  // upper case; empty takes any method
    std::string path;    // "get/configuration"; a trailing "*" takes every path with that prefix
    Fields match;        // parameters (query, form or multipart text) that must hold these values
    SandboxResponse response;
    RouteHandler handler;  // when set, answers in place of `response`

    bool matches(const RecordedRequest& request) const;

    // Orders the routes that match one request: an exact path before a prefix, a longer prefix
    // before a shorter one, then more conditions (method, parameters) before fewer. Among equal
    // ranks the route added last wins.
    std::tuple<bool, std::size_t, std::size_t> rank() const;

    // Reads one route object, or an array of them, from a fixture; files named by "body_file"
    // are read relative to `folder`. Throws std::runtime_error naming what is wrong.
    static std::vector<Route> fromJson(const nlohmann::ordered_json& json,
                                       const std::filesystem::path& folder);
};

}  // namespace sandbox
