#pragma once

#include <QUrl>
#include <string>

namespace tessel {

// Video links can be protected (deciphered from the server's answers), so log lines carry only
// their scheme and host: "https://cdn.example.org".
std::string redactedUrl(const QUrl& url);
// `text` with every "scheme://…" in it cut down to its scheme and host.
std::string redactUrls(const std::string& text);

}  // namespace tessel
