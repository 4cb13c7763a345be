/*
 * Stacks players vertically by the controller's offset, creating and deleting them as they come
 * into or leave view. Wheel and key input does not move pages itself: it asks the controller for a
 * turn, whose offsetChanged signals bring control back to layoutPages(). Resizing ends in the same
 * function, so positions are worked out in one place.
 */
#include "app/screens/shorts/shorts_pager.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <cmath>

#include "app/screens/shorts/shorts_page_controller.h"
#include "app/screens/shorts/shorts_player.h"

namespace app {
namespace {

using namespace std::chrono_literals;

constexpr auto kSwipeTurn = 300ms;

}  // namespace

ShortsPager::ShortsPager(QStringList links, QString referer, ShortsPageController* controller,
                         QWidget* parent)
    : QWidget(parent), m_links(std::move(links)), m_referer(std::move(referer)), m_controller(controller) {
    setObjectName(u"shortsPager"_qs);
    setFocusPolicy(Qt::StrongFocus);
    m_controller->setPageCount(pageCount());
    connect(m_controller, &ShortsPageController::offsetChanged, this, &ShortsPager::layoutPages);
    layoutPages();
}

ShortsPlayer* ShortsPager::pageAt(int index) const {
    const auto it = m_pages.find(index);
    return it == m_pages.end() ? nullptr : it->second;
}

void ShortsPager::layoutPages() {
    if (!m_controller) return;
    const double offset = m_controller->offset();
    // At offset 2.25 pages 2 and 3 are kept; at exactly 2 both bounds are 2 and a single page
    // remains.
    const int first = static_cast<int>(std::floor(offset));
    const int last = static_cast<int>(std::ceil(offset));
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it->first < first || it->first > last) {
            delete it->second;
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = std::max(0, first); index <= last && index < pageCount(); ++index) {
        ShortsPlayer*& page = m_pages[index];
        if (!page) {
            page = new ShortsPlayer(m_links.at(index), m_referer, m_controller, this);
            page->show();
        }
        // With a height of 800 and offset 2.25, page 2 sits at -200 and page 3 at 600.
        page->setGeometry(0, static_cast<int>(std::lround((index - offset) * height())), width(), height());
    }
}

void ShortsPager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPages();
}

void ShortsPager::wheelEvent(QWheelEvent* event) {
    // One wheel movement can send many events; those arriving during a turn are dropped, so that
    // it moves one page.
    if (!m_controller || m_controller->isTurning()) return;
    const int dy = event->angleDelta().y();
    if (dy < 0) m_controller->animateToPage(m_controller->page() + 1, kSwipeTurn);
    if (dy > 0) m_controller->animateToPage(m_controller->page() - 1, kSwipeTurn);
    event->accept();
}

void ShortsPager::keyPressEvent(QKeyEvent* event) {
    if (!m_controller) return QWidget::keyPressEvent(event);
    // Keys are not blocked during a turn. page() is still the old page then, so the same key
    // repeats the same target and is ignored, while the opposite key turns back from the shown
    // offset.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown)
        m_controller->animateToPage(m_controller->page() + 1, kSwipeTurn);
    else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp)
        m_controller->animateToPage(m_controller->page() - 1, kSwipeTurn);
    else
        QWidget::keyPressEvent(event);
}

}  // namespace app
