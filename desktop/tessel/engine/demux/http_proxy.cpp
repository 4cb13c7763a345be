#include "desktop/tessel/engine/demux/http_proxy.h"

#include "desktop/tessel/engine/core/ts_options.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>

namespace tessel {

std::optional<QString> systemHttpProxy(const QUrl& url) {
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy& proxy : proxies) {
        if (proxy.type() != QNetworkProxy::HttpProxy || proxy.hostName().isEmpty() || proxy.port() == 0)
            continue;
        return QStringLiteral("http://%1:%2").arg(proxy.hostName()).arg(proxy.port());
    }
    return std::nullopt;
}

void setHttpProxy(QVariantMap& formatContextOptions, const QUrl& url) {
    if (!TSOptions::global().useSystemHTTPProxy) return;
    // Only FFmpeg's HTTP layer takes the option; the look-up (tens of milliseconds on first use)
    // is not paid for local files or other schemes.
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https") return;
    if (formatContextOptions.contains(QStringLiteral("http_proxy"))) return;
    if (const std::optional<QString> proxy = systemHttpProxy(url))
        formatContextOptions.insert(QStringLiteral("http_proxy"), *proxy);
}

}  // namespace tessel
