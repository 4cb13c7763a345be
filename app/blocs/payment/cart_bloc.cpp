/*
 * Turns cart events into states. Loading reads the stored cart, removing stores the shortened one,
 * and both build their result through loaded(), so the totals in a CartLoaded come from the items
 * it carries.
 */
#include "app/blocs/payment/cart_bloc.h"

namespace app {

CartBloc::CartBloc() : Bloc(CartInitial{}) {
    on<LoadCart>([this](const LoadCart&, Emit emit) {
        emit(CartLoading{});
        try {
            std::optional<CartData> cart = m_helper.loadCart();
            // A cart that was never stored and one stored without items give the same state.
            if (!cart || cart->items.empty()) {
                emit(EmptyCart{});
                return;
            }
            emit(loaded(std::move(*cart)));
        } catch (const std::exception&) {
            emit(CartLoadingError{});
        }
    });
    on<AddToCart>(
        [](const AddToCart&, Emit emit) { emit(CartOperationError{u"Error while adding item to cart"_qs}); });
    on<RemoveFromCart>([this](const RemoveFromCart& event, Emit emit) {
        emit(UpdatingCart{});
        try {
            emit(loaded(m_helper.removeFromCart(event.item, event.cartData)));
        } catch (const std::exception&) {
            emit(CartOperationError{u"Error while removing item from cart"_qs});
        }
    });
}

CartLoaded CartBloc::loaded(CartData cart) {
    // The totals must be taken before the cart is moved into the state. A price that does not
    // parse throws here and becomes the calling handler's error state.
    const CartTotals totals = CartHelper::calculateNetTotal(cart.items);
    return CartLoaded{std::move(cart), totals.netTotal, totals.total, totals.priceKickerTotal};
}

}  // namespace app
