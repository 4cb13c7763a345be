/*
 * Lays out a grey arrow and the word Back in one row and turns input on it into a request to leave
 * the page. The callback given to Pressable and a released left mouse button both end in askBack,
 * which does nothing when no navigator is found for the widget.
 */
#include "app/ui/go_back.h"

#include "platform/ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include "platform/ui/pressable.h"

namespace app {

namespace {

// A back request like Escape's: a page that must ask first (a running test) can keep itself.
void askBack(const QWidget* from) {
    if (auto* navigator = platform::Navigator::of(from)) navigator->maybePop();
}

}  // namespace

GoBack::GoBack(QWidget* parent) : QWidget(parent) {
    platform::Pressable::attach(this, [this] { askBack(this); });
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
    // The stretch takes the spare width, so the arrow and the text stay side by side.
    row->addStretch();
}

void GoBack::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) askBack(this);
}

}  // namespace app
