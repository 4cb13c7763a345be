/*
 * Builds the pieces that live class pages put beside or below the video. The panel stacks the
 * badge, the title with the hand-raise request, and optionally the hand-raise call and the chat.
 * Those last three are made through their routes, so this code does not name their widget classes.
 * The preview timer is built separately and may be absent.
 */
#include "app/screens/embedded_player/live_class_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/player/preview_timer_widget.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/live_views_routes.h"

namespace app {

// The trailing stretch keeps the dot and the word together at the left.
QWidget* LiveClassPanel::liveBadge(QWidget* parent) {
    auto* badge = new QWidget(parent);
    badge->setObjectName(u"liveBadge"_qs);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(10, 6, 10, 0);
    auto* dot = new QLabel(u"●"_qs, badge);
    dot->setStyleSheet(u"color: red;"_qs);
    auto* word = new QLabel(u"Live"_qs, badge);
    word->setStyleSheet(u"font-weight: bold;"_qs);
    row->addWidget(dot);
    row->addWidget(word);
    row->addStretch(1);
    return badge;
}

// The route makes the widget, and setParent then ties its lifetime to the given parent.
QWidget* LiveClassPanel::part(const AnyRoute& route, QWidget* parent) {
    QWidget* widget = route.make();
    widget->setParent(parent);
    return widget;
}

QWidget* LiveClassPanel::panel(const LiveVideoPlayerModel& model, const QString& classKey,
                               const QString& chatKey, bool withChat, bool withHandRaiseCall, QWidget* parent,
                               QObject* videoController) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(u"liveClassPanel"_qs);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(liveBadge(panel));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(10, 0, 10, 0);
    // A model without a title gives an empty label, so the hand-raise request keeps its place in
    // the row.
    auto* title = new QLabel(QString::fromStdString(model.title.value_or("")), panel);
    title->setObjectName(u"liveTitle"_qs);
    title->setWordWrap(true);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(part(anyRoute(HandRaiseRequestRoute{.classKey = classKey}), panel));
    column->addLayout(titleRow);
    // The call part is also given the video controller, which the request part above does without.
    if (withHandRaiseCall)
        column->addWidget(part(
            anyRoute(HandRaiseCallRoute{.classKey = classKey, .videoController = videoController}), panel));
    // Either the chat or an empty stretch takes the spare height; without one of them the rows
    // above would spread out.
    if (withChat)
        column->addWidget(
            part(anyRoute(LiveChatsRoute{.liveModel = model, .chatKey = chatKey, .overlay = false}), panel),
            1);
    else
        column->addStretch(1);
    return panel;
}

// Returns null unless enablePreview is exactly 1, so callers must check before adding the result
// to a layout.
QWidget* LiveClassPanel::previewTimer(const LiveVideoPlayerModel& model, QWidget* parent) {
    if (model.enablePreview != 1) return nullptr;
    // The video's id falls back to the model's own id, then to an empty string: no videoId and an
    // id of "42" gives "42".
    return new PreviewTimerWidget(model.videoId.value_or(model.id.value_or("")), model.courseId, parent);
}

}  // namespace app
