/*
 * Checks a one-time code and then sends the profile update, in two steps run by two state
 * machines. onVerify sends the code and raises m_checking; when onOtpState sees it accepted,
 * m_checking gives way to m_updating and the update goes out; onProfileState then waits for that
 * answer. Apart from the error marking, each handler drops answers its flag does not expect. One
 * wait dialog covers both steps, and finish closes it before popping this dialog with the outcome.
 */
#include "app/screens/profile/profile_update_otp_verification_dialog.h"

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/blocs/profile/update_profile_bloc.h"
#include "app/helpers/app_colors.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/profile/update_profile.h"
#include "app/screens/sign_in/otp_input.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {
namespace {

QPushButton* dialogButton(const QString& text, const QColor& background, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    // name() gives the colour as #rrggbb, so Qt::red puts #ff0000 into the rule.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 8px; padding: 0 20px; font-weight: 600; }")
                              .arg(background.name()));
    return button;
}

}  // namespace

ProfileUpdateOtpVerificationDialog::ProfileUpdateOtpVerificationDialog(QString phone, QString name,
                                                                       QString district, QWidget* parent)
    : QWidget(parent), m_phone(std::move(phone)), m_name(std::move(name)), m_district(std::move(district)) {
    setObjectName(QStringLiteral("otpDialog"));
    // A QWidget subclass paints a style sheet background only with this attribute; the #otpDialog
    // selector below keeps the white box off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#otpDialog { background: white; border-radius: 12px; }"));
    m_otp = platform::BlocProvider::lookup<OtpAuthenticationBloc>(this);
    m_profile = platform::BlocProvider::lookup<UpdateProfileBloc>(this);
    m_otpSubscription = m_otp->listen([this](const OtpAuthenticationState&) { onOtpState(); });
    m_profileSubscription = m_profile->listen([this](const UpdateProfileState&) { onProfileState(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* title = new QLabel(u"Enter OTP"_qs, this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: black;"));
    column->addWidget(title);
    m_code = new OtpInput(this);
    m_code->setInputMethodHints(m_code->inputMethodHints() | Qt::ImhDigitsOnly);
    connect(m_code, &QLineEdit::returnPressed, this, &ProfileUpdateOtpVerificationDialog::onVerify);
    column->addWidget(m_code, 0, Qt::AlignHCenter);
    m_error = new QLabel(QString::fromLatin1(kInvalidOtp), this);
    m_error->setObjectName(QStringLiteral("otpError"));
    m_error->setStyleSheet(QStringLiteral("color: red; font-size: 12px;"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->hide();
    column->addWidget(m_error);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    m_cancel = dialogButton(u"Cancel"_qs, Qt::red, this);
    m_verify = dialogButton(u"Verify"_qs, AppColors::primaryColor(), this);
    connect(m_cancel, &QPushButton::clicked, this, &ProfileUpdateOtpVerificationDialog::onCancel);
    connect(m_verify, &QPushButton::clicked, this, &ProfileUpdateOtpVerificationDialog::onVerify);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_verify);
    column->addLayout(buttons);
}

void ProfileUpdateOtpVerificationDialog::onVerify() {
    // The Return key and the button both lead here, so a second press during the check or the
    // update must not send the code again.
    if (m_checking || m_updating) return;
    // The input checks itself: only a whole code goes out.
    if (m_code->text().size() != OtpInput::kLength) {
        showInvalid(true);
        return;
    }
    // Raised before the event goes out, since onOtpState takes no answer while it is false.
    m_checking = true;
    m_otp->add(VerifyOtpForProfileUpdate{m_code->text(), m_phone});
    m_loader.set(UIHelper::showLoaderDialog(this));
}

void ProfileUpdateOtpVerificationDialog::onCancel() {
    // Both flags drop first, so an answer still on its way neither sends the update nor ends the
    // dialog a second time.
    m_checking = m_updating = false;
    m_otp->add(CancelOtpVerification{});
    finish(false);
}

void ProfileUpdateOtpVerificationDialog::showInvalid(bool invalid) {
    m_code->setErrorState(invalid);
    m_error->setVisible(invalid);
}

void ProfileUpdateOtpVerificationDialog::onOtpState() {
    const OtpAuthenticationState& state = m_otp->state();
    // Runs before the guard, for each state that arrives: one other than InvalidOtp clears the red
    // marking again.
    showInvalid(std::holds_alternative<InvalidOtp>(state));
    if (!m_checking || std::holds_alternative<OtpAuthLoading>(state)) return;
    if (std::holds_alternative<OTPAuthenticated>(state)) {
        m_checking = false;
        // The wait dialog stays open across this change of step; finish closes it after the
        // profile answers.
        m_updating = true;
        m_profile->add(UpdateProfileData{m_name, m_phone, m_district, std::nullopt});
    } else if (std::holds_alternative<InvalidOtp>(state)) {
        m_checking = false;
        m_loader.close();
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
        const QString message = QString::fromStdString(error->message);
        // The match ignores case, so "Invalid OTP entered" counts as a wrong code. m_checking and
        // the wait dialog are left alone here, because the InvalidOtp branch clears them when that
        // state arrives.
        if (message.toLower().contains(u"invalid otp"_qs)) {
            m_otp->add(OTPInvalid{});  // answered by InvalidOtp, which marks the cells
            return;
        }
        m_checking = false;
        m_loader.close();
        UIHelper::showMessage(this, message);
    }
}

void ProfileUpdateOtpVerificationDialog::onProfileState() {
    // The screen that opened this dialog uses the same kind of state machine; only the update sent
    // from onOtpState counts here.
    if (!m_updating) return;
    const UpdateProfileState& state = m_profile->state();
    if (std::holds_alternative<UpdateProfileSuccess>(state)) {
        m_updating = false;
        finish(true);
    } else if (const auto* error = std::get_if<UpdateProfileError>(&state)) {
        m_updating = false;
        UIHelper::showMessage(this, QString::fromLatin1(UpdateProfile::kUpdateFailed) + error->message);
        finish(false);
    }
}

void ProfileUpdateOtpVerificationDialog::finish(bool updated) {
    // The wait dialog lies above this one. It has to go first, or topRoute() would not be this
    // dialog and the pop with its result would be skipped.
    m_loader.close();
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (navigator && navigator->topRoute() == this) navigator->pop(QVariant(updated));
}

}  // namespace app
