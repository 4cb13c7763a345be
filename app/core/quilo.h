#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/core/startup_steps.h"

namespace platform {
class BlocProvider;
class Navigator;
}  // namespace platform

namespace app {

class NetworkHelper;

// The root component: the app's one navigator (reachable by code without a screen), the
// providers of every root state machine, the session-expiry hook of the network client, the
// app-wide look and text scale, and the splash screen as its first page. Deep-link handling
// starts after its first frame.
class Quilo : public QWidget {
    Q_OBJECT

public:
    explicit Quilo(std::shared_ptr<NetworkHelper> networkHelper,
                   std::optional<StartupSteps> steps = std::nullopt, QWidget* parent = nullptr);
    ~Quilo() override;

    platform::Navigator* navigator() const { return m_navigator; }
    platform::BlocProvider* providers() const { return m_providers; }
    const std::shared_ptr<NetworkHelper>& networkHelper() const { return m_networkHelper; }
    bool firstFrameDrawn() const { return m_firstFrameDrawn; }

    // The hook the network client calls on a 401 answer: tells the sign-in state machine that
    // the session expired, when a navigator is mounted; does nothing otherwise.
    static void onSessionExpired();

Q_SIGNALS:
    void firstFrame();

protected:
    bool event(QEvent* event) override;

private:
    void applyTextScale();

    std::shared_ptr<NetworkHelper> m_networkHelper;
    platform::BlocProvider* m_providers = nullptr;
    platform::Navigator* m_navigator = nullptr;
    bool m_firstFrameDrawn = false;
    double m_baseFontPointSize = 0;
};

}  // namespace app
