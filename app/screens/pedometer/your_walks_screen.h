#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/pedometer/pedometer_bloc.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

// The student's past walks, loaded each time the screen opens.
class YourWalksScreen : public QWidget {
    Q_OBJECT

public:
    explicit YourWalksScreen(QWidget* parent = nullptr);

    // What the body shows now (the loader, the list, the empty view or the failure view).
    QWidget* content() const { return m_content; }

private:
    void apply(const PedometerState& state);
    void showContent(QWidget* content);

    std::shared_ptr<PedometerBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
