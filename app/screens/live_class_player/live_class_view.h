#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "app/models/live_video_player_model.h"

namespace app {

struct ConfigurationModel;

// What both live-class views share: the student marked present while the view exists, the chat
// only for a class with a key, and the parts of the live interaction made by name.
class LiveClassView : public QWidget {
    Q_OBJECT

public:
    ~LiveClassView() override;

    const LiveVideoPlayerModel& model() const { return m_model; }
    bool enableChat() const { return m_enableChat; }
    QString classKey() const { return QString::fromStdString(m_model.recordingSchedule.value_or("")); }

    // The stream link to play: cut before its first "?" for the class streams whose query must not
    // reach the player.
    static QString playableLink(const QString& url);

    // The live poll, centred in the part of the player more than 300 points below its top.
    QWidget* pollOverlay(QWidget* parent) const;
    // The chat in its overlay form, at `corner`; null without a class key.
    QWidget* chatOverlay(Qt::Alignment corner, QWidget* parent) const;
    // The class's preview countdown at the top's centre; null when it has none.
    QWidget* previewOverlay(QWidget* parent) const;

    // A screen named `name` over the stored configuration: the loading component while there is
    // none, else what `build` makes of it.
    static QWidget* screen(const QString& name,
                           const std::function<QWidget*(const ConfigurationModel&)>& build);

protected:
    LiveClassView(LiveVideoPlayerModel model, QWidget* parent);

private:
    LiveVideoPlayerModel m_model;
    bool m_enableChat = false;
};

}  // namespace app
