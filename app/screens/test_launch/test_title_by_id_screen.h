#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/blocs/test_launch/test_title_by_id_cubit.h"
#include "platform/bloc/subscription.h"

class QStackedWidget;

namespace app {

// The card of one test that course content links to, loaded by id; its start button starts the
// test as a card opened by id does (subject "-1").
class TestTitleByIdScreen : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString testId;
        QString userId;
        QString thumbnail;
        bool isPurchased = false;
    };

    explicit TestTitleByIdScreen(Params params, QWidget* parent = nullptr);
    // The registry's way in: "testId", "userId", "image", "purchased".
    static QWidget* fromArgs(const QVariantMap& args);

    // "loading", "card" or "error".
    QString shownPart() const;
    QWidget* startButton() const { return m_start; }
    void start();

private:
    void apply(const TestTitleByIdState& state);
    void showPart(QWidget* part, const QString& name);

    Params m_params;
    std::shared_ptr<TestTitleByIdCubit> m_cubit;
    platform::Subscription m_subscription;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_start = nullptr;
    nlohmann::ordered_json m_test;
};

}  // namespace app
