/*
 * Builds the page between a series and the tests of one of its subjects. The constructor filters
 * the subjects once into m_subjects, then builds either the card grid or the test pass column from
 * that list and puts it in the scaffold. A tap in either layout goes through openSubject(), which
 * leaves the choice of route to TestSeriesOpener::target().
 */
#include "app/screens/test_series/test_series_subjects.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/config/configuration_model.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/screens/classic_course/subject_grid.h"
#include "app/screens/test_series/test_pass_look.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"

namespace app {

TestSeriesSubjects::TestSeriesSubjects(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"TestSeriesSubjects"_qs);
    // Without a stored configuration every subject shows: there is nothing to wait for.
    const ConfigurationHandle configuration = LocalRepo::getConfiguration();
    // Must come before the body is built, as grid() and testPassColumn() read m_subjects. The
    // parameter was moved from above, so only m_params holds the data here.
    m_subjects = shownSubjects(m_params.subjects,
                               configuration ? configuration->test.SHOW_UNCATEGORIZED_SUBJECT : std::nullopt);
    CustomScaffold::Params frame;
    frame.title = m_params.title;
    frame.body = m_params.isTestPass ? testPassColumn() : grid();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
}

std::vector<TestSeriesSubjectDataModel> TestSeriesSubjects::shownSubjects(
    std::vector<TestSeriesSubjectDataModel> subjects, const std::optional<std::string>& showUncategorised) {
    // Only the exact text "0" hides anything. Subjects "-1" and "7" then leave "7" alone, and the
    // page still shows, with one card; an absent value or "1" keeps both.
    if (showUncategorised && *showUncategorised == "0")
        std::erase_if(subjects,
                      [](const TestSeriesSubjectDataModel& subject) { return subject.subjectid == "-1"; });
    return subjects;
}

void TestSeriesSubjects::openSubject(const TestSeriesSubjectDataModel& subject) {
    // A list of one makes target() take its single-subject path, so this cannot lead back to a
    // subject list.
    TestSeriesOpener::target(m_params.series, {subject}, m_params.isTestPass).open(this);
}

QWidget* TestSeriesSubjects::grid() {
    std::vector<SubjectCard*> cards;
    // Each callback holds its own copy of the subject, since the loop reference is gone by the
    // time of a tap.
    for (const TestSeriesSubjectDataModel& subject : m_subjects)
        cards.push_back(new SubjectCard(QString::fromStdString(subject.subjectLogo),
                                        QString::fromStdString(subject.subjectName),
                                        [this, subject] { openSubject(subject); }));
    // Copied before the move below, which hands the vector itself to the grid; cards() would
    // otherwise have nothing to return.
    m_cards = cards;
    return new SubjectGrid(std::move(cards));
}

QWidget* TestSeriesSubjects::testPassColumn() {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 10);

    const TestPassLook::Band band = TestPassLook::band(content);
    // band.card is a layout; the widgets put into it are made as children of the widget it belongs
    // to.
    QWidget* card = band.card->parentWidget();
    ImageBuilder::Params logo;
    logo.photo = m_params.logo;
    logo.width = 56;
    logo.height = 56;
    // Half of the 56 side, which rounds the square logo into a circle.
    logo.radius = 28;
    auto* picture = new ImageBuilder(std::move(logo), card);
    picture->setFixedSize(56, 56);
    band.card->addWidget(picture, 0, Qt::AlignLeft);
    band.card->addWidget(TestPassLook::title(m_params.title, card));
    for (QWidget* line : TestPassLook::featureLines(m_params.series, card)) band.card->addWidget(line);
    column->addWidget(band.band);
    column->addWidget(TestPassLook::mockTestsHeading(content));
    for (const TestSeriesSubjectDataModel& subject : m_subjects) {
        auto* subjectCard = new TestpassSubjectCard(
            QString::fromStdString(subject.subjectLogo), QString::fromStdString(subject.subjectName),
            [this, subject] { openSubject(subject); }, content);
        m_testPassCards.push_back(subjectCard);
        auto* inset = new QWidget(content);
        auto* row = new QVBoxLayout(inset);
        row->setContentsMargins(14, 4, 14, 4);
        row->addWidget(subjectCard);
        column->addWidget(inset);
    }
    // Takes up the spare height, so that a short list stays at the top instead of spreading out.
    column->addStretch(1);
    area->setWidget(content);
    return area;
}

}  // namespace app
