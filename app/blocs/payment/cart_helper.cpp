/*
 * Moves the cart between LocalRepo and its typed form and sums its prices. The amounts are stored
 * as texts, and one that does not parse stops the whole sum with an exception instead of counting
 * as zero.
 */
#include "app/blocs/payment/cart_helper.h"

#include <QString>

#include "app/storage/local_repo.h"

namespace app {

namespace cart_helper {

Money priceOf(const std::string& text) {
    const std::optional<Money> value = Money::parse(text);
    if (!value) throw std::invalid_argument("Invalid double: " + text);
    return *value;
}

// A kicker counts when it is not blank, not "0" or "0.00" and carries no minus sign.
bool kickerCounts(const std::string& kicker) {
    // Only the blank test trims; the other tests look at the raw text. So "0.0" counts and goes on
    // to the percentage.
    return !QString::fromStdString(kicker).trimmed().isEmpty() && kicker != "0" && kicker != "0.00" &&
           kicker.find('-') == std::string::npos;
}

}  // namespace cart_helper

std::optional<CartData> CartHelper::loadCart() const {
    const std::optional<nlohmann::ordered_json> stored = LocalRepo::getCartData();
    if (!stored) return std::nullopt;
    return CartData::fromJson(*stored);
}

CartData CartHelper::removeFromCart(const CartItem& item, CartData cart) const {
    cart.removeItem(item);
    LocalRepo::updateCart(cart.toJson());
    return cart;
}

CartTotals CartHelper::calculateNetTotal(const std::vector<CartItem>& items) {
    CartTotals totals;
    for (const CartItem& item : items) {
        const Money price = cart_helper::priceOf(item.metaData.actualPrice);
        // The kicker is a percentage of the item's own price, rounded up per item before summing.
        // Two items at 101 with kicker 2 give 2.02 each, so 3 + 3 = 6; rounding their sum of 4.04
        // would give 5.
        if (cart_helper::kickerCounts(item.metaData.priceKicker))
            totals.priceKickerTotal +=
                price.percent(cart_helper::priceOf(item.metaData.priceKicker), Money::Rounding::up);
        totals.total += price;
    }
    totals.netTotal = totals.total + totals.priceKickerTotal;
    return totals;
}

}  // namespace app
