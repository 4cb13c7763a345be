#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/all_course_data.h"
#include "app/models/test_series_data.h"

namespace app {

// One purchase of the signed-in student. Every member is optional; the links are enciphered as
// the server sends them and are deciphered only when opened.
struct MyPurchaseDataModel {
    using Value = std::optional<nlohmann::ordered_json>;
    std::optional<std::string> purchaseid;
    std::optional<std::string> invoiceUrl;
    std::optional<std::string> downloadLink;
    std::optional<std::string> transactionid;
    std::optional<std::string> datetime;
    // The end of a subscription, a date-time text.
    std::optional<std::string> enddatetime;
    std::optional<std::string> itemid;
    // The item type's wire code, as sent.
    Value itemtypeid;
    std::optional<std::string> itemtype;
    // "1" for a folder course.
    Value folderWiseCourse;
    std::optional<std::string> certificateUrl;
    // "ACTIVE", "ENDED" or another status, read as text.
    Value subscriptionStatus;
    // "1" when the server makes the invoice link on request.
    std::optional<std::string> isInvoiceSigned;
    // The bought course and test series; the card shows the first of each.
    std::optional<std::vector<AllCourseData>> coursedt;
    std::optional<std::vector<TestSeriesData>> testseriesdt;

    // Fails with JsonReadError when a text member is not text or a list is not a list of its
    // records.
    static MyPurchaseDataModel fromJson(const nlohmann::ordered_json& map);
    // The 15 keys in their order; the two lists only when present.
    nlohmann::ordered_json toJson() const;

    const AllCourseData* firstCourse() const;
    const TestSeriesData* firstTestSeries() const;
    bool operator==(const MyPurchaseDataModel&) const = default;
};

// The answer of the purchases list.
struct MyPurchaseResponseModel {
    std::optional<std::int64_t> status;
    std::optional<std::string> msg;
    // Present only when the key is there and not null.
    std::optional<std::vector<MyPurchaseDataModel>> data;
    std::optional<std::string> message;

    static MyPurchaseResponseModel fromJson(const nlohmann::ordered_json& map);
    // "status", "msg", "data" (only when present), "message".
    nlohmann::ordered_json toJson() const;
    bool operator==(const MyPurchaseResponseModel&) const = default;
};

}  // namespace app
