/*
 * Holds what the live-class pages have in common: it reports presence from construction to
 * destruction, trims stream links, and makes the poll, chat and preview layers that a page puts
 * over its player. Each layer is masked to its visible children, so clicks elsewhere fall through
 * to the player's controls. A page asks for the layers it needs and passes them on to its player,
 * while screen() wraps a page so that it is built once a configuration is stored.
 */
#include "app/screens/live_class_player/live_class_view.h"

#include <QEvent>
#include <QRegion>
#include <QVBoxLayout>

#include "app/base/logging_helper.h"
#include "app/firebase/firebase_helper.h"
#include "app/screens/embedded_player/live_class_panel.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/screens/embedded_player/screen_type.h"
#include "app/storage/local_repo.h"
#include "app/ui/loading.h"

namespace app {
namespace {

// A layer over the player that takes clicks only on its content, so the controls under it keep
// working around the poll and the chat.
class ContentOnlyLayer : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The mask is the union of the direct children's rectangles, taken again when the layer is
    // resized, laid out or shown, since their places may have changed by then.
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
            event->type() == QEvent::Show) {
            QRegion content;
            for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!child->isHidden()) content += child->geometry();
            // Qt takes an empty region as no mask at all, which would make the whole layer catch
            // clicks, so one pixel stands in for it.
            setMask(content.isEmpty() ? QRegion(0, 0, 1, 1) : content);
        }
        return handled;
    }
};

}  // namespace

LiveClassView::LiveClassView(LiveVideoPlayerModel model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)) {
    dLog(u"Live Video Player => "_qs + QString::fromStdString(m_model.toString()));
    m_enableChat = !m_model.recordingSchedule.value_or("").empty();
    FirebaseHelper::markPresence(m_model.recordingSchedule.value_or(""), true);
}

LiveClassView::~LiveClassView() {
    // The model does not change after construction, so this is the key that was marked present
    // there.
    FirebaseHelper::markPresence(m_model.recordingSchedule.value_or(""), false);
    PlayerScreen::request(u"portrait up"_qs);
}

// For example "x/liveclasses/a?t=1" becomes "x/liveclasses/a", while a link with none of the three
// words keeps its query.
QString LiveClassView::playableLink(const QString& url) {
    for (const auto word : {u"liveclasses", u"browserliveplay", u"liveclasslowdelay"}) {
        if (url.contains(QStringView(word))) {
            const qsizetype query = url.indexOf(u'?');
            return query < 0 ? url : url.left(query);
        }
    }
    return url;
}

QWidget* LiveClassView::pollOverlay(QWidget* parent) const {
    auto* area = new ContentOnlyLayer(parent);
    area->setObjectName(u"livePollOverlay"_qs);
    auto* column = new QVBoxLayout(area);
    // The equal stretches share what is left below 300: in a layer 700 high, a poll 200 high
    // starts at 400.
    column->setContentsMargins(0, 300, 0, 0);
    column->addStretch(1);
    column->addWidget(LiveClassPanel::part(anyRoute(PollRoute{.classKey = classKey()}), area), 0,
                      Qt::AlignCenter);
    column->addStretch(1);
    return area;
}

QWidget* LiveClassView::chatOverlay(Qt::Alignment corner, QWidget* parent) const {
    if (!m_enableChat) return nullptr;
    auto* area = new ContentOnlyLayer(parent);
    area->setObjectName(u"liveChatOverlay"_qs);
    auto* column = new QVBoxLayout(area);
    column->addWidget(
        LiveClassPanel::part(anyRoute(LiveChatsRoute{.liveModel = m_model, .overlay = true}), area), 0,
        corner);
    column->addStretch(1);
    return area;
}

QWidget* LiveClassView::previewOverlay(QWidget* parent) const {
    auto* area = new ContentOnlyLayer(parent);
    // The layer is made first because the countdown needs a parent, and is deleted again when
    // there is no countdown.
    QWidget* preview = LiveClassPanel::previewTimer(m_model, area);
    if (!preview) {
        delete area;
        return nullptr;
    }
    area->setObjectName(u"livePreviewOverlay"_qs);
    auto* column = new QVBoxLayout(area);
    column->addWidget(preview, 0, Qt::AlignTop | Qt::AlignHCenter);
    column->addStretch(1);
    return area;
}

}  // namespace app

namespace app {

// `build` runs at once, inside this call, and not at all without a configuration. The page has no
// parent, so the caller takes it over.
QWidget* LiveClassView::screen(const QString& name,
                               const std::function<QWidget*(const ConfigurationModel&)>& build) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    const ConfigurationHandle configuration = LocalRepo::getConfiguration();
    QWidget* content = configuration ? build(*configuration) : new Loading;
    column->addWidget(content);
    return page;
}

}  // namespace app
