#include "app/ui/custom_scaffold.h"

#include "app/ui/common_app_bar.h"

#include <QVBoxLayout>

namespace app {

CustomScaffold::CustomScaffold(Params params, QWidget* parent)
    : QWidget(parent), fabLocation_(params.floatingActionButtonLocation) {
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, params.backgroundColor);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    // A desktop window has no system insets; the safe area keeps the margins a window gives.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (params.showAppBar) {
        appBar_ = new CommonAppBar(nullptr, params.title.value_or(QString()), this);
        column->addWidget(appBar_);
    }
    body_ = params.body ? params.body : new QWidget;
    body_->setParent(this);
    column->addWidget(body_, 1);
    if (params.floatingActionButton) {
        fab_ = params.floatingActionButton;
        fab_->setParent(this);
        fab_->raise();
    }
}

void CustomScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFab();
}

void CustomScaffold::placeFab() {
    if (!fab_) return;
    const QSize size = fab_->sizeHint();
    const int y = height() - size.height() - 16;
    const int x = fabLocation_ == FabLocation::centerDocked ? (width() - size.width()) / 2
                                                            : width() - size.width() - 16;
    fab_->setGeometry(QRect(QPoint(x, y), size));
    fab_->raise();
}

}  // namespace app
