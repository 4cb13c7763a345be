/*
 * Declares a plain record of general settings whose members, key count, reader and writer all come
 * from one key list. Adding or removing a row therefore changes all of them together, and the
 * order of the rows is the order toJson writes.
 */
#pragma once

#include "app/config/config_block.h"

namespace app {

// The keys of the server configuration's general switches and values, in stored order.
// clang-format off
#define VELMORA_BASIC_KEYS(X) \
    X(FEATURED_FOLDER_COURSES_IN_HOME, ConfigText) \
    X(SHOW_TESTIMONIALS, ConfigText) \
    X(IOS_APP_ID, ConfigText) \
    X(SET_PORTRAIT_ON_LANDSCAPE, ConfigText) \
    X(TESTIMONIAL_DISPLAY, ConfigText) \
    X(SHOW_SOCIALS_IN_HOME, ConfigText) \
    X(WEBVIEW_IN_TEST_IOS, ConfigText) \
    X(HIDE_UPDATE_PROFILE, ConfigText) \
    X(MAIN_TILE_IN_HOME, ConfigText) \
    X(SECONDARY_MAIN_TILE_IN_HOME, ConfigText) \
    X(WEBSITE_DOMAIN_URL, ConfigText) \
    X(ENABLE_DISCOUNT, ConfigText) \
    X(PDF_IN_DOWNLOADS, ConfigText) \
    X(RAZORPAY_KEY, ConfigText) \
    X(PLAYER_REFERAL_CODE, ConfigText) \
    X(DOUBT_BUDDY_URL, ConfigText) \
    X(REMOVE_DOWNLOAD_ON_LOGOUT, ConfigText) \
    X(HIDE_QR_PAYMENT, ConfigText) \
    X(WEBSITE_LINK, ConfigText) \
    X(ENABLE_FEEDS_SHARING, ConfigText) \
    X(CATEGORY_COURSE_ID_TO_SEARCH, ConfigText) \
    X(OPEN_TILE_URL_IN_EXTERNAL, ConfigText) \
    X(PDF_WATERMARK, ConfigText) \
    X(WATER_MARK_FOR_VIDEOS, ConfigText) \
    X(PAYMENT_GATEWAY, PaymentGateway) \
    X(WEBVIEW_IN_COURSE_DESCRIPTION, ConfigText) \
    X(VIDEO_SUMMARY_BASE_URL, ConfigText) \
    X(PDF_SUMMARY_BASE_URL, ConfigText) \
    X(SHOW_USE_AI_BUTTON, ConfigText) \
    X(OMR_SOLUTION_WITH_PDF, ConfigText)
// clang-format on

struct BasicRemoteConfig {
    // Each member's name is also its JSON key, so renaming one changes the stored form. The count
    // adds one per row, 30 here. A missing or null text key reads as absent, while PAYMENT_GATEWAY
    // has its own reader.
    VELMORA_CONFIG_BLOCK(BasicRemoteConfig, VELMORA_BASIC_KEYS)
};

}  // namespace app
