#pragma once

#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

class QWidget;

namespace platform {

class Navigator;

// Opens `content` as a dialog over the navigator's top route, with the keyboard rule of
// KeyboardNavigation. The task yields what the dialog was popped with: null when it was
// dismissed (barrier click, Escape) or removed.
QCoro::Task<QVariant> showDialog(Navigator& navigator, QWidget* content, bool dismissible = true,
                                 const QString& name = QStringLiteral("dialog"));

// Opens `content` as a modal sheet anchored to the navigator's bottom edge; results as above.
QCoro::Task<QVariant> showBottomSheet(Navigator& navigator, QWidget* content, bool dismissible = true,
                                      const QString& name = QStringLiteral("bottomSheet"));

}  // namespace platform
