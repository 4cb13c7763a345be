/*
 * Keeps up to four views in one stack and brings the requested one to the front. The loader is
 * made at once and the no-data view on first use, and both are then reused; error and content
 * views are swapped through replace. A view that is not in front stays in the stack, so the last
 * content survives while the loader shows.
 */
#include "app/screens/course_list/course_list_body.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"

namespace app {

CourseListBody::CourseListBody(QString noDataMessage, QWidget* parent)
    : QWidget(parent), m_noDataMessage(std::move(noDataMessage)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);
    m_loading = new Loading;
    m_stack->addWidget(m_loading);
}

// Taking a widget out of the stack does not delete it, so that is done here, and later rather than
// at once because the call may come from the old view's own Retry button. Passing the widget
// already in the slot must change nothing, or it would be deleted while in use.
void CourseListBody::replace(QWidget*& slot, QWidget* widget) {
    if (slot == widget) return;
    if (slot) {
        m_stack->removeWidget(slot);
        slot->deleteLater();
    }
    slot = widget;
    if (slot) m_stack->addWidget(slot);
}

void CourseListBody::showLoading() {
    m_stack->setCurrentWidget(m_loading);
    m_shown = Shown::loading;
}

void CourseListBody::showNoData() {
    if (!m_noData) replace(m_noData, new NoData(m_noDataMessage));
    m_stack->setCurrentWidget(m_noData);
    m_shown = Shown::noData;
}

void CourseListBody::showError(const QString& text, std::function<void()> retry) {
    // The failure's own text may be the network's or the server's: the student reads a plain one.
    auto* failure = LoadFailureView::forMessage(text, std::move(retry));
    failure->setObjectName(u"courseListError"_qs);
    showErrorView(failure);
}

void CourseListBody::showErrorView(QWidget* view) {
    // The view has to be in the stack before it can be made current.
    replace(m_error, view);
    m_stack->setCurrentWidget(m_error);
    m_shown = Shown::error;
}

// Reads whatever error view is kept, even when another view is in front; a view of neither type
// gives an empty text.
QString CourseListBody::errorText() const {
    if (const auto* failure = qobject_cast<const LoadFailureView*>(m_error)) return failure->sentence();
    const auto* label = qobject_cast<const QLabel*>(m_error);
    return label ? label->text() : QString();
}

void CourseListBody::showContent(QWidget* content) {
    replace(m_content, content);
    m_stack->setCurrentWidget(m_content);
    m_shown = Shown::content;
}

}  // namespace app
