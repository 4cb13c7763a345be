/*
 * Builds the whole card once in its constructor, from its own copy of the item: picture on the
 * left, title and buttons on the right. The buttons' callbacks read that copy when pressed and
 * hand it to FreeClassLinks, which decides what opens, so the card never deciphers a link itself.
 */
#include "app/screens/free_courses/free_course_recorded_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/screens/free_courses/free_class_card_parts.h"
#include "app/screens/free_courses/free_class_links.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"

namespace app {

FreeCourseRecordedCard::FreeCourseRecordedCard(FreeCourseRecordedData item, QWidget* parent)
    : CardFrame(parent), m_item(std::move(item)) {
    setObjectName(u"FreeCourseRecordedCard"_qs);
    setCursor(Qt::ArrowCursor);
    // Qt style sheets write the :: of a namespace as --, and naming the class keeps the border off
    // the labels and buttons inside.
    setStyleSheet(
        u"app--FreeCourseRecordedCard { background: white; border: 1px solid #E0E0E0; "
        "border-radius: 10px; }"_qs);
    setFixedHeight(130);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    m_image = new ImageBuilder(
        {.photo = UIHelper::getThumbnail(QString::fromStdString(m_item.thumbnail)), .fit = BoxFit::fill},
        this);
    m_image->setObjectName(u"classPicture"_qs);
    m_image->setMaximumWidth(170);
    m_image->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The width is shared 2 to 3 with the text, but the picture stops at 170: a card 400 wide
    // leaves 374 after margins and spacing, about 150 for the picture, while one 600 wide would
    // give it about 230 and the cap applies.
    row->addWidget(m_image, 2);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(title(QString::fromStdString(m_item.title), 15, true, 2, this));
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_watch = freeClassWatchButton([this] { FreeClassLinks::watch(this, m_item); }, this);
    buttons->addWidget(m_watch);
    // Without notes m_pdf stays null, so users of pdfButton() must check it.
    if (!m_item.ypdfLink.empty()) {
        m_pdf = freeClassPdfButton(
            [this] {
                FreeClassLinks::viewPdf(this, QString::fromStdString(m_item.id),
                                        QString::fromStdString(m_item.title),
                                        QString::fromStdString(m_item.thumbnail), m_item.ypdfLink,
                                        QString::fromStdString(m_item.saveFlag));
            },
            this);
        buttons->addWidget(m_pdf);
    }
    buttons->addStretch(1);
    right->addLayout(buttons);
    row->addLayout(right, 3);
}

}  // namespace app
