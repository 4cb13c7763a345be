/*
 * Gives a download card its behaviour and leaves the look to derived classes, which lay out
 * widgets and ask for the progress and unpacking views. The constructor subscribes to the progress
 * holder and then runs start(), which drops a failed task and publishes the downloader's tasks; a
 * published list comes back to the listening cards through showProgress(). bind() repeats these
 * steps for another record of equal shape. A file-wide depth count and one pending holder delay
 * the publishing until the outermost OnePublish ends.
 */
#include "app/screens/downloads/download_card.h"

#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/screens/downloads/download_opener.h"
#include "app/screens/downloads/remove_download_dialog.h"
#include "app/storage/download_list.h"
#include "app/storage/package_unpacking.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/downloader/background_downloader.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

using platform::DownloadTaskStatus;

// Without a downloader the list is empty, so callers can publish the result with no null check of
// their own.
std::vector<platform::DownloadTask> allTasks() {
    platform::BackgroundDownloader* downloader = DownloadHelper::downloader();
    return downloader ? downloader->loadTasks() : std::vector<platform::DownloadTask>{};
}

// The number of living OnePublish objects, and the holder that waits for the last of them to end.
// A later card overwrites the pending holder, so cards made under one guard must share one holder
// for all of them to be served. There is no lock: this is for the GUI thread, where widgets live.
int onePublishDepth = 0;
std::shared_ptr<DownloadProgressCubit> onePublishPending;

// Where the card's task stands in the published tasks (-1: not there). Every card hears the same
// published list, so its places are found once for all of them.
int publishedTaskIndex(const std::vector<platform::DownloadTask>& tasks, const QString& taskId) {
    // The list's address and length stand for its identity, as comparing contents would cost the
    // very scan this index saves. The pointer is only compared, never followed, so it may outlive
    // its list.
    static const platform::DownloadTask* indexed = nullptr;
    static std::size_t indexedSize = 0;
    static QHash<QString, int> places;
    if (indexed != tasks.data() || indexedSize != tasks.size()) {
        places.clear();
        // The first of the same id, as a scan from the start finds.
        for (std::size_t i = 0; i < tasks.size(); ++i)
            if (!places.contains(tasks[i].taskId)) places.insert(tasks[i].taskId, static_cast<int>(i));
        indexed = tasks.data();
        indexedSize = tasks.size();
    }
    // A hit counts only if the task at that place still carries the id, since a new list can get
    // the address and length of a freed one. The place is in range even then, because the sizes
    // were compared above. For tasks a, b, c, the id b gives place 1, and tasks[1] confirms it.
    const auto found = places.constFind(taskId);
    if (found != places.constEnd() && tasks[static_cast<std::size_t>(*found)].taskId == taskId) return *found;
    // Another list at the same place in memory: look it through.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].taskId == taskId) return static_cast<int>(i);
    return -1;
}

// A task that finished while no home heard its report (the program was quitting) has no
// completion flag; the task table still knows it is done.
bool isFinished(const CombinedDownloadData& record) {
    return record.isCompleted || record.task.status == DownloadTaskStatus::complete;
}

// Both lists are reloaded, whichever type the acting card has.
void reloadBothQuietly(const QObject* from) {
    platform::BlocProvider::lookup<DownloadedVideosCubit>(from)->reloadDownloadedVideos();
    platform::BlocProvider::lookup<DownloadedPdfsCubit>(from)->reloadDownloadedPdfs();
}

}  // namespace

// The order matters: m_progress must be set before start(), which publishes through it, and the
// subscription comes first so that this card hears its own publish. The derived class has built
// nothing yet, so a report that arrives now ends at the null check in showProgress();
// makeProgressView() later catches up from the holder's state.
DownloadCard::DownloadCard(CombinedDownloadData record, DownloadContentType contentType, QWidget* parent)
    : QWidget(parent), m_record(std::move(record)), m_contentType(contentType) {
    platform::Pressable::attach(this, [this] { onTap(); });
    // A finished task gets no pause button.
    m_isCompleted = isFinished(m_record);
    m_progress =
        platform::BlocProvider::lookup<DownloadProgressCubit>(parent ? static_cast<QObject*>(parent) : this);
    m_subscription = m_progress->listen([this](const DownloadProgressState& state) { showProgress(state); });
    start();
}

