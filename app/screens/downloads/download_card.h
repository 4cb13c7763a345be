#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/downloads/download_cubits.h"
#include "app/models/download_object.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QProgressBar;

namespace app {

// What every download card does, whatever its look: at start it drops a failed task (its file
// stays) with its entry and publishes the downloader's tasks; a tap opens a finished download or
// asks to wait; pause and resume drive the downloader and reload the lists quietly; the live
// progress follows the progress holder. A card can show another download of the same shape in
// its place, as a card made for it would (a list reuses the cards that scroll out).
class DownloadCard : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kPleaseWait = "Please wait while we complete your download.";

    DownloadCard(CombinedDownloadData record, DownloadContentType contentType, QWidget* parent = nullptr);
    ~DownloadCard() override;

    // While one lives, the cards made do not each publish the downloader's tasks at their start:
    // the tasks are published once, when the outermost ends (a list of N cards publishes once,
    // not N times to a growing number of cards).
    class OnePublish {
    public:
        OnePublish();
        ~OnePublish();
        OnePublish(const OnePublish&) = delete;
        OnePublish& operator=(const OnePublish&) = delete;
    };

    // Which parts a card of `record` is made of: cards of one shape can take each other's
    // downloads.
    static int shapeOf(const CombinedDownloadData& record);
    // Shows `record` in this card, with what a new card does at its start; false (the card
    // unchanged) when its shape differs.
    bool bind(CombinedDownloadData record);

    const CombinedDownloadData& record() const { return m_record; }
    bool isCompleted() const { return m_isCompleted; }
    bool isPackage() const;
    static constexpr const char* kPreparing = "Preparing the video… ";
    static constexpr const char* kNotPrepared = "Could not prepare the video: ";
    // The progress shown now (0 to 100), or none while nothing is shown.
    std::optional<int> shownProgress() const { return m_shownProgress; }

    void onTap();
    void pause();
    void resume();
    // Opens the removal dialog.
    void askToRemove();
    // Deletes the download without asking (the running download's close icon).
    void deleteDownload();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Shows the texts and the picture of the record this card now shows.
    virtual void showRecord() {}
    // The title, the entry's name, else the task's file name, else "N/A".
    QString title() const;
    bool taskComplete() const;
    bool taskPaused() const;
    // A label and bar that follow the task's progress; call once while building the look.
    QWidget* makeProgressView(QWidget* parent);
    // For a finished package not yet unpacked: a line that follows its unpacking ("Preparing the
    // video… 40%", or why it failed); none for any other card.
    QWidget* makeUnpackView(QWidget* parent);

private:
    // What a card does at its start: a failed task goes, the tasks are published.
    void start();
    void showProgress(const DownloadProgressState& state);
    void showUnpacking();

    CombinedDownloadData m_record;
    DownloadContentType m_contentType;
    bool m_isCompleted = false;
    std::optional<int> m_shownProgress;
    std::shared_ptr<DownloadProgressCubit> m_progress;
    platform::Subscription m_subscription;
    QWidget* m_progressView = nullptr;
    QLabel* m_percent = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_unpacking = nullptr;
};

}  // namespace app
