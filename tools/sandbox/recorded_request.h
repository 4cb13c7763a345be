#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sandbox {

// Name-value pairs in the order they arrived; names may repeat.
using Fields = std::vector<std::pair<std::string, std::string>>;

// ASCII comparison without case, as header names compare.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// One part of a multipart form body.
struct MultipartField {
    std::string name;
    std::string fileName;  // empty for a plain text field
    std::string contentType;
    std::string content;

    bool operator==(const MultipartField&) const = default;
};

// What the sandbox saw of one request, as the client sent it.
struct RecordedRequest {
    std::string method;
    std::string path;  // decoded, with its leading "/", without the query
    Fields query;
    Fields headers;    // in the order received, values as sent
    std::string body;  // the body as sent (chunked framing removed)
    Fields form;       // fields of an application/x-www-form-urlencoded body
    std::vector<MultipartField> multipart;

    // Lookups return the first entry of the name; header names compare without case.
    std::optional<std::string> header(std::string_view name) const;
    std::optional<std::string> queryValue(std::string_view name) const;
    std::optional<std::string> formValue(std::string_view name) const;
    const MultipartField* multipartField(std::string_view name) const;

    // A parameter as routes match it: the query first, then the form, then the multipart text
    // fields.
    std::optional<std::string> param(std::string_view name) const;

    // The path without its leading "/", as routes and fixtures write it ("get/configuration").
    std::string_view routePath() const;

    // One compact JSON line: method, path, query, headers, body and fields (form and multipart).
    std::string toJsonLine() const;
};

}  // namespace sandbox
