#pragma once

#include <QColor>
#include <QMargins>
#include <QString>
#include <functional>
#include <optional>

#include "app/ui/caption_button.h"

namespace app {

// The filled button of forms and cards. Its height follows the screen class: 47 (phone) or 50
// (tablet) at full width, else 3.8 % or 3.2 % of the screen height, unless fixed. A full-width
// button spans its column on a phone only; on a wider window it keeps to its caption's width,
// centred in its column.
class PrimaryButton : public CaptionButton {
    Q_OBJECT

public:
    struct Params {
        std::function<void()> onPressed;  // none: inert, in the disabled look
        QString text;
        QWidget* leading = nullptr;
        QWidget* trailing = nullptr;
        bool isFullWidth = false;
        bool isDisabled = false;  // background at half opacity; the action still runs
        double fontSize = 14;
        std::optional<QColor> color;
        std::optional<double> height;
        std::optional<QMargins> padding;
    };

    explicit PrimaryButton(Params params, QWidget* parent = nullptr);

    // The height the sizing rule gives on the current screen.
    static double defaultHeight(bool isFullWidth);
    // The caption size on the current screen (enlarged 1.4 times on a tablet).
    static double captionSize(double fontSize);

    QSize sizeHint() const override;
    QString caption() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool fillsTheWidth() const;
    void applySize();
    void alignInColumn();

    Params m_params;
    bool m_centred = false;  // centred in its layout by alignInColumn
};

}  // namespace app
