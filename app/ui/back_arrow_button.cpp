/*
 * Builds a flat arrow button, coloured from the kit settings as they stand at construction, and
 * optionally wires its click to the navigator.
 */
#include "app/ui/back_arrow_button.h"

#include "app/helpers/kit_settings.h"
#include "platform/ui/navigator.h"

namespace app {

BackArrowButton::BackArrowButton(QWidget* parent, OnClick onClick) : QToolButton(parent) {
    // The style's own arrow is a few pixels wide at desktop sizes.
    setText(QStringLiteral("\u2190"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Back"));
    setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 22px; padding: 0 6px; }")
                      .arg(KitSettings::current().defaultAppBarIconColor.name()));
    if (onClick == OnClick::goBack) {
        connect(this, &QToolButton::clicked, this, [this] {
            // The navigator is looked up at each click, so the button may be built before it joins
            // a page; without one, nothing happens.
            if (auto* navigator = platform::Navigator::of(this)) navigator->maybePop();
        });
    }
}

}  // namespace app
