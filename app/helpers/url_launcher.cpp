#include "app/helpers/url_launcher.h"

#include <QDesktopServices>

namespace app {

namespace {
UrlLauncher::Opener& opener() {
    static UrlLauncher::Opener current;
    return current;
}
}  // namespace

bool UrlLauncher::launch(const QUrl& url) {
    if (!url.isValid() || url.isEmpty()) return false;
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

void UrlLauncher::setOpener(Opener opener_) {
    opener() = std::move(opener_);
}

}  // namespace app
