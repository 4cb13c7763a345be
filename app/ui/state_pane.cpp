/*
 * Swaps the single view of a screen's body and builds the scrolling or centred containers that
 * such views are made of. The showX() methods each make a view and hand it to show(), which
 * retires the old one and puts the new one in the pane's layout. The free functions wrap rows,
 * cards or a form in a content widget; the column and form variants recompute their side margins
 * at every resize.
 */
#include "app/ui/state_pane.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/card_grid.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/vertical_scroll_area.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {

// Rows within `margin`; on a window wider than `column` the side margins grow so that the rows
// keep to a centred column of that width (a narrower window uses all of it).
class ReadingColumnContent : public QWidget {
public:
    explicit ReadingColumnContent(int margin, int column = platform::Responsive::kReadingWidth)
        : m_margin(margin), m_column(column) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        // With a column of 600 and a margin of 10, a width of 1000 gives sides of max(10, 200) =
        // 200, and a width of 610 gives max(10, 5) = 10.
        const int side = std::max(m_margin, (event->size().width() - m_column) / 2);
        if (layout()) layout()->setContentsMargins(side, m_margin, side, m_margin);
        QWidget::resizeEvent(event);
    }

private:
    int m_margin;
    int m_column;
};

}  // namespace

StatePane::StatePane(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
}

// `view` must not be null or the view already shown, since the current one is always scheduled for
// deletion.
void StatePane::show(QWidget* view) {
    if (m_current) {
        // Hidden at once so that it takes no room in the layout beside the new view; deleted later
        // because the call may come from a signal of that very view, such as a retry button.
        m_current->hide();
        m_current->deleteLater();
    }
    m_current = view;
    layout()->addWidget(view);
    view->show();
}

void StatePane::showLoading() {
    auto* box = new QWidget;
    box->setObjectName(u"loadingView"_qs);
    (new QVBoxLayout(box))->addWidget(new Loading, 0, Qt::AlignCenter);
    show(box);
}

void StatePane::showNoData(const QString& message) { show(new NoData(message)); }

void StatePane::showOffline() { show(new Offline); }

void StatePane::showError(const QString& message, std::function<void()> retry) {
    show(LoadFailureView::forMessage(message, std::move(retry)));
}

namespace {

// `content` (taken over) on white, scrolled up and down.
QScrollArea* whiteScrollArea(QWidget* content, const QString& name) {
    // The style rule selects by this name, so the white background stays on the content and is not
    // inherited by the rows; change both together.
    content->setObjectName(u"columnContent"_qs);
    content->setStyleSheet(u"#columnContent { background: white; }"_qs);
    auto* area = new VerticalScrollArea(content);
    area->setObjectName(name);
    return area;
}

}  // namespace

QScrollArea* scrollingColumn(const std::vector<QWidget*>& rows, int margin, int spacing) {
    auto* content = new ReadingColumnContent(margin);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    for (QWidget* row : rows) column->addWidget(row);
    // The stretch takes the spare height, so a few rows stay at the top instead of spreading out.
    column->addStretch(1);
    return whiteScrollArea(content, u"scrollingColumn"_qs);
}

QScrollArea* scrollingGrid(const std::vector<QWidget*>& cards, int margin, int spacing) {
    // A plain widget, not a reading column: the side margins stay fixed and the grid gets the full
    // width for more cards to a row.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    auto* grid = new CardGrid({.spacing = spacing});
    for (QWidget* card : cards) grid->add(card);
    column->addWidget(grid);
    column->addStretch(1);
    return whiteScrollArea(content, u"scrollingGrid"_qs);
}

QWidget* formColumn(QWidget* form) {
    // With a margin of 0, a window narrower than the form width gives a negative half-difference,
    // which the max turns into sides of 0.
    auto* holder = new ReadingColumnContent(0, platform::Responsive::kFormWidth);
    holder->setObjectName(u"formColumn"_qs);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(form);
    return holder;
}

QScrollArea* scrollingForm(QWidget* form) { return new VerticalScrollArea(formColumn(form)); }

}  // namespace app
