#pragma once

#include <QImage>
#include <QString>
#include <optional>

struct AVCodecContext;
struct AVFormatContext;
struct AVStream;

namespace tessel {

// Writes one animated GIF file of a known number of pictures: every picture shown for 25
// centiseconds, the whole looping forever, each with a palette of its own. The file is valid
// only once `finalize` succeeded; one that is never finalised is removed. One thread at a time.
class GIFCreator {
public:
    // Centiseconds each picture is shown.
    static constexpr int kDelayTime = 25;

    // Replaces any file at `savePath` (a failure to remove it is ignored) and creates the new one.
    GIFCreator(const QString& savePath, int imagesCount);
    ~GIFCreator();
    GIFCreator(const GIFCreator&) = delete;
    GIFCreator& operator=(const GIFCreator&) = delete;

    // False when the file could not be created.
    bool isValid() const { return m_output != nullptr; }
    const std::optional<QImage>& firstImage() const { return m_firstImage; }
    int imagesCount() const { return m_imagesCount; }

    // Adds the next picture; pictures of another size than the first are scaled to it. False
    // when it could not be encoded or written.
    bool add(const QImage& image);
    // Finishes the file. False when it could not be completed.
    bool finalize();

private:
    bool start(const QSize& size);
    bool writePackets();
    void close();

    const QString m_savePath;
    const int m_imagesCount;
    std::optional<QImage> m_firstImage;
    AVFormatContext* m_output = nullptr;
    AVCodecContext* m_encoder = nullptr;
    AVStream* m_stream = nullptr;
    bool m_headerWritten = false;
    bool m_finalized = false;
    int m_added = 0;
};

}  // namespace tessel
