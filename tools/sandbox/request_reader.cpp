/*
 * Rebuilds a request as the client sent it from the library's parsed request and the raw bytes of
 * the same request. The raw head supplies the headers and the query in their original order, with
 * the parsed request filling in when no complete head is found. The body is settled next, and the
 * recorded Content-Type then decides whether it is also split into form fields or multipart parts.
 * The helpers work on views of the text and copy what goes into the record, so the result does not
 * depend on the raw bytes afterwards.
 */
#include "tools/sandbox/request_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <httplib.h>

namespace sandbox {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Just the haystack is lowered, so the needle must be given in lower case.
bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
    return lowerCase(haystack).find(needle) != std::string::npos;
}

// "a=1&b=two+words" in order; names and values URL-decoded.
Fields parseQueryText(std::string_view text) {
    Fields fields;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const auto pair = text.substr(0, amp);
        // Without a further "&" the rest becomes empty, which ends the loop after this pair.
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        // The first "=" splits the pair: "a=b=c" gives a and "b=c", while "flag" gives flag with
        // an empty value.
        const auto eq = pair.find('=');
        const auto name = pair.substr(0, eq);
        const auto value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        fields.emplace_back(httplib::detail::decode_url(std::string(name), true),
                            httplib::detail::decode_url(std::string(value), true));
    }
    return fields;
}

// The parameters of a header value: `form-data; name="a"; filename="b;c.txt"` gives
// name=a, filename=b;c.txt (names in lower case).
Fields headerParams(std::string_view value) {
    Fields params;
    // What comes before the first ";" is the main value and is skipped; without a ";" there are no
    // parameters.
    std::size_t i = value.find(';');
    while (i != std::string_view::npos && i < value.size()) {
        ++i;
        const auto eq = value.find('=', i);
        if (eq == std::string_view::npos) break;
        const auto name = lowerCase(trim(value.substr(i, eq - i)));
        std::size_t j = eq + 1;
        while (j < value.size() && value[j] == ' ') ++j;
        std::string parsed;
        if (j < value.size() && value[j] == '"') {
            for (++j; j < value.size() && value[j] != '"'; ++j) {
                // A backslash makes the next character literal, so an escaped quote does not end
                // the value.
                if (value[j] == '\\' && j + 1 < value.size()) ++j;
                parsed += value[j];
            }
            // The search starts at the closing quote, so a ";" inside the quotes does not split
            // the value.
            i = value.find(';', j);
        } else {
            i = value.find(';', j);
            parsed = std::string(trim(value.substr(j, i == std::string_view::npos ? i : i - j)));
        }
        params.emplace_back(name, std::move(parsed));
    }
    return params;
}

// A missing parameter and an empty one both give an empty string.
std::string paramOf(const Fields& params, std::string_view name) {
    for (const auto& [key, value] : params) {
        if (key == name) return value;
    }
    return {};
}

// Joins the data of a chunked body. For "5\r\nhello\r\n0\r\n\r\n" the size line gives 5 and pos 3,
// "hello" is appended, pos moves to 10, and the size 0 there ends the loop. If the text breaks off
// early, the data gathered so far is returned.
std::string dechunk(std::string_view body) {
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const auto eol = body.find("\r\n", pos);
        if (eol == std::string_view::npos) break;
        const std::string sizeText(body.substr(pos, eol - pos));
        // The size is hexadecimal, so "1a" means 26 bytes; strtoul stops at a ";", which leaves
        // out a chunk extension.
        const auto size = std::strtoul(sizeText.c_str(), nullptr, 16);
        pos = eol + 2;
        if (size == 0 || pos >= body.size()) break;
        out.append(body.substr(pos, size));
        pos += size + 2;
    }
    return out;
}

