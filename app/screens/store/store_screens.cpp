/*
 * Turns a store route value into the widget that shows it; the route's type selects the overload.
 * No parent is passed to the widgets made here, so the caller has to place them or own them.
 */
#include <algorithm>

#include "app/screens/routes/store_routes.h"
#include "app/screens/store/order_forms.h"
#include "app/screens/store/product_info.h"
#include "app/screens/store/store.h"
#include "app/screens/store/store_card.h"

namespace app {

QWidget* makeScreen(const StoreRoute& route) { return new Store(route.title, route.showAppBar); }

QWidget* makeScreen(const StoreCardRoute& route) { return StoreCard::forFlavor(route.product); }

QWidget* makeScreen(const ProductInfoRoute& route) { return new ProductInfo(route.product); }

QWidget* makeScreen(const ProductInfoByIdRoute& route) { return new ProductInfoById(route.id); }

QWidget* makeScreen(const ProductFormRoute& route) {
    // A quantity below 1 is raised to 1: 0 or -3 opens the form with 1, while 4 stays 4. The other
    // fields pass through unchanged.
    return new ProductForm({.product = route.product,
                            .quantity = std::max(1, route.quantity),
                            .color = route.color,
                            .size = route.size,
                            .amount = route.amount});
}

QWidget* makeScreen(const BookOrderFormRoute& route) {
    return new BookOrderForm(route.course, route.paymentModel);
}

}  // namespace app
