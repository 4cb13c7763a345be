#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QMetaType>

#include <nlohmann/json.hpp>

#include "app/models/book_model.h"
#include "app/models/course_record_data.h"
#include "app/models/discount_data_model.h"
#include "app/models/installment_plan.h"
#include "app/models/pricing_plan.h"
#include "app/models/study_material_model.h"
#include "app/models/subscription_plan.h"
#include "app/models/upsell_item.h"

namespace app {

struct MyCourseData;

// The runs of members kept as received (any JSON value, absent for missing or null), between the
// typed members, in writer order.
// clang-format off
#define VELMORA_ALL_COURSE_HEAD(X) \
    X(id, "id") X(examName, "exam_name") X(examCategory, "exam_category") \
    X(subExamCategory, "sub_exam_category") X(examLogo, "exam_logo") X(categories, "categories") \
    X(courseName, "course_name") X(courseDescription, "course_description") X(courseFeature1, "course_feature_1") \
    X(courseFeature2, "course_feature_2") X(courseFeature3, "course_feature_3") X(courseFeature4, "course_feature_4") \
    X(courseFeature5, "course_feature_5") X(vodCourses, "vod_courses") X(courseThumbnail, "course_thumbnail") \
    X(smallCourseLogo, "small_course_logo") X(bookId, "book_id") X(bookCompulsory, "book_compulsory") \
    X(priceKicker, "price_kicker")
#define VELMORA_ALL_COURSE_STUDY(X) \
    X(studyMaterialId, "study_material_id") X(studyMaterialCompulsory, "study_material_compulsory")
#define VELMORA_ALL_COURSE_PRICES(X) \
    X(price, "price") X(mrp, "mrp") X(seats, "seats") \
    X(videoCount, "video_count") X(pdfCount, "pdf_count") X(testCount, "test_count") \
    X(courseDemoVideo, "course_demo_video") X(courseDemoPdf, "course_demo_pdf") X(testSeriesId, "test_series_id") \
    X(startDate, "start_date") X(endDate, "end_date") X(isPaid, "is_paid") \
    X(liveClassCount, "live_class_count") X(gifDisplay, "gif_display") X(isFeatured, "is_featured") \
    X(subscriptionFlag, "subscription_flag") X(noofpaidemis, "noofpaidemis") X(noofinstallment, "noofinstallment") \
    X(perinstallmentValidity, "perinstallment_validity")
#define VELMORA_ALL_COURSE_SWITCHES(X) \
    X(showemipay, "showemipay") X(bharatEmiPrice, "bharat_emi_price") X(subscriptionprice, "subscriptionprice") \
    X(subscriptiontime, "subscriptiontime") X(parentId, "parent_id") X(folderWiseCourse, "folder_wise_course") \
    X(accessRequested, "access_requested") X(type, "type") X(isDoubtsAttached, "is_doubts_attached") \
    X(linkedCourseId, "linked_course_id") X(courseSlug, "course_slug") X(expiryDate, "expiryDate") \
    X(priceWithoutGst, "price_without_gst") X(extendedValidityPrice, "extended_validity_price") X(extendedValidity, "extended_validity") \
    X(enableTabsControl, "enable_tabs_control") X(isGroupchatEnabled, "is_groupchat_enabled") X(showLiveUpcomingTab, "show_live_upcoming_tab") \
    X(showContentTab, "show_content_tab") X(showTestTab, "show_test_tab") X(showMyDoubtsTab, "show_my_doubts_tab") \
    X(showAllDoubtsTab, "show_all_doubts_tab") X(showTelegramTab, "show_telegram_tab") X(showQuizTab, "show_quiz_tab") \
    X(showWebTab, "show_web_tab") X(showDemoTab, "show_demo_tab") X(showFeedTab, "show_feed_tab") \
    X(vexelPrice, "vexel_price") X(allowPayment, "allow_payment")
#define VELMORA_ALL_COURSE_VALIDITY(X) \
    X(disableDiscountCode, "disable_discount_code") X(validity, "validity") X(validityType, "validity_type")
#define VELMORA_ALL_COURSE_DOWNLOAD(X) \
    X(enableDownload, "enable_download") X(isTgconnectEnabled, "is_tgconnect_enabled")
#define VELMORA_ALL_COURSE_COMBO(X) \
    X(isCombo, "is_combo") X(isAadharMandatory, "is_aadhar_mandatory") X(isSebiFlowEnabled, "is_sebi_flow_enabled") \
    X(expiryMode, "expiry_mode") X(offlineFlag, "offline_flag")
#define VELMORA_ALL_COURSE_SUMMARY(X) \
    X(pdfSummaryLink, "pdf_summary_link") X(pdf2SummaryLink, "pdf2_summary_link")
// clang-format on

// One item of the course catalogue: a course (`type` "COURSE") or a folder of courses. Members
// are named after their keys and hold the value as received unless typed here. Switches are on
// when their text form is "1" (isOn).
struct AllCourseData {
    using Value = std::optional<nlohmann::ordered_json>;
#define VELMORA_ALL_COURSE_MEMBER(field, key) Value field;
    VELMORA_ALL_COURSE_HEAD(VELMORA_ALL_COURSE_MEMBER)
    std::optional<BookModel> book;
    VELMORA_ALL_COURSE_STUDY(VELMORA_ALL_COURSE_MEMBER)
    std::optional<StudyMaterialModel> studyMaterial;
    std::optional<std::vector<UpsellItem>> upsellItems;
    std::optional<std::vector<PricingPlan>> pricingPlans;
    VELMORA_ALL_COURSE_PRICES(VELMORA_ALL_COURSE_MEMBER)
    std::optional<double> installmentPrice;
    std::optional<std::vector<InstallmentPlan>> installmentplan;
    VELMORA_ALL_COURSE_SWITCHES(VELMORA_ALL_COURSE_MEMBER)
    // Coupons that failed to read were dropped.
    std::optional<std::vector<DiscountDataModel>> featuredDiscounts;
    VELMORA_ALL_COURSE_VALIDITY(VELMORA_ALL_COURSE_MEMBER)
    std::vector<SubscriptionPlan> subscriptionPlans;
    VELMORA_ALL_COURSE_DOWNLOAD(VELMORA_ALL_COURSE_MEMBER)
    std::optional<std::string> currency;
    VELMORA_ALL_COURSE_COMBO(VELMORA_ALL_COURSE_MEMBER)
    std::vector<CourseRecordData> contents;
    VELMORA_ALL_COURSE_SUMMARY(VELMORA_ALL_COURSE_MEMBER)
#undef VELMORA_ALL_COURSE_MEMBER

