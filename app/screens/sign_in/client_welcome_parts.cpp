/*
 * Helpers for building welcome screens: pictures looked up by flavor, text made of differently
 * styled parts, buttons, a panel and the step to sign-in. They keep no state between calls, and a
 * created widget belongs to the parent passed in.
 */
#include "app/screens/sign_in/client_welcome_parts.h"

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/opening.h"

namespace app {

QPixmap ClientWelcomeParts::flavorPicture(const QString& file, const QSize& size) {
    // Nothing is put between the alias and `file`, so a slash needed there must come with one of
    // them.
    return picture(u"assets/images/flavors/"_qs + FlavorConfig::instance().alias + file, size);
}

QPixmap ClientWelcomeParts::picture(const QString& path, const QSize& size) {
    return AssetHelper::pixmap(path, size);
}

QString ClientWelcomeParts::html(const std::vector<TextPart>& parts) {
    QString html;
    for (const TextPart& part : parts) {
        QString style;
        if (part.bold) style += u"font-weight: 700;"_qs;
        if (part.color) style += u"color: "_qs + part.color->name() + u';';
        // Escaping has to come first; done later, it would turn the inserted line breaks into
        // visible text.
        QString text = part.text.toHtmlEscaped();
        text.replace(u'\n', u"<br>"_qs);
        html += style.isEmpty() ? text : u"<span style=\""_qs + style + u"\">"_qs + text + u"</span>"_qs;
    }
    return html;
}

QLabel* ClientWelcomeParts::styledText(const std::vector<TextPart>& parts, int pixelSize, int weight,
                                       const QColor& color, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(html(parts), parent);
    // Set outright, because automatic detection could take escaped text without tags for plain
    // text and show its entities.
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setStyleSheet(
        QStringLiteral("font-size: %1px; font-weight: %2; color: %3; background: transparent;")
            .arg(pixelSize)
            .arg(weight)
            .arg(color.name()));
    return label;
}

QPushButton* ClientWelcomeParts::button(const QString& text, int height, int radius, const QString& css,
                                        std::function<void()> onPressed, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(height);
    // `css` holds bare declarations for the button's own rule. It is inserted last, so a percent
    // sign in it is not taken for a placeholder.
    button->setStyleSheet(QStringLiteral("QPushButton { border-radius: %1px; %2 }").arg(radius).arg(css));
    QObject::connect(button, &QPushButton::clicked, button, [onPressed = std::move(onPressed)] {
        // Calling an empty std::function would throw; with this check a button without a handler
        // does nothing.
        if (onPressed) onPressed();
    });
    return button;
}

QWidget* ClientWelcomeParts::roundedTopPanel(int radius, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("roundedTopPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the white background and round corners off the panel's children.
    panel->setStyleSheet(QStringLiteral("#roundedTopPanel { background: white; border-top-left-radius: %1px;"
                                        " border-top-right-radius: %1px; }")
                             .arg(radius));
    return panel;
}

QString ClientWelcomeParts::goldGradient() {
    return u"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #BF953F, stop:0.5 #FCF6BA,"
           " stop:1 #B38728);"_qs;
}

void ClientWelcomeParts::openSignIn(QWidget* from, QWidget* heading, QWidget* note) {
    // The lambda holds plain pointers, so both widgets must still exist when it runs.
    moveTo(
        from, [heading, note] { return new Opening(heading, note); }, u"Opening"_qs);
}

}  // namespace app
