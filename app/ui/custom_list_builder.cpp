/*
 * Passes the row builder, count and direction to LazyListView, then applies shrink-wrapping and
 * the card grid when asked.
 */
#include "app/ui/custom_list_builder.h"

namespace app {

CustomListBuilder::CustomListBuilder(Params params, QWidget* parent)
    : LazyListView(std::move(params.itemBuilder), params.itemCount, params.scrollDirection, parent) {
    if (params.shrinkWrap) setShrinkWrap(true);
    if (params.maxCardWidth > 0) setCardGrid(params.maxCardWidth);
}

}  // namespace app
