#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "app/models/sign_in_data.h"
#include "app/models/update_profile_params.h"
#include "app/screens/profile/own_route.h"
#include "platform/bloc/subscription.h"

class QPushButton;

namespace app {

class LabelWithInput;
class ProfileUpdateOtpVerificationDialog;
class UpdateProfileBloc;

// The signed-in user's name (and, where the flavor allows, phone) changed on the server. The
// profile state machine decides whether a code for a new phone is needed; then the code dialog
// asks for it. Every end of a save closes the wait dialog this screen opened.
class UpdateProfile : public QWidget {
    Q_OBJECT

public:
    using Params = UpdateProfileParams;
    explicit UpdateProfile(Params params, QWidget* parent = nullptr);

    static constexpr const char* kUpdated = "Profile updated successfully";
    static constexpr const char* kUpdateFailed = "Error updating your profile\n";
    static constexpr const char* kInvalidPhone = "Invalid Phone Number";

    LabelWithInput* nameField() const { return m_name; }
    LabelWithInput* phoneField() const { return m_phone; }
    LabelWithInput* emailField() const { return m_email; }
    QPushButton* saveButton() const { return m_save; }
    ProfileUpdateOtpVerificationDialog* codeDialog() const;

    // "Save Changes".
    void onSave();

private:
    void onState();
    void openCodeDialog();
    void onCodeDialogClosed(bool updated);
    void finishWithSuccess();

    Params m_params;
    std::optional<SignInData> m_session;
    std::shared_ptr<UpdateProfileBloc> m_bloc;
    platform::Subscription m_subscription;
    LabelWithInput* m_name = nullptr;
    LabelWithInput* m_phone = nullptr;
    LabelWithInput* m_email = nullptr;
    QPushButton* m_save = nullptr;
    OwnRoute m_loader;
    OwnRoute m_codeDialog;
    bool m_waiting = false;
};

}  // namespace app
