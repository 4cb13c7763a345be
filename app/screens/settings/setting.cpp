/*
 * Shows the student's profile and the account actions in a stack of pages: the loading view comes
 * first, and a profile or failure page is added when the SettingProfileCubit reports one. The
 * constructor listens to the cubit before it starts the load, so no answer is missed. Logging out
 * and disabling the account both pass through a confirmation dialog. A confirmed disabling goes to
 * the shared AuthenticationBloc, with m_awaitingDisable marking that this screen waits for the
 * answer; success shows a message and then sends the logout to the same bloc.
 */
#include "app/screens/settings/setting.h"

#include "app/screens/routes/settings_routes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/flavors/package_info.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/default_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/blocs/setting_profile/setting_profile_cubit.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/label_with_input.h"
#include "app/ui/loading.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/profile_routes.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// A confirmation dialog: title, text, and "Cancel" (primary) beside the confirming button
// (secondary). A tap outside does not close it.
QWidget* confirmDialog(const QString& title, const QString& message, const QString& confirmText,
                       std::function<void()> onCancel, std::function<void()> onConfirm) {
    // The surface has no parent yet; openDialog() hands it to the navigator or deletes it. The
    // buttons only run the callbacks they are given, so closing the dialog is up to those
    // callbacks.
    auto* surface = new QWidget;
    surface->setObjectName(u"confirmDialog"_qs);
    surface->setAttribute(Qt::WA_StyledBackground);
    surface->setStyleSheet(u"#confirmDialog { background: white; border-radius: 12px; }"_qs);
    surface->setMinimumWidth(300);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = new QLabel(title, surface);
    heading->setObjectName(u"dialogTitle"_qs);
    heading->setStyleSheet(u"font-size: 18px; font-weight: 600; color: black;"_qs);
    column->addWidget(heading);
    auto* body = new QLabel(message, surface);
    body->setObjectName(u"dialogText"_qs);
    body->setWordWrap(true);
    column->addWidget(body);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* cancel = new PrimaryButton({.onPressed = std::move(onCancel), .text = u"Cancel"_qs}, surface);
    cancel->setObjectName(u"Cancel"_qs);
    auto* confirm = new SecondaryButton({.onPressed = std::move(onConfirm), .text = confirmText}, surface);
    // The label doubles as the object name, so new wording for the button also changes the name it
    // is found by.
    confirm->setObjectName(confirmText);
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    column->addLayout(row);
    return surface;
}

// Takes charge of the dialog in either case. Without a navigator it is deleted at once, and a
// QPointer to it then reads null.
void openDialog(QWidget* context, QWidget* dialog, const QString& name) {
    platform::Navigator* navigator = platform::Navigator::of(context);
    if (!navigator) {
        delete dialog;
        return;
    }
    platform::fireAndForget(platform::showDialog(*navigator, dialog, false, name), name);
}

void closeDialog(const QPointer<QWidget>& dialog) {
    // The pointer turns null once the dialog is deleted, so a late second press does nothing.
    if (!dialog) return;
    platform::Navigator* navigator = platform::Navigator::of(dialog);
    // Pops only while the dialog is the top route; otherwise the pop would take away whatever
    // route lies above it.
    if (navigator && navigator->topRoute() == dialog) navigator->pop();
}

// The label is passed on even when the flavor hides it, and it also names the widget, so the field
// can be found by name in both cases.
LabelWithInput* readOnlyField(const QString& label, KeyboardType keyboard, const QString& value,
                              QWidget* parent) {
    LabelWithInput::Params params;
    params.label = label;
    params.hideLabel = !FlavorConfig::instance().showInputFieldLabelOnRegistrationScreen;
    params.input.keyboardType = keyboard;
    // Shown as the server has them: neither editable nor selectable.
    params.input.enabled = false;
    params.input.text = value;
    auto* field = new LabelWithInput(std::move(params), parent);
    field->setObjectName(label);
    return field;
}

}  // namespace

QString Setting::versionLine(const QString& version, const QString& buildNumber) {
    // Version "2.1.0" with build "14" gives "v2.1.0 (14)" followed by two spaces.
    return u"v"_qs + version + u" ("_qs + buildNumber + u")  "_qs;
}

QString Setting::accountActionWord(bool inReviewMode) { return inReviewMode ? u"Delete"_qs : u"Disable"_qs; }

QString Setting::accountActionDoneMessage(bool inReviewMode) {
    return inReviewMode ? u"Your account has been deleted !"_qs : u"Your account has been disabled !"_qs;
}

