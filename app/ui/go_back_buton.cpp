#include "app/ui/go_back_buton.h"

#include "platform/ui/navigator.h"

namespace app {

GoBackButon::GoBackButon(QWidget* parent) : QToolButton(parent) {
    setText(QStringLiteral("\u2190"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Back"));
    setStyleSheet(
        QStringLiteral("QToolButton { background: white; border: none; border-radius: 10px; padding: 10px;"
                       " color: #757575; font-size: 18px; }"));
    // A back request like Escape's: a page that must ask first (a running test) can keep itself.
    connect(this, &QToolButton::clicked, this, [this] {
        if (auto* navigator = platform::Navigator::of(this)) navigator->maybePop();
    });
}

}  // namespace app
