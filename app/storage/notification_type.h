#pragma once

#include <string>
#include <string_view>

namespace app {

// The kind of a received push notification, in declaration order.
enum class NotificationType {
    course,
    testSeries,
    youtubePlayer,
    webview,
    folderCourses,
    liveClasses,
    groupChats,
    doubts,
    store,
    eBooks,
    liveClassById,
    feed,
    liveTests,
};

// The kind a sender's "itemtype" code stands for; codes the app does not know open a course.
NotificationType notificationTypeFromCode(std::string_view code);
// The code written for a kind.
std::string notificationTypeCode(NotificationType type);
// "NotificationType." followed by the kind's name.
std::string notificationTypeText(NotificationType type);

}  // namespace app
