/*
 * Lists the test series of one course from a state machine shared with other screens. Because that
 * machine also reports loads made elsewhere, apply() compares the course id of each state with its
 * own before touching the pane. The list is requested on construction and again each time the
 * widget is shown after being hidden. Row taps go through select() to the opener.
 */
#include "app/screens/classic_course/course_test_series.h"

#include <QVBoxLayout>

#include "app/screens/test_series/series_text.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/ui/state_pane.h"
#include "app/ui/custom_scaffold.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

CourseTestSeries::CourseTestSeries(QString courseId, bool showAppBar, bool isFolderWiseCourse,
                                   QWidget* parent)
    : QWidget(parent), m_courseId(std::move(courseId)), m_isFolderWiseCourse(isFolderWiseCourse) {
    setObjectName(u"CourseTestSeries"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    frame.showAppBar = showAppBar;
    frame.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
    // The machine is looked up, not created, so this widget never closes it. It is used straight
    // away, so a provider for it must exist before the widget is constructed.
    m_bloc = platform::BlocProvider::lookup<PurchasedCourseBloc>(this);
    m_opener = new TestSeriesOpener(this, platform::BlocProvider::lookup<TestSeriesBloc>(this));
    m_subscription = m_bloc->listen([this](const PurchasedCourseState& state) { apply(state); });
    // The shared machine may still hold a state of another course or load, so its current state is
    // not drawn. The loading view stands in until a state for this course arrives.
    m_pane->showLoading();
    load();
}

void CourseTestSeries::load() {
    m_bloc->add(LoadCourseTestSeries{u"-1"_qs, m_courseId, m_isFolderWiseCourse});
}

void CourseTestSeries::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Remembered so that only a return to the widget reloads. The first show finds the flag false
    // and does not repeat the constructor's request.
    m_hidden = true;
}

void CourseTestSeries::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back to the tab loads its list again.
    if (m_hidden) load();
    m_hidden = false;
}

void CourseTestSeries::apply(const PurchasedCourseState& state) {
    if (const auto* loading = std::get_if<CourseTestSeriesLoading>(&state)) {
        if (loading->courseId == m_courseId) m_pane->showLoading();
    } else if (const auto* none = std::get_if<NoCourseTestSeries>(&state)) {
        if (none->courseId == m_courseId) m_pane->showNoData(u"No data"_qs);
    } else if (const auto* error = std::get_if<PurchasedCourseError>(&state)) {
        // The error state is common to several kinds of load, so both the kind and the course must
        // match. Otherwise a failure in another tab would replace this list. The retry action
        // sends the same request again.
        if (error->load == PurchasedCourseLoad::testSeries && error->courseId == m_courseId)
            m_pane->showError(error->message, [this] { load(); });
    } else if (const auto* loaded = std::get_if<CourseTestSeriesLoaded>(&state)) {
        // A list for another course leaves both the pane and the rows as they are.
        if (loaded->courseId != m_courseId) return;
        m_rows.clear();
        for (const TestSeriesData& series : loaded->series)
            m_rows.push_back(new TestSeriesCard(
                {seriesText(series.id), seriesText(series.logo), seriesText(series.title), false},
                [this, series] { select(series); }));
        m_pane->show(scrollingColumn(m_rows));
    }
}

void CourseTestSeries::select(const TestSeriesData& series) { m_opener->open(series); }

}  // namespace app
