#pragma once

#include <optional>

#include <QMetaType>

#include <nlohmann/json.hpp>

namespace app {

// One test series. Every member is the value the server sent (in practice a text), absent when the
// key was; written back under the same 22 keys in the same order.
struct TestSeriesData {
    using Value = std::optional<nlohmann::ordered_json>;
    Value id;
    Value title;
    Value testseriesSlug;
    Value exam;
    Value examname;
    Value logo;
    Value price;
    Value offerPrice;
    Value feature1;
    Value feature2;
    Value feature3;
    Value totaltesttitle;
    Value isPaid;
    Value freetest;
    Value paidtest;
    Value totaltestpdf;
    Value freetestpdf;
    Value paidtestpdf;
    Value offlineTest;
    Value validity;
    Value priceKicker;
    Value bharatEmiPrice;

    static TestSeriesData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // The text form of a member as screens show and compare it (the empty text when absent).
    static std::string text(const Value& value);
    bool operator==(const TestSeriesData&) const = default;
};

// One subject of a test series; "-1" is the subject of the tests without one.
struct TestSeriesSubjectDataModel {
    std::string subjectid;
    std::string subjectName;
    std::string subjectLogo;
    std::string sortingparam;
    std::int64_t isPaid = 0;

    static TestSeriesSubjectDataModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestSeriesSubjectDataModel&) const = default;
};

// The subjects of a test series; every member is required.
struct TestSeriesSubjectResponseModel {
    std::int64_t status = 0;
    std::string message;
    std::vector<TestSeriesSubjectDataModel> data;

    static TestSeriesSubjectResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestSeriesSubjectResponseModel&) const = default;
};

}  // namespace app

Q_DECLARE_METATYPE(app::TestSeriesData)