QString Setting::buildNumber() {
    // Works without an application object as well. A property of " 27 " gives "27", while a
    // missing or blank one gives "1".
    const QVariant declared = QCoreApplication::instance() ? qApp->property("buildNumber") : QVariant();
    const QString number = declared.toString().trimmed();
    return number.isEmpty() ? u"1"_qs : number;
}

Setting::Setting(QWidget* parent) : QWidget(parent), m_profile(std::make_shared<SettingProfileCubit>()) {
    setObjectName(u"Setting"_qs);
    m_views = new QStackedWidget;
    // Must stay the first page added: the retry in showFailure() returns to the loading view by
    // index 0.
    m_views->addWidget(new Loading);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new CustomScaffold({.body = m_views, .title = u"Settings"_qs, .backgroundColor = Qt::white}, this));

    // States other than these two change nothing, so the page on show stays until a profile or a
    // failure arrives.
    m_profileState = m_profile->listen([this](const SettingProfileState& state) {
        if (const auto* loaded = std::get_if<SettingProfileLoaded>(&state)) showProfile(loaded->profile);
        if (const auto* failed = std::get_if<SettingProfileFailed>(&state)) showFailure(failed->message);
    });
    try {
        // If the lookup throws, m_auth stays null, and the code that uses it later checks for
        // that.
        m_auth = platform::BlocProvider::lookup<AuthenticationBloc>(this);
        m_authState = m_auth->listen([this](const AuthenticationState& state) {
            // The bloc is shared with the rest of the app, so its states may answer requests made
            // elsewhere. Without this check, such a state could log the student out from here.
            if (!m_awaitingDisable) return;
            if (std::holds_alternative<AccountDisabled>(state)) {
                onAccountDisabled();
            } else if (std::holds_alternative<AuthenticationFailed>(state)) {
                // A failure only ends the wait and leaves the page as it is; another "Confirm"
                // sets the flag again.
                m_awaitingDisable = false;
            }
        });
    } catch (const std::logic_error&) {
        // Outside the app's root there is no account to disable.
    }
    // Once per opening: a resize or a repaint never asks the server again.
    platform::fireAndForget(SettingProfileCubit::load(m_profile), u"settings profile"_qs);
}

// Members are destroyed in reverse order of declaration, so both subscriptions, whose callbacks
// capture this screen, go before the screen's hold on the cubit and the bloc.
Setting::~Setting() = default;

QWidget* Setting::currentView() const { return m_views->currentWidget(); }

// The failure view becomes a further page instead of replacing the loading view, which the retry
// needs again. The retry switches pages first and loads second, so that an answer arriving at once
// is not covered by the loading page.
void Setting::showFailure(const QString& message) {
    auto* view = LoadFailureView::forMessage(message, [this] {
        m_views->setCurrentIndex(0);
        platform::fireAndForget(SettingProfileCubit::load(m_profile), u"settings profile"_qs);
    });
    view->setObjectName(u"settingsError"_qs);
    m_views->addWidget(view);
    m_views->setCurrentWidget(view);
}

