/*
 * Builds the card of one class in a form fixed by its status at construction: running, with
 * buttons that go to FreeClassLinks, or waiting, with a line saying when it starts. The status is
 * not watched afterwards; a change shows only when the page makes new cards from a newly loaded
 * list.
 */
#include "app/screens/free_courses/free_courses_live_upcoming_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/screens/free_courses/free_class_card_parts.h"
#include "app/screens/free_courses/free_class_links.h"
#include "app/ui/image_builder.h"
#include "app/ui/live_tag.h"
#include "app/ui/primary_button.h"

namespace app {

FreeCoursesLiveUpcomingCard::FreeCoursesLiveUpcomingCard(FreeCourseLiveUpcomingData live, QWidget* parent)
    : CardFrame(parent), m_live(std::move(live)) {
    setObjectName(u"FreeCoursesLiveUpcomingCard"_qs);
    setCursor(Qt::ArrowCursor);
    setStyleSheet(
        u"app--FreeCoursesLiveUpcomingCard { background: white; border: 1px solid #E0E0E0; "
        "border-radius: 10px; }"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    m_image = new ImageBuilder(
        {.photo = FreeClassLinks::livePicture(m_live), .height = 90, .width = 150, .fit = BoxFit::contain},
        this);
    m_image->setObjectName(u"classPicture"_qs);
    m_image->setFixedSize(150, 90);
    // A child of the picture and in no layout, so it lies over the picture's top left corner; it
    // is there for both kinds of class, whatever liveStatus says.
    auto* tag = new LiveTag(m_image);
    tag->move(0, 0);
    row->addWidget(m_image, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(title(QString::fromStdString(m_live.title), 15, true, 2, this));
    // Compared as text: only "1" counts as running. With "0", an empty text or another value both
    // button pointers stay null, and notes are not offered even when ypdfLink is filled.
    if (m_live.liveStatus == "1") {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        m_watch = freeClassWatchButton([this] { FreeClassLinks::watch(this, m_live); }, this);
        buttons->addWidget(m_watch);
        // Any notes text shows the button, even one that deciphers to nothing.
        if (!m_live.ypdfLink.empty()) {
            m_pdf = freeClassPdfButton(
                [this] {
                    FreeClassLinks::viewPdf(this, QString::fromStdString(m_live.id),
                                            QString::fromStdString(m_live.title),
                                            QString::fromStdString(m_live.thumbnail), m_live.ypdfLink,
                                            QString::fromStdString(m_live.saveFlag));
                },
                this);
            buttons->addWidget(m_pdf);
        }
        buttons->addStretch(1);
        right->addLayout(buttons);
    } else {
        auto* waiting = new QHBoxLayout;
        waiting->setSpacing(6);
        waiting->addWidget(asset(AssetHelper::upcommingLiveVideo(), {15, 15}, this));
        // The time is shown as received, with no parsing: a dateAndTime of "5 PM" reads "Live at 5
        // PM".
        auto* when = new QLabel(u"Live at "_qs + QString::fromStdString(m_live.dateAndTime), this);
        when->setObjectName(u"liveAt"_qs);
        when->setStyleSheet(u"color: #E53935; font-size: 12px;"_qs);
        when->setWordWrap(true);
        waiting->addWidget(when, 1);
        right->addLayout(waiting);
    }
    // Takes the spare height, so the title and what follows it stay at the top beside the picture.
    right->addStretch(1);
    row->addLayout(right, 1);
}

}  // namespace app
