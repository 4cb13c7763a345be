#pragma once

#include "app/helpers/text_style.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QPushButton;
class QWidget;

namespace app {

class NetworkHelper;
class TabController;

// The one source of the app's looks: common text and button styles, and the flavor's choice
// among component designs. This flavor has no designs of its own, so every picker gives the
// default component.
class StyleHelper {
public:
    StyleHelper() = delete;

    static const TextStyle& mainHeadingStyle();
    static const ButtonStyle& primaryButtonStyle();
    static ButtonStyle loginButtonStyle();
    // No gradient is configured, so callers use loginButtonStyle's plain look.
    static std::optional<ButtonStyle> enhanceButtonStyle() { return std::nullopt; }
    static QMargins overAllPadding() { return {15, 5, 15, 5}; }

    static QPushButton* primaryPDFButton(std::function<void()> onPressed, QWidget* parent = nullptr);
    static QPushButton* primaryPDFButton2(std::function<void()> onPressed, QWidget* parent = nullptr);

    // A style sheet for a QPushButton in `style`, caption in `text`.
    static QString raisedButtonSheet(const ButtonStyle& style, const TextStyle& text,
                                     const QString& extra = {});

    // Component pickers.
    static QWidget* getFeaturedVideoCard(const QString& link, const QString& title,
                                         QWidget* parent = nullptr);
    // Nothing is placed above folder-course lists, and videos open without a disclaimer.
    static QWidget* getLeadingCustomWidgetForFolderCourses() { return nullptr; }
    static QWidget* getVideoDisclaimerScreen() { return nullptr; }
    // The pill tab bar of a folder course page over `controller`'s tabs.
    static QWidget* getFolderCourseTabBar(TabController* controller, const QStringList& tabs,
                                          QWidget* parent = nullptr);

    // The welcome screen of a signed-out user, as the flavor chooses it. The client designs
    // are made through ScreenRegistry under their own names.
    struct WelcomeScreenChoice {
        enum class Kind {
            opening,
            kobrivalStyleOpening,     // with one to three colours: text, border, button
            valdomentStyleOpening,    // with one colour
            lumcrestLoginOnboarding,
            plimsworthWelcomeScreen,
            orvallisWelcomeScreen,
            rastwellLoginOnboarding,
            sorvinekOnboardingScreen,
        };
        Kind kind = Kind::opening;
        std::vector<QColor> colors;
    };
    // This flavor has no entry of its own: the opening screen.
    static WelcomeScreenChoice welcomeScreenChoice() { return {}; }
    static QWidget* getCustomWelcomeScreen();
    static QWidget* welcomeScreenFor(const WelcomeScreenChoice& choice);
    // The registration form after an OTP check found an incomplete account, made with the
    // phone number or e-mail address the user signed in with.
    static QWidget* getOTPRegistrationScreen(const QString& phoneOrEmail);

    // After every successful sign-in: preloads the user's courses, then fetches the app settings
    // (a failure there is logged and passed over), and yields the screen to open in place of
    // every route.
    static QCoro::Task<QWidget*> handlePostAuthenticationFlow(NetworkHelper& network);
};

}  // namespace app