void DownloadCard::start() {
    const DownloadTaskStatus status = m_record.task.status;
    if (status == DownloadTaskStatus::failed || status == DownloadTaskStatus::undefined) {
        // The failed task goes, its file stays; this card still shows until the lists rebuild.
        if (platform::BackgroundDownloader* downloader = DownloadHelper::downloader())
            downloader->remove(m_record.task.taskId, false);
        // The entry is removed by its own id, not the task's, and whatever is not a video is
        // looked for among the PDFs.
        if (m_record.downloadObject.type == DownloadList::kVideo)
            DownloadList::removeVideo(m_record.downloadObject.id);
        else
            DownloadList::removePdf(m_record.downloadObject.id);
    }
    // Under a guard only the holder is noted. The tasks are read when the guard ends, so failed
    // tasks removed by later cards are already gone from the published list.
    if (onePublishDepth > 0)
        onePublishPending = m_progress;
    else
        m_progress->updateDownloadProgress(allTasks());
}

DownloadCard::~DownloadCard() = default;

// Packs what decides a card's parts into bits: 1 finished, 2 task complete, 4 paused, 8 progress
// above zero, 16 still to be unpacked. A download running at 40 gives 8 and one paused at 40 gives
// 4 | 8 = 12, so neither can take the other's card. A look that varies its widgets by anything
// else in the record needs a further bit. The content type is not included, so reuse must stay
// among cards of one type.
int DownloadCard::shapeOf(const CombinedDownloadData& record) {
    const bool complete = record.task.status == DownloadTaskStatus::complete;
    const auto& playlist = record.downloadObject.m3u8Path;
    const bool unpacks =
        complete && DownloadHelper::isPackage(record.downloadObject) && (!playlist || playlist->empty());
    return (isFinished(record) ? 1 : 0) | (complete ? 2 : 0) |
           (record.task.status == DownloadTaskStatus::paused ? 4 : 0) | (record.task.progress > 0 ? 8 : 0) |
           (unpacks ? 16 : 0);
}

// The shape is compared before anything changes, so a refusal leaves the card as it was. The last
// call repaints the progress from the holder's present state, because under a guard start() has
// published nothing yet and the bar would still show the previous download.
bool DownloadCard::bind(CombinedDownloadData record) {
    if (shapeOf(record) != shapeOf(m_record)) return false;
    m_record = std::move(record);
    m_isCompleted = isFinished(m_record);
    start();
    showRecord();
    if (m_unpacking) showUnpacking();
    showProgress(m_progress->state());
    return true;
}

DownloadCard::OnePublish::OnePublish() { ++onePublishDepth; }

// With two nested guards the inner one takes the depth from 2 to 1 and returns; the outer one
// reaches 0 and publishes. If no card started meanwhile, nothing is pending and nothing is
// published.
DownloadCard::OnePublish::~OnePublish() {
    if (--onePublishDepth > 0 || !onePublishPending) return;
    // The pending holder is cleared before the publish, so a guard opened by a listener during the
    // update starts with nothing left over.
    const std::shared_ptr<DownloadProgressCubit> progress = std::move(onePublishPending);
    onePublishPending.reset();
    progress->updateDownloadProgress(allTasks());
}

bool DownloadCard::isPackage() const { return DownloadHelper::isPackage(m_record.downloadObject); }

bool DownloadCard::taskComplete() const { return m_record.task.status == DownloadTaskStatus::complete; }
bool DownloadCard::taskPaused() const { return m_record.task.status == DownloadTaskStatus::paused; }

QString DownloadCard::title() const {
    if (!m_record.downloadObject.name.empty()) return QString::fromStdString(m_record.downloadObject.name);
    if (!m_record.task.filename.isEmpty()) return m_record.task.filename;
    return u"N/A"_qs;
}

// Goes by the task's status and not by m_isCompleted, as the opener needs a task that is done.
void DownloadCard::onTap() {
    if (!taskComplete()) {
        UIHelper::showMessage(this, QString::fromLatin1(kPleaseWait));
        return;
    }
    DownloadOpener::openDownloadedContent(this, m_record.downloadObject, isPackage(), m_record.task,
                                          m_contentType);
}

// The card's own record and buttons stay as they are; the change reaches the screen through the
// reloaded lists.
void DownloadCard::pause() {
    if (platform::BackgroundDownloader* downloader = DownloadHelper::downloader())
        downloader->pause(m_record.task.taskId);
    reloadBothQuietly(this);
}

