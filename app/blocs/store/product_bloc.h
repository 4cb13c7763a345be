#pragma once

#include <QString>
#include <variant>

#include "app/models/store_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// One product by its id, for the page opened from a banner.
struct LoadProduct {
    QString productId;
    bool operator==(const LoadProduct&) const = default;
};

struct ProductLoading {
    bool operator==(const ProductLoading&) const = default;
};
struct ProductLoaded {
    StoreData product;
    bool operator==(const ProductLoaded&) const = default;
};
struct ProductError {
    QString message;
    bool operator==(const ProductError&) const = default;
};

using ProductState = std::variant<ProductLoading, ProductLoaded, ProductError>;

// Made by each product page for itself: the page asks once when it opens, and again on "Retry".
class ProductBloc : public platform::Bloc<LoadProduct, ProductState> {
public:
    // `network` must outlive the state machine.
    explicit ProductBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadProduct event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
