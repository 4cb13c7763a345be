/*
 * Draws a recorded PDF item and opens its documents. The constructor settles two separate
 * questions, whether the item is locked and whether it is released, and lays out the card
 * accordingly. A click on the PDF button goes to openPdfOptions(), which either refuses or starts
 * a coroutine that shows the option sheet; the choice then returns through openPdf() and pdfFor()
 * to the viewer.
 */
#include "app/screens/classic_course/course_recorded_pdf_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/clock.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/classic_course/class_card_rules.h"
#include "app/screens/classic_course/pdf_option_bottom_sheet.h"
#include "app/screens/course/content_tile_rules.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

QCoro::Task<> recordedPdfSheet(QPointer<CourseRecordedPDFCard> card, bool first, bool second) {
    // The card may be destroyed while the sheet is open, which is why it is held by QPointer and
    // checked again after the wait. A choice of 0 opens nothing.
    const int choice = co_await PdfOptionBottomSheet::choose(card.data(), first, second);
    if (card && choice) card->openPdf(choice);
}

}  // namespace

// m_item has to be declared before m_accessible, because members initialise in declaration order
// and the release check reads it. The clock is read once here, so a card built before the release
// time does not unlock by itself when that time passes.
CourseRecordedPDFCard::CourseRecordedPDFCard(CourseRecordData item, bool paid, bool free,
                                             std::optional<AllCourseData> course, QWidget* parent)
    : CardFrame(parent),
      m_item(std::move(item)),
      m_course(std::move(course)),
      m_locked(!ClassCardRules::isUnlocked(paid, free)),
      m_accessible(ClassCardRules::isPdfAccessible(m_item, Clock::now())) {
    using Rules = ContentTileRules;
    setObjectName(u"CourseRecordedPDFCard"_qs);
    // Replaces the hand cursor set by CardFrame, since this constructor gives the card no tap
    // action; the button has its own.
    setCursor(Qt::ArrowCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    const QString thumbnail = Rules::text(m_item.thumbnail);
    row->addWidget(picture(Rules::hasText(m_item.thumbnail) ? thumbnail : AssetHelper::folderPdfIcon(),
                           m_locked, 44, this),
                   3);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(title(Rules::text(m_item.title), 15, true, 2, this));
    const QString date = Rules::text(m_item.dateAndTime);
    // Release comes before ownership: until then even a buyer sees the date in place of the
    // button.
    if (!m_accessible) {
        auto* waiting = new QHBoxLayout;
        waiting->addWidget(asset(AssetHelper::upcommingLiveVideo(), {15, 15}, this));
        auto* text = new QLabel(u"Accessible on : "_qs + date, this);
        text->setObjectName(u"accessibleOn"_qs);
        text->setStyleSheet(u"color: #E53935; font-size: 12px;"_qs);
        waiting->addWidget(text, 1);
        right->addLayout(waiting);
    } else {
        if (!date.trimmed().isEmpty() && FlavorConfig::instance().dateTimeInRecorded) {
            auto* dateText = new QLabel(date, this);
            dateText->setObjectName(u"dateText"_qs);
            dateText->setStyleSheet(u"color: #9E9E9E; font-size: 11px;"_qs);
            right->addWidget(dateText);
        }
        // One link is enough for the button; the sheet learns later which of the two exist.
        if (Rules::hasText(m_item.pdfLink) || Rules::hasText(m_item.pdfLink2)) {
            m_pdf = viewPdfButton(
                40, [this] { openPdfOptions(); }, this);
            right->addWidget(m_pdf, 0, Qt::AlignRight);
        }
    }
    right->addStretch(1);
    // Stretch 7 against the picture's 3 gives the text about seven tenths of the width, as far as
    // minimum sizes allow.
    row->addLayout(right, 7);
}

void CourseRecordedPDFCard::openPdfOptions() {
    // A locked card still shows its button, so the lock is enforced at the click, with a message
    // saying why.
    if (m_locked) {
        UIHelper::showMessage(this, u"You have to purchase the course to view this pdf"_qs);
        return;
    }
    // With just the second link present the sheet gets false and true.
    platform::fireAndForget(recordedPdfSheet(this, ContentTileRules::hasText(m_item.pdfLink),
                                             ContentTileRules::hasText(m_item.pdfLink2)),
                            u"recorded PDF options"_qs);
}

PdfToOpen CourseRecordedPDFCard::pdfFor(int which) const {
    using Rules = ContentTileRules;
    // Each button opens the PDF link it stands for, as the video card's do.
    const bool second = which == 2;
    // The link and its summary must switch together: 2 takes pdfLink2 with pdf2SummaryLink, and
    // any other number takes the first pair.
    return {ClassCardRules::downloadGroup(m_item, m_course),
            m_course,
            Rules::text(m_item.title),
            Rules::text(m_item.id),
            second ? m_item.pdfLink2 : m_item.pdfLink,
            Rules::text(m_item.saveFlag),
            Rules::text(second ? m_item.pdf2SummaryLink : m_item.pdfSummaryLink)};
}

void CourseRecordedPDFCard::openPdf(int which) { openPdfViewer(this, pdfFor(which)); }

}  // namespace app
