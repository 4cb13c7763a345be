#pragma once

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/course_category_data.h"

namespace app {

class NetworkHelper;

// The catalogue screens' single requests that hold no state of their own. Failures reach the
// caller, which shows them.
class CatalogueSteps {
public:
    CatalogueSteps() = delete;

    // The API operations for a catalogue screen: the app root's, else one of the process's own.
    static NetworkHelper& network(const QObject* context);

    // Whether the signed-in user has uploaded an identity document: the stored profile, else
    // the session's own profile fetched and stored.
    static QCoro::Task<bool> isUserAadharVerified(NetworkHelper& network);
    // The folder above `folderId`, for the back step of a folder level.
    static QCoro::Task<AllCourseData> currentFolderParent(NetworkHelper& network, QString folderId);
    // The stored folder-course categories, else those of the server, stored before they are
    // handed out (an empty answer too, so the next opening asks again).
    static QCoro::Task<std::vector<CourseCategoryData>> loadFolderCourseCategories(NetworkHelper& network);
};

}  // namespace app
