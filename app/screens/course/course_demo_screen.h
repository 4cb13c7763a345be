#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/course/course_demo_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"

class QStackedWidget;

namespace app {

class LazyListView;

// A course's free content with the content tiles: the Demo tab of the course page (vertical) or
// a strip in another page (horizontal). The root's machine keeps the course last shown, so the
// same course opened again shows its list without asking; this screen draws only its course.
class CourseDemoScreen : public QWidget {
    Q_OBJECT

public:
    struct Params {
        AllCourseData course;
        Qt::Orientation direction = Qt::Vertical;
        std::optional<QColor> background;
        QWidget* header = nullptr;  // taken over
        int spacing = 0;
        std::optional<int> height;
    };
    explicit CourseDemoScreen(Params params, QWidget* parent = nullptr);
    ~CourseDemoScreen() override;

    static constexpr int kFetchBeforeEndPx = 300;

    LazyListView* list() const { return m_list; }
    // Whether the last row is the small loader.
    bool showsLoaderRow() const { return m_loaderRow; }
    QWidget* currentView() const;

private:
    void apply(const CourseDemoState& state);
    void showItems(const std::vector<CourseRecordData>& items, bool loading);
    void onScroll(int value);

    Params m_params;
    std::string m_courseId;
    std::shared_ptr<CourseDemoBloc> m_bloc;
    platform::Subscription m_subscription;
    QStackedWidget* m_views = nullptr;
    QWidget* m_listPage = nullptr;
    LazyListView* m_list = nullptr;
    std::vector<CourseRecordData> m_items;
    bool m_loaderRow = false;
};

}  // namespace app
