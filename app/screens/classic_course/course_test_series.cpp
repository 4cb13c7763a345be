#include "app/screens/classic_course/course_test_series.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/screens/classic_course/card_frame.h"
#include "app/screens/classic_course/state_pane.h"
#include "app/screens/screen_registry.h"
#include "app/ui/custom_scaffold.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

QString seriesText(const TestSeriesData::Value& value) {
    if (!value) return {};
    return QString::fromStdString(value->is_string() ? value->get<std::string>() : value->dump());
}

// The test catalogue's series card when it is registered, else a plain one; the tap is the tab's.
QWidget* seriesRow(const TestSeriesData& series, std::function<void()> onTap) {
    auto* frame = new CardFrame;
    frame->setObjectName(u"testSeriesRow"_qs);
    frame->setOnTap(std::move(onTap));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 8, 8, 8);
    const QVariantMap args{{u"id"_qs, seriesText(series.id)},
                           {u"logo"_qs, seriesText(series.logo)},
                           {u"title"_qs, seriesText(series.title)}};
    if (ScreenRegistry::has(u"TestSeriesCard"_qs)) {
        QWidget* card = ScreenRegistry::create({u"TestSeriesCard"_qs, args});
        card->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(card);
        return frame;
    }
    QWidget* logo = CardFrame::picture(seriesText(series.logo), false, 0, frame);
    logo->setFixedSize(96, 54);
    row->addWidget(logo);
    row->addWidget(CardFrame::title(seriesText(series.title), 15, true, 2, frame), 1);
    return frame;
}

}  // namespace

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
    m_bloc = platform::BlocProvider::lookup<PurchasedCourseBloc>(this);
    m_testSeries = platform::BlocProvider::lookup<TestSeriesBloc>(this);
    m_subscription = m_bloc->listen([this](const PurchasedCourseState& state) { apply(state); });
    m_subjectsSubscription =
        m_testSeries->listen([this](const TestSeriesState& state) { applySubjects(state); });
    m_pane->showLoading();
    load();
}

void CourseTestSeries::load() {
    m_bloc->add(LoadCourseTestSeries{u"-1"_qs, m_courseId, m_isFolderWiseCourse});
}

void CourseTestSeries::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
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
        if (error->load == PurchasedCourseLoad::testSeries && error->courseId == m_courseId)
            m_pane->showText(error->message);
    } else if (const auto* loaded = std::get_if<CourseTestSeriesLoaded>(&state)) {
        if (loaded->courseId != m_courseId) return;
        m_rows.clear();
        for (const TestSeriesData& series : loaded->series)
            m_rows.push_back(seriesRow(series, [this, series] { select(series); }));
        m_pane->show(scrollingColumn(m_rows));
    }
}

void CourseTestSeries::select(const TestSeriesData& series) {
    m_selected = series;
    m_waitingFor = seriesText(series.id);
    m_testSeries->add(LoadTestSeriesSubjects{m_waitingFor});
}

void CourseTestSeries::applySubjects(const TestSeriesState& state) {
    if (m_waitingFor.isEmpty() || !m_selected) return;
    const auto mine = [this](const QString& seriesId) { return seriesId == m_waitingFor; };
    if (const auto* loaded = std::get_if<TestSeriesSubjectLoaded>(&state); loaded && mine(loaded->seriesId)) {
        m_waitingFor.clear();
        if (loaded->subjects.size() == 1) {
            openTests(u"MainTestTitle"_qs,
                      {{u"subjectId"_qs, QString::fromStdString(loaded->subjects.front().subjectid)}});
            return;
        }
        QVariantList subjects;
        for (const TestSeriesSubjectDataModel& subject : loaded->subjects)
            subjects.append(QString::fromStdString(subject.toJson().dump()));
        openTests(u"TestSeriesSubjects"_qs, {{u"subjects"_qs, subjects}});
    } else if (const auto* none = std::get_if<TestSeriesSubjectNoData>(&state);
               none && mine(none->seriesId)) {
        m_waitingFor.clear();
        openTests(u"MainTestTitle"_qs, {{u"subjectId"_qs, u"-1"_qs}});
    } else if (const auto* error = std::get_if<TestSeriesSubjectError>(&state);
               error && mine(error->seriesId)) {
        m_waitingFor.clear();
        openTests(u"MainTestTitle"_qs, {{u"subjectId"_qs, u"-1"_qs}});
    }
}

void CourseTestSeries::openTests(const QString& name, QVariantMap extra) {
    QVariantMap args{{u"logo"_qs, seriesText(m_selected->logo)},
                     {u"title"_qs, seriesText(m_selected->title)},
                     {u"testSeries"_qs, QVariant::fromValue(*m_selected)},
                     {u"isTestPass"_qs, false}};
    args.insert(extra);
    ScreenRegistry::open(this, name, args);
}

}  // namespace app
