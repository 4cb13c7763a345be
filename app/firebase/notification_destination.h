#pragma once

#include <QString>

namespace app {

// The screen a tapped notification opens, with what that screen is opened with. The screens
// belong to their features, which register how they are made (NotificationHelper::registerScreen).
struct NotificationDestination {
    enum class Screen {
        opening,               // Opening: nobody is signed in
        courseDetails,         // CourseDetails(itemId)
        testSeriesById,        // TestSeriesById(itemId)
        playerOneYoutube,      // PlayerOneYoutube(url, title)
        myWebView,             // MyWebView(url)
        folderCourseById,      // FolderCourseById(itemId)
        videoTimetable,        // VideoTimetable(title "Live")
        groupChatById,         // GroupChatByIdScreen(courseId, roomId, isFolderWise)
        store,                 // Store
        liveClassRedirection,  // LiveClassRedirectionScreen(itemId, courseId, isFolderWise)
        feed,                  // Feed(title "Feed")
    };

    Screen screen = Screen::opening;
    QString itemId;
    QString courseId;
    QString roomId;
    QString url;
    QString title;
    bool isFolderWise = false;

    bool operator==(const NotificationDestination&) const = default;
};

}  // namespace app
