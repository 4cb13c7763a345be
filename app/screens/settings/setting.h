#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/bloc/subscription.h"

class QLabel;
class QStackedWidget;

namespace app {

class AuthenticationBloc;
class LabelWithInput;
class SettingProfileCubit;
struct UserProfile;

// The settings screen: the student's name, mobile number and e-mail address as the server has
// them (fetched once per opening), the app's version, and the account actions: update the
// profile, log out, and disable the account ("Delete" in review mode).
class Setting : public QWidget {
    Q_OBJECT

public:
    explicit Setting(QWidget* parent = nullptr);
    ~Setting() override;

    // "v" + version + " (" + build number + ")  ".
    static QString versionLine(const QString& version, const QString& buildNumber);
    // "Delete" in review mode, "Disable" otherwise.
    static QString accountActionWord(bool inReviewMode);
    // What the student is told once the server has taken the account action.
    static QString accountActionDoneMessage(bool inReviewMode);

    // The program's build number, when it declares one, else "1".
    static QString buildNumber();

    // The loading view, the error or offline view, or the profile; for tests and diagnostics.
    QWidget* currentView() const;
    LabelWithInput* nameField() const { return m_name; }
    LabelWithInput* phoneField() const { return m_phone; }
    LabelWithInput* emailField() const { return m_email; }
    QLabel* versionLabel() const { return m_version; }
    QWidget* updateProfileButton() const { return m_updateProfile; }
    QWidget* logoutButton() const { return m_logout; }
    QLabel* accountActionLabel() const { return m_accountAction; }

    void openLogoutDialog();
    void openAccountDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProfile(const UserProfile& profile);
    void showFailure(const QString& message);
    void onAccountDisabled();

    std::shared_ptr<SettingProfileCubit> m_profile;
    std::shared_ptr<AuthenticationBloc> m_auth;
    platform::Subscription m_profileState;
    platform::Subscription m_authState;
    // Set from "Confirm" until the sign-in state machine answers this screen's request.
    bool m_awaitingDisable = false;
    QString m_district;
    QStackedWidget* m_views = nullptr;
    LabelWithInput* m_name = nullptr;
    LabelWithInput* m_phone = nullptr;
    LabelWithInput* m_email = nullptr;
    QLabel* m_version = nullptr;
    QWidget* m_updateProfile = nullptr;
    QWidget* m_logout = nullptr;
    QLabel* m_accountAction = nullptr;
};

}  // namespace app
