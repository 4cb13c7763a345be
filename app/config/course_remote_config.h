/*
 * Declares the course and player switches as a single X-macro list and builds a struct from it.
 * Each entry pairs a key with its value type, and VIDEO_MARK_AS_COMPLETE alone is a
 * RequiredConfigText where the others are ConfigText. The struct here and the IO macro in the .cpp
 * file both take this list, so a key is added, removed or retyped in one place. Entries keep their
 * places because the list order is the stored order.
 */
#pragma once

#include "app/config/config_block.h"

namespace app {

// The keys of the server configuration's course and player switches, in stored order.
// clang-format off
#define VELMORA_COURSE_KEYS(X) \
    X(PDF_OPEN_DIRECTLY_ON_WEB, ConfigText) \
    X(PDF_OPEN_DIRECTLY_ON_WEB_IOS, ConfigText) \
    X(CONTENT_SEARCH_IN_FOLDER_COURSES, ConfigText) \
    X(EXPIRY_DATE_ENABLED, ConfigText) \
    X(LIVE_TAB_NAME, ConfigText) \
    X(TEST_TAB_NAME, ConfigText) \
    X(RECORDED_TAB_NAME, ConfigText) \
    X(DYNAMIC_COURSES, ConfigText) \
    X(TELEGRAM_TAB, ConfigText) \
    X(VOD_COURSES, ConfigText) \
    X(VOD_TITLE, ConfigText) \
    X(SEARCH_IN_FOLDER_COURSES, ConfigText) \
    X(HIDE_COUNT_IN_FOLDER_COURSES, ConfigText) \
    X(CHAT_IN_FOLDER_COURSES, ConfigText) \
    X(ENABLE_AADHAR, ConfigText) \
    X(HIDE_FOLDER_COURSE_TITLE, ConfigText) \
    X(LIVE_TAB_ENABLED, ConfigText) \
    X(TELEGRAM_TAB_IN_FOLDER_COURSE, ConfigText) \
    X(ALL_DOUBTS_IN_FOLDER_COURSE, ConfigText) \
    X(MY_DOUBTS_IN_FOLDER_COURSE, ConfigText) \
    X(VOD_TITLE_IN_FOLDER, ConfigText) \
    X(VOD_COURSES_IN_FOLDER, ConfigText) \
    X(LIVE_REWIND_IOS, ConfigText) \
    X(OPEN_PDF_BELOW_VIDEO, ConfigText) \
    X(VIDEO_TIMESTAMP, ConfigText) \
    X(REMOVE_VIDEO_DOWNLOAD, ConfigText) \
    X(REMOVE_PDF_DOWNLOAD, ConfigText) \
    X(VIDEO_MARK_AS_COMPLETE, RequiredConfigText) \
    X(SHOW_CHAT_IN_RECORDED_VIDEOS, ConfigText) \
    X(HIDE_PREVIOUS_LIVE, ConfigText) \
    X(SHOW_QUALITY_DROPDOWN_IN_PLAYER, ConfigText) \
    X(SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER, ConfigText) \
    X(DOUBT_BUDDY_IN_FOLDER_COURSE, ConfigText) \
    X(EXTERNAL_ZOOM_MEETING_ENABLED, ConfigText) \
    X(USE_SECONDARY_PDF_VIEWER_IOS, ConfigText) \
    X(ENABLE_COURSE_VALIDITY, ConfigText) \
    X(COURSE_CONTENT_LINK_EXTERNAL, ConfigText) \
    X(TEST_TAB_IN_NOT_PURCHASED_FOLDER_COURSE, ConfigText) \
    X(SHOW_LIVE_FREE_CLASS_IN_TIMETABLE, ConfigText)
// clang-format on

struct CourseRemoteConfig {
    // The struct's whole body comes from this macro, so it has no hand-written fields to keep in
    // step with the list. The .cpp file must pass the same type and list.
    VELMORA_CONFIG_BLOCK(CourseRemoteConfig, VELMORA_COURSE_KEYS)
};

}  // namespace app
