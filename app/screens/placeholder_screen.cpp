#include "app/screens/placeholder_screen.h"

#include "app/ui/common_app_bar.h"
#include "app/ui/custom_scaffold.h"
#include "platform/ui/navigator.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace app {

PlaceholderScreen::PlaceholderScreen(const QString& routeName, QVariantMap args, AnyRoute route,
                                     QWidget* parent)
    : QWidget(parent), m_args(std::move(args)), m_route(std::move(route)) {
    setObjectName(routeName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: white;"));
    // In the common frame, so its back button leads out as on every other page.
    auto* content = new QWidget;
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    m_frame = new CustomScaffold({.body = content, .title = QString()}, this);
    frame->addWidget(m_frame);
    auto* layout = new QVBoxLayout(content);
    // Said plainly: the route works, the screen itself comes with a later version.
    auto* title = new QLabel(routeName + QStringLiteral(" is not available yet"), content);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    // The arguments stay on the object (args()) for the routes' tests: a student sees only the line.
}

void PlaceholderScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A card or a tab page stands in a list or a page of its own screen: no bar of its own there.
    auto* navigator = platform::Navigator::of(this);
    m_frame->appBar()->setVisible(navigator && navigator->contains(this));
}

}  // namespace app
