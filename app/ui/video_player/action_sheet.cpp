/*
 * Builds a vertical sheet of tappable rows entirely in its constructor; nothing is updated
 * afterwards. Tapping a row runs that action's callback and no more, while the cancel button pops
 * the navigator found above the sheet. A callback that wants the sheet gone therefore has to close
 * it itself.
 */
#include "app/ui/video_player/action_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/navigator.h"

namespace app {

ActionSheet::ActionSheet(std::optional<QString> title, std::vector<Action> actions, bool cancelButton,
                         CheckMark checkMark, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"actionSheet"_qs);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute lets
    // the rounded panel show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"#actionSheet { background: #f7f7f7; border-radius: 12px; }"
        "QPushButton { border: none; border-bottom: 1px solid #dddddd; padding: 12px; font-size: 16px;"
        " color: #1a73e8; background: transparent; }"
        "QPushButton[current=\"true\"] { font-weight: 600; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);
    if (title) {
        auto* heading = new QLabel(*title, this);
        heading->setObjectName(u"sheetTitle"_qs);
        heading->setAlignment(Qt::AlignCenter);
        heading->setStyleSheet(u"color: #666666; font-size: 13px; padding: 10px;"_qs);
        column->addWidget(heading);
    }
    for (Action& action : actions) {
        auto* button = new QPushButton(action.label, this);
        button->setObjectName(u"sheetAction"_qs);
        // The QPushButton[current="true"] rule above matches on this property, which gives the
        // checked row its heavier text.
        button->setProperty("current", action.checked);
        button->setProperty("iconName", action.iconName);
        if (!action.iconName.isEmpty()) button->setIcon(QIcon::fromTheme(action.iconName));
        if (action.checked && checkMark != CheckMark::none) {
            // The mark sits in a layout on the button itself; the stretch before or after it
            // pushes it to the chosen edge.
            auto* row = new QHBoxLayout(button);
            row->setContentsMargins(12, 0, 12, 0);
            auto* mark = new QLabel(u"\u2713"_qs, button);
            mark->setObjectName(u"checkMark"_qs);
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
            if (checkMark == CheckMark::trailing) row->addStretch(1);
            row->addWidget(mark);
            if (checkMark == CheckMark::leading) row->addStretch(1);
        }
        // The list was taken by value, so its callbacks can be moved out. A row with an empty
        // callback does nothing.
        connect(button, &QPushButton::clicked, this, [onTap = std::move(action.onTap)] {
            if (onTap) onTap();
        });
        column->addWidget(button);
    }
    if (cancelButton) {
        auto* cancel = new QPushButton(u"Cancel"_qs, this);
        cancel->setObjectName(u"sheetCancel"_qs);
        cancel->setStyleSheet(u"font-weight: 600; margin-top: 8px;"_qs);
        connect(cancel, &QPushButton::clicked, this, [this] {
            if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
        });
        column->addWidget(cancel);
    }
}

}  // namespace app
