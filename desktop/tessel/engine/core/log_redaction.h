#pragma once

#include <QUrl>
#include <string>

namespace tessel {

// Video links can be protected (deciphered from the server's answers), so log lines carry only
// their scheme and host: "https://cdn.example.org".
std::string redactedUrl(const QUrl& url);
// `text` with every "scheme://…" in it cut down to its scheme and host.
std::string redactUrls(const std::string& text);
// `text` with what an HTTP request logged in it carries beyond its address taken out: the query of
// a request line ("GET /a.m3u8?token=1 HTTP/1.1" keeps "GET /a.m3u8 HTTP/1.1") and the values of
// its headers ("Cookie: " is left of "Cookie: a=1"), in a request block or a "header='…'" line.
std::string redactRequestDetails(const std::string& text);

}  // namespace tessel