// Builds the whole page from the profile and brings it to the front at the end. The strings are
// converted to copies, so nothing keeps a reference to the profile after the call.
void Setting::showProfile(const UserProfile& profile) {
    m_district = text(profile.district);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(u"settingsContent"_qs);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);

    // The content widget owns the fields; the members only point to them for the accessors and are
    // null until a profile has been shown.
    m_name = readOnlyField(u"Name"_qs, KeyboardType::name, text(profile.name), content);
    m_phone = readOnlyField(u"Mobile Number"_qs, KeyboardType::phone, text(profile.phone), content);
    m_email = readOnlyField(u"Email Address"_qs, KeyboardType::emailAddress, text(profile.email), content);
    column->addWidget(m_name);
    column->addWidget(m_phone);
    column->addWidget(m_email);

    m_version = new QLabel(content);
    m_version->setObjectName(u"versionLine"_qs);
    m_version->setStyleSheet(u"color: grey;"_qs);
    // A failure here costs only this line. The label is hidden rather than removed, so
    // versionLabel() still returns a widget and the layout gives it no room.
    try {
        m_version->setText(versionLine(PackageInfo::fromPlatform().version, buildNumber()));
    } catch (...) {
        // A program that declares no version shows no version line.
        m_version->hide();
    }
    column->addWidget(m_version);
    column->addSpacing(20);

    ConfigurationHandle configuration;
    try {
        configuration = LocalRepo::getConfiguration();
    } catch (...) {
        // An unreadable stored copy counts as none.
    }
    // Without a configuration the button is hidden. With one, only the exact value "1" hides it,
    // so "0" or no value at all shows it. While hidden, m_updateProfile stays null.
    const bool hideUpdate =
        !configuration || configuration->basic.HIDE_UPDATE_PROFILE == std::optional<std::string>("1");
    if (!hideUpdate) {
        // Filled now and captured by value, since the press comes after the profile reference has
        // ended. The district goes along although no field on this page shows it.
        const UpdateProfileRoute update{{.name = text(profile.name),
                                         .phone = text(profile.phone),
                                         .district = m_district,
                                         .email = text(profile.email)}};
        m_updateProfile = new PrimaryButton({.onPressed = [this, update] { navigate(this, update); },
                                             .text = u"Update Profile"_qs,
                                             .isFullWidth = true},
                                            content);
        m_updateProfile->setObjectName(u"Update Profile"_qs);
        column->addWidget(m_updateProfile);
        column->addSpacing(12);
    }

    m_logout = new SecondaryButton(
        {.onPressed = [this] { openLogoutDialog(); }, .text = u"Logout"_qs, .isFullWidth = true}, content);
    m_logout->setObjectName(u"Logout"_qs);
    column->addWidget(m_logout);
    column->addSpacing(20);

    auto* divider = new QFrame(content);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background: #E0E0E0;"_qs);
    column->addWidget(divider);
    column->addSpacing(20);

    // The word is chosen when the page is built; openAccountDialog() reads the review mode again
    // for its own texts.
    m_accountAction = new QLabel(accountActionWord(DefaultConfig::inReviewMode()) + u" Account"_qs, content);
    m_accountAction->setObjectName(u"accountAction"_qs);
    m_accountAction->setAlignment(Qt::AlignCenter);
    m_accountAction->setStyleSheet(u"color: red; font-weight: 600;"_qs);
    m_accountAction->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() watches its mouse events to make it act as
    // a button.
    m_accountAction->installEventFilter(this);
    column->addWidget(m_accountAction);
    column->addStretch();

    // The scroll area takes ownership of the content, which has its layout and all its rows by
    // now.
    scroll->setWidget(content);
    m_views->addWidget(scroll);
    m_views->setCurrentWidget(scroll);
}

bool Setting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_accountAction && event->type() == QEvent::MouseButtonRelease) {
        openAccountDialog();
        // Returning true ends the handling of the release here; everything else goes on to the
        // base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Setting::openLogoutDialog() {
    // The callbacks are written before the dialog exists, so they share a holder that is filled
    // once confirmDialog() returns. The shared_ptr keeps the holder alive for them after this
    // method ends, and the QPointer inside turns null when the dialog is deleted.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    QWidget* content = confirmDialog(
        u"Confirm logout"_qs, u"Are you sure you want to logout?"_qs, u"OK"_qs,
        [dialog] { closeDialog(*dialog); },
        // The logout puts the welcome screen in place of every route, this dialog included.
        [this] { platform::fireAndForget(SessionLifecycle::logOut(this), u"logout"_qs); });
    *dialog = content;
    openDialog(this, content, u"logoutDialog"_qs);
}

void Setting::openAccountDialog() {
    // Read once so that the title and the question agree: "Delete Account" goes with "delete your
    // account?", and "Disable Account" with "disable your account?".
    const QString word = accountActionWord(DefaultConfig::inReviewMode());
    auto dialog = std::make_shared<QPointer<QWidget>>();
    QWidget* content = confirmDialog(
        word + u" Account"_qs, u"Are you sure you want to "_qs + word.toLower() + u" your account?"_qs,
        u"Confirm"_qs, [dialog] { closeDialog(*dialog); },
        [this, dialog] {
            // Closed before the request is sent, so the answer finds this screen without its
            // dialog on top. With no bloc, closing is all that "Confirm" does.
            closeDialog(*dialog);
            if (!m_auth) return;
            // Set before the event is added; an answer that came at once would otherwise be
            // ignored by the listener.
            m_awaitingDisable = true;
            m_auth->add(DisableAccount{});
        });
    *dialog = content;
    openDialog(this, content, u"accountDialog"_qs);
}

void Setting::onAccountDisabled() {
    // Cleared first, so a later AccountDisabled state does not run these steps a second time.
    m_awaitingDisable = false;
    // The message needs this screen as its context, so it is shown before the logout is requested.
    UIHelper::showMessage(this, accountActionDoneMessage(DefaultConfig::inReviewMode()));
    if (m_auth) m_auth->add(LogoutUser{this});
}

QWidget* makeScreen(const SettingRoute&) { return new Setting; }

}  // namespace app
