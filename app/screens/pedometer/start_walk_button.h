#pragma once

#include <QPushButton>

namespace app {

// "Start Walk" on the entry screen.
class StartWalkButton : public QPushButton {
    Q_OBJECT

public:
    explicit StartWalkButton(QWidget* parent = nullptr);
};

}  // namespace app
