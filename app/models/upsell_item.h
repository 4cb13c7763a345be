/*
 * Defines the upsell item record from a single macro list that pairs each member name with its
 * JSON key. The struct expands the list here to declare its members, and the source file expands
 * it again to build the table behind fromJson and toJson. Adding, removing or renaming an entry
 * therefore changes the struct, the reading and the writing together. Values stay raw JSON, so the
 * record does not care whether the server sends a price as a number or as a text, and code that
 * uses a member has to check both its presence and its type.
 */
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// clang-format off
#define VELMORA_UPSELL_ITEM_KEYS(X) \
    X(id, "id") X(itemType, "item_type") X(title, "title") \
    X(image, "image") X(price, "price") X(discountPrice, "discount_price") \
    X(description, "description") X(type, "type") X(parentId, "parent_id") \
    X(examId, "exam_id") X(allotmentId, "allotment_id") X(bookId, "book_id") \
    X(bookCompulsory, "book_compulsory") X(vodCourses, "vod_courses") X(testSeriesId, "test_series_id") \
    X(mrp, "mrp") X(enableInternationalPricing, "enable_international_pricing") X(internationalPricingPercent, "international_pricing_percent") \
    X(priceWithoutGst, "price_without_gst") X(enablePricingPlan, "enable_pricing_plan") X(priceKicker, "price_kicker") \
    X(pricingPlanId, "pricing_plan_id") X(enableSubscriptionPlan, "enable_subscription_plan") X(subscriptionPlanId, "subscription_plan_id") \
    X(isDoubtsAttached, "is_doubts_attached") X(extendedValidity, "extended_validity") X(extendedValidityPrice, "extended_validity_price") \
    X(appCategory, "app_category") X(demoVideo, "demo_video") X(demoPdf, "demo_pdf") \
    X(validity, "validity") X(validityType, "validity_type") X(expiryMode, "expiry_mode") \
    X(appFeatured, "app_featured") X(webFeatured, "web_featured") X(isAadharMandatory, "is_aadhar_mandatory") \
    X(teacherId, "teacher_id") X(subscriptionFlag, "subscription_flag") X(noofinstallment, "noofinstallment") \
    X(emiPrice, "emi_price") X(perinstallmentValidity, "perinstallment_validity") X(perinstallmentValidityType, "perinstallment_validity_type") \
    X(featuredDiscounts, "featured_discounts") X(maxPerVideoViews, "max_per_video_views") X(maxVideoWatchTime, "max_video_watch_time") \
    X(sortingparam, "sortingparam") X(startDate, "start_date") X(endDate, "end_date") \
    X(createdAt, "created_at") X(lastModifiedAt, "last_modified_at") X(enable, "enable") \
    X(deleted, "deleted") X(routeAccount, "route_account") X(gifDisplay, "gif_display") \
    X(showCertificate, "show_certificate") X(certificateId, "certificate_id") X(certificateIssueDays, "certificate_issue_days") \
    X(certificateCompletionPercentage, "certificate_completion_percentage") X(cgst, "cgst") X(sgst, "sgst") \
    X(igst, "igst") X(isGroupchatEnabled, "is_groupchat_enabled") X(enableTabsControl, "enable_tabs_control") \
    X(disableDiscountCode, "disable_discount_code") X(showLiveUpcomingTab, "show_live_upcoming_tab") X(showContentTab, "show_content_tab") \
    X(showTestTab, "show_test_tab") X(showMyDoubtsTab, "show_my_doubts_tab") X(showAllDoubtsTab, "show_all_doubts_tab") \
    X(showTelegramTab, "show_telegram_tab") X(showQuizTab, "show_quiz_tab") X(showWebTab, "show_web_tab") \
    X(showDemoTab, "show_demo_tab") X(showFeedTab, "show_feed_tab") X(viewInWeb, "view_in_web") \
    X(allowPayment, "allow_payment") X(enableBrokerPurchase, "enable_broker_purchase") X(testPassCompulsory, "test_pass_compulsory") \
    X(likesCount, "likes_count") X(enableDownload, "enable_download") X(isTgconnectEnabled, "is_tgconnect_enabled") \
    X(enableRichSnippets, "enable_rich_snippets") X(tgChannelName, "tg_channel_name") X(tgChannelId, "tg_channel_id") \
    X(tgRegistrationToken, "tg_registration_token") X(metaTitle, "meta_title") X(language, "language") \
    X(metaDescription, "meta_description") X(jsonldSchema, "jsonld_schema") X(disableInvoice, "disable_invoice") \
    X(enableUpsell, "enable_upsell") X(upgradeCourses, "upgrade_courses") X(isSebiFlowEnabled, "is_sebi_flow_enabled") \
    X(customBadge, "custom_badge") X(vexelPrice, "vexel_price") X(upsellId, "upsell_id")
// clang-format on

// An add-on product offered with a course: every member kept as received (absent for missing or null) and
// written back unchanged, in the key order above.
struct UpsellItem {
    using Value = std::optional<nlohmann::ordered_json>;
// Turns each list entry into one member declaration and ignores the key: X(bookId, "book_id")
// becomes `Value bookId;`. The macro is undefined right after use so that its name does not leak
// into files that include this header.
#define VELMORA_RECORD_MEMBER(field, key) Value field;
    // Members are declared in list order, so reordering the list changes the order of positional
    // initialisation as well as the order of the written keys. Each member starts out absent.
    VELMORA_UPSELL_ITEM_KEYS(VELMORA_RECORD_MEMBER)
#undef VELMORA_RECORD_MEMBER

    // Fails with JsonReadError only when `map` is not an object.
    static UpsellItem fromJson(const nlohmann::ordered_json& map);
    // Values go out with the JSON type they came in with: a "price" read as the text "499" is
    // written as a text, not as the number 499.
    nlohmann::ordered_json toJson() const;

    // Compares the raw JSON values, so the text "10" and the number 10 differ, and an absent
    // member equals only another absent one.
    bool operator==(const UpsellItem&) const = default;
};

}  // namespace app
