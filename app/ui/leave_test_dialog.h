#pragma once

#include <QWidget>

namespace app {

// The question a running test asks before a back request takes it away. Only "Leave" lets the
// test's page go; "Stay", Escape and a tap outside keep it, so no key press leaves by accident.
class LeaveTestDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kQuestion = "Leave the test? Your answers so far will be lost.";
    static constexpr const char* kStay = "Stay";
    static constexpr const char* kLeave = "Leave";

    // Opens the question over `page`'s navigator, unless it is open already. For a page's
    // RouteAware::routeWillPop, which then keeps the page: yields false.
    static bool ask(QWidget* page);

    // The dialog asking now, or null.
    static LeaveTestDialog* shown();

private:
    explicit LeaveTestDialog(QWidget* page);
};

}  // namespace app
