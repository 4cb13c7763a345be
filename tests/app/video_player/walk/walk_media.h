#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <string>

#include "tests/app/embedded_player/walk/program_player.h"

namespace app::embedded_test {

// Runs ffmpeg on `arguments`; true when it made `output`.
inline bool runFfmpeg(const QStringList& arguments, const QString& output) {
    QProcess ffmpeg;
    ffmpeg.start(u"ffmpeg"_qs,
                 QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0 && QFile::exists(output);
}

// What the walk plays, made once per process from the walk's stream: the stream itself as the
// higher quality, a 320x180 copy of it beside it as the lower one, and the stream as one MP4 file,
// as a finished download lies on the disk.
struct WalkMedia {
    WalkStream stream;
    std::string lowPlaylistPath = "files/hls-low/index.m3u8";
    QString downloadFile;  // empty when ffmpeg failed

    static WalkMedia make() {
        WalkMedia media;
        media.stream = WalkStream::make();
        if (media.stream.dataDir.isEmpty()) return media;
        static const bool made = [&] {
            const QDir data(media.stream.dataDir);
            const QString source = data.filePath(QString::fromStdString(media.stream.playlistPath));
            const QString low = data.filePath(u"files/hls-low"_qs);
            if (!QDir().mkpath(low)) return false;
            return runFfmpeg({"-i",
                              source,
                              "-vf",
                              "scale=320:180",
                              "-c:v",
                              "libx264",
                              "-preset",
                              "veryfast",
                              "-g",
                              "50",
                              "-pix_fmt",
                              "yuv420p",
                              "-c:a",
                              "copy",
                              "-f",
                              "hls",
                              "-hls_time",
                              "2",
                              "-hls_playlist_type",
                              "vod",
                              "-hls_segment_filename",
                              low + "/segment%03d.ts",
                              low + "/index.m3u8"},
                             low + "/index.m3u8") &&
                   runFfmpeg({"-i", source, "-c", "copy", "-bsf:a", "aac_adtstoasc",
                              data.filePath(u"lecture.mp4"_qs)},
                             data.filePath(u"lecture.mp4"_qs));
        }();
        if (made) media.downloadFile = QDir(media.stream.dataDir).filePath(u"lecture.mp4"_qs);
        return media;
    }
};

}  // namespace app::embedded_test
