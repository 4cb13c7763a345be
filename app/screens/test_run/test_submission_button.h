#pragma once

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app {

class PrimaryButton;
class SecondaryButton;

// "NO" and "YES" of the submission dialog. While the submission runs only the primary button
// shows, as "Submitting...", and a second press starts nothing.
class TestSubmissionButton : public QWidget {
    Q_OBJECT

public:
    // true: the submission went on.
    using OnSubmit = std::function<QCoro::Task<bool>()>;

    TestSubmissionButton(OnSubmit onSubmit, std::function<void()> onCancel, QWidget* parent = nullptr);

    bool isSubmitting() const { return m_submitting; }
    void setSubmitting(bool submitting);
    // The primary button's press.
    void press();

private:
    QCoro::Task<> run();

    OnSubmit m_onSubmit;
    SecondaryButton* m_no = nullptr;
    PrimaryButton* m_yes = nullptr;
    PrimaryButton* m_busy = nullptr;
    bool m_submitting = false;
};

}  // namespace app
