/*
 * Draws one class card in one of four looks and carries out its taps. The constructor works out
 * the lock and the look's sizes, places the picture and title, then branches to add the look's own
 * buttons, so the button members a look does not use stay null. Watching goes straight to a route.
 * PDFs take two ways: the view-PDF button goes through openPdfOptions() and an awaited sheet to
 * openPdf(), while the two Plimsworth buttons call openPdf() directly.
 */
#include "app/screens/classic_course/live_upcoming_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/classic_course/class_card_rules.h"
#include "app/screens/classic_course/pdf_option_bottom_sheet.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/ui/primary_button.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/player_routes.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

using Rules = ContentTileRules;

// Waits for the sheet's answer, which can come after the card is gone; the QPointer then reads
// null and nothing opens. A choice of 0, a dismissed sheet, also opens nothing. The arguments are
// taken by value because they must live in the coroutine frame across the wait.
QCoro::Task<> liveCardPdfSheet(QPointer<LiveUpcomingCard> card, bool first, bool second, bool choicesAct) {
    const int choice = co_await PdfOptionBottomSheet::choose(card.data(), first, second, choicesAct);
    if (card && choice) card->openPdf(choice);
}

QLabel* liveAtRow(const QString& text, int size, const QString& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"liveAt"_qs);
    label->setStyleSheet(u"color: %1; font-size: %2px;"_qs.arg(colour).arg(size));
    return label;
}

}  // namespace

LiveUpcomingCard::Look LiveUpcomingCard::flavorLook() {
    return FlavorConfig::instance().flavor == Flavors::orvallis ? Look::orvallis : Look::standard;
}

// m_locked is computed from m_live, not from `live`, which has been moved from by then. This
// relies on m_live being declared before m_locked, since members are initialised in declaration
// order.
LiveUpcomingCard::LiveUpcomingCard(CourseLiveData live, bool isLive, Look look, QWidget* parent)
    : CardFrame(parent),
      m_live(std::move(live)),
      m_isLive(isLive),
      m_look(look),
      m_locked(ClassCardRules::isLocked(m_live)) {
    setObjectName(u"LiveUpcomingCard"_qs);
    const bool hasPdf = Rules::hasText(m_live.pdfLink) || Rules::hasText(m_live.pdfLink2);
    const QString date = Rules::text(m_live.dateAndTime);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    const bool plimsworth = look == Look::plimsworth;
    QString address = ClassCardRules::pictureAddress(m_live);
    if (plimsworth) {
        // A thumbnail that already holds "https" is used as it is; anything else goes through
        // getThumbnail().
        const QString thumbnail = Rules::text(m_live.thumbnail);
        address = thumbnail.contains(u"https"_qs) ? thumbnail : UIHelper::getThumbnail(thumbnail);
    }
    // Plimsworth is kept out of the picture's lock argument because its lock is a separate icon at
    // the end of the row.
    QWidget* image = picture(address, m_locked && !plimsworth, 30, this);
    if (look == Look::orvallis) image->setFixedSize(130, 70);
    if (plimsworth) {
        const bool tablet = UIHelper::isTabletScreen();
        image->setFixedSize(tablet ? 300 : 170, tablet ? 200 : 120);
    }
    const int pictureShare = look == Look::sorvinek ? 5 : 3;
    const int textShare = look == Look::sorvinek ? 6 : 5;
    row->addWidget(image, pictureShare);
    // The tag is a child of the picture and in no layout, so it lies over the picture's top left
    // corner.
    if (look == Look::sorvinek || (look == Look::orvallis && !isLive)) {
        auto* tag = asset(isLive ? AssetHelper::liveTag() : AssetHelper::upcommingTag(),
                          look == Look::orvallis ? QSize(48, 18) : QSize(64, 40), image);
        tag->setObjectName(u"liveTag"_qs);
        tag->move(0, 0);
    }
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    const int titleSize = look == Look::orvallis || plimsworth ? 14 : 16;
    const int titleLines = look == Look::sorvinek || look == Look::orvallis ? 1 : 2;
    right->addWidget(title(Rules::text(m_live.title), titleSize, true, titleLines, this));

    const auto pdfOptions = [this] { openPdfOptions(); };
    if (look == Look::orvallis) {
        // One tap target: a running class plays; an upcoming one does nothing.
        if (isLive && hasPdf) {
            m_pdf = viewPdfButton(40, pdfOptions, this);
            right->addWidget(m_pdf);
        }
        if (isLive)
            setOnTap([this] { watch(); });
        else
            setCursor(Qt::ArrowCursor);
    } else if (plimsworth) {
        right->addStretch(1);
        if (isLive) {
            PrimaryButton::Params watchParams;
            watchParams.text = u"Watch "_qs;
            watchParams.isFullWidth = true;
            watchParams.height = 40;
            watchParams.color = Qt::black;
            watchParams.onPressed = [this] { watch(); };
            m_watch = new PrimaryButton(std::move(watchParams), this);
            right->addWidget(m_watch);
            // Opened at once, without the options sheet; inert while the class is locked.
            if (Rules::hasText(m_live.pdfLink)) {
                m_pdf1 = StyleHelper::primaryPDFButton([this] { openPdf(1); }, this);
                m_pdf1->setEnabled(!m_locked);
                right->addWidget(m_pdf1);
            }
            if (Rules::hasText(m_live.pdfLink2)) {
                m_pdf2 = StyleHelper::primaryPDFButton2([this] { openPdf(2); }, this);
                m_pdf2->setEnabled(!m_locked);
                right->addWidget(m_pdf2);
            }
        } else {
            auto* at = liveAtRow(u"Live at "_qs + date, 10, u"#E53935"_qs, this);
            // setStyleSheet() replaces the whole sheet, so the border is appended to the colour
            // and size liveAtRow() already set.
            at->setStyleSheet(at->styleSheet() + u" border: 1px solid #E53935; padding: 2px;"_qs);
            right->addWidget(at, 0, Qt::AlignLeft);
        }
        setCursor(Qt::ArrowCursor);
    } else {
        const bool sorvinek = look == Look::sorvinek;
        // Three cases draw this row: Sorvinek running shows the bare date in grey at 10 px,
        // Sorvinek upcoming "Live at " in red at 10 px, and standard upcoming the same in red at
        // 12 px. A running standard class has no such row.
        if (sorvinek || !isLive) {
            auto* clock = new QHBoxLayout;
            clock->addWidget(asset(AssetHelper::upcommingLiveVideo(), {15, 15}, this));
            const bool grey = sorvinek && isLive;
            clock->addWidget(liveAtRow(grey ? date : u"Live at "_qs + date, sorvinek ? 10 : 12,
                                       grey ? u"#9E9E9E"_qs : u"#E53935"_qs, this),
                             1);
            right->addLayout(clock);
        }
        if (isLive) {
            auto* actions = new QHBoxLayout;
            PrimaryButton::Params watchParams;
            watchParams.text = sorvinek ? u"Watch Now"_qs : u"Watch "_qs;
            watchParams.isFullWidth = sorvinek;
            auto* play = new QLabel(this);
            play->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(14, 14));
            watchParams.leading = play;
            watchParams.onPressed = [this] { watch(); };
            m_watch = new PrimaryButton(std::move(watchParams), this);
            m_watch->setObjectName(u"watchButton"_qs);
            actions->addWidget(m_watch, sorvinek ? 1 : 0);
            if (!sorvinek) actions->addStretch(1);
            if (hasPdf) {
                m_pdf = viewPdfButton(40, pdfOptions, this);
                actions->addWidget(m_pdf);
            }
            right->addLayout(actions);
            if (!sorvinek)
                if (QWidget* share = UIHelper::buildShareWidget(true, Rules::text(m_live.recordingSchedule)))
                    right->addWidget(share);
        }
        setCursor(Qt::ArrowCursor);
    }
    // The lock goes after the text column, so this path adds both itself and returns before the
    // common ending. It also skips the closing stretch, leaving the one above the buttons to push
    // them to the bottom.
    if (plimsworth && m_locked) {
        auto* lock = new QLabel(this);
        lock->setObjectName(u"lockIcon"_qs);
        lock->setPixmap(AssetHelper::pixmap(AssetHelper::lock(), QSize(24, 24)));
        row->addLayout(right, textShare);
        row->addWidget(lock);
        return;
    }
    right->addStretch(1);
    row->addLayout(right, textShare);
}

