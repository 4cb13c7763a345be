#pragma once

#include <QVariant>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace app {

// The app's standard modal bottom sheet: white, top corners rounded 20 (on a desktop-wide
// window a centred panel of bounded width, rounded all round).
class BottomSheetHelper {
public:
    using Builder = std::function<QWidget*(QWidget* sheet)>;

    // Opens the sheet `builder` makes; yields what the sheet was closed with (null: dismissed).
    // `isScrollControlled`: the sheet may take up to the full height, else at most half.
    QCoro::Task<QVariant> showCustomBottomSheet(QWidget* context, bool isScrollControlled,
                                                const Builder& builder);
};

}  // namespace app
