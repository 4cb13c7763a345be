#pragma once

#include "desktop/tessel/controls/control_events.h"
#include "desktop/tessel/controls/control_state.h"

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>

namespace tessel {

// A borderless button with its own per-state images and titles and one target and action per
// event. What it shows is Qt's icon and text, set by two display rules: the selection rule (after
// every assignment of `isSelected`) shows the entries of `selected` or `normal`, the enabled rule
// (after every enabling or disabling) those of `normal` or `disabled`; a state without an entry
// leaves what is shown. States match by their whole value. A click sends the `touchEnded` action
// when one is registered, else the `primaryAction` one; entering and leaving send `hover`.
class TSButton : public QAbstractButton {
    Q_OBJECT
public:
    using Action = std::function<void(TSButton*)>;

    explicit TSButton(QWidget* parent = nullptr);

    // A number the views keep on the button (its player button type).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);
    // Qt's enabled flag, then the enabled rule; a change through QWidget::setEnabled runs it too.
    void setEnabled(bool enabled);

    void setImage(const std::optional<QIcon>& image, ControlState state);
    void setTitle(const QString& title, ControlState state);
    // Kept for the state; titles are drawn in the tint (or the palette's colour) on this platform.
    void setTitleColor(const std::optional<QColor>& color, ControlState state);
    std::optional<QIcon> image(ControlState state) const;
    std::optional<QString> title(ControlState state) const;
    std::optional<QColor> titleColor(ControlState state) const;

    // The event's one registration, replacing an earlier one. The action runs only while the
    // target lives; a registration without a target sends nothing.
    void addTarget(QObject* target, Action action, ControlEvents event);
    // Removes the event's registration whatever target is passed.
    void removeTarget(QObject* target, ControlEvents event);
    // Sends the event's action, enabled or not, shown or not.
    void sendActions(ControlEvents event);

    // The colour the image and the title are drawn in; none draws the image as it is.
    std::optional<QColor> contentTintColor() const { return m_tint; }
    void setContentTintColor(std::optional<QColor> color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct TargetAction {
        QPointer<QObject> target;
        Action action;
    };

    void showEntries(ControlState state);
    bool showsNormalNow() const;
    void sendClickActions();

    std::map<ControlState, QIcon> m_images;
    std::map<ControlState, QString> m_titles;
    std::map<ControlState, QColor> m_titleColors;
    std::map<ControlEvents, TargetAction> m_targetActions;
    bool m_isSelected = false;
    std::optional<QColor> m_tint;
    int m_tag = 0;
};

}  // namespace tessel
