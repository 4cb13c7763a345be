#include "app/screens/placeholder_screen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

PlaceholderScreen::PlaceholderScreen(const QString& routeName, QVariantMap args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)) {
    setObjectName(routeName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: white;"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(routeName, this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}

}  // namespace app
