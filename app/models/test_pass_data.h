/*
 * Holds a test pass as plain data, with types that mirror how each value travels and not what it
 * means. Prices, counts and switches are mostly optional texts, a few values are integers, and
 * nested content stays as raw JSON. Callers build a pass with fromJson, read its members directly,
 * and must test an optional before using it. There are no setters or checks, so a change to a
 * member takes effect as it is and shows up in the next toJson.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One exam category of the test-pass catalogue and, course-shaped, the student's own pass in the
// subscription list. Strictly typed: a text key sent as a number (or an integer key sent as text)
// fails the whole read. Lists are kept as sent; the dates are days, written as "yyyy-MM-dd"
// (null when absent, so a pass without an expiry still writes).
struct TestPassData {
    using Json = nlohmann::ordered_json;

    std::optional<std::string> id;
    std::optional<std::string> courseSlug;
    std::optional<std::string> examName;
    std::optional<std::string> examCategory;
    std::optional<std::string> subExamCategory;
    std::optional<std::string> examLogo;
    std::optional<std::string> categories;
    std::optional<std::string> courseName;
    std::optional<std::string> courseDescription;
    std::optional<std::string> courseFeature1;
    std::optional<std::string> courseFeature2;
    std::optional<std::string> courseFeature3;
    std::optional<std::string> courseFeature4;
    std::optional<std::string> courseFeature5;
    std::optional<std::string> vodCourses;
    std::optional<std::string> courseThumbnail;
    std::optional<std::string> smallCourseLogo;
    std::optional<std::string> bookId;
    std::optional<std::string> bookCompulsory;
    // Raw JSON, null until something is read into it; its shape has to be checked before members
    // of it are used.
    Json book;
    std::optional<std::string> studyMaterialId;
    std::optional<std::string> studyMaterialCompulsory;
    // This switch and the tab switches below are texts, not booleans. has_value() tells only that
    // a text came, so a text "0" counts as present; the setting has to be taken from the text
    // itself.
    std::optional<std::string> isDoubtsAttached;
    std::optional<std::string> enableTabsControl;
    std::optional<std::string> isGroupchatEnabled;
    std::optional<std::string> showLiveUpcomingTab;
    std::optional<std::string> showContentTab;
    std::optional<std::string> showTestTab;
    std::optional<std::string> showMyDoubtsTab;
    std::optional<std::string> showAllDoubtsTab;
    std::optional<std::string> showTelegramTab;
    std::optional<std::string> showScheduledTab;
    std::optional<std::string> showQuizTab;
    std::optional<std::string> showDemoTab;
    std::optional<std::string> isAadharMandatory;
    Json studyMaterial;
    // Elements are untyped, so one list may mix kinds of value. An empty list does not show
    // whether the key was missing or the list was sent empty.
    std::vector<Json> upsellItems;
    std::vector<Json> pricingPlans;
    std::optional<std::string> priceWithoutGst;
    // A text, like the other prices around it: comparing two of them compares characters, so "99"
    // sorts after "100". Parse before calculating.
    std::optional<std::string> price;
    std::optional<std::string> mrp;
    std::optional<std::string> priceKicker;
    std::optional<std::string> seats;
    std::optional<std::string> videoCount;
    std::optional<std::string> pdfCount;
    std::optional<std::string> testCount;
    std::optional<std::string> courseDemoVideo;
    std::optional<std::string> courseDemoPdf;
    std::optional<std::string> testSeriesId;
    // Keeps the full moment in memory; the time of day is lost only on writing.
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QDateTime> expiryDate;
    // An integer, so absent and 0 are different: use value_or only where the two may be treated
    // alike.
    std::optional<std::int64_t> isPaid;
    std::optional<std::int64_t> accessRequested;
    std::optional<std::int64_t> liveClassCount;
    std::optional<std::string> gifDisplay;
    std::optional<std::string> isFeatured;
    std::optional<std::string> subscriptionFlag;
    std::optional<std::string> viewInWeb;
    std::optional<std::string> likesCount;
    std::optional<std::string> allowPayment;
    std::optional<std::string> testPassCompulsory;
    std::optional<std::string> enableDownload;
    std::optional<std::string> noofinstallment;
    std::optional<std::string> perinstallmentValidity;
    std::optional<std::string> perinstallmentValidityType;
    // An integer, although price and bharatEmiPrice are texts, so the amounts cannot be compared
    // without converting one side.
    std::optional<std::int64_t> installmentPrice;
    std::vector<Json> installmentplan;
    std::optional<std::int64_t> showemipay;
    std::optional<std::string> bharatEmiPrice;
    std::optional<std::string> validity;
    std::optional<std::string> validityType;
    std::vector<Json> featuredDiscounts;
    std::optional<std::string> subscriptionprice;
    std::optional<std::string> subscriptiontime;
    std::optional<std::int64_t> extraCount;
    Json totalTestseries;
    std::optional<std::string> examId;

    static TestPassData fromJson(const Json& map);
    Json toJson() const;
    // Compares every member, the dates as moments in time: two passes whose endDate differs by an
    // hour are unequal, even if both write the same day.
    bool operator==(const TestPassData&) const = default;
};

}  // namespace app
