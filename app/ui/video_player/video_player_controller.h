#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <stdexcept>

#include "app/ui/video_player/video_player_value.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace platform {
class BinaryMessenger;
class EncodableValue;
class PlatformView;
}  // namespace platform

namespace app {

// A video that could not be opened; the text is the surface's own.
class VideoPlayerException : public std::runtime_error {
public:
    explicit VideoPlayerException(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// One video on one of the program's bare video surfaces ("TSVideoSurface"), driven over the
// surface's own channel, so several players at once never answer for each other. The surface is
// made with the controller; whoever shows it may move it between windows, it stays one surface.
// The controller's value follows the surface's reports of its current video; the operations also
// update it at once, so a control reads what it just asked for until the next report arrives.
class VideoPlayerController : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kViewType = "TSVideoSurface";
    static constexpr const char* kChannelPrefix = "ts_player/surface/";

    struct DataSource {
        QString url;  // an http(s) link or a file path
        QMap<QString, QString> headers;
        bool isFile = false;
    };
    static DataSource network(QString url, QMap<QString, QString> headers = {});
    static DataSource file(QString path);

    explicit VideoPlayerController(DataSource source, QObject* parent = nullptr);
    ~VideoPlayerController() override;

    const DataSource& dataSource() const { return m_source; }
    const VideoPlayerValue& value() const { return m_value; }
    // The surface widget; null once disposed. Nobody else deletes it.
    QWidget* surface() const;

    // Opens the video at `startAt`; throws VideoPlayerException with the surface's text when it
    // cannot (the value then carries the same text). The video opens once: a later call returns
    // at once and the value tells how that went.
    QCoro::Task<> initialize(std::chrono::milliseconds startAt = {}, bool looping = false);
    bool isDisposed() const { return m_disposed; }
    // Puts `source` in the current video's place: the next `initialize` opens it on the same
    // surface, whose engine and picture stay. The value starts afresh but for `playing`, so that
    // the controls show no pause between the two; the replaced video's reports, and the answer to
    // its open, are no longer heard (its `initialize` returns without a word).
    void replaceSource(DataSource source);

    void play();
    void pause();
    void seekTo(std::chrono::milliseconds position);
    void setPlaybackSpeed(double speed);
    void setVolume(double volume);

    // Closes the video and its surface; later operations do nothing.
    void dispose();

signals:
    void valueChanged();

private:
    void send(const QString& method, const platform::EncodableValue& arguments);
    void receive(const platform::EncodableValue& report);
    void update(const VideoPlayerValue& next);
    QString channelName() const;

    DataSource m_source;
    VideoPlayerValue m_value;
    QPointer<platform::PlatformView> m_view;
    QPointer<platform::BinaryMessenger> m_messenger;
    bool m_disposed = false;
    bool m_openStarted = false;
    // Sent with the open and told back in each report: a report of another number is of a video
    // this controller replaced.
    std::int64_t m_sourceId = 1;
};

}  // namespace app
