#include "app/ui/offline.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

Offline::Offline(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("offline"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#offline { background: #FAFAFA; }"));
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Uh Oh!"), this);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
}

}  // namespace app
