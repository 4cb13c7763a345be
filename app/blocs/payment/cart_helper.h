#pragma once

#include <optional>
#include <vector>

#include "app/models/cart_data.h"
#include "app/models/money.h"

namespace app {

// The totals of a cart.
struct CartTotals {
    Money priceKickerTotal;
    Money total;
    Money netTotal;
    bool operator==(const CartTotals&) const = default;
};

// The stored cart and its arithmetic; holds no state.
class CartHelper {
public:
    // The stored cart; none when nothing (or a blank text) is stored. A stored text that does not
    // read fails.
    std::optional<CartData> loadCart() const;
    // Removes every line equal to `item` and stores the cart; the same cart is handed back.
    CartData removeFromCart(const CartItem& item, CartData cart) const;

    // The prices summed, each item's kicker (rounded up to whole units) summed beside them, and
    // the two together. A price, or a kicker that counts, that is no number fails with
    // std::invalid_argument.
    static CartTotals calculateNetTotal(const std::vector<CartItem>& items);
};

}  // namespace app