// Unlike pause(), this also publishes the tasks, read just after the resume, so that the progress
// views follow without waiting for the next report.
void DownloadCard::resume() {
    if (platform::BackgroundDownloader* downloader = DownloadHelper::downloader())
        downloader->resume(m_record.task.taskId);
    std::vector<platform::DownloadTask> tasks = allTasks();
    reloadBothQuietly(this);
    m_progress->updateDownloadProgress(std::move(tasks));
}

// The dialog's parent is the window and not the card, so it stays open when a list rebuild deletes
// the card.
void DownloadCard::askToRemove() {
    auto* dialog = new RemoveDownloadDialog(m_record.downloadObject, m_record.task, isPackage(), window());
    dialog->open();
}

void DownloadCard::deleteDownload() {
    DownloadHelper::onDeleteDownloadButtonPressed(m_record.downloadObject, m_record.task, false);
}

// A release outside the card is no tap, so dragging off it before letting go cancels the press.
void DownloadCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap();
    QWidget::mouseReleaseEvent(event);
}

QWidget* DownloadCard::makeProgressView(QWidget* parent) {
    m_progressView = new QWidget(parent);
    auto* column = new QVBoxLayout(m_progressView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_percent = new QLabel(m_progressView);
    m_percent->setObjectName(u"downloadPercent"_qs);
    m_bar = new QProgressBar(m_progressView);
    m_bar->setObjectName(u"downloadProgress"_qs);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(4);
    m_bar->setStyleSheet(
        u"QProgressBar { background: #e0e0e0; border: none; }"
        u" QProgressBar::chunk { background: #1e88e5; }"_qs);
    column->addWidget(m_percent);
    column->addWidget(m_bar);
    // Reports that came before these widgets existed were dropped, so the view starts from the
    // holder's present state.
    showProgress(m_progress->state());
    return m_progressView;
}

// The condition is the one behind bit 16 of shapeOf(); change the two together, or a reused card
// may lack this line or keep it without need.
QWidget* DownloadCard::makeUnpackView(QWidget* parent) {
    const auto& playlist = m_record.downloadObject.m3u8Path;
    if (!isPackage() || !taskComplete() || (playlist && !playlist->empty())) return nullptr;
    m_unpacking = new QLabel(parent);
    m_unpacking->setObjectName(u"unpackProgress"_qs);
    m_unpacking->setWordWrap(true);
    m_unpacking->setStyleSheet(u"color: #555555; font-size: 12px;"_qs);
    // The label is the connection's context, so the connection ends with it. The handler reads
    // m_record at each signal, and so follows the new download after bind().
    connect(&PackageUnpacking::instance(), &PackageUnpacking::changed, m_unpacking,
            [this](const QString& key) {
                if (key == QString::fromStdString(m_record.downloadObject.id)) showUnpacking();
            });
    showUnpacking();
    return m_unpacking;
}

void DownloadCard::showUnpacking() {
    const QString key = QString::fromStdString(m_record.downloadObject.id);
    const PackageUnpacking& unpacking = PackageUnpacking::instance();
    QString text;
    // A running unpacking goes before an earlier error: at 40 the line ends in "40%" even if a
    // previous attempt failed. With neither, the text is empty and the label hides.
    if (const std::optional<int> percent = unpacking.progress(key))
        text = QString::fromUtf8(kPreparing) + QString::number(*percent) + u'%';
    else if (const QString error = unpacking.lastError(key); !error.isEmpty())
        text = QString::fromUtf8(kNotPrepared) + error;
    m_unpacking->setText(text);
    m_unpacking->setVisible(!text.isEmpty());
}

// Shows progress only for a task that is in the published list and not complete; otherwise the
// view hides and shownProgress() is empty. A progress of 0 is still a value, so it shows as "0%"
// and does not hide the bar.
void DownloadCard::showProgress(const DownloadProgressState& state) {
    if (!m_progressView) return;
    m_shownProgress.reset();
    if (const auto* update = std::get_if<DownloadProgressUpdate>(&state)) {
        const int place = publishedTaskIndex(update->tasks, m_record.task.taskId);
        if (place >= 0) {
            const platform::DownloadTask& task = update->tasks[static_cast<std::size_t>(place)];
            if (task.status != DownloadTaskStatus::complete) m_shownProgress = task.progress;
        }
    }
    m_progressView->setVisible(m_shownProgress.has_value());
    if (!m_shownProgress) return;
    m_percent->setText(QString::number(*m_shownProgress) + u'%');
    m_bar->setValue(*m_shownProgress);
}

}  // namespace app
