/*
 * Builds the card for one recorded video and turns taps on it into navigation. The constructor
 * works out the locked flag once from the paid and free arguments, and each action reads that flag
 * when tapped. A tap on the card itself or on the PDF button explains why a locked item stays
 * shut, while the watch, test and quiz actions do nothing. PDF viewing takes two steps: a sheet
 * returns a choice, then the choice is turned into the data the viewer needs. The PDF, test and
 * quiz buttons are made only when the item has the matching link or id, so their pointers can stay
 * null.
 */
#include "app/screens/classic_course/course_recorded_video_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/classic_course/class_card_rules.h"
#include "app/screens/classic_course/pdf_option_bottom_sheet.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/ui/primary_button.h"
#include "app/screens/routes/player_routes.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {

using Rules = ContentTileRules;

// Gives the action buttons one look with a 12 font. The icon may be null, as it is for the test
// and quiz buttons.
QPushButton* recordedAction(const QString& caption, QWidget* icon, std::function<void()> onPressed,
                            QWidget* parent) {
    PrimaryButton::Params params;
    params.text = caption;
    params.leading = icon;
    params.onPressed = std::move(onPressed);
    params.fontSize = 12;
    return new PrimaryButton(std::move(params), parent);
}

// Waits for the sheet and then opens the chosen PDF. The card can be destroyed while the sheet is
// up, so it is held through a QPointer and tested again after the await. A choice of 0 opens
// nothing.
QCoro::Task<> videoCardPdfSheet(QPointer<CourseRecordedVideoCard> card, bool first, bool second) {
    const int choice = co_await PdfOptionBottomSheet::choose(card.data(), first, second);
    if (card && choice) card->openPdf(choice);
}

}  // namespace

CourseRecordedVideoCard::CourseRecordedVideoCard(CourseRecordData item, std::optional<AllCourseData> course,
                                                 bool paid, bool free, bool folderWise, QWidget* parent)
    : CardFrame(parent),
      m_item(std::move(item)),
      m_course(std::move(course)),
      m_folderWise(folderWise),
      m_locked(!ClassCardRules::isUnlocked(paid, free)) {
    setObjectName(u"CourseRecordedVideoCard"_qs);
    const bool dated = FlavorConfig::instance().dateTimeInRecorded;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    // The stretches 2 and 5 share the width left after margins and spacing: a 376 wide card has
    // 376 - 16 - 10 = 350 to share, about 100 for the picture and 250 for the text, as far as the
    // size hints allow.
    row->addWidget(picture(UIHelper::getThumbnail(Rules::text(m_item.thumbnail)), m_locked, 30, this), 2);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(title(Rules::text(m_item.title), 15, true, 2, this));
    // Without a date the row below has less in it, so this gap fills out the space between the
    // title and the buttons.
    if (!dated) right->addSpacing(40);
    auto* dateRow = new QHBoxLayout;
    if (dated) {
        auto* date = new QLabel(Rules::text(m_item.dateAndTime), this);
        date->setObjectName(u"dateText"_qs);
        date->setStyleSheet(u"color: #757575; font-size: 12px;"_qs);
        dateRow->addWidget(date);
    }
    dateRow->addStretch(1);
    if (Rules::hasText(m_item.pdfLink) || Rules::hasText(m_item.pdfLink2)) {
        // The side is rounded to whole pixels and held at 24 or more, so the button stays large
        // enough to tap on low screens: 19.6 becomes 20 and then 24, while 31.6 becomes 32.
        const int side = std::max(24, qRound(platform::Responsive::instance().heightPercent(4)));
        m_pdf = viewPdfButton(
            side, [this] { openPdfOptions(); }, this);
        dateRow->addWidget(m_pdf);
    }
    right->addLayout(dateRow);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(5);
    auto* play = new QLabel(this);
    play->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(14, 14));
    m_watch = recordedAction(
        u"Watch "_qs, play, [this] { watch(); }, this);
    m_watch->setObjectName(u"watchButton"_qs);
    actions->addWidget(m_watch);
    if (Rules::hasId(m_item.testTitleId)) {
        m_test = recordedAction(
            u"Attempt test"_qs, nullptr, [this] { attemptTest(); }, this);
        m_test->setObjectName(u"attemptTest"_qs);
        actions->addWidget(m_test);
    }
    if (Rules::hasId(m_item.quizTitleId)) {
        m_quiz = recordedAction(
            u"Attempt quiz"_qs, nullptr, [this] { attemptQuiz(); }, this);
        m_quiz->setObjectName(u"attemptQuiz"_qs);
        actions->addWidget(m_quiz);
    }
    actions->addStretch(1);
    right->addLayout(actions);
    row->addLayout(right, 5);
    setOnTap([this] {
        if (m_locked) {
            UIHelper::showMessage(this, u"You have to purchase the course to view this video"_qs);
            return;
        }
        open();
    });
}

// Does not look at the lock itself. Both callers, watch() and the card tap, check it first, and a
// new caller must do the same.
void CourseRecordedVideoCard::open() {
    navigate(this,
             RecordedVideoClickRoute{.item = m_item, .course = m_course, .folderWiseCourse = m_folderWise});
}

void CourseRecordedVideoCard::watch() {
    if (!m_locked) open();
}

void CourseRecordedVideoCard::openPdfOptions() {
    if (m_locked) {
        UIHelper::showMessage(this, u"Purchase the course to view this content"_qs);
        return;
    }
    platform::fireAndForget(
        videoCardPdfSheet(this, Rules::hasText(m_item.pdfLink), Rules::hasText(m_item.pdfLink2)),
        u"recorded video PDF options"_qs);
}

// Any value other than 2 selects the first PDF. The link and its summary are switched by the same
// flag, so the viewer never gets the summary of the other document.
PdfToOpen CourseRecordedVideoCard::pdfFor(int which) const {
    const bool second = which == 2;
    return {ClassCardRules::downloadGroup(m_item, m_course),
            m_course,
            Rules::text(m_item.title),
            Rules::text(m_item.id),
            second ? m_item.pdfLink2 : m_item.pdfLink,
            Rules::text(m_item.saveFlag),
            Rules::text(second ? m_item.pdf2SummaryLink : m_item.pdfSummaryLink)};
}

void CourseRecordedVideoCard::openPdf(int which) { openPdfViewer(this, pdfFor(which)); }

void CourseRecordedVideoCard::attemptTest() {
    if (m_locked) return;
    // The purchased value comes from the item's own isPurchased field, not from the card's lock,
    // so an unlocked card can still open the test as not purchased.
    navigate(this, OpenTestRoute{.testId = Rules::text(m_item.testTitleId),
                                 .image = Rules::text(m_item.thumbnail),
                                 .purchased = ClassCardRules::isOne(m_item.isPurchased)});
}

void CourseRecordedVideoCard::attemptQuiz() {
    if (m_locked) return;
    navigate(this, OpenQuizRoute{Rules::text(m_item.quizTitleId), Rules::text(m_item.title)});
}

}  // namespace app
