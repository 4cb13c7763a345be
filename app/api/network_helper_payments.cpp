// The payment operations: the purchase record, gateway orders, coupons, delivery addresses and
// free purchases.
#include "app/api/network_helper.h"

#include "app/api/api_end_points.h"
#include "app/api/create_order_response_model.h"
#include "app/api/custom_exception.h"
#include "app/api/fetch_data_exception.h"
#include "app/models/discount_response_model.h"
#include "app/storage/local_repo.h"
#include "app/models/sign_in_data.h"

namespace app {

using Json = nlohmann::ordered_json;

// Requests about paying are sent here, and the replies become models or, for a free purchase, a
// plain true. Purchases, orders and addresses hand the reply to a model's reader through fetch,
// while the coupon and free purchase await exchange directly. Only the coupon method translates a
// failure; elsewhere it passes through unchanged.
QCoro::Task<PurchaseResponseModel> NetworkHelper::postPurchase(Params body) {
    return fetch(ApiEndPoints::postPurchase, std::move(body), &PurchaseResponseModel::fromJson);
}

QCoro::Task<CreateOrderResponseModel> NetworkHelper::createOrder(Params body, bool forSubscription) {
    // The flag changes the endpoint and nothing else: body and reader are the same for both kinds
    // of order.
    return fetch(forSubscription ? ApiEndPoints::createSubscriptionOrder : ApiEndPoints::createOrder,
                 std::move(body), &CreateOrderResponseModel::fromJson);
}

QCoro::Task<DiscountDataModel> NetworkHelper::applyDiscount(Params query) {
    HttpAnswer answer;
    bool refused = false;
    try {
        answer = co_await exchange(ApiEndPoints::applyDiscount, std::move(query));
    } catch (const FetchDataException& failure) {
        // The answer is tested before its status is read, since a failure may carry none. A 404
        // sets the flag; a 500 or a failure without an answer is rethrown as it came.
        if (!failure.answer() || failure.answer()->statusCode != 404) throw;
        refused = true;
    }
    if (refused) throw CustomException(Json("Invalid Coupon"));
    // A reply without a body is read as JSON null, so DiscountResponseModel::fromJson decides what
    // that means.
    co_return DiscountResponseModel::fromJson(answer.body.value_or(Json())).discount;
}

QCoro::Task<SavePaymentAddressResponse> NetworkHelper::savePaymentAddress(Params fields) {
    // A non-empty object gets its "name" overwritten with the stored user's name, or with an empty
    // string when no user is stored. An empty object is sent as it is, without a name.
    if (fields.is_object() && !fields.empty()) {
        const std::optional<SignInData> user = LocalRepo::getUserData();
        fields["name"] = user ? user->name : std::string();
    }
    return fetch(ApiEndPoints::savePaymentAddress, std::move(fields), &SavePaymentAddressResponse::fromMap);
}

QCoro::Task<bool> NetworkHelper::buyCourseForFree(QString itemId, QString itemType,
                                                  std::optional<QString> addressId, QString couponCode,
                                                  std::optional<QString> pricingPlanId) {
    Params body{{"coupon_code", couponCode.toStdString()},
                {"pricing_plan_id", pricingPlanId.value_or(u"-1"_qs).toStdString()},
                {"item_type", itemType.toStdString()},
                {"item_id", itemId.toStdString()}};
    // The address key is left out when there is no address, whereas a missing pricing plan is sent
    // as "-1".
    if (addressId) body["address_id"] = addressId->toStdString();
    co_await exchange(ApiEndPoints::buyCourseForFree, std::move(body));
    // True is the sole result; a failed request shows up as an exception from exchange, never as
    // false.
    co_return true;
}

}  // namespace app
