/*
 * Translates notification types to and from their numeric codes and to a readable text, with one
 * constant table behind all three functions. Both directions scan it row by row, and whatever
 * finds no row is treated as a course.
 */
#include "app/storage/notification_type.h"

#include <array>

namespace app {

namespace {

struct TypeRow {
    NotificationType type;
    const char* code;
    const char* name;
};

// A new row needs the size raised too; a size left too large adds rows with null texts, which the
// code comparison cannot take.
constexpr std::array<TypeRow, 13> kTypes{{
    {NotificationType::course, "1", "course"},
    {NotificationType::testSeries, "2", "testSeries"},
    {NotificationType::youtubePlayer, "3", "youtubePlayer"},
    {NotificationType::webview, "4", "webview"},
    {NotificationType::folderCourses, "7", "folderCourses"},
    {NotificationType::liveClasses, "10", "liveClasses"},
    {NotificationType::groupChats, "16", "groupChats"},
    {NotificationType::doubts, "13", "doubts"},
    {NotificationType::store, "11", "store"},
    {NotificationType::eBooks, "26", "eBooks"},
    {NotificationType::liveClassById, "28", "liveClassById"},
    {NotificationType::feed, "18", "feed"},
    {NotificationType::liveTests, "29", "liveTests"},
}};

const TypeRow& rowOf(NotificationType type) {
    for (const TypeRow& row : kTypes)
        if (row.type == type) return row;
    // Relies on course staying the first row.
    return kTypes.front();
}

}  // namespace

NotificationType notificationTypeFromCode(std::string_view code) {
    // An older sender uses "27" for a live class by id.
    if (code == "27") return NotificationType::liveClassById;
    // Codes match as exact text, so "01" or an empty code ends as course.
    for (const TypeRow& row : kTypes)
        if (code == row.code) return row.type;
    return NotificationType::course;
}

std::string notificationTypeCode(NotificationType type) { return rowOf(type).code; }

std::string notificationTypeText(NotificationType type) {
    return std::string("NotificationType.") + rowOf(type).name;
}

}  // namespace app
