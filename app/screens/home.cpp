#include "app/screens/home.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

Home::Home(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Home"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: white;"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Home"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}

}  // namespace app
