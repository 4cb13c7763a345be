// The store operations: the product list, one product, the delivery PIN-code check, and the
// coupons featured for a course.
#include "app/api/network_helper.h"

#include "app/api/api_end_points.h"
#include "app/models/discount_data_model.h"
#include "app/models/json_read_error.h"
#include "app/models/store_data.h"
#include "app/models/verify_pin_code_response.h"

namespace app {

namespace network_store {

using Json = nlohmann::ordered_json;

// Store replies are turned into models by the reader given to fetch with each endpoint. The
// product list and the PIN-code check use their model's own reader on the whole body, while a
// single product and the coupons go through productOf and couponsOf, which check the shape of
// "data" first and throw JsonReadError when it is wrong.
StoreData productOf(const Json& body) {
    if (!body.is_object() || !body.contains("data") || !body["data"].is_object())
        throw JsonReadError("The product's \"data\" is not an object");
    return StoreData::fromJson(body["data"]);
}

std::vector<DiscountDataModel> couponsOf(const Json& body) {
    // The order of the tests matters: operator[] on a const JSON object must not be used with an
    // absent key, so contains has to come first.
    if (!body.is_object() || !body.contains("data") || !body["data"].is_array())
        throw JsonReadError("The featured coupons' \"data\" is not a list");
    std::vector<DiscountDataModel> coupons;
    // An empty list gives an empty vector, not an error. An exception from one coupon abandons the
    // whole list, and the server's order is kept.
    for (const Json& coupon : body["data"]) coupons.push_back(DiscountDataModel::fromJson(coupon));
    return coupons;
}

}  // namespace network_store

QCoro::Task<StoreResponse> NetworkHelper::getStore(Params queries) {
    return fetch(ApiEndPoints::getStore, std::move(queries), &StoreResponse::fromJson);
}

QCoro::Task<StoreData> NetworkHelper::getProductById(Params queries) {
    return fetch(ApiEndPoints::getProductById, std::move(queries), &network_store::productOf);
}

QCoro::Task<VerifyPinCodeResponse> NetworkHelper::verifyPinCode(Params queries) {
    return fetch(ApiEndPoints::verifyPinCode, std::move(queries), &VerifyPinCodeResponse::fromJson);
}

QCoro::Task<std::vector<DiscountDataModel>> NetworkHelper::getDiscountCoupon(Params queries) {
    return fetch(ApiEndPoints::getDiscountCoupon, std::move(queries), &network_store::couponsOf);
}

}  // namespace app
