#include "app/helpers/style_helper.h"

#include "app/api/network_helper.h"
#include "app/core/session/session_lifecycle.h"
#include "app/helpers/app_colors.h"
#include "app/helpers/logging_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/ui/button_tab_bar.h"
#include "app/screens/home.h"
#include "app/screens/kobrival_style_opening.h"
#include "app/screens/opening.h"
#include "app/screens/screen_registry.h"
#include "app/screens/sign_in/otp_sign_up.h"
#include "app/screens/valdoment_style_opening.h"
#include "app/ui/youtube_card.h"
#include "platform/bloc/error_reporter.h"

#include <QGraphicsDropShadowEffect>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

QPushButton* pdfButton(const QString& caption, std::function<void()> onPressed, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(StyleHelper::raisedButtonSheet(
        ButtonStyle{QColor(0, 0, 0), 8, 2}, TextStyle{Qt::white, 11, 400},
        QStringLiteral("padding: 7px; min-width: 0px; min-height: 0px;")));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    if (onPressed) QObject::connect(button, &QPushButton::clicked, button, std::move(onPressed));
    return button;
}

}  // namespace

const TextStyle& StyleHelper::mainHeadingStyle() {
    static const TextStyle style{KitSettings::current().defaultAppBarIconColor, 22, 500};
    return style;
}

const ButtonStyle& StyleHelper::primaryButtonStyle() {
    static const ButtonStyle style{KitSettings::current().primaryColor, 8, 2};
    return style;
}

ButtonStyle StyleHelper::loginButtonStyle() {
    return ButtonStyle{KitSettings::current().primaryColor, 6, 5};
}

QString StyleHelper::raisedButtonSheet(const ButtonStyle& style, const TextStyle& text,
                                       const QString& extra) {
    const QColor pressed = style.background.darker(115);
    return QStringLiteral(
               "QPushButton { background-color: %1; border: none; border-radius: %2px; %3 %5 }"
               "QPushButton:pressed { background-color: %4; }")
        .arg(style.background.name(QColor::HexArgb))
        .arg(style.radius)
        .arg(text.css(), pressed.name(QColor::HexArgb), extra);
}

QPushButton* StyleHelper::primaryPDFButton(std::function<void()> onPressed, QWidget* parent) {
    return pdfButton(QStringLiteral("View PDF"), std::move(onPressed), parent);
}

QPushButton* StyleHelper::primaryPDFButton2(std::function<void()> onPressed, QWidget* parent) {
    return pdfButton(QStringLiteral("View PDF 2"), std::move(onPressed), parent);
}

QWidget* StyleHelper::getFeaturedVideoCard(const QString& link, const QString& title,
                                           QWidget* parent) {
    return new YoutubeCard(link, title, parent);
}

QWidget* StyleHelper::getFolderCourseTabBar(TabController* controller, const QStringList& tabs,
                                            QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(new ButtonTabBar(controller, tabs, column));
    return column;
}

QWidget* StyleHelper::getCustomWelcomeScreen() { return welcomeScreenFor(welcomeScreenChoice()); }

QWidget* StyleHelper::welcomeScreenFor(const WelcomeScreenChoice& choice) {
    using Kind = WelcomeScreenChoice::Kind;
    auto color = [&](std::size_t i) -> std::optional<QColor> {
        return i < choice.colors.size() ? std::optional<QColor>(choice.colors[i]) : std::nullopt;
    };
    auto client = [](const char* name) { return ScreenRegistry::create({QString::fromLatin1(name), {}}); };
    switch (choice.kind) {
        case Kind::opening:
            break;
        case Kind::kobrivalStyleOpening:
            return new KobrivalStyleOpening(color(0).value_or(QColor(Qt::white)), color(1), color(2));
        case Kind::valdomentStyleOpening:
            return new ValdomentStyleOpening(color(0));
        case Kind::lumcrestLoginOnboarding:
            return client("LumcrestLoginOnboarding");
        case Kind::plimsworthWelcomeScreen:
            return client("PlimsworthWelcomeScreen");
        case Kind::orvallisWelcomeScreen:
            return client("OrvallisWelcomeScreen");
        case Kind::rastwellLoginOnboarding:
            return client("RastwellLoginOnboarding");
        case Kind::sorvinekOnboardingScreen:
            return client("SorvinekOnboardingScreen");
    }
    return new Opening();
}

QWidget* StyleHelper::getOTPRegistrationScreen(const QString& phoneOrEmail) { return new OtpSignUp(phoneOrEmail); }

QCoro::Task<QWidget*> StyleHelper::handlePostAuthenticationFlow(NetworkHelper& network) {
    co_await SessionLifecycle::handleMyCourses(network);
    try {
        co_await network.getAppSettings();
    } catch (...) {
        dLog(u"App settings after sign-in: "_qs + platform::currentExceptionText());
    }
    // This flavor shows no disclaimer after sign-in: home comes next.
    co_return new Home();
}

}  // namespace app
