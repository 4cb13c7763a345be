/*
 * Shows a fixed badge whose 20 pixel height and 10 pixel top margin together make up the widget's
 * own fixed height of 30.
 */
#include "app/ui/live_tag.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

LiveTag::LiveTag(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    auto* badge = new QLabel(QStringLiteral("Live"), this);
    badge->setFixedSize(50, 20);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: #F44336; color: white;"));
    column->addWidget(badge);
    setFixedSize(50, 30);
}

}  // namespace app
