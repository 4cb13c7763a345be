#include "desktop/tessel/engine/core/log_redaction.h"

#include <regex>

namespace tessel {

std::string redactedUrl(const QUrl& url) {
    if (url.scheme().isEmpty()) return "<url>";
    return (url.scheme() + QStringLiteral("://") + url.host()).toStdString();
}

std::string redactUrls(const std::string& text) {
    // Scheme, then an authority whose user part is dropped with the rest; a link ends at white
    // space or a quote.
    static const std::regex link(R"(([A-Za-z][A-Za-z0-9+.\-]*)://(?:[^\s'"/?#@]*@)?([^\s'"/?#@]*)[^\s'"]*)");
    return std::regex_replace(text, link, "$1://$2");
}

}  // namespace tessel
