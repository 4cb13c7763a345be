#pragma once

#include "app/ui/lazy_list_view.h"

namespace app {

// The plain list of `itemCount` rows, each built by `itemBuilder` when it comes into view.
class CustomListBuilder : public LazyListView {
    Q_OBJECT

public:
    struct Params {
        int itemCount = 0;  // the number of records shown
        ItemBuilder itemBuilder;
        bool shrinkWrap = false;
        Qt::Orientation scrollDirection = Qt::Vertical;
        // Cards: a grid on wide windows, no card wider than this (0: a plain list).
        int maxCardWidth = 0;
    };

    explicit CustomListBuilder(Params params, QWidget* parent = nullptr);
};

}  // namespace app
