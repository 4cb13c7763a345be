#pragma once

#include <QString>
#include <functional>

#include "app/models/player_action_type.h"

class QWidget;

namespace app {

// The look of the action buttons under a recorded player; this build uses the default chips.
class PlayerThemeConfig {
public:
    QWidget* buildActionWidget(PlayerActionType type, std::function<void()> onTap, const QString& label,
                               QWidget* parent = nullptr) const;
    // A light grey chip holding the small picture and the label; the whole chip takes taps.
    QWidget* buildDefaultActionWidget(const QString& picture, std::function<void()> onTap,
                                      const QString& label, QWidget* parent = nullptr) const;
    static QString getIcon(PlayerActionType type);
};

}  // namespace app
