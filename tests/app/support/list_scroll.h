#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QScrollBar>
#include <functional>

#include "app/ui/lazy_list_view.h"

namespace testing_support {

// Scrolls `list` from where it stands to its end, `step` pixels a frame; after each frame
// `row(position, widget)` sees every row widget alive. Gives each row widget with the first
// position it was seen at.
inline QHash<QWidget*, int> scrollThrough(app::LazyListView* list, int step,
                                          const std::function<void(int position, QWidget* row)>& row) {
    QHash<QWidget*, int> firstSeen;
    QScrollBar* bar = list->scrollBar();
    for (int value = bar->value();; value += step) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        for (int position = 0; position < list->itemCount(); ++position) {
            QWidget* widget = list->rowWidget(position);
            if (!widget) continue;
            row(position, widget);
            if (!firstSeen.contains(widget)) firstSeen.insert(widget, position);
        }
        if (value >= bar->maximum()) return firstSeen;
    }
}

// The first row shown now whose widget was first seen at another position (a reused one) and
// that `accept` takes, with its position; null when there is none.
inline std::pair<QWidget*, int> reusedRow(app::LazyListView* list, const QHash<QWidget*, int>& firstSeen,
                                          const std::function<bool(QWidget*)>& accept) {
    for (int position = 0; position < list->itemCount(); ++position) {
        QWidget* widget = list->rowWidget(position);
        if (widget && widget->isVisible() && firstSeen.value(widget, position) != position && accept(widget))
            return {widget, position};
    }
    return {nullptr, -1};
}

}  // namespace testing_support