    // The linked institute's API base. The two forms never share a member, so a caller cannot
    // switch with the wrong one: `apiUrl` is deciphered and ends in "/" (filled by the data layer,
    // which holds the cipher), `encipheredApiUrl` is the text as the server sent it. A null or
    // empty "api_url" leaves both absent. Neither is written.
    std::optional<std::string> apiUrl;
    std::optional<std::string> encipheredApiUrl;

    // Fails with JsonReadError when `book` or `study_material` is not an object, a plan list is
    // not a list of objects, `installment_price` is not a number, or `api_url`, `currency` or a
    // subscription plan member is not text. A bad coupon is dropped.
    static AllCourseData fromJson(const nlohmann::ordered_json& map);
    // The 91 keys, nulls included; `subscription_plans` and `contents` as lists.
    nlohmann::ordered_json toJson() const;
    // The 62 members the purchased-course list shares with the catalogue; `api_url` stays
    // enciphered, the lists stay empty.
    static AllCourseData fromMyCourseData(const MyCourseData& data);

    // A course when `type` is exactly the text "COURSE"; anything else is a folder.
    bool isCourse() const;
    // A server switch: on when its text form is "1" (the number 1 counts, true does not).
    static bool isOn(const Value& value);
    // The text form of a value (ids as the folder tree and course page need them), absent for null.
    static std::optional<std::string> textOf(const Value& value);

    bool operator==(const AllCourseData&) const = default;
};

}  // namespace app

// Screens hand courses on typed, inside their arguments.
Q_DECLARE_METATYPE(app::AllCourseData)
