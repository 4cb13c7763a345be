#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/discount_data_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadFeaturedCoupons {
    QString courseid;
    QString folderWiseCourse;
    bool operator==(const LoadFeaturedCoupons&) const = default;
};

struct DiscountCouponInitialState {
    bool operator==(const DiscountCouponInitialState&) const = default;
};
struct DiscountCouponLoaded {
    std::vector<DiscountDataModel> coupons;  // never empty
    bool operator==(const DiscountCouponLoaded&) const = default;
};
struct NoDiscountCoupons {
    bool operator==(const NoDiscountCoupons&) const = default;
};
struct DiscountCouponError {
    bool operator==(const DiscountCouponError&) const = default;
};

using FeaturedDiscountCouponsState =
    std::variant<DiscountCouponInitialState, DiscountCouponLoaded, NoDiscountCoupons, DiscountCouponError>;

// The coupons featured for one course. Each coupon strip holds its own, so a course page under
// another keeps its course's coupons.
class FeaturedDiscountCouponsBloc : public platform::Bloc<LoadFeaturedCoupons, FeaturedDiscountCouponsState> {
public:
    // `network` must outlive the state machine.
    explicit FeaturedDiscountCouponsBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadFeaturedCoupons event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
