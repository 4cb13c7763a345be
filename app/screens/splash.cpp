/*
 * Builds the start-up page and drives the start-up sequence as a coroutine. The constructor lays
 * out the widgets, fires the steps nobody waits for, then learns from the sign-in state machine,
 * or from the stored user record when there is none, whether a user is stored. That answer picks a
 * target factory, and the routing loads configuration and settings, runs the custom setup and
 * waits the splash time before opening the target. A failure that stops it ends in an error
 * display whose Retry runs the same routing with the target already chosen. Since the splash can
 * be destroyed while the coroutine is suspended, the routing holds it through a QPointer and works
 * on its own copy of the steps.
 */
#include "app/screens/splash.h"

#include "app/ui/after_first_paint.h"
#include "app/screens/screen_choice.h"

#include "app/core/errors/app_error.h"
#include "app/core/errors/error_logger.h"
#include "app/helpers/asset_helper.h"
#include "app/base/logging_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"
#include "app/flavors/flavor_config.h"
#include "app/ui/loading.h"
#include "app/ui/primary_button.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>
#include <qcoro/qcorotimer.h>

#include "app/blocs/authentication/authentication_bloc.h"

namespace app {
namespace {

constexpr int kLogoSize = 300;

QString appTitle() {
    return FlavorConfig::exists() ? FlavorConfig::instance().appTitle : u"Velmora Classes"_qs;
}

void showUserMessage(const QPointer<Splash>& splash, AppErrorCode code) {
    if (splash) UIHelper::showMessage(splash, AppErrors::of(code).getUserMessage());
}

// Calling an empty std::function throws, so a step that was left unset is skipped here.
void runStep(const StartupSteps::Step& step) {
    if (step) step();
}

QCoro::Task<> wait(std::chrono::milliseconds duration) {
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the splash stays its whole time.
    timer.setTimerType(Qt::PreciseTimer);
    // The timer must be running before it is awaited, because awaiting an inactive timer does not
    // suspend.
    timer.start(duration);
    co_await timer;
}

}  // namespace

Splash::Splash(StartupSteps steps, QWidget* parent) : QWidget(parent), m_steps(std::move(steps)) {
    setObjectName(QStringLiteral("Splash"));
    // A plain QWidget subclass paints a style sheet background only with this attribute; the
    // selector below writes the namespace's "::" as "--".
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("app--Splash { background: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imageKey"));
    logo->setFixedSize(kLogoSize, kLogoSize);
    logo->setPixmap(AssetHelper::pixmap(AssetHelper::splashLogo(), {kLogoSize, kLogoSize}));
    layout->addWidget(logo, 0, Qt::AlignCenter);

