#pragma once

#include "app/screens/downloads/download_card.h"

namespace app {

class ImageBuilder;

// The download card of this build: thumbnail (with a pause or play button over it while the
// download runs), title with a delete button, and below it "Downloaded", "Downloading" with a
// close icon, or the live progress.
class DownloadTile : public DownloadCard {
    Q_OBJECT
public:
    DownloadTile(CombinedDownloadData record, DownloadContentType contentType, QWidget* parent = nullptr);

protected:
    void showRecord() override;

private:
    ImageBuilder* m_picture = nullptr;  // a video's
    QLabel* m_name = nullptr;
};

}  // namespace app
