#pragma once

#include "app/ui/lazy_list_view.h"

namespace app {

// The vertical list that grows page by page, 10 below what stands above it. It never asks for
// data itself: the owning screen listens to scrollBar() and, when UIHelper::isLastItem says the
// list stands at its end, asks for the next page and raises the count with setItemCount.
class PaginatedCustomListBuilder : public LazyListView {
    Q_OBJECT

public:
    PaginatedCustomListBuilder(ItemBuilder itemBuilder, int itemCount, QWidget* parent = nullptr);
};

}  // namespace app