    // A start-up that stops stays on the splash: its code and sentence stay under the logo, where
    // a snack bar's would be gone before anyone looked, with the way on beside them.
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("splashMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setStyleSheet(QStringLiteral("color: #333333; font-size: 16px;"));
    m_message->hide();
    layout->addWidget(m_message, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_sentence = new QLabel(this);
    m_sentence->setObjectName(QStringLiteral("splashSentence"));
    m_sentence->setAlignment(Qt::AlignCenter);
    m_sentence->setWordWrap(true);
    m_sentence->setStyleSheet(QStringLiteral("color: #333333; font-size: 15px;"));
    m_sentence->hide();
    layout->addWidget(m_sentence, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_retry = new PrimaryButton(
        {.onPressed = [this] { retry(); }, .text = u"Retry"_qs, .padding = QMargins(28, 0, 28, 0)}, this);
    m_retry->setObjectName(QStringLiteral("splashRetry"));
    m_retry->hide();
    layout->addWidget(m_retry, 0, Qt::AlignHCenter | Qt::AlignTop);

    m_progress = new QWidget(this);
    m_progress->setObjectName(QStringLiteral("splashProgress"));
    auto* progressRow = new QHBoxLayout(m_progress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->addWidget(new Loading(m_progress));
    auto* progressText = new QLabel(u"Still connecting to %1\u2026"_qs.arg(appTitle()), m_progress);
    progressText->setStyleSheet(QStringLiteral("color: #666666; font-size: 14px;"));
    progressRow->addWidget(progressText);
    m_progress->hide();
    layout->addWidget(m_progress, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
    m_slowStart.setSingleShot(true);
    connect(&m_slowStart, &QTimer::timeout, this, [this] {
        if (m_routing) m_progress->show();
    });

    afterFirstPaint(this, [this] {
        m_painted = true;
        // The exchange empties the member before the call, so a pending route runs once.
        if (auto route = std::exchange(m_routeAfterPaint, {})) route();
    });

    // None of these is waited for; they run beside the routing.
    runStep(m_steps.restoreBaseUrl);
    runStep(m_steps.setAppVersion);
    // The routing calls this hook again and waits for that second run, so a start that succeeds at
    // the first try runs it twice.
    if (m_steps.customSetup) platform::fireAndForget(m_steps.customSetup(), u"Splash custom setup"_qs);
    runStep(m_steps.setPackageName);
    runStep(m_steps.checkForTestUser);
    runStep(m_steps.checkForGuestUser);

    // The sign-in state machine says whether a user is stored; looking it up the first time
    // makes it and starts that check.
    std::shared_ptr<AuthenticationBloc> authentication;
    try {
        // A failed lookup leaves the pointer null, which selects the stored-record fallback below.
        authentication = platform::BlocProvider::lookup<AuthenticationBloc>(this);
    } catch (const std::logic_error&) {
    }
    if (authentication) {
        m_loginState = authentication->listen([this](const AuthenticationState& state) {
            if (const auto* loggedIn = std::get_if<UserLoggedIn>(&state))
                userLoggedIn(loggedIn->isUserLoggedIn);
        });
        return;
    }
    // Without a sign-in state machine (a splash on its own), the stored user record decides.
    QTimer::singleShot(0, this, [this] {
        bool stored = false;
        try {
            // A record that cannot be read counts as no user, which leads to the welcome screen.
            stored = LocalRepo::getUserData().has_value();
        } catch (...) {
        }
        userLoggedIn(stored);
    });
}

Splash::~Splash() = default;

bool Splash::mounted() const {
    auto* navigator = platform::Navigator::of(this);
    // With a navigator, only its own list of routes counts; without one, having a parent or being
    // visible is enough.
    return navigator ? navigator->contains(this) : parentWidget() != nullptr || isVisible();
}

void Splash::userLoggedIn(bool isUserLoggedIn) {
    // Only a factory is kept, so the screen is not built until the routing opens it, and Retry can
    // use the same factory again.
    m_target = isUserLoggedIn ? TargetFactory([] { return screenFor(HomeRoute{}); })
                              : TargetFactory([] { return ScreenChoice::getCustomWelcomeScreen(); });
    // A hidden splash routes at once instead of waiting for a paint that may not come. Two answers
    // before the first paint leave one pending route, which reads m_target when it runs, so the
    // later answer wins.
    if (isVisible() && !m_painted)
        m_routeAfterPaint = [this] { route(); };
    else
        route();
}

void Splash::route() { platform::fireAndForget(navigateFromSplash(this, m_target), u"Splash routing"_qs); }

QString Splash::stopSentence(AppErrorCode code) {
    if (code == AppErrorCode::startup_configNoCache || code == AppErrorCode::startup_appSettingsNoCache)
        return u"Could not reach %1. Check your connection."_qs.arg(appTitle());
    return u"Something went wrong while starting %1. Please try again."_qs.arg(appTitle());
}

// Clears what an earlier stop left on screen and restarts the slow-start timer, so each Retry gets
// the full delay before the notice.
void Splash::routingStarted() {
    m_routing = true;
    m_message->hide();
    m_sentence->hide();
    m_retry->hide();
    m_progress->hide();
    m_slowStart.start(m_steps.slowStartNotice);
}

void Splash::showStop(AppErrorCode code) {
    showUserMessage(this, code);
    const auto text = AppErrors::of(code).getUserMessage();
    m_message->setText(text.value_or(QString()));
    // The coded message can be absent; its label then stays hidden while the sentence and Retry
    // still appear.
    m_message->setVisible(text.has_value());
    m_sentence->setText(stopSentence(code));
    m_sentence->show();
    m_retry->show();
    m_retry->setFocus();
}

void Splash::retry() {
    // A press during a running routing is ignored, so Retry cannot start a second one beside it.
    if (m_routing || !m_target) return;
    route();
}

QCoro::Task<bool> Splash::navigateFromSplash(QPointer<Splash> splash, TargetFactory target) {
    if (!splash) co_return false;
    // The copy keeps the step functions alive across the awaits even if the splash is destroyed
    // meanwhile.
    const StartupSteps steps = splash->m_steps;
    splash->routingStarted();
    bool opened = false;
    std::optional<AppErrorCode> stop;
    try {
        bool configured = true;
        try {
            // An unset step throws here too and is treated like a failed configuration.
            co_await steps.handleRemoteAppConfiguration();
        } catch (...) {
            configured = false;
        }
        if (!configured) {
            stop = AppErrorCode::startup_configNoCache;
        } else if (!co_await steps.getAppSettings()) {
            // getAppSettings has reported why; a second report would count one failure twice.
            stop = AppErrorCode::startup_appSettingsNoCache;
        } else {
            bool degraded = false;
            QString setupError;
            // A failing setup does not stop the start: it is logged, and the user is told just
            // before the first screen opens.
            if (steps.customSetup) {
                try {
                    co_await steps.customSetup();
                } catch (...) {
                    degraded = true;
                    setupError = platform::currentExceptionText();
                }
            }
            if (degraded)
                ErrorLogger::log(AppErrorCode::startup_customSetupFailed, {setupError, QString(), {}});
            if (steps.handleMyCourses) platform::fireAndForget(steps.handleMyCourses(), u"Splash courses"_qs);
            if (steps.prefetchSocialLinks)
                platform::fireAndForget(steps.prefetchSocialLinks(), u"Splash social links"_qs);
            // The splash time is added to the loading time: 2 s of loading with the default 1500
            // ms opens the target after about 3.5 s.
            co_await wait(steps.splashDuration);
            // A splash that was destroyed or left its navigator during the awaits opens nothing,
            // and the routing ends with false and no error.
            if (splash && splash->mounted()) {
                if (degraded) showUserMessage(splash, AppErrorCode::startup_configDegraded);
                moveTo(splash, target, u"first screen"_qs, {.clearRoute = true});
                opened = true;
                // Links that came during start-up open over the new first screen.
                if (steps.startupDone) steps.startupDone();
            }
        }
    } catch (...) {
        dLog(u"[Splash] Hard startup failure: "_qs + platform::currentExceptionText());
        stop = AppErrorCode::startup_reviewVersionFailed;
    }
    if (splash) {
        // Cleared before the stop is shown, since retry() returns early while it is set.
        splash->m_routing = false;
        splash->m_slowStart.stop();
        splash->m_progress->hide();
        if (stop) splash->showStop(*stop);
        Q_EMIT splash->routingFinished(opened);
    }
    co_return opened;
}

}  // namespace app
