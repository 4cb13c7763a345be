#include "app/core/quilo.h"

#include "app/blocs/purchased_course/live_class_details.h"
#include "app/api/main_network_client.h"
#include "app/api/network_helper.h"
#include "app/core/root_providers.h"
#include "app/core/universal_link_service.h"
#include "app/base/app_host.h"
#include "app/core/app_version.h"
#include "app/base/logging_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/screens/splash.h"
#include "app/ui/youtube_card.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "platform/ui/responsive.h"
#include "platform/ui/snack_bar_host.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/embedded_player_routes.h"

namespace app {
namespace {

const QString kFontFamily = QStringLiteral("Poppins");

}  // namespace

Quilo::Quilo(std::shared_ptr<NetworkHelper> networkHelper, std::optional<StartupSteps> steps, QWidget* parent)
    : QWidget(parent),
      m_networkHelper(networkHelper ? std::move(networkHelper) : std::make_shared<NetworkHelper>()) {
    setObjectName(QStringLiteral("Quilo"));
    setWindowTitle(QStringLiteral("Velmora Classes"));
    // The theme: the flavor's font, white dialogs and cards.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("app--Quilo { background: white; } QDialog { background: white; }"));
    AssetHelper::useFontFamily(kFontFamily);
    QFont base = font();
    setFont(base);
    m_baseFontPointSize = base.pointSizeF() > 0 ? base.pointSizeF() : 10.0;

    m_providers = new platform::BlocProvider(this);
    m_providers->makeRoot();
    RootProviders::registerAll(*m_providers, m_networkHelper);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new platform::Navigator(this);
    layout->addWidget(m_navigator);

    // Both navigator slots: code without a screen, and the deep-link service.
    platform::Navigator::setGlobal(m_navigator);
    UniversalLinkService::instance().setNavigator(m_navigator);
    UniversalLinkService::instance().setLiveClassLookup([network = m_networkHelper](QString streamId) {
        return liveClassDetails(network, std::move(streamId));
    });
    AppVersion::setAppVersion();
    // A featured class's "Watch" opens the embedded video-site player.
    YoutubeCard::setPlayerFactory([](const QString& link, const QString& title) {
        return screenFor(PlayerOneYoutubeRoute{.url = link, .title = title});
    });
    dLog(u"[Quilo] notifications: nothing to register on this platform"_qs);
    m_networkHelper->client().setSessionExpired(&Quilo::onSessionExpired);

    auto& responsive = platform::Responsive::instance();
    responsive.follow(this);
    connect(&responsive, &platform::Responsive::changed, this, &Quilo::applyTextScale);
    applyTextScale();

    // "--startup-trace": the first frame, every new top route and every message go to standard
    // output as they happen, for the start-up benchmark and the tests of the whole program.
    if (AppHost::arguments().contains(QStringLiteral("--startup-trace"))) {
        connect(this, &Quilo::firstFrame, this, [] {
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
        });
        connect(m_navigator, &platform::Navigator::stackChanged, this, [this] {
            std::fprintf(stdout, "route %s\n", qPrintable(m_navigator->topRouteName()));
            std::fflush(stdout);
        });
        // Messages too, so that a test of the whole program can read what the user is told.
        connect(platform::SnackBarHost::of(m_navigator), &platform::SnackBarHost::messageShown, this,
                [](const QString& text) {
                    std::fprintf(stdout, "message %s\n", qPrintable(text));
                    std::fflush(stdout);
                });
    }

    auto* splash = new Splash(steps ? std::move(*steps) : standardStartupSteps(m_networkHelper));
    (void)m_navigator->push(splash, QStringLiteral("Splash"));
}

Quilo::~Quilo() {
    if (platform::Navigator::global() == m_navigator) platform::Navigator::setGlobal(nullptr);
    m_networkHelper->client().setSessionExpired({});
}

void Quilo::onSessionExpired() {
    auto* navigator = platform::Navigator::global();
    if (!navigator) return;  // no navigator mounted yet: nobody to tell
    try {
        platform::BlocProvider::lookup<AuthenticationBloc>(navigator)->add(SessionExpired{});
        return;
    } catch (const std::logic_error&) {
    }
    dLog(u"[Quilo] session expired with no sign-in state machine to tell"_qs);
}

bool Quilo::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_firstFrameDrawn) {
        m_firstFrameDrawn = true;
        // After the first frame: the work the start put off (downloads, stale presence) runs first,
        // then links may open screens.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT firstFrame();
            UniversalLinkService::instance().init(AppHost::arguments());
            // The splash is on screen and shows no text yet: now the typeface.
            QTimer::singleShot(0, this, [] { AssetHelper::installFonts(kFontFamily); });
        });
    }
    return handled;
}

void Quilo::applyTextScale() {
    QFont scaled = font();
    scaled.setPointSizeF(m_baseFontPointSize * platform::Responsive::instance().textScale());
    if (scaled != font()) setFont(scaled);
}

}  // namespace app
