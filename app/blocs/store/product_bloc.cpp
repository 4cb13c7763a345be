/*
 * Loads one product by its id and emits loading, then the product or the error text.
 */
#include "app/blocs/store/product_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

ProductBloc::ProductBloc(NetworkHelper& network) : Bloc(ProductLoading{}), m_network(network) {
    on<LoadProduct>([this](const LoadProduct& event, Emit emit) { return load(&m_network, event, emit); });
}

QCoro::Task<> ProductBloc::load(NetworkHelper* network, LoadProduct event, Emit emit) {
    // The machine already starts in ProductLoading, but a second request after ProductError has to
    // leave the error state again.
    emit(ProductLoading{});
    try {
        nlohmann::ordered_json query = nlohmann::ordered_json::object();
        query["product_id"] = event.productId.toStdString();
        StoreData product = co_await network->getProductById(std::move(query));
        emit(ProductLoaded{std::move(product)});
    } catch (...) {
        emit(ProductError{platform::currentExceptionText()});
    }
}

}  // namespace app
