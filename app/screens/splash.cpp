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
#include "app/screens/home.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>
#include <qcoro/qcorotimer.h>

#include "app/blocs/authentication/authentication_bloc.h"

namespace app {
namespace {

constexpr int kLogoSize = 300;

void showUserMessage(const QPointer<Splash>& splash, AppErrorCode code) {
    if (splash) UIHelper::showMessage(splash, AppErrors::of(code).getUserMessage());
}

// A start-up that stops leaves the splash for good: its message stays under the logo, where a
// snack bar's would be gone before anyone looked.
void showStopMessage(const QPointer<Splash>& splash, AppErrorCode code) {
    showUserMessage(splash, code);
    const auto text = AppErrors::of(code).getUserMessage();
    if (!splash || !text) return;
    if (auto* label = splash->findChild<QLabel*>(QStringLiteral("splashMessage"))) {
        label->setText(*text);
        label->show();
    }
}

void runStep(const StartupSteps::Step& step) {
    if (step) step();
}

QCoro::Task<> wait(std::chrono::milliseconds duration) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

}  // namespace

Splash::Splash(StartupSteps steps, QWidget* parent) : QWidget(parent), m_steps(std::move(steps)) {
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("app--Splash { background: white; }"));
    auto* layout = new QVBoxLayout(this);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imageKey"));
    logo->setFixedSize(kLogoSize, kLogoSize);
    logo->setPixmap(AssetHelper::pixmap(AssetHelper::splashLogo(), {kLogoSize, kLogoSize}));
    layout->addWidget(logo, 0, Qt::AlignCenter);
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("splashMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(QStringLiteral("color: #333333; font-size: 16px;"));
    message->hide();
    layout->addWidget(message, 0, Qt::AlignHCenter | Qt::AlignTop);

    afterFirstPaint(this, [this] {
        m_painted = true;
        if (auto route = std::exchange(m_routeAfterPaint, {})) route();
    });

    // None of these is waited for; they run beside the routing.
    runStep(m_steps.restoreBaseUrl);
    runStep(m_steps.setAppVersion);
    if (m_steps.customSetup) platform::fireAndForget(m_steps.customSetup(), u"Splash custom setup"_qs);
    runStep(m_steps.setPackageName);
    runStep(m_steps.checkForTestUser);
    runStep(m_steps.checkForGuestUser);

    // The sign-in state machine says whether a user is stored; looking it up the first time
    // makes it and starts that check.
    std::shared_ptr<AuthenticationBloc> authentication;
    try {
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
            stored = LocalRepo::getUserData().has_value();
        } catch (...) {
        }
        userLoggedIn(stored);
    });
}

Splash::~Splash() = default;

bool Splash::mounted() const {
    auto* navigator = platform::Navigator::of(this);
    return navigator ? navigator->contains(this) : parentWidget() != nullptr || isVisible();
}

void Splash::userLoggedIn(bool isUserLoggedIn) {
    TargetFactory target = isUserLoggedIn
                               ? TargetFactory([] { return static_cast<QWidget*>(new Home); })
                               : TargetFactory([] { return ScreenChoice::getCustomWelcomeScreen(); });
    auto route = [this, target = std::move(target)] {
        platform::fireAndForget(navigateFromSplash(this, target), u"Splash routing"_qs);
    };
    if (isVisible() && !m_painted)
        m_routeAfterPaint = std::move(route);
    else
        route();
}

QCoro::Task<bool> Splash::navigateFromSplash(QPointer<Splash> splash, TargetFactory target) {
    if (!splash) co_return false;
    const StartupSteps steps = splash->m_steps;
    bool opened = false;
    try {
        bool configured = true;
        try {
            co_await steps.handleRemoteAppConfiguration();
        } catch (...) {
            configured = false;
        }
        if (!configured) {
            showStopMessage(splash, AppErrorCode::startup_configNoCache);
        } else if (!co_await steps.getAppSettings()) {
            ErrorLogger::log(AppErrorCode::startup_appSettingsNoCache);
            showStopMessage(splash, AppErrorCode::startup_appSettingsNoCache);
        } else {
            bool degraded = false;
            QString setupError;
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
            co_await wait(steps.splashDuration);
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
        showStopMessage(splash, AppErrorCode::startup_reviewVersionFailed);
    }
    if (splash) Q_EMIT splash->routingFinished(opened);
    co_return opened;
}

}  // namespace app
