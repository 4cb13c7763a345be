#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/blocs/course/content_folder_bloc.h"
#include "app/models/all_course_data.h"
#include "app/screens/course/content_folder_page.h"
#include "platform/bloc/subscription.h"

class QLineEdit;

namespace app {

// The first level of a course's content, in a tab of the course page, with a state machine of
// its own (closed with the screen) that its search bar finds above it.
class FolderLevelCourseContentScreen : public ContentFolderPage {
    Q_OBJECT

public:
    // `courseId`, when given, lists that course's content in place of the course's own.
    explicit FolderLevelCourseContentScreen(AllCourseData course,
                                            std::optional<QString> courseId = std::nullopt,
                                            bool keepAlive = true, QWidget* parent = nullptr);
    ~FolderLevelCourseContentScreen() override;

    const QString& courseId() const { return m_courseId; }
    const std::shared_ptr<FolderInitialContentBloc>& bloc() const { return m_bloc; }

protected:
    QWidget* makeTile(const CourseRecordData& item, const std::vector<std::string>& completedIds,
                      QWidget* parent) const override;
    QString tileShape(const CourseRecordData& item,
                      const std::vector<std::string>& completedIds) const override;
    QWidget* makeSearchBar() override;
    bool requestNextPage() override;
    void listingArrived(const ContentFolderListing& listing) override;

private:
    AllCourseData m_course;
    QString m_courseId;
    // "parent_id" of the first item of the last listing; "-1" until one arrived.
    QString m_parentId = u"-1"_qs;
    std::shared_ptr<FolderInitialContentBloc> m_bloc;
    platform::Subscription m_subscription;
    QLineEdit* m_searchField = nullptr;
};

}  // namespace app
