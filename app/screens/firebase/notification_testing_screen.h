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

    LabelWithInput* topicInput() const { return input_; }
    PrimaryButton* subscribeButton() const { return button_; }

    // What "Subscribe" does: subscribes the typed text as it stands and says how it went in a
    // dialog; a refusal of the push layer is shown, any other failure passes on.
    QCoro::Task<> subscribe();

private:
    LabelWithInput* input_ = nullptr;
    PrimaryButton* button_ = nullptr;
};

}  // namespace app
