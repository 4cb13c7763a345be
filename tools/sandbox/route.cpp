/*
 * Turns fixture JSON into routes and decides which recorded requests a route takes. fromJson hands
 * each object to routeFromObject, which checks the members, reads a body file at once and fills in
 * the response. When a request comes in, matches compares method, path and conditions in that
 * order, and rank gives the key for choosing among several routes that match. Problems in a
 * fixture leave fromJson as std::runtime_error, with the route's position put in front when the
 * fixture is an array.
 */
#include "tools/sandbox/route.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/sandbox/content_types.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

std::string_view withoutLeadingSlash(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return path;
}

// Only a star in last place makes a prefix; "a*b" is compared literally.
bool isPrefix(std::string_view path) { return !path.empty() && path.back() == '*'; }

std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Fixture values are texts; a number or a flag is taken as the text it is written as.
std::string textOf(const Json& value, const char* member) {
    if (value.is_string()) return value.get<std::string>();
    // 5 becomes "5" and true becomes "true". Null, arrays and objects fall through to the throw.
    if (value.is_number() || value.is_boolean()) return value.dump();
    throw std::runtime_error(std::string("\"") + member + "\" values must be texts or numbers");
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read body_file " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

Route routeFromObject(const Json& json, const std::filesystem::path& folder) {
    static const std::set<std::string> known{"method",    "path", "match",        "status",  "body",
                                             "body_file", "text", "content_type", "headers", "delay_ms"};
    if (!json.is_object()) throw std::runtime_error("a route must be a JSON object");
    // Unknown members are refused, so a misspelled "staus" fails the load instead of silently
    // leaving the status at 200.
    for (const auto& [key, value] : json.items()) {
        if (!known.count(key)) throw std::runtime_error("unknown route member \"" + key + "\"");
    }
    if (!json.contains("path") || !json["path"].is_string()) {
        throw std::runtime_error("a route needs a \"path\" text");
    }
    // Each test counts as 0 or 1, so "body" with "text" gives 2 and is refused. A sum of 0 is
    // allowed and leaves the response's default body.
    const int bodies =
        int(json.contains("body")) + int(json.contains("body_file")) + int(json.contains("text"));
    if (bodies > 1) {
        throw std::runtime_error("a route has one of \"body\", \"body_file\" or \"text\", not several");
    }

    Route route;
    // The view points into a temporary that lives until the end of this statement, so it is copied
    // into a string here.
    route.path = std::string(withoutLeadingSlash(json["path"].get<std::string>()));
    if (json.contains("method")) route.method = upperCase(json["method"].get<std::string>());
    if (json.contains("match")) {
        if (!json["match"].is_object()) throw std::runtime_error("\"match\" must be an object");
        for (const auto& [key, value] : json["match"].items()) {
            route.match.emplace_back(key, textOf(value, "match"));
        }
    }
    auto& response = route.response;
    response.status = json.value("status", 200);
    if (json.contains("body")) {
        // The value is sent as JSON, so the body "hi" keeps its quotes; "text" sends it bare.
        // ordered_json keeps the members in fixture order.
        response.body = json["body"].dump();
    } else if (json.contains("body_file")) {
        // An absolute "body_file" replaces the folder, as the path operator defines. The content
        // is read now, so later edits to the file are not seen by this route.
        const auto file = folder / json["body_file"].get<std::string>();
        response.body = readFile(file);
        response.contentType = contentTypeFor(file);
    } else if (json.contains("text")) {
        response.body = json["text"].get<std::string>();
        response.contentType = "text/plain; charset=utf-8";
    }
    // Comes after the body branches so that an explicit type overrides the one taken from the file
    // or from "text".
    if (json.contains("content_type")) response.contentType = json["content_type"].get<std::string>();
    if (json.contains("headers")) {
        if (!json["headers"].is_object()) throw std::runtime_error("\"headers\" must be an object");
        for (const auto& [key, value] : json["headers"].items()) {
            response.headers.emplace_back(key, textOf(value, "headers"));
        }
    }
    const int delay = json.value("delay_ms", 0);
    if (delay < 0) throw std::runtime_error("\"delay_ms\" must not be negative");
    response.delay = std::chrono::milliseconds(delay);
    return route;
}

}  // namespace

bool Route::matches(const RecordedRequest& request) const {
    if (!method.empty() && method != "*" && method != request.method) {
        // A GET route also answers HEAD, as a web server would.
        if (!(method == "GET" && request.method == "HEAD")) return false;
    }
    const std::string_view own = withoutLeadingSlash(path);
    const std::string_view asked = request.routePath();
    if (isPrefix(own)) {
        if (asked.substr(0, own.size() - 1) != own.substr(0, own.size() - 1)) return false;
    } else if (asked != own) {
        return false;
    }
    // With no conditions all_of is true, so method and path alone decide.
    return std::all_of(match.begin(), match.end(), [&](const auto& condition) {
        // A request with no parameter to tell it by (a list of the signed-in user's) is told by
        // a header of that name ("User-ID"); a parameter of the name comes first.
        const auto value = request.param(condition.first);
        // A parameter that is present with another value fails even if the header would fit. When
        // both are absent the comparison is false, even against an empty text.
        return (value ? value : request.header(condition.first)) == condition.second;
    });
}

std::tuple<bool, std::size_t, std::size_t> Route::rank() const {
    const std::string_view own = withoutLeadingSlash(path);
    const bool hasMethod = !method.empty() && method != "*";
    return {!isPrefix(own), own.size(), match.size() + (hasMethod ? 1 : 0)};
}

std::vector<Route> Route::fromJson(const Json& json, const std::filesystem::path& folder) {
    std::vector<Route> routes;
    // Both handlers are needed because the JSON library's exceptions do not derive from
    // std::runtime_error. The first bad route ends the whole load, so no partial list is returned.
    const auto read = [&](const Json& item, const std::string& where) {
        try {
            routes.push_back(routeFromObject(item, folder));
        } catch (const Json::exception& e) {
            // Wrong member types surface as the library's type errors.
            throw std::runtime_error(where + "malformed route: " + e.what());
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + e.what());
        }
    };
    if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            read(json[i], "route " + std::to_string(i + 1) + ": ");
        }
    } else {
        read(json, "");
    }
    return routes;
}

}  // namespace sandbox
