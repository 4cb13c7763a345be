#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/core/errors/app_error_codes.h"
#include "app/screens/splash_steps.h"
#include "platform/bloc/subscription.h"

class QLabel;

namespace app {

class PrimaryButton;

// The first page: the institute's logo while start-up loads the server configuration and the
// app settings. Once the sign-in state machine says whether a user is stored, it opens home or
// the welcome screen in place of every route, after the flavor's splash time. When start-up
// cannot go on it stays and shows the coded error with a sentence saying what went wrong and a
// Retry that runs the routing again; a start that waits long on the server says so.
class Splash : public QWidget {
    Q_OBJECT

public:
    using TargetFactory = std::function<QWidget*()>;

    explicit Splash(StartupSteps steps, QWidget* parent = nullptr);
    ~Splash() override;

    // The sign-in state machine's answer: home when a user is stored, else the welcome screen.
    void userLoggedIn(bool isUserLoggedIn);
    // Runs the start-up routing and opens `target` when it succeeds. Returns true when the
    // target was opened.
    static QCoro::Task<bool> navigateFromSplash(QPointer<Splash> splash, TargetFactory target);

    const StartupSteps& steps() const { return m_steps; }

    // The sentence under a stopping error's code.
    static QString stopSentence(AppErrorCode code);

Q_SIGNALS:
    // The routing ended: with the target opened, or stopped on the splash.
    void routingFinished(bool opened);

private:
    bool mounted() const;
    void route();
    void routingStarted();
    void showStop(AppErrorCode code);
    void retry();

    StartupSteps m_steps;
    platform::Subscription m_loginState;
    // The routing waits for the splash's first frame while the splash is on screen: its first
    // request loads the TLS backend and the certificates on this thread.
    bool m_painted = false;
    std::function<void()> m_routeAfterPaint;
    TargetFactory m_target;
    bool m_routing = false;

    QLabel* m_message = nullptr;
    QLabel* m_sentence = nullptr;
    PrimaryButton* m_retry = nullptr;
    QWidget* m_progress = nullptr;
    QTimer m_slowStart;
};

}  // namespace app
