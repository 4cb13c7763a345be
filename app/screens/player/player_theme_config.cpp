/*
 * Builds the action chips of the player. buildActionWidget() looks up the picture for the action
 * type, has buildDefaultActionWidget() make the button, and then names the button after the type.
 */
#include "app/screens/player/player_theme_config.h"

#include <QPixmap>
#include <QPushButton>

namespace app {

QString PlayerThemeConfig::getIcon(PlayerActionType type) {
    // There is no default case, so a compiler that checks enum switches can point out a type added
    // without a picture. A value outside the cases gets an empty path.
    switch (type) {
        case PlayerActionType::downloadVideo:
            return u"assets/images/video_download.png"_qs;
        case PlayerActionType::viewPdf:
            return u"assets/images/video_view_pdf.png"_qs;
        case PlayerActionType::attemptQuiz:
            return u"assets/images/video_attempt_quiz.png"_qs;
        case PlayerActionType::markAsInComplete:
            return u"assets/images/video_mark_as_in_complete.png"_qs;
        case PlayerActionType::markAsComplete:
            return u"assets/images/video_mark_as_complete.png"_qs;
    }
    return {};
}

QWidget* PlayerThemeConfig::buildActionWidget(PlayerActionType type, std::function<void()> onTap,
                                              const QString& label, QWidget* parent) const {
    QWidget* chip = buildDefaultActionWidget(getIcon(type), std::move(onTap), label, parent);
    chip->setObjectName(QString::fromStdString(toString(type)));
    return chip;
}

QWidget* PlayerThemeConfig::buildDefaultActionWidget(const QString& picture, std::function<void()> onTap,
                                                     const QString& label, QWidget* parent) const {
    auto* chip = new QPushButton(label, parent);
    // The pictures are Qt resources: "assets/images/video_view_pdf.png" is loaded from
    // ":/assets/images/video_view_pdf.png".
    chip->setIcon(QPixmap(u":/"_qs + picture));
    chip->setIconSize(QSize(18, 18));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(
        QStringLiteral("QPushButton { background: #eeeeee; border: none; border-radius: 16px;"
                       " padding: 6px 12px; font-size: 13px; color: #37474f; }"
                       "QPushButton:hover { background: #e0e0e0; }"));
    // The handler lives as long as the chip, so whatever onTap captures must last that long too.
    // An empty onTap is skipped, as calling it would throw.
    QObject::connect(chip, &QPushButton::clicked, chip, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
    return chip;
}

}  // namespace app
