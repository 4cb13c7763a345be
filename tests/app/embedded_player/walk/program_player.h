#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QOpenGLWidget>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include <dlfcn.h>

#include "desktop/runner/generated_plugin_registrant.h"
#include "desktop/tessel/views/screen_video_output.h"
#include "platform/embedder/app_context.h"
#include "platform/embedder/plugin_registrar.h"
#include "tests/app/embedded_player/kept_player_views.h"
#include "tests/support/test_helpers.h"

namespace app::embedded_test {

// Runs ffmpeg on `arguments`; true when it made `output`.
inline bool runFfmpeg(const QStringList& arguments, const QString& output) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0 && QFile::exists(output);
}

// ffmpeg's output arguments for the walks' streams: H.264 with a key frame every 2 s, sound as
// `audioCodec` says, in 2-second segments of a finished HLS playlist "index.m3u8" in `folder`.
inline QStringList hlsOutputArguments(const QString& folder, const QString& audioCodec) {
    return {"-c:v",
            "libx264",
            "-preset",
            "veryfast",
            "-g",
            "50",
            "-pix_fmt",
            "yuv420p",
            "-c:a",
            audioCodec,
            "-f",
            "hls",
            "-hls_time",
            "2",
            "-hls_playlist_type",
            "vod",
            "-hls_segment_filename",
            folder + "/segment%03d.ts",
            folder + "/index.m3u8"};
}

// A recorded lecture as the media host serves it, made with the ffmpeg program once per process
// in a temporary folder: 30 s of 640x360 H.264 at 25 fps with AAC sound, cut into 2-second HLS
// segments. The folder is a sandbox data folder; the stream lies under its "files/".
struct WalkStream {
    QString dataDir;                                    // empty when ffmpeg failed
    std::string playlistPath = "files/hls/index.m3u8";  // as the sandbox serves it
    static constexpr double kSeconds = 30;

    // A file of the temporary folder for what the test run writes beside the stream.
    static QString scratchFile(const QString& name) { return folder().filePath(name); }

    static WalkStream make() {
        static const QString made = [] {
            const QString hls = folder().filePath(QStringLiteral("stream/files/hls"));
            if (!QDir().mkpath(hls)) return QString();
            const QString duration = QString::number(kSeconds);
            const bool encoded = runFfmpeg(
                QStringList{"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=" + duration, "-f",
                            "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration} +
                    hlsOutputArguments(hls, QStringLiteral("aac")),
                hls + "/index.m3u8");
            if (!encoded) return QString();
            return folder().filePath(QStringLiteral("stream"));
        }();
        WalkStream stream;
        stream.dataDir = made;
        return stream;
    }

private:
    static QTemporaryDir& folder() {
        static QTemporaryDir dir;
        return dir;
    }
};

// The program's plug-ins as its host window registers them (the player bridge behind its lazy
// view factory), and the context the app is given with them.
class ProgramPlugins final : public platform::PluginRegistry {
public:
    ProgramPlugins() {
        RegisterGeneratedPlugins(this);
        context.messenger = &messenger;
        context.views = &views;
    }
    platform::PluginRegistrar* registrarForPlugin(const QString& name) override {
        registrars.push_back(std::make_unique<platform::PluginRegistrar>(name, &messenger, &views));
        return registrars.back().get();
    }
    platform::BinaryMessenger messenger;
    platform::PlatformViewRegistry views;
    platform::AppContext context;
    std::vector<std::unique_ptr<platform::PluginRegistrar>> registrars;
};

// The native player's picture inside `screen`: the engine's video output, drawn with GL or
// painted; none without one.
inline QWidget* videoPicture(QWidget* screen) {
    return screen ? screen->findChild<QWidget*>(QLatin1String(tessel::ScreenVideoOutput::kViewName))
                  : nullptr;
}

// What `picture` shows now.
inline QImage shownBy(QWidget* picture) {
    if (auto* gl = qobject_cast<QOpenGLWidget*>(picture)) return gl->grabFramebuffer();
    return picture->grab().toImage();
}

// The picture of the native player inside `screen` as drawn now; null without a shown one.
inline QImage drawnFrame(QWidget* screen) {
    QWidget* picture = videoPicture(screen);
    if (!picture || !picture->isVisible() || picture->width() < 4) return {};
    return shownBy(picture);
}

// The native player inside `screen` shows a frame: the middle of its GL picture is not black
// (the generated stream has no black in its middle), and the picture is not `before` (the last
// frame of the video the player replaced, which stays until the new one's first).
inline bool showsAFrame(QWidget* screen, const QImage& before = {}) {
    const QImage frame = drawnFrame(screen);
    if (frame.isNull() || frame == before) return false;
    const QColor middle = frame.pixelColor(frame.width() / 2, frame.height() / 2);
    return middle.red() + middle.green() + middle.blue() > 60;
}

// Where a screenshot puts a GL picture's frame, which a plain grab leaves black (a painted picture
// is in the grab already): under what is stacked above the picture (controls, watermark, sheets),
// or over everything, for views whose own layers above the picture grab black.
enum class FramePlacement { UnderOverlays, OnTop };

// Saves `window` as the student sees it under build/artefacts/<area>/, a GL picture's frame
// painted in as `placement` says.
inline bool saveScreenshot(QWidget* window, const QString& name,
                           FramePlacement placement = FramePlacement::UnderOverlays,
                           const QString& area = QStringLiteral("players")) {
    auto* picture = window->findChild<QOpenGLWidget*>();
    if (picture && !picture->isVisible()) picture = nullptr;
    std::unique_ptr<QLabel> underlay;
    if (picture && placement == FramePlacement::UnderOverlays) {
        // As a child of the picture the frame is drawn right after it, before its later siblings.
        underlay = std::make_unique<QLabel>(picture);
        underlay->setPixmap(QPixmap::fromImage(picture->grabFramebuffer()));
        underlay->setScaledContents(true);
        underlay->setGeometry(picture->rect());
        underlay->show();
    }
    QPixmap shot = window->grab();
    if (picture && placement == FramePlacement::OnTop) {
        QPainter painter(&shot);
        painter.drawImage(picture->mapTo(window, QPoint(0, 0)), picture->grabFramebuffer());
    }
    return shot.save(QDir(testing_support::artefactDir(area)).filePath(name + ".png"));
}

// Keeps the GL driver that drew mapped to the end, so that the leak checker's suppressions can
// still name it.
inline void keepGlDriverLoaded() {
    for (const char* driver : {"swrast_dri.so", "libgallium_dri.so"})
        if (void* handle = dlopen(driver, RTLD_NOW | RTLD_NOLOAD)) (void)handle;
}

}  // namespace app::embedded_test
