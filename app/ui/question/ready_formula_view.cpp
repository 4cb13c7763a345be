/*
 * Keeps one spare formula view hidden in a window and passes it from page to page. A view taken
 * out leaves the slot empty until it is given back or another is prepared, and the window chosen
 * by prepare is remembered meanwhile.
 */
#include "app/ui/question/ready_formula_view.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/ui/question/test_html_loader.h"

namespace app {
namespace {

// A QPointer, since the window owns the parked view and may delete it; the slot then reads as
// empty.
QPointer<TestHtmlLoader>& waitingView() {
    static QPointer<TestHtmlLoader> view;
    return view;
}

// The window the waiting view stays in.
QPointer<QWidget>& home() {
    static QPointer<QWidget> window;
    return window;
}

void park(TestHtmlLoader* view, QWidget* window) {
    view->hide();
    view->setParent(window);
    view->hide();
    waitingView() = view;
}

}  // namespace

void ReadyFormulaView::prepare(QWidget* near) {
    if (waitingView() || !near) return;
    home() = near->window();
    park(new TestHtmlLoader(QString(), u"transparent"_qs), home());
}

TestHtmlLoader* ReadyFormulaView::take(const QString& html, QWidget* parent) {
    TestHtmlLoader* view = waitingView();
    waitingView() = nullptr;
    if (!view) return new TestHtmlLoader(html, u"transparent"_qs, parent);
    view->setParent(parent);
    view->setHtml(html);
    return view;
}

void ReadyFormulaView::giveBack(TestHtmlLoader* view) {
    if (!view) return;
    // The page that had it hears nothing more of it.
    QObject::disconnect(view, &TestHtmlLoader::optionTapped, nullptr, nullptr);
    QObject::disconnect(view, &TestHtmlLoader::heightChanged, nullptr, nullptr);
    // The remembered window is also null when prepare never ran, so the view is deleted then.
    if (waitingView() || !home()) {
        view->hide();
        view->deleteLater();
        return;
    }
    // Scrolling, mouse handling and content return to their resting state, so the next page
    // inherits nothing.
    view->setScrolling(false);
    view->setInteractive(true);
    view->setHtml(QString());
    park(view, home());
}

TestHtmlLoader* ReadyFormulaView::waiting() { return waitingView(); }

}  // namespace app
