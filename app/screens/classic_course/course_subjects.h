#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"

class QGridLayout;

namespace app {

class StatePane;
class SubjectCard;

// The subjects of a classic course as a grid of tiles (no page frame: the body of a course
// tab). Its own state machine loads them when the tab is made; a tap opens the topics.
class CourseSubjects : public QWidget {
    Q_OBJECT

public:
    CourseSubjects(QString courseId, bool isPurchased, std::optional<AllCourseData> course,
                   QWidget* parent = nullptr);
    ~CourseSubjects() override;

    StatePane* pane() const { return m_pane; }
    std::vector<SubjectCard*> cards() const;
    int columns() const { return m_columns; }

    static constexpr int kMaxTileWidth = 250;
    static constexpr int kSpacing = 10;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply(const PurchasedCourseState& state);
    void showSubjects(const std::vector<CourseSubjectData>& subjects);
    void placeTiles();

    QString m_courseId;
    bool m_isPurchased = false;
    std::optional<AllCourseData> m_course;
    std::shared_ptr<PurchasedCourseBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    QWidget* m_grid = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    std::vector<SubjectCard*> m_cards;
    int m_columns = 0;
};

}  // namespace app
