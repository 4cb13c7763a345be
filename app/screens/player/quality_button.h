#pragma once

#include <QPushButton>
#include <functional>

namespace app {

// One full-width row of the quality and player sheets: its label, and a tap runs `onTap`.
class QualityButton : public QPushButton {
    Q_OBJECT

public:
    QualityButton(std::function<void()> onTap, const QString& label, QWidget* parent = nullptr);
};

}  // namespace app
