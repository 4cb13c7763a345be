/*
 * Fixes the lazy list to vertical and puts the gap in the viewport's margin, so it stays while
 * rows scroll.
 */
#include "app/ui/paginated_custom_list_builder.h"

namespace app {

PaginatedCustomListBuilder::PaginatedCustomListBuilder(ItemBuilder itemBuilder, int itemCount,
                                                       QWidget* parent)
    : LazyListView(std::move(itemBuilder), itemCount, Qt::Vertical, parent) {
    setViewportMargins(0, 10, 0, 0);
}

}  // namespace app
