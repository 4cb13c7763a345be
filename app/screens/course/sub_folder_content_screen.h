#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/blocs/course/content_folder_bloc.h"
#include "app/models/all_course_data.h"
#include "app/models/folder_content_type.h"
#include "app/screens/course/content_folder_page.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

namespace app {

// One folder below a course's first level, with a state machine of its own. Back (the app bar's
// arrow or the system's) walks up: the parent folder's screen takes this one's place, or, at the
// course's root, the screen closes; the stack never grows by going back.
class SubFolderContentScreen : public ContentFolderPage, public platform::RouteAware {
    Q_OBJECT

public:
    struct Params {
        bool showAppBar = true;
        QString folderId;
        QString courseId;
        AllCourseData course;
        std::optional<FolderContentType> contentKind;
        QString title;  // the folder's name, shown in the app bar
    };
    explicit SubFolderContentScreen(Params params, QWidget* parent = nullptr);
    ~SubFolderContentScreen() override;

    const Params& params() const { return m_params; }
    const std::shared_ptr<SubFolderContentBloc>& bloc() const { return m_bloc; }

    // The back step; a lookup already running, a failed or empty one, or a missing id leave the
    // screen as it is.
    void moveBack();

    void routeShownAgain() override;
    bool routeWillPop() override;

protected:
    QWidget* makeTile(const CourseRecordData& item, const std::vector<std::string>& completedIds,
                      QWidget* parent) const override;
    QString tileShape(const CourseRecordData& item,
                      const std::vector<std::string>& completedIds) const override;
    QWidget* makeSearchBar() override;
    bool requestNextPage() override;
    bool searchWithoutItems() const override { return true; }

private:
    nlohmann::ordered_json query(int start) const;
    QCoro::Task<> climb();

    Params m_params;
    std::shared_ptr<SubFolderContentBloc> m_bloc;
    platform::Subscription m_subscription;
    bool m_climbing = false;
};

}  // namespace app
