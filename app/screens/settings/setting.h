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
    LabelWithInput* nameField() const { return name_; }
    LabelWithInput* phoneField() const { return phone_; }
    LabelWithInput* emailField() const { return email_; }
    QLabel* versionLabel() const { return version_; }
    QWidget* updateProfileButton() const { return updateProfile_; }
    QWidget* logoutButton() const { return logout_; }
    QLabel* accountActionLabel() const { return accountAction_; }

    void openLogoutDialog();
    void openAccountDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProfile(const UserProfile& profile);
    void showFailure(const QString& message, bool offline);
    void onAccountDisabled();

    std::shared_ptr<SettingProfileCubit> profile_;
    std::shared_ptr<AuthenticationBloc> auth_;
    platform::Subscription profileState_;
    platform::Subscription authState_;
    // Set from "Confirm" until the sign-in state machine answers this screen's request.
    bool awaitingDisable_ = false;
    QString district_;
    QStackedWidget* views_ = nullptr;
    LabelWithInput* name_ = nullptr;
    LabelWithInput* phone_ = nullptr;
    LabelWithInput* email_ = nullptr;
    QLabel* version_ = nullptr;
    QWidget* updateProfile_ = nullptr;
    QWidget* logout_ = nullptr;
    QLabel* accountAction_ = nullptr;
};

}  // namespace app
