#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/screens/splash_steps.h"
#include "platform/bloc/subscription.h"

namespace app {

// The first page: the institute's logo while start-up loads the server configuration and the
// app settings. Once the sign-in state machine says whether a user is stored, it opens home or
// the welcome screen in place of every route, after the flavor's splash time. When start-up
// cannot go on it stays and shows the coded error.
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

Q_SIGNALS:
    // The routing ended: with the target opened, or stopped on the splash.
    void routingFinished(bool opened);

private:
    bool mounted() const;

    StartupSteps m_steps;
    platform::Subscription m_loginState;
    // The routing waits for the splash's first frame while the splash is on screen: its first
    // request loads the TLS backend and the certificates on this thread.
    bool m_painted = false;
    std::function<void()> m_routeAfterPaint;
};

}  // namespace app
