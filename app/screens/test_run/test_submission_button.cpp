/*
 * Runs an asynchronous submission behind a pair of buttons and swaps them for a busy one
 * meanwhile. A press checks the flag, switches the view and starts the coroutine, which awaits the
 * callback and restores the buttons unless the submission went on.
 */
#include "app/screens/test_run/test_submission_button.h"

#include <QHBoxLayout>
#include <QPointer>

#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

TestSubmissionButton::TestSubmissionButton(OnSubmit onSubmit, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent), m_onSubmit(std::move(onSubmit)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_no = new SecondaryButton({.onPressed = std::move(onCancel), .text = u"NO"_qs}, this);
    m_no->setObjectName(u"NO"_qs);
    m_yes = new PrimaryButton({.onPressed = [this] { press(); }, .text = u"YES"_qs}, this);
    m_yes->setObjectName(u"YES"_qs);
    m_busy = new PrimaryButton({.onPressed = [] {}, .text = u"Submitting..."_qs}, this);
    m_busy->setObjectName(u"Submitting..."_qs);
    row->addWidget(m_no, 1);
    row->addWidget(m_yes, 1);
    row->addWidget(m_busy, 1);
    setSubmitting(false);
}

void TestSubmissionButton::setSubmitting(bool submitting) {
    m_submitting = submitting;
    m_no->setVisible(!submitting);
    m_yes->setVisible(!submitting);
    m_busy->setVisible(submitting);
}

void TestSubmissionButton::press() {
    if (m_submitting || !m_onSubmit) return;
    setSubmitting(true);
    platform::fireAndForget(run(), u"TestSubmissionButton"_qs);
}

QCoro::Task<> TestSubmissionButton::run() {
    // The button may be destroyed while the callback is awaited. The guarded pointer reveals that
    // afterwards, and the local copy keeps the callback alive without the member.
    const QPointer<TestSubmissionButton> self(this);
    const OnSubmit onSubmit = m_onSubmit;
    bool wentOn = false;
    try {
        wentOn = co_await onSubmit();
    } catch (...) {
        // A failed submission must not leave the button stuck in "Submitting...".
        platform::reportError(u"TestSubmissionButton"_qs, platform::currentExceptionText());
    }
    // After true the busy look stays, so the same paper can't be submitted again from here; false
    // or an exception brings NO and YES back.
    if (self && !wentOn) self->setSubmitting(false);
}

}  // namespace app
