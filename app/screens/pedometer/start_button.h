#pragma once

#include <QPushButton>
#include <QString>

namespace app {

// The recording screen's round Start / End button.
class StartButton : public QPushButton {
    Q_OBJECT

public:
    explicit StartButton(const QString& text, QWidget* parent = nullptr);
};

}  // namespace app