void LiveUpcomingCard::watch() {
    // The live helper refuses a class that is neither bought nor free.
    navigate(this, LiveVideoClickRoute{.card = QString::fromStdString(m_live.toJson().dump()),
                                       .folderWiseCourse = ClassCardRules::isFolderWise(m_live)});
}

void LiveUpcomingCard::openPdfOptions() {
    // Only the exact text "0" stops here with the purchase message. Any other value opens the
    // sheet, where !m_locked decides whether its buttons act.
    if (Rules::text(m_live.isPurchased) == u"0"_qs) {
        UIHelper::showMessage(this, FlavorConfig::instance().purchaseCourseMessage);
        return;
    }
    platform::fireAndForget(
        liveCardPdfSheet(this, Rules::hasText(m_live.pdfLink), Rules::hasText(m_live.pdfLink2), !m_locked),
        u"live class PDF options"_qs);
}

// Any number but 2 means the first PDF. The lock has been applied before a tap gets here, by the
// sheet's choicesAct or by the disabled Plimsworth buttons.
void LiveUpcomingCard::openPdf(int which) {
    const bool second = which == 2;
    std::optional<QString> summary;
    // Only the standard and Plimsworth looks hand the summary on.
    if (m_look == Look::standard || m_look == Look::plimsworth)
        summary = Rules::text(second ? m_live.pdf2SummaryLink : m_live.pdfSummaryLink);
    // The braces fill PdfToOpen by position, so these values must keep the order of its fields;
    // the second, the course, is left empty. For the other looks `summary` stays nullopt, which is
    // not the same as an empty link text.
    openPdfViewer(this, {ClassCardRules::downloadGroup(m_live), std::nullopt, Rules::text(m_live.title),
                         Rules::text(m_live.id), second ? m_live.pdfLink2 : m_live.pdfLink,
                         Rules::text(m_live.saveFlag), summary});
}

}  // namespace app
