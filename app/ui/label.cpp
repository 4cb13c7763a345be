/*
 * Puts an optional icon and a bold text side by side, keeping the text label so that text() can
 * read from it.
 */
#include "app/ui/label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace app {

Label::Label(Params params, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // HexArgb keeps the alpha of a translucent colour, which a plain name() would drop.
    const QString color = params.color ? params.color->name(QColor::HexArgb) : QStringLiteral("black");
    // An icon that was asked for but is null adds no empty space before the text.
    m_iconShown = params.showIcon && !params.icon.isNull();
    if (m_iconShown) {
        auto* icon = new QLabel(this);
        icon->setPixmap(params.icon.pixmap(20, 20));
        row->addWidget(icon);
    }
    m_text = new QLabel(params.text, this);
    m_text->setStyleSheet(QStringLiteral("font-weight: 700; color: %1; padding: 0px 8px;").arg(color));
    row->addWidget(m_text);
    row->addStretch();
}

QString Label::text() const { return m_text->text(); }

}  // namespace app
