/*
 * Builds a card from a link's data and opens the link's address when its button is pressed. The
 * page comes from a factory shared by all cards, or from MyWebView if none is set. The factory is
 * looked up at the press, so replacing it also affects cards already on screen.
 */
#include "app/ui/quick_link_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/page_route.h"
#include "app/helpers/text_style.h"
#include "app/ui/image_builder.h"
#include "app/ui/my_web_view.h"
#include "app/ui/primary_button.h"

namespace app {
namespace {
// Returned by reference so that setPageFactory can assign to the same object the button handler
// reads.
QuickLinkCard::PageFactory& pageFactory() {
    static QuickLinkCard::PageFactory factory;
    return factory;
}
}  // namespace

void QuickLinkCard::setPageFactory(PageFactory factory) { pageFactory() = std::move(factory); }

QuickLinkCard::QuickLinkCard(QuickLinkData link, QWidget* parent) : QWidget(parent), m_link(std::move(link)) {
    setObjectName(u"QuickLinkCard"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);
    auto* box = new QWidget(this);
    box->setObjectName(u"quickLinkBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and background on the box; a rule without it would also
    // reach the picture, title and button inside.
    box->setStyleSheet(
        u"#quickLinkBox { background: white; border: 1px solid #D4D4D4; border-radius: 10px; }"_qs);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto* picture = new ImageBuilder({.photo = QString::fromStdString(m_link.image), .radius = 7}, box);
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(picture, 1);
    auto* title = new QLabel(QString::fromStdString(m_link.title), box);
    title->setObjectName(u"quickLinkTitle"_qs);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setFont(TextStyle{Qt::black, 16, 700}.font());
    // Measured after setFont, since the limit depends on the title's own font: a line spacing of
    // 20 gives at most 40 pixels.
    title->setMaximumHeight(2 * QFontMetrics(title->font()).lineSpacing());  // two lines at most
    column->addWidget(title);
    m_view = new PrimaryButton({.onPressed =
                                    [this] {
                                        const QString address = QString::fromStdString(m_link.link);
                                        // The inner function holds its own copy of the address and
                                        // does not capture the card, so it can build the page
                                        // without touching the card.
                                        moveTo(
                                            this,
                                            [address]() -> QWidget* {
                                                if (pageFactory()) return pageFactory()(address);
                                                return new MyWebView(address, true, 0);
                                            },
                                            u"MyWebView"_qs);
                                    },
                                .text = u"View"_qs,
                                .isFullWidth = true},
                               box);
    column->addWidget(m_view);
}

}  // namespace app
