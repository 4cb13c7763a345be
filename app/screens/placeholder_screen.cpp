#include "app/screens/placeholder_screen.h"

#include <QLabel>
#include <QStringList>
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
    // With what the screen was opened with (typed records by their type).
    QStringList lines;
    for (auto it = m_args.constBegin(); it != m_args.constEnd(); ++it) {
        const QString value =
            it->canConvert<QString>() ? it->toString() : QString::fromLatin1(it->typeName());
        lines.append(it.key() + u": "_qs + value);
    }
    if (!lines.isEmpty()) {
        auto* details = new QLabel(lines.join(u'\n'), this);
        details->setAlignment(Qt::AlignCenter);
        details->setWordWrap(true);
        layout->addWidget(details);
    }
}

}  // namespace app
