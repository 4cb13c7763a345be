#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <functional>

#include "app/core/quilo.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/login_options_screen.h"
#include "app/screens/opening.h"
#include "app/screens/sign_in/new_login_opening.h"
#include "app/screens/sign_in/otp_authentication.h"
#include "app/screens/sign_in/otp_input.h"
#include "platform/ui/navigator.h"
#include "platform/ui/pressable.h"
#include "tests/app/support/ui_events.h"
#include "tests/support/test_helpers.h"

// Steps of the walks that drive the whole app (its root component, as the program starts it)
// the way a student does: by what the screens show.
namespace program_walk {

// The top page once it is a `Screen`, after its slide-in settled; nullptr when it never comes.
template <typename Screen>
Screen* waitForTop(const app::Quilo& root, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    testing_support::waitUntil([&] { return qobject_cast<Screen*>(root.navigator()->topRoute()) != nullptr; },
                               limit);
    testing_support::spin(std::chrono::milliseconds(400));
    return qobject_cast<Screen*>(root.navigator()->topRoute());
}

// Saves `window` as drawn to build/artefacts/<area>/<name>.png; the file's path.
inline QString shoot(QWidget& window, const QString& area, const QString& name) {
    const QString path = QDir(testing_support::artefactDir(area)).filePath(name + u".png"_qs);
    window.grab().save(path);
    return path;
}

// The visible widget under `within` whose text (a label's, a button's) is `text`, the first in
// creation order; nullptr when none shows it.
inline QWidget* shownText(QWidget* within, const QString& text) {
    for (QWidget* widget : within->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        const QVariant shown = widget->property("text");
        if (shown.isValid() && shown.toString().trimmed() == text) return widget;
    }
    return nullptr;
}

// Everything `within` shows as text, for a failure's message.
inline QString shownTexts(QWidget* within) {
    QStringList texts;
    for (QWidget* widget : within->findChildren<QWidget*>()) {
        const QVariant shown = widget->property("text");
        if (widget->isVisible() && shown.isValid() && !shown.toString().trimmed().isEmpty())
            texts << shown.toString().trimmed();
    }
    return texts.join(u" | "_qs);
}

// What shows `text` in the card or row that shows `near` on the top page (the nearest enclosing
// widget that holds both), or anywhere on it without `near`.
inline QWidget* shownTextNear(const app::Quilo& root, const QString& text, const QString& near) {
    QWidget* page = root.navigator()->topRoute();
    if (!page) return nullptr;
    if (near.isEmpty()) return shownText(page, text);
    for (QWidget* around = shownText(page, near); around; around = around->parentWidget())
        if (QWidget* shown = shownText(around, text)) return shown;
    return nullptr;
}

// The button or pressable tile that holds `shown` (itself included), or null.
inline QWidget* tappableHolding(QWidget* shown) {
    for (QWidget* target = shown; target; target = target->parentWidget())
        if (qobject_cast<QAbstractButton*>(target) || platform::Pressable::isPressable(target)) return target;
    return nullptr;
}

// The first visible tappable thing under `within` that shows `text` (a heading with the same words
// is passed over), or null.
inline QWidget* tappableText(QWidget* within, const QString& text) {
    for (QWidget* widget : within->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        const QVariant shown = widget->property("text");
        if (!shown.isValid() || shown.toString().trimmed() != text) continue;
        if (QWidget* target = tappableHolding(widget)) return target;
    }
    return nullptr;
}

// Taps what shows `text` on the top page (in the card that shows `near`, when given): the button
// or pressable tile that holds it gets the click. False when nothing shows it within `limit`.
inline bool tapText(const app::Quilo& root, const QString& text,
                    std::chrono::milliseconds limit = std::chrono::seconds(10), const QString& near = {}) {
    QWidget* target = nullptr;
    testing_support::waitUntil(
        [&] {
            QWidget* page = root.navigator()->topRoute();
            if (!page) return false;
            if (near.isEmpty()) {
                target = tappableText(page, text);
            } else {
                target = nullptr;
                for (QWidget* around = shownText(page, near); around && !target;
                     around = around->parentWidget())
                    target = tappableText(around, text);
            }
            return target != nullptr;
        },
        limit);
    if (!target) return false;
    clickWidget(target);
    return true;
}

// Types `text` key by key into `field`, as a student does.
inline void typeInto(QLineEdit* field, const QString& text) { typeText(field, text); }

// From the welcome screen through the one-time code to home, as a new student signs in; `shot`
// is called on each screen once its input is in. False when a screen did not come.
inline bool signInWithOtp(const app::Quilo& root, const QString& phone, const QString& code,
                          const std::function<void(const QString&)>& shot) {
    auto* opening = waitForTop<app::Opening>(root);
    auto* form = opening ? qobject_cast<app::NewLoginOpening*>(opening->loginForm()) : nullptr;
    if (!form) return false;
    typeInto(form->input(), phone);
    shot(u"welcome"_qs);
    clickWidget(form->nextButton());

    auto* options = waitForTop<app::LoginOptionsScreen>(root);
    if (!options) return false;
    shot(u"login_options"_qs);
    clickWidget(options->otpButton());

    auto* otp = waitForTop<app::OtpAuthentication>(root);
    if (!otp) return false;
    typeInto(otp->otpInput(), code);
    shot(u"otp_entry"_qs);
    clickWidget(otp->nextButton());
    return true;
}

}  // namespace program_walk
