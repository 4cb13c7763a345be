/*
 * Draws a title in at most two lines, shrinking the font until it fits the widget. fittingSize()
 * tries sizes through measure(), which lays the text out with layOut(). shownFontSize() keeps the
 * result, both the size and the finished layout, until the widget's size or the text scale
 * changes. paintEvent() calls it first and then draws the kept layout. Height hints use the full
 * font size, not the shrunk one.
 */
#include "app/ui/tiles/home_card_title.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <limits>
#include <memory>

#include "app/ui/tiles/tile_paint.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {
constexpr int kMaxLines = 2;
}

HomeCardTitle::HomeCardTitle(QString title, std::optional<std::uint32_t> color,
                             std::optional<double> fontSize, QWidget* parent)
    : QWidget(parent),
      m_title(std::move(title)),
      m_color(color),
      m_fontSize(fontSize.value_or(kDefaultSize)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QColor HomeCardTitle::color() const { return m_color ? argb(*m_color) : QColor(Qt::black); }

QFont HomeCardTitle::fontAt(double sp) const {
    QFont font = this->font();
    // QFont rejects pixel sizes of 0 or less, so a tiny scale is held at 1.
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(platform::Responsive::instance().textSize(sp)))));
    font.setWeight(QFont::DemiBold);
    return font;
}

// Lays `layout` out in lines of `width`, at most `maxLines` of them, one below the other.
HomeCardTitle::Laid HomeCardTitle::layOut(QTextLayout& layout, double width, int maxLines) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    Laid laid;
    // createLine() returns an invalid line once the text is used up; reaching `maxLines` first
    // leaves the rest of the text out of the layout.
    while (laid.lines < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width must be set before the line is measured, because it decides how much text the
        // line takes and so its height.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, laid.height));
        // A word wider than the box counts as not fitting, as much as a third line does.
        if (line.naturalTextWidth() > width + 0.5) laid.wordBroken = true;
        laid.height += line.height();
        ++laid.lines;
    }
    layout.endLayout();
    return laid;
}

std::pair<int, double> HomeCardTitle::measure(double sp, double width,
                                              std::unique_ptr<QTextLayout>* keep) const {
    auto layout = std::make_unique<QTextLayout>(m_title, fontAt(sp));
    // Laid out without a line limit so that the true count is known; a limit of two would make
    // every title seem to fit.
    const Laid laid = layOut(*layout, width, std::numeric_limits<int>::max());
    // A title that fits is drawn as it was measured.
    if (keep && !laid.wordBroken && laid.lines <= kMaxLines) *keep = std::move(layout);
    return {laid.wordBroken ? kMaxLines + 1 : laid.lines, laid.height};
}

double HomeCardTitle::fittingSize(QSizeF box) const {
    // From 16 with a smallest size of 10, this tries 16, 15 and so on down to 11; 10 is then
    // returned without being measured. A wished size already at or below the smallest skips the
    // loop and is kept.
    for (double sp = m_fontSize; sp > kSmallestSize; sp -= 1) {
        std::unique_ptr<QTextLayout> laid;
        const auto [lines, height] = measure(sp, box.width(), &laid);
        if (lines <= kMaxLines && height <= box.height() + 0.5) {
            // measure() hands over a layout on its line count alone, so it becomes the shown one
            // only here, after the height has been checked too.
            m_shown = std::move(laid);
            return sp;
        }
    }
    return std::min(m_fontSize, kSmallestSize);
}

double HomeCardTitle::shownFontSize() const {
    // Asked for on every paint: measured, and laid out for drawing, once per box size and text
    // scale.
    const double scale = platform::Responsive::instance().textSize(m_fontSize);
    // The scaled size of the font stands for the text scale, so a change in either the box or the
    // scale fits the title again.
    if (m_fittedFor != size() || m_fittedScale != scale) {
        m_fittedFor = size();
        m_fittedScale = scale;
        m_shown.reset();
        m_fitted = fittingSize(size());
        // No size fitted: the title is laid out at the smallest size and cut after two lines. From
        // here on m_shown is never null, which paintEvent() relies on.
        if (!m_shown) {
            m_shown = std::make_unique<QTextLayout>(m_title, fontAt(m_fitted));
            layOut(*m_shown, width(), kMaxLines);
        }
    }
    return m_fitted;
}

QSize HomeCardTitle::sizeHint() const {
    // Before the first layout the width may be 0, which would put every letter on its own line; 40
    // is the least width measured.
    const double width = std::max(40, this->width());
    return {static_cast<int>(width), heightForWidth(static_cast<int>(width))};
}

int HomeCardTitle::heightForWidth(int width) const {
    const auto [lines, height] = measure(m_fontSize, width);
    const double lineHeight = QFontMetricsF(fontAt(m_fontSize)).height();
    // A title needing three lines of 20 asks for 40, not 60, since only two lines are ever shown.
    return static_cast<int>(std::ceil(std::min(height, lineHeight * kMaxLines)));
}

void HomeCardTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Called for its effect: it refreshes m_shown, which the next line dereferences.
    shownFontSize();
    const QTextLayout& layout = *m_shown;
    const int lines = std::min(layout.lineCount(), kMaxLines);
    // Lines are stacked from 0, so the bottom of the last one is the height of the text: 40 in a
    // box of 60 gives a top of 10. Text higher than the box starts at 0 and is clipped below.
    const double y = lines > 0 ? layout.lineAt(lines - 1).rect().bottom() : 0;
    // Centred vertically in the box, as the text part centres its column.
    const double top = std::max(0.0, (height() - y) / 2);
    painter.setPen(color());
    painter.setClipRect(rect());
    layout.draw(&painter, QPointF(0, top));
}

void HomeCardTitle::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // No widget has this size, so the next shownFontSize() must fit again; the font itself is not
    // part of its comparison.
    if (event->type() == QEvent::FontChange) m_fittedFor = {-1, -1};
}

// Defined here, where QTextLayout is a complete type, as a unique_ptr needs in order to delete
// one.
HomeCardTitle::~HomeCardTitle() = default;

}  // namespace app
