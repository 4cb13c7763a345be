#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "app/blocs/catalogue/folder_level_courses_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QStackedWidget;

namespace app {

// A folder list of the catalogue: asks the shared folder state machine for its own level each
// time it is shown (never on a repaint), draws only the answers to its own request, keeps the
// push topics of the level it shows, and draws the loader, the empty view, the error text or
// the list.
class FolderCoursesPage : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    ~FolderCoursesPage() override;

    // The request this page last made.
    const std::string& request() const { return m_request; }
    // The list view while a level is shown, else null.
    QWidget* listView() const { return m_list; }

protected:
    // `topicsKey` names the stored topic list this page keeps.
    FolderCoursesPage(QString topicsKey, QWidget* parent);

    // The page's frame: an app bar (with `onBack` on its back arrow) above the level's view.
    void buildFrame(bool showAppBar, const QString& title);
    // Adds `event` to the machine and follows its request from now on.
    void load(FolderLevelCoursesEvent event);
    // Shows `failure` in place of the level's view, under the page's app bar.
    void showFailure(QWidget* failure);

    // The request of the page's own level.
    virtual FolderLevelCoursesEvent levelEvent() const = 0;
    // The tile of one item.
    virtual QWidget* makeTile(const AllCourseData& course, QWidget* parent) const = 0;
    // Going back on this page's own parent lookup found an empty level.
    virtual void onParentNoData() {}
    // The back arrow of the app bar.
    virtual void onBack();
    // The first row of the list, if any.
    virtual QWidget* leadingRow() const { return nullptr; }

    void showEvent(QShowEvent* event) override;

private:
    void apply(const FolderLevelCoursesState& state);
    void showList(const std::vector<AllCourseData>& courses);

    QString m_topicsKey;
    std::shared_ptr<FolderLevelCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    std::string m_request;
    QStackedWidget* m_view = nullptr;
    QWidget* m_list = nullptr;
};

}  // namespace app
