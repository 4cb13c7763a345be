/*
 * Draws an exam as a tile and, when it is tapped, builds its tabbed page. The tap copies the exam
 * into a factory given to moveTo, and examPage makes the tabs the flavor's config allows. The tab
 * pages are built at once, not when first chosen, and each sends its load from its constructor;
 * the two live pages share one machine, so each has to pick out its own answers.
 */
#include "app/screens/free_courses/free_courses_exam_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/screens/classic_course/card_frame.h"
#include "app/screens/free_courses/free_course_live_upcoming.h"
#include "app/screens/free_courses/free_course_subject.h"
#include "app/ui/image_builder.h"
#include "app/ui/tab_layout.h"

namespace app {

FreeCoursesExamCard::FreeCoursesExamCard(FreeCoursesExamData exam, QWidget* parent)
    : QWidget(parent), m_exam(std::move(exam)) {
    setObjectName(u"FreeCoursesExamCard"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* category = new QLabel(QString::fromStdString(m_exam.examCategory), this);
    category->setObjectName(u"examCategory"_qs);
    QFont bold = category->font();
    bold.setPixelSize(15);
    bold.setBold(true);
    category->setFont(bold);
    column->addWidget(category);

    m_tile = new CardFrame(this);
    m_tile->setObjectName(u"examTile"_qs);
    m_tile->setStyleSheet(
        u"app--CardFrame { background: white; border: 1px solid #424242; border-radius: 8px; }"_qs);
    // Only the tile reacts to a tap; the category label sits outside it in the column.
    m_tile->setOnTap([this] { tap(); });
    auto* inner = new QVBoxLayout(m_tile);
    inner->setContentsMargins(10, 10, 10, 10);
    inner->setSpacing(6);
    auto* logo = new ImageBuilder(
        {.photo = QString::fromStdString(m_exam.examLogo), .height = 60, .width = 60}, m_tile);
    logo->setObjectName(u"examLogo"_qs);
    logo->setFixedSize(60, 60);
    inner->addWidget(logo, 0, Qt::AlignHCenter);
    auto* name = new QLabel(QString::fromStdString(m_exam.examName), m_tile);
    name->setObjectName(u"examName"_qs);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    inner->addWidget(name);
    column->addWidget(m_tile);
}

void FreeCoursesExamCard::tap() {
    // Copied so that the factory does not hold this: it stays usable even if the card is gone when
    // the page is made.
    const FreeCoursesExamData exam = m_exam;
    moveTo(
        this, [exam] { return examPage(exam); }, u"TabLayout"_qs);
}

QWidget* FreeCoursesExamCard::examPage(const FreeCoursesExamData& exam) {
    const FreeCourseConfig& config = FlavorConfig::instance().freeCourseConfig;
    TabLayout::Params params;
    // Without the live switch neither live page shows; without the recorded switch, no
    // "Recorded" tab.
    if (config.showLive)
        params.tabs.emplace_back(u"Live and Upcoming"_qs, new FreeCourseLiveUpcoming(exam, false));
    // The order of these calls is the order of the tabs: with both switches on, "Recorded" is at 1
    // and "Live" at 2; with live off, "Recorded" moves to 0, the index opened first.
    if (config.showRecorded) params.tabs.emplace_back(u"Recorded"_qs, new FreeCourseSubject(exam));
    if (config.showLive) params.tabs.emplace_back(u"Live"_qs, new FreeCourseLiveUpcoming(exam, true));
    params.initialIndex = 0;
    params.title = QString::fromStdString(exam.examName);
    params.showHeader = true;
    auto* page = new TabLayout(std::move(params));
    page->setObjectName(u"FreeCourseExamTabs"_qs);
    return page;
}

}  // namespace app
