#pragma once

#include "desktop/tessel/controls/ts_button.h"
#include "desktop/tessel/controls/ui_action.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessel {

// The title of the entry that stands for "no value".
inline const QString kDisabledEntryTitle = QStringLiteral("Disabled");

// The pop-up menu a button holds, none for a plain button.
QMenu* buttonMenu(const TSButton* button);
// Gives the button `menu` (none makes it plain); the button owns it.
void setButtonMenu(TSButton* button, std::unique_ptr<QMenu> menu);
// Marks the entries titled `title` and unmarks the others.
void markEntries(QMenu& menu, const QString& title);

// A menu of one entry per value, titled by `titleFunc`, the entries whose title is the current
// value's marked; "Disabled" first and unmarked when `addDisabled`. None for fewer than two values,
// or for no value at all with `addDisabled`. Choosing an entry calls `completion` with its title
// and its value (none for "Disabled").
template <typename Value>
std::unique_ptr<QMenu> makeValueMenu(const QString& title, const std::optional<Value>& current,
                                     const std::vector<Value>& list, bool addDisabled,
                                     const std::function<QString(const Value&)>& titleFunc,
                                     std::function<void(const QString&, std::optional<Value>)> completion) {
    if (list.size() < (addDisabled ? 1u : 2u)) return nullptr;
    const std::optional<QString> currentTitle =
        current ? std::optional<QString>(titleFunc(*current)) : std::nullopt;
    std::vector<UIAction*> entries;
    if (addDisabled)
        entries.push_back(new UIAction(kDisabledEntryTitle, [completion](UIAction* entry) {
            if (completion) completion(entry->text(), std::nullopt);
        }));
    for (const Value& value : list) {
        auto* entry = new UIAction(titleFunc(value), [completion, value](UIAction* chosen) {
            if (completion) completion(chosen->text(), value);
        });
        entry->setChecked(currentTitle && entry->text() == *currentTitle);
        entries.push_back(entry);
    }
    return makeMenu(title, entries);
}

// Gives the button the menu above (or none). Choosing an entry, while the button lives, calls
// `completion` with the value and moves the mark to the chosen title.
template <typename Value>
void setMenu(TSButton* button, const QString& title, const std::optional<Value>& current,
             const std::vector<Value>& list, bool addDisabled,
             const std::function<QString(const Value&)>& titleFunc,
             std::function<void(std::optional<Value>)> completion) {
    QPointer<TSButton> weak(button);
    auto menu = makeValueMenu<Value>(title, current, list, addDisabled, titleFunc,
                                     [weak, completion](const QString& chosen, std::optional<Value> value) {
                                         if (!weak) return;
                                         if (completion) completion(std::move(value));
                                         if (!weak) return;
                                         if (QMenu* held = buttonMenu(weak)) markEntries(*held, chosen);
                                     });
    setButtonMenu(button, std::move(menu));
}

}  // namespace tessel
