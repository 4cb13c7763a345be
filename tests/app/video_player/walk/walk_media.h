#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <string>

#include "tests/app/embedded_player/walk/program_player.h"

namespace app::embedded_test {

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
            return runFfmpeg(QStringList{"-i", source, "-vf", "scale=320:180"} +
                                 hlsOutputArguments(low, QStringLiteral("copy")),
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
