/*
 * Reads and writes a test pass through one table that ties each JSON key to a member of
 * TestPassData. fromJson and toJson are thin calls into that table, so a key is added, renamed or
 * retyped in one place for both directions. Most of the handling follows from the member types;
 * the exceptions are the three dates, which go through the day codec, and the four lists, which
 * name json::keepsDefault. Because the day codec drops the time, writing a pass and reading it
 * back does not always give an equal pass.
 */
#include "app/models/test_pass_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// A date or date-time when present; written as the local day alone.
constexpr json::Codec<std::optional<QDateTime>> kDay{
    &json::readOptional<QDateTime>, [](const std::optional<QDateTime>& value) {
        // The change to local time comes before the day is taken, so the day is the one on the
        // user's calendar. With a device at UTC+05:30, 2024-03-01T20:00Z is 01:30 on the next day
        // and is written as "2024-03-02". Taking date() first would give "2024-03-01". The same
        // pass can therefore be written with different days on devices in different time zones. An
        // absent date becomes a default Json value, which is null.
        return value ? json::Json(value->toLocalTime().date().toString(Qt::ISODate).toStdString())
                     : json::Json();
    }};

using Pass = TestPassData;
// The key spellings belong to the data format and follow no single style: "expiryDate" and
// "extraCount" stand beside "end_date" and "noofinstallment". Making them uniform would stop those
// values from being read. A new date member needs kDay named in its entry to be written as a day
// like the others; a new list needs json::keepsDefault to be treated like the present ones.
const json::Fields<Pass> kTestPassDataFields{
    "test pass",
    {
        {"id", &Pass::id},
        {"course_slug", &Pass::courseSlug},
        {"exam_name", &Pass::examName},
        {"exam_category", &Pass::examCategory},
        {"sub_exam_category", &Pass::subExamCategory},
        {"exam_logo", &Pass::examLogo},
        {"categories", &Pass::categories},
        {"course_name", &Pass::courseName},
        {"course_description", &Pass::courseDescription},
        {"course_feature_1", &Pass::courseFeature1},
        {"course_feature_2", &Pass::courseFeature2},
        {"course_feature_3", &Pass::courseFeature3},
        {"course_feature_4", &Pass::courseFeature4},
        {"course_feature_5", &Pass::courseFeature5},
        {"vod_courses", &Pass::vodCourses},
        {"course_thumbnail", &Pass::courseThumbnail},
        {"small_course_logo", &Pass::smallCourseLogo},
        {"book_id", &Pass::bookId},
        {"book_compulsory", &Pass::bookCompulsory},
        {"book", &Pass::book},
        {"study_material_id", &Pass::studyMaterialId},
        {"study_material_compulsory", &Pass::studyMaterialCompulsory},
        {"is_doubts_attached", &Pass::isDoubtsAttached},
        {"enable_tabs_control", &Pass::enableTabsControl},
        {"is_groupchat_enabled", &Pass::isGroupchatEnabled},
        {"show_live_upcoming_tab", &Pass::showLiveUpcomingTab},
        {"show_content_tab", &Pass::showContentTab},
        {"show_test_tab", &Pass::showTestTab},
        {"show_my_doubts_tab", &Pass::showMyDoubtsTab},
        {"show_all_doubts_tab", &Pass::showAllDoubtsTab},
        {"show_telegram_tab", &Pass::showTelegramTab},
        {"show_scheduled_tab", &Pass::showScheduledTab},
        {"show_quiz_tab", &Pass::showQuizTab},
        {"show_demo_tab", &Pass::showDemoTab},
        {"is_aadhar_mandatory", &Pass::isAadharMandatory},
        {"study_material", &Pass::studyMaterial},
        {"upsell_items", &Pass::upsellItems, json::keepsDefault},
        {"pricing_plans", &Pass::pricingPlans, json::keepsDefault},
        {"price_without_gst", &Pass::priceWithoutGst},
        {"price", &Pass::price},
        {"mrp", &Pass::mrp},
        {"price_kicker", &Pass::priceKicker},
        {"seats", &Pass::seats},
        {"video_count", &Pass::videoCount},
        {"pdf_count", &Pass::pdfCount},
        {"test_count", &Pass::testCount},
        {"course_demo_video", &Pass::courseDemoVideo},
        {"course_demo_pdf", &Pass::courseDemoPdf},
        {"test_series_id", &Pass::testSeriesId},
        {"start_date", &Pass::startDate, kDay},
        {"end_date", &Pass::endDate, kDay},
        {"expiryDate", &Pass::expiryDate, kDay},
        {"is_paid", &Pass::isPaid},
        {"access_requested", &Pass::accessRequested},
        {"live_class_count", &Pass::liveClassCount},
        {"gif_display", &Pass::gifDisplay},
        {"is_featured", &Pass::isFeatured},
        {"subscription_flag", &Pass::subscriptionFlag},
        {"view_in_web", &Pass::viewInWeb},
        {"likes_count", &Pass::likesCount},
        {"allow_payment", &Pass::allowPayment},
        {"test_pass_compulsory", &Pass::testPassCompulsory},
        {"enable_download", &Pass::enableDownload},
        {"noofinstallment", &Pass::noofinstallment},
        {"perinstallment_validity", &Pass::perinstallmentValidity},
        {"perinstallment_validity_type", &Pass::perinstallmentValidityType},
        {"installment_price", &Pass::installmentPrice},
        {"installmentplan", &Pass::installmentplan, json::keepsDefault},
        {"showemipay", &Pass::showemipay},
        {"bharat_emi_price", &Pass::bharatEmiPrice},
        {"validity", &Pass::validity},
        {"validity_type", &Pass::validityType},
        {"featured_discounts", &Pass::featuredDiscounts, json::keepsDefault},
        {"subscriptionprice", &Pass::subscriptionprice},
        {"subscriptiontime", &Pass::subscriptiontime},
        {"extraCount", &Pass::extraCount},
        {"total_testseries", &Pass::totalTestseries},
        {"exam_id", &Pass::examId},
    }};

}  // namespace

// The result is a complete value of its own, built afresh on each call; nothing is merged into an
// earlier pass.
TestPassData TestPassData::fromJson(const Json& map) { return kTestPassDataFields.read(map); }
// Writes from the members alone, so a key that the table does not list is not carried over from
// the JSON that was read.
nlohmann::ordered_json TestPassData::toJson() const { return kTestPassDataFields.write(*this); }

}  // namespace app
