/*
 * Declares the events and states of the cart and the state machine that links them. Loading and
 * removing each announce the work with a state of their own, then end in a result or an error.
 */
#pragma once

#include <variant>

#include <QString>

#include "app/blocs/payment/cart_helper.h"
#include "platform/bloc/bloc.h"

namespace app {

struct LoadCart {
    bool operator==(const LoadCart&) const = default;
};
// Adding is not offered in this build.
struct AddToCart {
    bool operator==(const AddToCart&) const = default;
};
// Carries the whole cart to change: the handler does not reload the stored one, but overwrites it
// with this cart less the item.
struct RemoveFromCart {
    CartItem item;
    CartData cartData;
    bool operator==(const RemoveFromCart&) const = default;
};
using CartEvent = std::variant<LoadCart, AddToCart, RemoveFromCart>;

struct CartInitial {
    bool operator==(const CartInitial&) const = default;
};
struct CartLoading {
    bool operator==(const CartLoading&) const = default;
};
struct UpdatingCart {
    bool operator==(const UpdatingCart&) const = default;
};
// The amounts belong to the items in `cartData`, and `netTotal` is `total` plus
// `priceKickerTotal`.
struct CartLoaded {
    CartData cartData;
    Money netTotal;
    Money total;
    Money priceKickerTotal;
    bool operator==(const CartLoaded&) const = default;
};
// Answers a load that found no cart, or a cart without items.
struct EmptyCart {
    bool operator==(const EmptyCart&) const = default;
};
// Answers a failed load; a failed change is reported as CartOperationError, which has a text.
struct CartLoadingError {
    bool operator==(const CartLoadingError&) const = default;
};
struct CartOperationError {
    QString message;
    bool operator==(const CartOperationError&) const = default;
};
using CartState = std::variant<CartInitial, CartLoading, UpdatingCart, CartLoaded, EmptyCart,
                               CartLoadingError, CartOperationError>;

// The cart stored on the device and its totals. No screen of this build offers it (the flavor's
// enableAddToCart is off).
class CartBloc : public platform::Bloc<CartEvent, CartState> {
public:
    CartBloc();

private:
    // Throws when an item's price is no number, so call it inside a try block.
    static CartLoaded loaded(CartData cart);

    CartHelper m_helper;
};

}  // namespace app
