#pragma once

#include "app/screens/downloads/download_card.h"

namespace app {

// The Orvallis flavor's download card: a divided row with the file name, a status chip
// ("Downloaded", "Paused" or "Downloading") and, below the title, the progress and the pause or
// resume button.
class OrvallisDownloadsCard : public DownloadCard {
    Q_OBJECT
public:
    OrvallisDownloadsCard(CombinedDownloadData record, DownloadContentType contentType,
                          QWidget* parent = nullptr);

protected:
    void showRecord() override;

private:
    QLabel* m_name = nullptr;
};

}  // namespace app
