#include "app/ui/go_back.h"

#include "platform/ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include "platform/ui/pressable.h"

namespace app {

GoBack::GoBack(QWidget* parent) : QWidget(parent) {
    platform::Pressable::attach(this, [this] {
        if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
    });
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* arrow = new QLabel(QStringLiteral("\u2190"), this);
    arrow->setStyleSheet(QStringLiteral("color: grey; font-size: 20px;"));
    row->addWidget(arrow);
    auto* text = new QLabel(QStringLiteral("Back"), this);
    text->setStyleSheet(QStringLiteral("color: grey; font-size: 18px; padding: 0px 8px;"));
    row->addWidget(text);
    row->addStretch();
}

void GoBack::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
}

}  // namespace app
