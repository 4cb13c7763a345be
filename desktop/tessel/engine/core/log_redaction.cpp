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

std::string redactRequestDetails(const std::string& text) {
    static const std::regex requestQuery(R"(\b([A-Z]+ /[^?\s]*)\?\S*)");
    // A request is logged as one block: its first line, then header lines each after a CR LF.
    static const std::regex blockLine(R"(\r\n([A-Za-z0-9!#$%&'*+.^_`|~-]+):[^\r\n]*)");
    static const std::regex singleLine(R"(header='([A-Za-z0-9!#$%&*+.^_`|~-]+):[^']*')");
    std::string redacted = std::regex_replace(text, requestQuery, "$1");
    redacted = std::regex_replace(redacted, blockLine, "\r\n$1: ");
    return std::regex_replace(redacted, singleLine, "header='$1: '");
}

}  // namespace tessel
