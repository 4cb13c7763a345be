#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace app {

class LabelWithInput;
class PrimaryButton;

// The hidden tester screen: subscribes the push layer to any topic typed in.
class NotificationTestingScreen : public QWidget {
    Q_OBJECT

public:
    explicit NotificationTestingScreen(QWidget* parent = nullptr);

    LabelWithInput* topicInput() const { return m_input; }
    PrimaryButton* subscribeButton() const { return m_button; }

    // What "Subscribe" does: subscribes the typed text as it stands and says how it went in a
    // dialog; a refusal of the push layer is shown, any other failure passes on.
    QCoro::Task<> subscribe();

private:
    LabelWithInput* m_input = nullptr;
    PrimaryButton* m_button = nullptr;
};

}  // namespace app
