/*
 * Asks for a test's password in a dialog and reports whether it was right. show() puts the dialog
 * on a navigator and waits; Enter in the field and the button both run submit(), which pops the
 * dialog with true on a match. That popped value is the answer show() is waiting for.
 */
#include "app/screens/test_launch/test_password_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/blocs/test_launch/test_launch.h"
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "app/ui/primary_button.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

TestPasswordDialog::TestPasswordDialog(QString encipheredPassword, QWidget* parent)
    : QWidget(parent), m_enciphered(std::move(encipheredPassword)) {
    setObjectName(u"TestPasswordDialog"_qs);
    // A QWidget subclass does not paint its style sheet background without this attribute, so the
    // white rounded panel would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#TestPasswordDialog { background: white; border-radius: 12px; }"_qs);
    setMinimumWidth(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    auto* heading = new QLabel(u"Password"_qs, this);
    heading->setStyleSheet(u"font-size: 18px; font-weight: 600;"_qs);
    column->addWidget(heading);
    column->addSpacing(12);

    LabelWithInput::Params input;
    input.label = u"Password"_qs;
    input.input.hintText = u"Enter your password"_qs;  // no keyboard kind: the text stays hidden
    input.input.onSubmitted = [this] { submit(); };
    auto* labelled = new LabelWithInput(std::move(input), this);
    m_field = labelled->field();
    column->addWidget(labelled);

    PrimaryButton::Params button;
    button.text = u"Submit"_qs;
    button.isFullWidth = true;
    button.onPressed = [this] { submit(); };
    column->addWidget(new PrimaryButton(std::move(button), this));
}

void TestPasswordDialog::submit() {
    // A wrong password pops nothing, so show() stays suspended and the student can type again.
    if (TestLaunch::passwordMatches(m_enciphered, m_field->text())) {
        if (auto* navigator = platform::Navigator::of(this)) navigator->pop(true);
        return;
    }
    m_field->setErrorText(QString::fromUtf8(kInvalid));
}

QCoro::Task<bool> TestPasswordDialog::show(QWidget* context, QString encipheredPassword) {
    // A null context falls back to the global navigator. A context that is given but has no
    // navigator does not fall back: the answer is then false.
    auto* navigator = context ? platform::Navigator::of(context) : platform::Navigator::global();
    if (!navigator) co_return false;
    auto* dialog = new TestPasswordDialog(std::move(encipheredPassword));
    // Closing without a result gives an invalid QVariant, which counts as false below. The dialog
    // is not touched after this wait, as it may be gone by then.
    const QVariant answer = co_await platform::showDialog(*navigator, dialog, true, u"TestPasswordDialog"_qs);
    co_return answer.isValid() && answer.toBool();
}

}  // namespace app
