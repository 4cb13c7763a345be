/*
 * Supplies shared text and button styles and creates the components that screens ask for. Colours
 * come from KitSettings, so FlavorConfig must exist before a flavored style is first used.
 * raisedButtonSheet() turns a button and a text style into the style sheet that the PDF buttons
 * use.
 */
#include "app/helpers/style_helper.h"

#include "app/flavors/flavor_config.h"
#include "app/helpers/app_colors.h"
#include "app/helpers/kit_settings.h"
#include "app/ui/button_tab_bar.h"
#include "app/ui/quick_link_card.h"
#include "app/ui/youtube_card.h"

#include <QGraphicsDropShadowEffect>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

QPushButton* pdfButton(const QString& caption, std::function<void()> onPressed, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        StyleHelper::raisedButtonSheet(ButtonStyle{QColor(0, 0, 0), 8, 2}, TextStyle{Qt::white, 11, 400},
                                       QStringLiteral("padding: 7px; min-width: 0px; min-height: 0px;")));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // An empty callback is left unconnected, because calling an empty std::function throws. With
    // the button as context, the connection ends when the button is destroyed.
    if (onPressed) QObject::connect(button, &QPushButton::clicked, button, std::move(onPressed));
    return button;
}

}  // namespace

const TextStyle& StyleHelper::mainHeadingStyle() {
    // Built on the first call and kept, so a later change of the flavor's colour does not reach
    // it; loginButtonStyle() reads the colour at each call.
    static const TextStyle style{KitSettings::current().defaultAppBarIconColor, 22, 500};
    return style;
}

const ButtonStyle& StyleHelper::primaryButtonStyle() {
    static const ButtonStyle style{KitSettings::current().primaryColor, 8, 2};
    return style;
}

ButtonStyle StyleHelper::loginButtonStyle() { return ButtonStyle{KitSettings::current().primaryColor, 6, 5}; }

QString StyleHelper::raisedButtonSheet(const ButtonStyle& style, const TextStyle& text,
                                       const QString& extra) {
    // A factor of 115 divides the colour's HSV value by 1.15, so a value of 230 drops to 200 while
    // pressed.
    const QColor pressed = style.background.darker(115);
    // Each single arg() fills the lowest marker left, %1 and then %2. The last call fills %3 to %5
    // in one pass, so a percent sign inside the text's CSS is not taken for a marker.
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

QWidget* StyleHelper::getFeaturedVideoCard(const QString& link, const QString& title, QWidget* parent) {
    return new YoutubeCard(link, title, parent);
}

QWidget* StyleHelper::getQuickLinksCard(const QuickLinkData& link, QWidget* parent) {
    return new QuickLinkCard(link, parent);
}

QWidget* StyleHelper::getFolderCourseTabBar(TabController* controller, const QStringList& tabs,
                                            QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(8, 0, 0, 0);
    // The alignment keeps the tab bar in the top left corner at its own size instead of stretching
    // it over the column.
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(new ButtonTabBar(controller, tabs, column));
    return column;
}

}  // namespace app
