#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <optional>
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
// A flood of links does not bury the student: links that come faster than a person follows
// them are one burst, of which only the last opens; a link to the page a link opened and still
// on top opens nothing new; and links keep a few pages open at most, closing their oldest.
class UniversalLinkService : public QObject {
    Q_OBJECT

public:
    // Links closer together than this are one burst.
    static constexpr std::chrono::milliseconds kBurstWindow{400};
    // Pages opened by links that stay on the stack at most.
    static constexpr int kMaxLinkPages = 8;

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

    // Start-up has opened home or the welcome screen: the waiting link opens now.
    void setStartupDone();
    bool startupDone() const { return m_startupDone; }

    bool accepts(const QUrl& url) const;
    // Follows one link: ignored unless accepted and it names a kind; opens once its burst is over.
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
    UniversalLinkService();
    QCoro::Task<> navigateToScreen(AppLink link);
    // The burst is over: its last link opens.
    void openPending();
    // A page a link opened, with the screen it was opened for.
    struct LinkPage {
        QPointer<QWidget> page;
        ScreenTarget target;
    };

    Config m_config = defaultConfig();
    QPointer<platform::Navigator> m_navigator;
    QPointer<LinkHandOff> m_handOff;
    LiveClassLookup m_liveLookup;
    // The last link of the burst under way, or of those before start-up.
    std::optional<AppLink> m_pending;
    QTimer m_burst;
    // Oldest first; pages since closed are dropped as they are met.
    std::deque<LinkPage> m_linkPages;
    bool m_initialized = false;
    bool m_startupDone = false;
};

}  // namespace app
