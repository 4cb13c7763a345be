/*
 * Declares a purchased course from macro lists, so that its members and their JSON keys are
 * written once. HEAD and TAIL take a macro of two arguments, member and key; the struct expands
 * them into declarations, and they stay defined for the source that builds the key table from
 * them. COPIED takes a macro of one argument and is kept by hand: a member added to HEAD or TAIL
 * does not join it. It leaves out crmPrice, totalLesson, the three teacher members, apiUrl and
 * both instalment members.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/installment_plan.h"

namespace app {

// clang-format off
#define VELMORA_MY_COURSE_HEAD(X) \
    X(id, "id") X(courseName, "course_name") X(courseSlug, "course_slug") \
    X(courseDescription, "course_description") X(courseFeature1, "course_feature_1") X(courseFeature2, "course_feature_2") \
    X(courseFeature3, "course_feature_3") X(courseFeature4, "course_feature_4") X(courseFeature5, "course_feature_5") \
    X(examName, "exam_name") X(examCategory, "exam_category") X(subExamCategory, "sub_exam_category") \
    X(examLogo, "exam_logo") X(courseThumbnail, "course_thumbnail") X(vodCourses, "vod_courses") \
    X(price, "price") X(priceKicker, "price_kicker") X(mrp, "mrp") \
    X(crmPrice, "crm_price") X(seats, "seats") X(videoCount, "video_count") \
    X(pdfCount, "pdf_count") X(testCount, "test_count") X(courseDemoVideo, "course_demo_video") \
    X(courseDemoPdf, "course_demo_pdf") X(testSeriesId, "test_series_id") X(startDate, "start_date") \
    X(endDate, "end_date") X(smallCourseLogo, "small_course_logo") X(totalLesson, "total_lesson") \
    X(isPaid, "is_paid") X(liveClassCount, "live_class_count") X(expiryDate, "expiryDate") \
    X(noofinstallment, "noofinstallment") X(perinstallmentValidity, "perinstallment_validity")
// The list is split in two so that the typed instalment members can stand between the halves: 35
// members before, 2 between and 30 here make the 67 keys. Every line but the last needs its
// closing backslash, and a `//` comment inside would swallow the lines joined after it.
#define VELMORA_MY_COURSE_TAIL(X) \
    X(showemipay, "showemipay") X(bharatEmiPrice, "bharat_emi_price") X(teacherId, "teacher_id") \
    X(teacherName, "teacher_name") X(teacherImage, "teacher_image") X(noofpaidemis, "noofpaidemis") \
    X(folderWiseCourse, "folder_wise_course") X(linkedCourseId, "linked_course_id") X(apiUrl, "api_url") \
    X(enableTabsControl, "enable_tabs_control") X(isGroupchatEnabled, "is_groupchat_enabled") X(showLiveUpcomingTab, "show_live_upcoming_tab") \
    X(showContentTab, "show_content_tab") X(showTestTab, "show_test_tab") X(showMyDoubtsTab, "show_my_doubts_tab") \
    X(showAllDoubtsTab, "show_all_doubts_tab") X(showTelegramTab, "show_telegram_tab") X(showQuizTab, "show_quiz_tab") \
    X(showWebTab, "show_web_tab") X(showDemoTab, "show_demo_tab") X(validity, "validity") \
    X(validityType, "validity_type") X(showFeedTab, "show_feed_tab") X(isCombo, "is_combo") \
    X(enableDownload, "enable_download") X(expiryMode, "expiry_mode") X(pdfSummaryLink, "pdf_summary_link") \
    X(pdf2SummaryLink, "pdf2_summary_link") X(isAadharMandatory, "is_aadhar_mandatory") X(type, "type")
// The members that AllCourseData::fromMyCourseData copies under the same names.
#define VELMORA_MY_COURSE_COPIED(X) \
    X(id) X(courseSlug) X(examName) X(examCategory) X(subExamCategory) \
    X(examLogo) X(courseName) X(courseDescription) X(courseFeature1) X(courseFeature2) \
    X(courseFeature3) X(courseFeature4) X(courseFeature5) X(vodCourses) X(courseThumbnail) \
    X(smallCourseLogo) X(priceKicker) X(price) X(mrp) X(seats) \
    X(videoCount) X(pdfCount) X(testCount) X(courseDemoVideo) X(courseDemoPdf) \
    X(testSeriesId) X(startDate) X(endDate) X(isPaid) X(liveClassCount) \
    X(noofpaidemis) X(noofinstallment) X(perinstallmentValidity) X(showemipay) X(bharatEmiPrice) \
    X(folderWiseCourse) X(linkedCourseId) X(expiryDate) X(enableTabsControl) X(isGroupchatEnabled) \
    X(showLiveUpcomingTab) X(showContentTab) X(showTestTab) X(showMyDoubtsTab) X(showAllDoubtsTab) \
    X(showTelegramTab) X(showQuizTab) X(showWebTab) X(showDemoTab) X(showFeedTab) \
    X(validity) X(isCombo) X(enableDownload) X(validityType) X(expiryMode) \
    X(pdfSummaryLink) X(pdf2SummaryLink) X(type) X(isAadharMandatory)
// clang-format on

// One course the signed-in user bought, as the purchased-course list sends it. Members hold the
// value as received, except the two instalment members.
struct MyCourseData {
    using Value = std::optional<nlohmann::ordered_json>;
// The key is unused here, since a declaration needs only the name. Each member starts empty, and
// because it holds any JSON value, a price sent as 499 and one sent as "499" are both kept in the
// type they came in.
#define VELMORA_MY_COURSE_MEMBER(field, key) Value field;
    VELMORA_MY_COURSE_HEAD(VELMORA_MY_COURSE_MEMBER)
    std::optional<double> installmentPrice;
    // An unset list and an empty one are different states, so test for presence before looking at
    // the size.
    std::optional<std::vector<InstallmentPlan>> installmentplan;
    // `api_url` stays enciphered here.
    VELMORA_MY_COURSE_TAIL(VELMORA_MY_COURSE_MEMBER)
#undef VELMORA_MY_COURSE_MEMBER

    // Fails with JsonReadError when `installment_price` is not a number or `installmentplan` is
    // not a list of instalments.
    static MyCourseData fromJson(const nlohmann::ordered_json& map);
    // The 67 keys, nulls included.
    nlohmann::ordered_json toJson() const;

    // Compares values as held: 499 and "499" differ, and so do an empty member and one holding a
    // JSON null. InstallmentPlan must be comparable too.
    bool operator==(const MyCourseData&) const = default;
};

}  // namespace app
