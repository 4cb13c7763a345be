/*
 * Looks up values in one recorded HTTP request and writes the request out as a JSON log line. The
 * lookups walk the record's lists from the front, and param chains them so that a caller need not
 * know where the client put a value. Nothing here changes the record.
 */
#include "tools/sandbox/recorded_request.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace sandbox {
namespace {

// Names compare exactly, case included. An entry with an empty value gives an empty string, which
// a caller can tell from the nullopt of a missing name.
std::optional<std::string> firstValue(const Fields& fields, std::string_view name) {
    for (const auto& [key, value] : fields) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// Each entry becomes a two-element array such as ["a","1"], not an object member, so repeated
// names and their order survive.
nlohmann::ordered_json pairs(const Fields& fields) {
    auto out = nlohmann::ordered_json::array();
    for (const auto& [key, value] : fields) out.push_back({key, value});
    return out;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Passing both ends makes texts of different length unequal. The characters are taken as
    // unsigned because tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

std::optional<std::string> RecordedRequest::queryValue(std::string_view name) const {
    return firstValue(query, name);
}

std::optional<std::string> RecordedRequest::formValue(std::string_view name) const {
    return firstValue(form, name);
}

// The pointer refers into multipart, so it holds until that vector changes or the record goes
// away.
const MultipartField* RecordedRequest::multipartField(std::string_view name) const {
    auto it = std::find_if(multipart.begin(), multipart.end(),
                           [&](const MultipartField& f) { return f.name == name; });
    return it == multipart.end() ? nullptr : &*it;
}

std::optional<std::string> RecordedRequest::param(std::string_view name) const {
    if (auto value = queryValue(name)) return value;
    if (auto value = formValue(name)) return value;
    for (const auto& field : multipart) {
        // File parts are passed over, so a later text part of the same name can still answer.
        if (field.name == name && field.fileName.empty()) return field.content;
    }
    // A JSON object body: a top-level text or number under the name.
    if (!body.empty() && body.front() == '{') {
        // Parsing without exceptions turns a malformed body into a discarded value, which is no
        // object, so the lookup ends in nullopt.
        const auto json = nlohmann::ordered_json::parse(body, nullptr, false);
        if (json.is_object()) {
            const auto it = json.find(std::string(name));
            if (it != json.end() && it->is_string()) return it->get<std::string>();
            // {"id": 7} gives "7"; booleans, null and nested values count as not found.
            if (it != json.end() && it->is_number()) return it->dump();
        }
    }
    return std::nullopt;
}

std::string_view RecordedRequest::routePath() const {
    // The result is a view into path and must not outlive it.
    std::string_view p = path;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    return p;
}

std::string RecordedRequest::toJsonLine() const {
    auto fields = nlohmann::ordered_json::array();
    for (const auto& [key, value] : form) fields.push_back({{"name", key}, {"value", value}});
    for (const auto& f : multipart) {
        nlohmann::ordered_json field{{"name", f.name}};
        if (!f.fileName.empty()) field["filename"] = f.fileName;
        if (!f.contentType.empty()) field["content_type"] = f.contentType;
        if (f.fileName.empty()) {
            field["value"] = f.content;
        } else {
            field["size"] = f.content.size();  // file contents would only flood the log
        }
        fields.push_back(std::move(field));
    }
    nlohmann::ordered_json line{{"method", method},          {"path", path}, {"query", pairs(query)},
                                {"headers", pairs(headers)}, {"body", body}, {"fields", fields}};
    if (!multipart.empty()) line["body"] = "(multipart, " + std::to_string(body.size()) + " bytes)";
    // Bodies may hold any bytes; the log stays valid JSON.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sandbox
