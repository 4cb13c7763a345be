#include "app/helpers/bottom_sheet_helper.h"

#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

#include <QVBoxLayout>
#include <QWidget>

namespace app {

QCoro::Task<QVariant> BottomSheetHelper::showCustomBottomSheet(QWidget* context, bool isScrollControlled,
                                                               const Builder& builder) {
    auto* navigator = context ? platform::Navigator::of(context) : platform::Navigator::global();
    if (!navigator || !builder) co_return QVariant();
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("bottomSheet"));
    // No background of its own: the overlay draws the white surface, rounded at the top on a
    // phone and all round as a desktop's centred panel.
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget* content = builder(sheet)) layout->addWidget(content);
    const int limit = isScrollControlled ? navigator->height() : navigator->height() / 2;
    sheet->setMaximumHeight(std::max(1, limit));
    co_return co_await platform::showBottomSheet(*navigator, sheet);
}

}  // namespace app
