#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/models/all_course_data.h"

class QWidget;

namespace app {

// Pieces the course list screens share.
class CourseLists {
public:
    CourseLists() = delete;

    // One topic per course that has a slug, bought when its `is_paid` reads "1".
    static QStringList topics(const std::vector<AllCourseData>& courses);
    // Brings the subscriptions kept under `key` to `topics`, not waited for.
    static void syncTopics(const QStringList& topics, const char* key);
    // A vertical list of one widget per course, made as it comes into view.
    static QWidget* list(std::vector<AllCourseData> courses,
                         std::function<QWidget*(const AllCourseData&, QWidget*)> card);
    // A list of course cards.
    static QWidget* cardList(std::vector<AllCourseData> courses);
    // `body` under the common app bar (with `title`, which may be empty).
    static QWidget* page(const QString& title, QWidget* body);
};

}  // namespace app
