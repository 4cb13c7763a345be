#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/blocs/test_launch/test_title_by_id_cubit.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QStackedWidget;

namespace app {

class TestTitleCard;

// The card of one test that course content links to, loaded by id: the test catalogue's test
// card, with the linking content's picture and bought flag (subject "-1", the test's own series).
// It loads when made and again whenever the page above it closes (back from the test, its
// instructions or its result), so the card shows the fresh attempt.
class TestTitleByIdScreen : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    struct Params {
        QString testId;
        QString userId;
        QString thumbnail;
        bool isPurchased = false;
    };

    explicit TestTitleByIdScreen(Params params, QWidget* parent = nullptr);

    void load();
    void routeShownAgain() override { load(); }

    // "loading", "card", "none" (no such test) or "error".
    QString shownPart() const;
    TestTitleCard* card() const { return m_card; }
    // The card's main button ("Attempt" or "View Result"), when it has one.
    QWidget* startButton() const;

private:
    void apply(const TestTitleByIdState& state);
    void showPart(QWidget* part, const QString& name);

    Params m_params;
    std::shared_ptr<TestTitleByIdCubit> m_cubit;
    platform::Subscription m_subscription;
    QStackedWidget* m_stack = nullptr;
    TestTitleCard* m_card = nullptr;
};

}  // namespace app
