/*
 * Maps purchases, and the response that carries a list of them, to and from JSON through one table
 * for each record. Reading and writing use the same table, so they cannot disagree on keys.
 * firstCourse() and firstTestSeries() then give access to the lists a purchase may hold, without
 * copying.
 */
#include "app/models/my_purchase_data_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using Purchase = MyPurchaseDataModel;

// The entries stand in the order the keys are written. The two lists carry omittedWhenAbsent,
// which leaves their keys out when unset.
const json::Fields<Purchase> kMyPurchaseDataModelFields{
    "purchase",
    {
        {"purchaseid", &Purchase::purchaseid},
        {"invoice_url", &Purchase::invoiceUrl},
        {"download_link", &Purchase::downloadLink},
        {"transactionid", &Purchase::transactionid},
        {"datetime", &Purchase::datetime},
        {"enddatetime", &Purchase::enddatetime},
        {"itemid", &Purchase::itemid},
        {"itemtypeid", &Purchase::itemtypeid},
        {"itemtype", &Purchase::itemtype},
        {"folder_wise_course", &Purchase::folderWiseCourse},
        {"certificate_url", &Purchase::certificateUrl},
        {"subscription_status", &Purchase::subscriptionStatus},
        {"is_invoice_signed", &Purchase::isInvoiceSigned},
        {"coursedt", &Purchase::coursedt, json::omittedWhenAbsent},
        {"testseriesdt", &Purchase::testseriesdt, json::omittedWhenAbsent},
    }};

// Only "data" is left out when absent; it sits between "msg" and "message" when present.
const json::Fields<MyPurchaseResponseModel> kMyPurchaseResponseModelFields{
    "purchases response",
    {
        {"status", &MyPurchaseResponseModel::status},
        {"msg", &MyPurchaseResponseModel::msg},
        {"data", &MyPurchaseResponseModel::data, json::omittedWhenAbsent},
        {"message", &MyPurchaseResponseModel::message},
    }};

}  // namespace

MyPurchaseDataModel MyPurchaseDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kMyPurchaseDataModelFields.read(map);
}

nlohmann::ordered_json MyPurchaseDataModel::toJson() const { return kMyPurchaseDataModelFields.write(*this); }

const AllCourseData* MyPurchaseDataModel::firstCourse() const {
    // Null for a missing list as well as an empty one. The pointer leads into this object's own
    // list, so it must not outlive the object or a change to that list.
    return coursedt && !coursedt->empty() ? &coursedt->front() : nullptr;
}

// Same null result and lifetime as firstCourse().
const TestSeriesData* MyPurchaseDataModel::firstTestSeries() const {
    return testseriesdt && !testseriesdt->empty() ? &testseriesdt->front() : nullptr;
}

MyPurchaseResponseModel MyPurchaseResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kMyPurchaseResponseModelFields.read(map);
}

nlohmann::ordered_json MyPurchaseResponseModel::toJson() const {
    return kMyPurchaseResponseModelFields.write(*this);
}

}  // namespace app
