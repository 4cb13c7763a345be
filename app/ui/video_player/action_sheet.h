#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace app {

// A column of actions in a sheet: an optional title, one button per action and, when asked for, a
// "Cancel" button that closes the sheet. Shown through the navigator's bottom sheet.
class ActionSheet : public QWidget {
    Q_OBJECT

public:
    enum class CheckMark { none, leading, trailing };
    struct Action {
        QString label;
        QString iconName;
        bool checked = false;  // a check mark, and the label highlighted
        std::function<void()> onTap;
    };

    ActionSheet(std::optional<QString> title, std::vector<Action> actions, bool cancelButton,
                CheckMark checkMark = CheckMark::trailing, QWidget* parent = nullptr);
};

}  // namespace app
