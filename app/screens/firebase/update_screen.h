#pragma once

#include <QWidget>

#include "platform/ui/route_aware.h"

namespace app {

class PrimaryButton;

// The only screen left when the running build must be updated: the logo, the request to update
// and "Update", which opens the store listing and leaves the screen in place. No way back.
class UpdateScreen : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    explicit UpdateScreen(QWidget* parent = nullptr);

    PrimaryButton* updateButton() const { return m_button; }
    bool routeWillPop() override { return false; }

    static constexpr const char* kMessage = "Kindly update to the latest version from App Store";

private:
    PrimaryButton* m_button = nullptr;
};

}  // namespace app
