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
    // Said plainly: the route works, the screen itself comes with a later version.
    auto* title = new QLabel(routeName + QStringLiteral(" is not available yet"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}

}  // namespace app
