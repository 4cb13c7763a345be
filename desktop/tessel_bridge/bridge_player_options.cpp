#include "desktop/tessel_bridge/bridge_player_options.h"

#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/player_view_options.h"
#include "desktop/tessel_bridge/tessel_bridge_plugin.h"

#include <QVariantMap>

namespace tessel_bridge {

namespace {
constexpr const char* kStreamProtocols = "http,https,tls,tcp,crypto,data,httpproxy";
}  // namespace

void applyBridgeEngineSettings() {
    tessel::PlayerViewOptions::canBackgroundPlay = false;
    tessel::TSGlobalSettings& global = tessel::TSOptions::global();
    global.setLogLevel(TesselBridgePlugin::logLevel());
    global.firstPlayerType.set("TSMEPlayer");
    global.secondPlayerType.set(std::string("TSMEPlayer"));
    global.isAutoPlay = true;
    global.isSecondOpen = true;
    global.isAccurateSeek = true;
    // A surface's next link (another quality of the same lecture) shows the last picture until its
    // own first one: cleared, the picture would cost a composition of the window on the way.
    global.isClearVideoWhereReplace = false;
}

std::shared_ptr<tessel::TSOptions> makeBridgeOptions(const QString& referer, bool isLocalFile) {
    auto options = std::make_shared<tessel::TSOptions>();
    options->setReferer(referer);
    // The player is embedded in the app's window, which it must never reshape.
    options->automaticWindowResize = false;
    const QString protocols =
        QString::fromLatin1(kStreamProtocols) + (isLocalFile ? QStringLiteral(",file") : QString());
    options->formatContextOptions.with([&](QVariantMap& formatOptions) {
        formatOptions.insert(QStringLiteral("protocol_whitelist"), protocols);
    });
    return options;
}

}  // namespace tessel_bridge
