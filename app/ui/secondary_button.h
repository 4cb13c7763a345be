#pragma once

#include <QMargins>
#include <functional>
#include <optional>

#include "app/ui/caption_button.h"

namespace app {

// The outlined button: white, a light grey border, black caption; sized as PrimaryButton.
class SecondaryButton : public CaptionButton {
    Q_OBJECT

public:
    struct Params {
        std::function<void()> onPressed;
        QString text;
        QWidget* leading = nullptr;  // 10 apart from the caption
        bool isFullWidth = false;
        double fontSize = 14;
        std::optional<QMargins> padding;
    };

    explicit SecondaryButton(Params params, QWidget* parent = nullptr);
    QSize sizeHint() const override;

private:
    void applySize();

    Params m_params;
};

}  // namespace app
