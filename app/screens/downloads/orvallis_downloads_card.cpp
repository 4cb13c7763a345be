/*
 * Lays out one download as a card: name, status chip, optional unpacking and progress views, a
 * delete button and a divider. The constructor picks the parts from the record's state at that
 * moment. Pausing, resuming and removing are left to the DownloadCard base, and showRecord later
 * rewrites the name alone.
 */
#include "app/screens/downloads/orvallis_downloads_card.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"

namespace app {
namespace {

// Completion is tested first, so a task flagged both complete and paused reads "Downloaded".
QString chipText(bool complete, bool paused) {
    if (complete) return u"Downloaded"_qs;
    return paused ? u"Paused"_qs : u"Downloading"_qs;
}

// Drops any folders and only the last suffix: "notes/unit.1.pdf" gives "unit.1".
QString fileName(const CombinedDownloadData& record) {
    return QFileInfo(record.task.filename).completeBaseName();
}

}  // namespace

OrvallisDownloadsCard::OrvallisDownloadsCard(CombinedDownloadData record, DownloadContentType contentType,
                                             QWidget* parent)
    : DownloadCard(std::move(record), contentType, parent) {
    setObjectName(u"OrvallisDownloadsCard"_qs);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 8, 4, 8);

    auto* column = new QVBoxLayout;
    // The parameter named record was moved into the base and hides the method of that name, hence
    // this->record().
    m_name = new QLabel(fileName(this->record()), this);
    m_name->setObjectName(u"downloadTitle"_qs);
    m_name->setWordWrap(true);
    m_name->setStyleSheet(u"font-weight: bold;"_qs);
    column->addWidget(m_name);
    auto* chip = new QLabel(chipText(taskComplete(), taskPaused()), this);
    chip->setObjectName(u"downloadStatusChip"_qs);
    chip->setStyleSheet(u"background: #eef2ff; border-radius: 10px; padding: 2px 8px; font-size: 12px;"_qs);
    column->addWidget(chip, 0, Qt::AlignLeft);
    // makeUnpackView may return null, and then the column gets no row for it.
    if (QWidget* unpacking = makeUnpackView(this)) column->addWidget(unpacking);
    // At a progress of 0 neither the bar nor the pause or resume button is made.
    if (!isCompleted() && this->record().task.progress > 0) {
        auto* progressRow = new QHBoxLayout;
        progressRow->addWidget(makeProgressView(this), 1);
        const bool paused = taskPaused();
        auto* control = new QToolButton(this);
        control->setObjectName(paused ? u"resumeDownload"_qs : u"pauseDownload"_qs);
        if (paused)
            control->setText(u"\u25B6"_qs);
        else
            control->setIcon(QIcon(AssetHelper::pixmap(AssetHelper::fixedPath(u"pause.png"_qs), {16, 16})));
        // The lambda keeps the paused value that also chose the button's name and picture, so a
        // click does what the button shows.
        connect(control, &QToolButton::clicked, this, [this, paused] { paused ? resume() : pause(); });
        progressRow->addWidget(control);
        column->addLayout(progressRow);
    }
    row->addLayout(column, 1);
    auto* remove = new QToolButton(this);
    remove->setObjectName(u"deleteDownload"_qs);
    remove->setIcon(QIcon(AssetHelper::pixmap(AssetHelper::fixedPath(u"delete.png"_qs), {18, 18})));
    connect(remove, &QToolButton::clicked, this, &DownloadCard::askToRemove);
    row->addWidget(remove, 0, Qt::AlignTop);
    outer->addLayout(row);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #e0e0e0;"_qs);
    outer->addWidget(divider);
}

// The chip's text and the choice of button are set in the constructor and are not touched here.
void OrvallisDownloadsCard::showRecord() { m_name->setText(fileName(record())); }

}  // namespace app
