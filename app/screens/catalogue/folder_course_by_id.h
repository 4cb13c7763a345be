#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "app/blocs/catalogue/folder_level_courses_bloc.h"
#include "platform/bloc/subscription.h"

class QStackedWidget;

namespace app {

// Opens a course from nothing but its id (deep links, notifications, banners): loads it with a
// state machine of its own, then opens it through the one course gate in its own place.
class FolderCourseById : public QWidget {
    Q_OBJECT

public:
    explicit FolderCourseById(const QString& id, QWidget* parent = nullptr);
    ~FolderCourseById() override;

    const FolderLevelCoursesBloc& bloc() const { return *m_bloc; }

private:
    void apply(const FolderLevelCoursesState& state);

    std::string m_id;
    std::shared_ptr<FolderLevelCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    QStackedWidget* m_view = nullptr;
    bool m_opened = false;
};

// The courses grouped in a combo course, as its course page's tab.
class SubFolderCoursesScreen : public QWidget {
    Q_OBJECT

public:
    explicit SubFolderCoursesScreen(const QString& courseId, QWidget* parent = nullptr);
    ~SubFolderCoursesScreen() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_courseId;
    platform::Subscription m_subscription;
    QStackedWidget* m_view = nullptr;
    QWidget* m_list = nullptr;
};

}  // namespace app
