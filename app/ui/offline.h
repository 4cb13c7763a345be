#pragma once

#include <QWidget>

namespace app {

// What a screen shows when its feature failed: "Uh Oh!" on a light background.
class Offline : public QWidget {
    Q_OBJECT

public:
    explicit Offline(QWidget* parent = nullptr);
};

}  // namespace app
