#pragma once

#include <QWidget>

namespace app {

// The age question the Plimsworth flavor asks before a recorded video: "Yes" closes its dialog
// with true, "No" with false. Other flavors (this one too) never show it.
class PlimsworthVideoDisclaimerScreen : public QWidget {
    Q_OBJECT

public:
    explicit PlimsworthVideoDisclaimerScreen(QWidget* parent = nullptr);
};

}  // namespace app
