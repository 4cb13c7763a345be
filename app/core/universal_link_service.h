#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/core/app_link.h"
#include "app/screens/screen_target.h"

namespace platform {
class Navigator;
}

namespace app {

class LinkHandOff;

// Opens the screens that deep links ask for. Links come from the program's command line and
// from later starts of the program, which hand theirs to this one. Only links of the app's own
// scheme, or web links of the configured link domain, are followed. Links that arrive before
// start-up has opened its first screen wait for it; every link then opens on top of the
// current screen, so nothing under it (the start-up, a test in progress) is lost.
class UniversalLinkService : public QObject {
    Q_OBJECT

public:
    struct Config {
        QString scheme;      // the app's own link scheme, "velmoraclasses"
        QString domainHost;  // host of the shareable-link domain; empty: no web links
    };
    // The live class of a stream id as the live-class screen takes it: "id",
    // "folder_wise_course", "ytFlag" and "course_id". Fails when it cannot be loaded.
    using LiveClassLookup = std::function<QCoro::Task<QVariantMap>(QString streamId)>;

    static UniversalLinkService& instance();

    // The flavor's scheme (its key without "_") and the host of `dynamicLinkDomain`.
    static Config defaultConfig();

    void setConfig(Config config) { m_config = std::move(config); }
    const Config& config() const { return m_config; }
    void setNavigator(platform::Navigator* navigator);
    void setLiveClassLookup(LiveClassLookup lookup) { m_liveLookup = std::move(lookup); }
    // Where later starts hand their links over; none until init() or set here.
    void setHandOff(LinkHandOff* handOff);

    // Handles the launch link (the first link on the command line) and listens for handed-over
    // links. Called once, after the first frame; later calls do nothing.
    void init(const QStringList& arguments);
    bool initialized() const { return m_initialized; }

    // Start-up has opened home or the welcome screen: waiting links open now.
    void setStartupDone();
    bool startupDone() const { return m_startupDone; }

    bool accepts(const QUrl& url) const;
    // Follows one link: ignored unless accepted and it names a kind.
    void handleDeepLink(const QString& link);
    // The screen for a link, as a signed-in user or not.
    QCoro::Task<ScreenTarget> targetFor(AppLink link);
    // Opens `target` on top, after the current frame; dropped when no navigator is mounted.
    void navigate(const ScreenTarget& target);

    // The launch link among the program's arguments (values of options are skipped).
    static std::optional<QString> linkFromArguments(const QStringList& arguments);

    // Back to a new start (tests).
    void reset();

Q_SIGNALS:
    // A link's screen was opened.
    void navigated(const ScreenTarget& target);

private:
    UniversalLinkService() = default;
    QCoro::Task<> navigateToScreen(AppLink link);

    Config m_config = defaultConfig();
    QPointer<platform::Navigator> m_navigator;
    QPointer<LinkHandOff> m_handOff;
    LiveClassLookup m_liveLookup;
    std::deque<AppLink> m_waiting;
    bool m_initialized = false;
    bool m_startupDone = false;
};

}  // namespace app
