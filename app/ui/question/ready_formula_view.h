#pragma once

class QString;
class QWidget;

namespace app {

class TestHtmlLoader;

// One formula view kept ready between the pages that show formulas: made ahead of the first such
// page (by a page that leads to one, as a result's answers lead to their solutions) or given back
// by a page that closes, so that the next page only puts its content into a view whose engine
// page, renderer and fonts are in. It waits hidden in a window of the app; at most one waits.
class ReadyFormulaView {
public:
    ReadyFormulaView() = delete;

    // Makes the waiting view, in `near`'s window, unless one waits already.
    static void prepare(QWidget* near);
    // The waiting view, else a new one, moved into `parent` and showing `html`; the caller shows
    // it.
    static TestHtmlLoader* take(const QString& html, QWidget* parent);
    // A page is done with `view`: it waits for the next page, emptied, or goes when one waits
    // already (or its window has gone).
    static void giveBack(TestHtmlLoader* view);
    // The view that waits, or null.
    static TestHtmlLoader* waiting();
};

}  // namespace app
