/*
 * Presses each back control twice on a page that can refuse to close: the first press must leave
 * the page on the navigator's stack, the second, once the page agrees, must uncover the one below.
 * The page counts how often it is asked, so a press that never reached it can't pass for a
 * refusal.
 */
#include "app/ui/go_back.h"
#include "app/ui/go_back_buton.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_aware.h"

#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "tests/app/support/ui_events.h"

using namespace app;

namespace {

// A page that is asked before a back request takes it, as a running test is.
class AskingPage : public QWidget, public platform::RouteAware {
public:
    bool routeWillPop() override {
        ++asked;
        return lets;
    }
    int asked = 0;
    // Refuses until the test sets it, so the first press of each case meets a page that stays.
    bool lets = false;
};

// The back link and the back button are back requests: the page on top may keep itself.
TEST(GoBack, TheLinkAndTheButtonAskThePageBeforeItGoes) {
    struct Case {
        const char* what;
        std::function<QWidget*(QWidget* page)> make;
        std::function<void(QWidget* back)> press;
    };
    const Case cases[] = {
        {"the link, tapped", [](QWidget* page) { return new GoBack(page); }, &clickWidget},
        {"the link, by Return", [](QWidget* page) { return new GoBack(page); },
         [](QWidget* back) { typeKey(back, Qt::Key_Return); }},
        {"the button", [](QWidget* page) { return new GoBackButon(page); }, &clickWidget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so the stack starts empty and no case depends on the one
        // before.
        platform::Navigator nav;
        nav.resize(390, 844);
        nav.show();
        (void)nav.push(new QLabel(QStringLiteral("home")), QStringLiteral("home"));
        auto* page = new AskingPage;
        auto* column = new QVBoxLayout(page);
        QWidget* back = c.make(page);
        column->addWidget(back);
        (void)nav.push(page, QStringLiteral("test"));

        c.press(back);
        // Exactly one: a press that asked twice would fail here too.
        EXPECT_EQ(page->asked, 1);
        EXPECT_EQ(nav.routeNames(), QStringList({"home", "test"})) << "the page declined";

        page->lets = true;
        c.press(back);
        // Read after the page has left the stack, so this relies on the navigator not destroying
        // it during the press.
        EXPECT_EQ(page->asked, 2);
        EXPECT_EQ(nav.routeNames(), QStringList({"home"}));
    }
}

}  // namespace
