/*
 * Shows the profile form and carries one save from the button to its end. onSave sends the old and
 * new values to the profile state machine and raises m_waiting; onState then acts on the answers:
 * it sends the update straight away for UpdateOnlyName, opens the code dialog when the phone must
 * be verified, or ends the save. While the code dialog is open onState stays out, and the outcome
 * comes back through onCodeDialogClosed. Where a save ends, m_waiting is cleared and the wait
 * dialog closed together.
 */
#include "app/screens/profile/update_profile.h"

#include "app/screens/routes/profile_routes.h"

#include "app/blocs/profile/update_profile_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"
#include "app/screens/profile/profile_update_otp_verification_dialog.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/label_with_input.h"
#include "app/ui/loading.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/navigator.h"

#include <QVBoxLayout>

namespace app {
namespace {

LabelWithInput* profileField(const QString& label, KeyboardType keyboard, bool editable, const QString& value,
                             QWidget* parent) {
    LabelWithInput::Params params;
    params.label = label;
    // The flavor flag says show, the field's parameter says hide, hence the negation.
    params.hideLabel = !FlavorConfig::instance().showInputFieldLabelOnRegistrationScreen;
    params.input.keyboardType = keyboard;
    params.input.enabled = editable;
    params.input.text = value;
    auto* field = new LabelWithInput(std::move(params), parent);
    field->setObjectName(label);
    return field;
}

}  // namespace

UpdateProfile::UpdateProfile(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params)) {
    setObjectName(QStringLiteral("UpdateProfile"));
    m_bloc = platform::BlocProvider::lookup<UpdateProfileBloc>(this);
    m_subscription = m_bloc->listen([this](const UpdateProfileState&) { onState(); });
    try {
        m_session = LocalRepo::getUserData();
    } catch (...) {
        m_session.reset();  // an unreadable record counts as none
    }

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    // Without a stored session the form is not built: only the loader shows, and the field
    // pointers stay null. onSave checks m_session before it touches them, and onState gets past
    // its guard only after a save has begun.
    if (!m_session) {
        column->addWidget(new Loading(body), 0, Qt::AlignCenter);
    } else {
        const FlavorConfig& flavor = FlavorConfig::instance();
        m_name = profileField(u"Name"_qs, KeyboardType::name, true, m_params.name, body);
        // The phone can be edited only where the flavor does not restrict profile updates; the
        // email below is read-only in each flavor.
        m_phone = profileField(u"Mobile Number"_qs, KeyboardType::phone, !flavor.profileUpdateRestriction,
                               m_params.phone, body);
        m_email = profileField(u"Email Address"_qs, KeyboardType::emailAddress, false, m_params.email, body);
        for (QWidget* field : {m_name, m_phone, m_email}) UIHelper::addToForm(column, field);
        column->addStretch(1);
        auto* save = new PrimaryButton({.onPressed = [this] { onSave(); },
                                        .text = u"Save Changes"_qs,
                                        .isFullWidth = true,
                                        .fontSize = 16},
                                       body);
        save->setObjectName(u"Save Changes"_qs);
        m_save = save;
        UIHelper::addToForm(column, save);
    }

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .title = u"Update Profile"_qs}, this));
    platform::KeyboardNavigation::attach(this);
}

ProfileUpdateOtpVerificationDialog* UpdateProfile::codeDialog() const {
    return qobject_cast<ProfileUpdateOtpVerificationDialog*>(m_codeDialog.get());
}

void UpdateProfile::onSave() {
    if (!m_session || m_waiting) return;
    // No profile image can be chosen in this app, so nothing is uploaded first.
    m_waiting = true;
    // Filled by position: the session, the name and phone the screen was opened with, then the two
    // as typed. m_params is not changed by a save, so another try sends the same old pair.
    InitiateProfileUpdate change{
        *m_session,  m_params.name, m_params.phone, m_name->field()->text(), m_phone->field()->text(),
        std::nullopt};
    m_bloc->add(std::move(change));
    m_loader.set(UIHelper::showLoaderDialog(this));
}

void UpdateProfile::onState() {
    // While the code dialog is open, it answers the states; it hands its outcome back here.
    if (!m_waiting || m_codeDialog.isOpen()) return;
    const UpdateProfileState& state = m_bloc->state();
    if (std::holds_alternative<UpdateProfileLoading>(state)) return;
    if (const auto* onlyName = std::get_if<UpdateOnlyName>(&state)) {
        // m_waiting stays up and the wait dialog stays open: the answer to this update comes back
        // to onState as success or error.
        m_bloc->add(UpdateProfileData{m_name->field()->text(), m_phone->field()->text(), m_params.district,
                                      onlyName->photoUrl});
        return;
    }
    if (std::holds_alternative<VerifyPhoneForProfileUpdate>(state)) {
        // The save is still under way, so the wait dialog stays on the stack beneath the code
        // dialog until that one closes.
        openCodeDialog();
        return;
    }
    if (std::holds_alternative<NoChanges>(state)) {
        m_waiting = false;
        // Closed before the top route is read; with the wait dialog above it, this screen would
        // not be the top one and would stay open.
        m_loader.close();
        platform::Navigator* navigator = platform::Navigator::of(this);
        if (navigator && navigator->topRoute() == this) navigator->pop();
        return;
    }
    if (std::holds_alternative<UpdateProfileSuccess>(state)) {
        finishWithSuccess();
        return;
    }
    if (const auto* error = std::get_if<UpdateProfileError>(&state)) {
        m_waiting = false;
        m_loader.close();
        UIHelper::showMessage(this, QString::fromLatin1(kUpdateFailed) + error->message);
        return;
    }
    if (std::holds_alternative<InvalidPhoneNumber>(state)) {
        m_waiting = false;
        m_loader.close();
        UIHelper::showMessage(this, QString::fromLatin1(kInvalidPhone));
        return;
    }
    // Any other state answers another screen's request.
}

void UpdateProfile::openCodeDialog() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    auto* dialog = new ProfileUpdateOtpVerificationDialog(m_phone->field()->text(), m_name->field()->text(),
                                                          m_params.district);
    // Held before the push; once it is on the stack, isOpen() is true and onState leaves the
    // states to the dialog.
    m_codeDialog.set(dialog);
    platform::KeyboardNavigation::attach(dialog);
    // The result may arrive when this screen is already gone, so the callback holds a guarded
    // pointer and checks it.
    QPointer<UpdateProfile> self(this);
    navigator->push(
        dialog, u"ProfileUpdateOtpVerificationDialog"_qs,
        [self](const QVariant& result) {
            // An empty QVariant reads as false, so a close without a result counts as a cancel.
            if (self) self->onCodeDialogClosed(result.toBool());
        },
        platform::RouteKind::Dialog, false);
}

void UpdateProfile::onCodeDialogClosed(bool updated) {
    if (updated) {
        finishWithSuccess();
        return;
    }
    // Cancelled or failed: the dialog said why; the form stays for another try.
    m_waiting = false;
    m_loader.close();
}

void UpdateProfile::finishWithSuccess() {
    m_waiting = false;
    m_loader.close();
    platform::Navigator* navigator = platform::Navigator::of(this);
    // Shown on the navigator, since this screen is about to give way to home.
    UIHelper::showMessage(navigator, QString::fromLatin1(kUpdated));
    // Only the top screen navigates; if another route has come above it, the message is all that
    // happens.
    if (navigator && navigator->topRoute() == this) navigateReplacing(this, HomeRoute{});
}

QWidget* makeScreen(const UpdateProfileRoute& route) { return new UpdateProfile(route.profile); }

}  // namespace app
