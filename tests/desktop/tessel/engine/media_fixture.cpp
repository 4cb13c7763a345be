/*
 * Makes test media by running the ffmpeg program, writing into temporary folders held by
 * function-local statics, which stay until the test program exits. A run that fails or times out
 * gives an empty path.
 */
#include "media_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

QString generatedMediaFile() {
    static QTemporaryDir dir;
    // The lambda runs once, so an empty result is kept too and a failed run is not tried again.
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("sample.mkv"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                                                "-i", "testsrc=size=64x48:rate=25:duration=1", "-f", "lavfi",
                                                "-i", "sine=frequency=440:sample_rate=48000:duration=1",
                                                "-ac", "2", "-c:v", "mpeg4", "-c:a", "pcm_s16le", file});
        if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0) return QString();
        return QFileInfo::exists(file) ? file : QString();
    }();
    return path;
}

QTemporaryDir& mediaDir() {
    static QTemporaryDir dir;
    return dir;
}

QString makeMedia(const QString& name, const QStringList& arguments) {
    const QString path = mediaDir().filePath(name);
    // The name alone decides: a second call with other arguments gets the first file, so different
    // media need different names.
    if (QFile::exists(path)) return path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments + QStringList{path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
    return path;
}