std::vector<MultipartField> parseMultipart(std::string_view body, const std::string& boundary) {
    std::vector<MultipartField> parts;
    if (boundary.empty()) return parts;
    const std::string delimiter = "--" + boundary;
    // Text before the first delimiter belongs to no part and is skipped.
    auto pos = body.find(delimiter);
    if (pos == std::string_view::npos) return parts;
    pos += delimiter.size();
    // At the top of the loop pos is just behind a delimiter, where "--" marks the end of the form.
    while (pos < body.size() && body.substr(pos, 2) != "--") {
        if (body.substr(pos, 2) == "\r\n") pos += 2;
        const auto headEnd = body.find("\r\n\r\n", pos);
        if (headEnd == std::string_view::npos) break;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the content. A part with no delimiter after it is
        // dropped.
        const auto next = body.find("\r\n" + delimiter, headEnd + 4);
        if (next == std::string_view::npos) break;

        MultipartField part;
        auto head = body.substr(pos, headEnd - pos);
        while (!head.empty()) {
            const auto eol = head.find("\r\n");
            const auto line = head.substr(0, eol);
            head = eol == std::string_view::npos ? std::string_view() : head.substr(eol + 2);
            const auto colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            const auto name = lowerCase(trim(line.substr(0, colon)));
            const auto value = trim(line.substr(colon + 1));
            if (name == "content-disposition") {
                const auto params = headerParams(value);
                part.name = paramOf(params, "name");
                part.fileName = paramOf(params, "filename");
            } else if (name == "content-type") {
                part.contentType = std::string(value);
            }
        }
        // The content lies between the blank line and the next delimiter: with headEnd 60 and next
        // 69 it is the 5 bytes from 64. It is copied unchanged, so binary files survive.
        part.content = std::string(body.substr(headEnd + 4, next - headEnd - 4));
        parts.push_back(std::move(part));
        pos = next + 2 + delimiter.size();
    }
    return parts;
}

}  // namespace

// The raw bytes must start at this request's first byte, because their first line is taken as the
// request line.
RecordedRequest readRecordedRequest(const httplib::Request& request, std::string_view wire) {
    RecordedRequest out;
    out.method = request.method;
    out.path = request.path;

    // The head ends at the first empty line; lines end in CRLF, or LF from lax clients.
    std::size_t bodyStart = std::string_view::npos;
    std::size_t headEnd = wire.find("\r\n\r\n");
    if (headEnd != std::string_view::npos) {
        bodyStart = headEnd + 4;
    } else if ((headEnd = wire.find("\n\n")) != std::string_view::npos) {
        bodyStart = headEnd + 2;
    }

    // The library's target stands in when the raw request line is absent or does not have two
    // separate spaces.
    std::string_view target = request.target;
    if (bodyStart != std::string_view::npos) {
        auto head = wire.substr(0, headEnd);
        bool first = true;
        while (!head.empty()) {
            const auto eol = head.find('\n');
            auto line = head.substr(0, eol);
            head = eol == std::string_view::npos ? std::string_view() : head.substr(eol + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (first) {
                first = false;
                const auto start = line.find(' ');
                const auto end = line.rfind(' ');
                if (start != std::string_view::npos && end > start) {
                    // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives the 6
                    // characters "/a?b=1".
                    target = line.substr(start + 1, end - start - 1);
                }
                continue;
            }
            const auto colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            // The name keeps its spelling and case; just the value loses its surrounding blanks.
            out.headers.emplace_back(std::string(line.substr(0, colon)),
                                     std::string(trim(line.substr(colon + 1))));
        }
    } else {
        for (const auto& [name, value] : request.headers) out.headers.emplace_back(name, value);
    }

    const auto question = target.find('?');
    if (question != std::string_view::npos) {
        auto query = target.substr(question + 1);
        // A fragment after "#" is not part of the query; without one, find gives npos and the
        // whole text stays.
        query = query.substr(0, query.find('#'));
        out.query = parseQueryText(query);
    }

    // The library leaves the body empty for multipart forms (it splits them into files); the
    // bytes after the head are the body then.
    out.body = request.body;
    if (out.body.empty() && bodyStart != std::string_view::npos) {
        const auto raw = wire.substr(bodyStart);
        const auto encoding = out.header("Transfer-Encoding");
        // Raw bytes still carry the chunk sizes, which would otherwise end up in the body and
        // between the multipart parts.
        out.body = encoding && containsIgnoringCase(*encoding, "chunked") ? dechunk(raw) : std::string(raw);
    }

    const auto contentType = out.header("Content-Type").value_or("");
    if (containsIgnoringCase(contentType, "application/x-www-form-urlencoded")) {
        out.form = parseQueryText(out.body);
    } else if (containsIgnoringCase(contentType, "multipart/form-data")) {
        // The boundary comes from the header as sent, since its case matters when it is matched
        // against the body; headerParams lowers just the names.
        out.multipart = parseMultipart(out.body, paramOf(headerParams(contentType), "boundary"));
    }
    return out;
}

}  // namespace sandbox
