#include "app/helpers/url_launcher.h"

#include <QDesktopServices>
#include <QStringList>

#include "app/flavors/app_settings.h"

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
    // files or other programs' handlers. The meeting app's own scheme joins them, for its
    // configured host only.
    static const QStringList schemes = {u"http"_qs, u"https"_qs, u"mailto"_qs, u"tel"_qs};
    if (!url.isValid() || url.isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (schemes.contains(scheme)) return true;
    const QUrl meetingApp(AppSettings::current().meetingAppJoinLink);
    return !meetingApp.scheme().isEmpty() && scheme == meetingApp.scheme().toLower() &&
           url.host().compare(meetingApp.host(), Qt::CaseInsensitive) == 0;
}

bool UrlLauncher::launch(const QUrl& url) {
    if (!isLaunchable(url)) return false;
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

void UrlLauncher::setOpener(Opener m_opener) { opener() = std::move(m_opener); }

}  // namespace app
