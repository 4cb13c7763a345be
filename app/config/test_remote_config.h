/*
 * Declares the test and result settings as one X-macro list and builds a struct from it. Four
 * _POSITION keys, for TEST_TITLE, TEST_PDF, TEST_SUBJECTIVE and TEST_TELEGRAM, are followed by
 * four _TITLE keys in the same order. TEST_TITLE_TITLE is thus the title key of the TEST_TITLE
 * entry, and TELEGRAM_IN_TEST_TITLE is a different key from TEST_TELEGRAM_TITLE. The struct here
 * and the IO macro in the .cpp file share the list, so one edit to it reaches both.
 */
#pragma once

#include "app/config/config_block.h"

namespace app {

// The keys of the server configuration's test and result switches, in stored order.
// clang-format off
#define VELMORA_TEST_KEYS(X) \
    X(TOP_SCORERS_ENABLED, ConfigText) \
    X(PREVIOUS_YEAR_IN_TEST_SERIES, ConfigText) \
    X(SHOW_TEST_RESULT_SHARE, ConfigText) \
    X(ENABLE_MY_TEST_SERIES, ConfigText) \
    X(APP_DETAILS_IN_RESULT, ConfigText) \
    X(PHOTO_IN_TOP_SCORERS, ConfigText) \
    X(TEST_TERMS_DIALOG, ConfigText) \
    X(TEST_READ_MORE_QUESTION, ConfigText) \
    X(TELEGRAM_IN_TEST_SERIES, ConfigText) \
    X(TELEGRAM_IN_TEST_TITLE, ConfigText) \
    X(COMBINED_IN_RESULT, ConfigText) \
    X(GENERATE_SECTION_RESULT, ConfigText) \
    X(PREVIOUS_YEAR_TAB_TITLE, ConfigText) \
    X(MATHS_VIEW_ENABLED, ConfigText) \
    X(WEBVIEW_WIDE_VIEWPORT, ConfigText) \
    X(SHOW_REPORT_IN_FULL_SOLUTION, ConfigText) \
    X(APLHABETIC_TEST_OPTIONS, ConfigText) \
    X(HIDE_TEST_DURATION, ConfigText) \
    X(HIDE_TEST_BUTTONS_ON_LOCK, ConfigText) \
    X(TEST_SERIES_VIEW_DEMO, ConfigText) \
    X(SHOW_EXTRA_SUMMARY, ConfigText) \
    X(SHOW_TEST_LANGUAGE_SELECTOR, ConfigText) \
    X(SHOW_SUBMIT_IN_BOTTOM, ConfigText) \
    X(TEST_TITLE_POSITION, ConfigText) \
    X(TEST_PDF_POSITION, ConfigText) \
    X(TEST_SUBJECTIVE_POSITION, ConfigText) \
    X(TEST_TELEGRAM_POSITION, ConfigText) \
    X(TEST_TITLE_TITLE, ConfigText) \
    X(TEST_PDF_TITLE, ConfigText) \
    X(TEST_SUBJECTIVE_TITLE, ConfigText) \
    X(TEST_TELEGRAM_TITLE, ConfigText) \
    X(SHOW_UNCATEGORIZED_SUBJECT, ConfigText) \
    X(HIDE_TEST_SUBJECTIVE_RESULT_DATE, ConfigText) \
    X(SHOW_TEST_EXIT_POPUP, ConfigText) \
    X(ENABLE_NEW_UI_TOP_SCORER, ConfigText) \
    X(TEST_RESULT_NEW_UPDATED_UI, ConfigText) \
    X(ENABLE_TEST_BOOKMARK, ConfigText) \
    X(PRETEST_USER_DATA_COLLECTION_TEST_SERIES, ConfigText)
// clang-format on

struct TestRemoteConfig {
    // Gives the struct its whole body from the list. Every entry ends in a backslash except the
    // last, so a key appended there needs one added to the line before it.
    VELMORA_CONFIG_BLOCK(TestRemoteConfig, VELMORA_TEST_KEYS)
};

}  // namespace app
