/*
 * Fetches the coupons of one course and ends in one of three states: loaded, none or error. No
 * loading state is emitted, so the previous state stands until the answer comes.
 */
#include "app/blocs/store/featured_discount_coupons_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

FeaturedDiscountCouponsBloc::FeaturedDiscountCouponsBloc(NetworkHelper& network)
    : Bloc(DiscountCouponInitialState{}), m_network(network) {
    on<LoadFeaturedCoupons>(
        [this](const LoadFeaturedCoupons& event, Emit emit) { return load(&m_network, event, emit); });
}

QCoro::Task<> FeaturedDiscountCouponsBloc::load(NetworkHelper* network, LoadFeaturedCoupons event,
                                                Emit emit) {
    try {
        nlohmann::ordered_json query = nlohmann::ordered_json::object();
        query["courseid"] = event.courseid.toStdString();
        query["folder_wise_course"] = event.folderWiseCourse.toStdString();
        std::vector<DiscountDataModel> coupons = co_await network->getDiscountCoupon(std::move(query));
        if (coupons.empty()) {
            // An empty answer gets its own state, which keeps the list in DiscountCouponLoaded
            // non-empty.
            emit(NoDiscountCoupons{});
            co_return;
        }
        emit(DiscountCouponLoaded{std::move(coupons)});
    } catch (...) {
        // DiscountCouponError has no message field, so the text goes to the error report only.
        platform::reportError(u"FeaturedDiscountCouponsBloc"_qs, platform::currentExceptionText());
        emit(DiscountCouponError{});
    }
}

}  // namespace app
