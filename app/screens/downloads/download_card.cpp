#include "app/screens/downloads/download_card.h"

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

std::vector<platform::DownloadTask> allTasks() {
    platform::BackgroundDownloader* downloader = DownloadHelper::downloader();
    return downloader ? downloader->loadTasks() : std::vector<platform::DownloadTask>{};
}

void reloadBothQuietly(const QObject* from) {
    platform::BlocProvider::lookup<DownloadedVideosCubit>(from)->reloadDownloadedVideos();
    platform::BlocProvider::lookup<DownloadedPdfsCubit>(from)->reloadDownloadedPdfs();
}

}  // namespace

DownloadCard::DownloadCard(CombinedDownloadData record, DownloadContentType contentType, QWidget* parent)
    : QWidget(parent), m_record(std::move(record)), m_contentType(contentType) {
    platform::Pressable::attach(this, [this] { onTap(); });
    // A task that finished while no home heard its report (the program was quitting) has no
    // completion flag; the task table still knows it is done, and it gets no pause button.
    m_isCompleted = m_record.isCompleted || m_record.task.status == DownloadTaskStatus::complete;
    m_progress =
        platform::BlocProvider::lookup<DownloadProgressCubit>(parent ? static_cast<QObject*>(parent) : this);
    m_subscription = m_progress->listen([this](const DownloadProgressState& state) { showProgress(state); });
    const DownloadTaskStatus status = m_record.task.status;
    if (status == DownloadTaskStatus::failed || status == DownloadTaskStatus::undefined) {
        // The failed task goes, its file stays; this card still shows until the lists rebuild.
        if (platform::BackgroundDownloader* downloader = DownloadHelper::downloader())
            downloader->remove(m_record.task.taskId, false);
        if (m_record.downloadObject.type == DownloadList::kVideo)
            DownloadList::removeVideo(m_record.downloadObject.id);
        else
            DownloadList::removePdf(m_record.downloadObject.id);
    }
    m_progress->updateDownloadProgress(allTasks());
}

DownloadCard::~DownloadCard() = default;

bool DownloadCard::isPackage() const { return DownloadHelper::isPackage(m_record.downloadObject); }

bool DownloadCard::taskComplete() const { return m_record.task.status == DownloadTaskStatus::complete; }
bool DownloadCard::taskPaused() const { return m_record.task.status == DownloadTaskStatus::paused; }

QString DownloadCard::title() const {
    if (!m_record.downloadObject.name.empty()) return QString::fromStdString(m_record.downloadObject.name);
    if (!m_record.task.filename.isEmpty()) return m_record.task.filename;
    return u"N/A"_qs;
}

void DownloadCard::onTap() {
    if (!taskComplete()) {
        UIHelper::showMessage(this, QString::fromLatin1(kPleaseWait));
        return;
    }
    DownloadOpener::openDownloadedContent(this, m_record.downloadObject, isPackage(), m_record.task,
                                          m_contentType);
}

void DownloadCard::pause() {
    if (platform::BackgroundDownloader* downloader = DownloadHelper::downloader())
        downloader->pause(m_record.task.taskId);
    reloadBothQuietly(this);
}

void DownloadCard::resume() {
    if (platform::BackgroundDownloader* downloader = DownloadHelper::downloader())
        downloader->resume(m_record.task.taskId);
    std::vector<platform::DownloadTask> tasks = allTasks();
    reloadBothQuietly(this);
    m_progress->updateDownloadProgress(std::move(tasks));
}

void DownloadCard::askToRemove() {
    auto* dialog = new RemoveDownloadDialog(m_record.downloadObject, m_record.task, isPackage(), window());
    dialog->open();
}

void DownloadCard::deleteDownload() {
    DownloadHelper::onDeleteDownloadButtonPressed(m_record.downloadObject, m_record.task, false);
}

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
    showProgress(m_progress->state());
    return m_progressView;
}

QWidget* DownloadCard::makeUnpackView(QWidget* parent) {
    const auto& playlist = m_record.downloadObject.m3u8Path;
    if (!isPackage() || !taskComplete() || (playlist && !playlist->empty())) return nullptr;
    m_unpacking = new QLabel(parent);
    m_unpacking->setObjectName(u"unpackProgress"_qs);
    m_unpacking->setWordWrap(true);
    m_unpacking->setStyleSheet(u"color: #555555; font-size: 12px;"_qs);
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
    if (const std::optional<int> percent = unpacking.progress(key))
        text = QString::fromUtf8(kPreparing) + QString::number(*percent) + u'%';
    else if (const QString error = unpacking.lastError(key); !error.isEmpty())
        text = QString::fromUtf8(kNotPrepared) + error;
    m_unpacking->setText(text);
    m_unpacking->setVisible(!text.isEmpty());
}

void DownloadCard::showProgress(const DownloadProgressState& state) {
    if (!m_progressView) return;
    m_shownProgress.reset();
    if (const auto* update = std::get_if<DownloadProgressUpdate>(&state)) {
        for (const platform::DownloadTask& task : update->tasks) {
            if (task.taskId != m_record.task.taskId) continue;
            if (task.status != DownloadTaskStatus::complete) m_shownProgress = task.progress;
            break;
        }
    }
    m_progressView->setVisible(m_shownProgress.has_value());
    if (!m_shownProgress) return;
    m_percent->setText(QString::number(*m_shownProgress) + u'%');
    m_bar->setValue(*m_shownProgress);
}

}  // namespace app
