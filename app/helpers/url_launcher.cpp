#include "app/helpers/url_launcher.h"

#include <QDesktopServices>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace app {

namespace {
UrlLauncher::Opener& opener() {
    static UrlLauncher::Opener current;
    return current;
}
}  // namespace

bool UrlLauncher::isLaunchable(const QUrl& url) {
    // One list for every caller: server- and message-given addresses must never reach local
    // files or other programs' handlers.
    static const QStringList schemes = {u"http"_qs, u"https"_qs, u"mailto"_qs, u"tel"_qs};
    return url.isValid() && !url.isEmpty() && schemes.contains(url.scheme().toLower());
}

bool UrlLauncher::launch(const QUrl& url) {
    if (!isLaunchable(url)) return false;
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

void UrlLauncher::setOpener(Opener m_opener) { opener() = std::move(m_opener); }

}  // namespace app
