#include "app/ui/label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace app {

Label::Label(Params params, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString color = params.color ? params.color->name(QColor::HexArgb) : QStringLiteral("black");
    iconShown_ = params.showIcon && !params.icon.isNull();
    if (iconShown_) {
        auto* icon = new QLabel(this);
        icon->setPixmap(params.icon.pixmap(20, 20));
        row->addWidget(icon);
    }
    text_ = new QLabel(params.text, this);
    text_->setStyleSheet(QStringLiteral("font-weight: 700; color: %1; padding: 0px 8px;").arg(color));
    row->addWidget(text_);
    row->addStretch();
}

QString Label::text() const {
    return text_->text();
}

}  // namespace app
