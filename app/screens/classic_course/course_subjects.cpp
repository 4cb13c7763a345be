#include "app/screens/classic_course/course_subjects.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/classic_course/course_topics.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/screens/classic_course/state_pane.h"

namespace app {

CourseSubjects::CourseSubjects(QString courseId, bool isPurchased, std::optional<AllCourseData> course,
                               QWidget* parent)
    : QWidget(parent),
      m_courseId(std::move(courseId)),
      m_isPurchased(isPurchased),
      m_course(std::move(course)) {
    setObjectName(u"CourseSubjects"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pane = new StatePane(this);
    column->addWidget(m_pane);
    m_bloc = PurchasedCourseBloc::forScreen(*CourseContentSteps::sharedNetwork(this));
    m_subscription = m_bloc->listen([this](const PurchasedCourseState& state) { apply(state); });
    apply(m_bloc->state());
    m_bloc->add(LoadCourseSubjects{m_courseId});
}

CourseSubjects::~CourseSubjects() { m_bloc->close(); }

std::vector<SubjectCard*> CourseSubjects::cards() const { return m_cards; }

void CourseSubjects::apply(const PurchasedCourseState& state) {
    if (const auto* loaded = std::get_if<SubjectsLoaded>(&state))
        showSubjects(loaded->subjects);
    else if (std::holds_alternative<NoSubjects>(state))
        m_pane->showNoData(u"No Subjects"_qs);
    else if (std::holds_alternative<SubjectsLoading>(state))
        m_pane->showLoading();
    else
        m_pane->showOffline();
}

void CourseSubjects::showSubjects(const std::vector<CourseSubjectData>& subjects) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    m_grid = new QWidget;
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(5, 5, 5, 5);
    m_gridLayout->setSpacing(kSpacing);
    m_cards.clear();
    for (const CourseSubjectData& subject : subjects) {
        const QString subjectId = QString::fromStdString(subject.subjectid);
        auto* card = new SubjectCard(
            QString::fromStdString(subject.subjectLogo), QString::fromStdString(subject.subjectName),
            [this, subjectId] {
                const QString courseId = m_courseId;
                const bool paid = m_isPurchased;
                const std::optional<AllCourseData> course = m_course;
                moveTo(
                    this, [=] { return new CourseTopics(courseId, subjectId, paid, course); },
                    u"CourseTopics"_qs);
            },
            m_grid);
        m_cards.push_back(card);
    }
    area->setWidget(m_grid);
    m_columns = 0;
    m_pane->show(area);
    placeTiles();
}

void CourseSubjects::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

void CourseSubjects::placeTiles() {
    if (!m_gridLayout || m_cards.empty()) return;
    const int usable = std::max(1, width() - 10);
    const int columns = std::max(1, (usable + kSpacing + kMaxTileWidth - 1) / (kMaxTileWidth + kSpacing));
    const int tileWidth = (usable - (columns - 1) * kSpacing) / columns;
    const double ratio = UIHelper::isTabletScreen() ? 1.0 : 0.9;
    for (SubjectCard* card : m_cards) card->setFixedHeight(qRound(tileWidth / ratio));
    if (columns == m_columns) return;
    m_columns = columns;
    for (SubjectCard* card : m_cards) m_gridLayout->removeWidget(card);
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        m_gridLayout->addWidget(m_cards[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    m_gridLayout->setRowStretch(static_cast<int>(m_cards.size() + columns - 1) / columns, 1);
}

}  // namespace app
