/*
 * Lays out the download card once, in the constructor, from the state its record has then; taps,
 * pausing and live progress stay with the base class. When the card is given another download,
 * only the picture and the title are refreshed here. Which widgets exist may therefore depend only
 * on the content type and on what shapeOf() covers.
 */
#include "app/screens/downloads/download_tile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/ui/image_builder.h"

namespace app {
namespace {

constexpr int kThumbnailWidth = 120;

QToolButton* pictureButton(const QString& objectName, const QString& asset, int size, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(QIcon(AssetHelper::pixmap(AssetHelper::fixedPath(asset), {size, size})));
    button->setIconSize({size, size});
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// The record has been moved into the base, so the body reads it through this->record(); the plain
// name is the emptied parameter.
DownloadTile::DownloadTile(CombinedDownloadData record, DownloadContentType contentType, QWidget* parent)
    : DownloadCard(std::move(record), contentType, parent) {
    setObjectName(u"DownloadTile"_qs);
    // Without this attribute a QWidget subclass does not paint the background and border of its
    // style sheet. In the selector Qt writes the namespace separator as two hyphens, and naming
    // the class keeps the border off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"app--DownloadTile { border: 1px solid #dddddd; border-radius: 8px; background: white; }"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);

    auto* thumbnail = new QWidget(this);
    // Integer arithmetic: 120 * 9 / 16 gives a height of 67.
    thumbnail->setFixedSize(kThumbnailWidth, kThumbnailWidth * 9 / 16);
    auto* stack = new QGridLayout(thumbnail);
    stack->setContentsMargins(0, 0, 0, 0);
    // Only a video has a picture of its own; for other types m_picture stays null, which
    // showRecord() checks.
    if (contentType == DownloadContentType::video) {
        m_picture =
            new ImageBuilder({.photo = QString::fromStdString(this->record().downloadObject.imageLink),
                              .aspectRatio = 16.0 / 9.0,
                              .fit = BoxFit::cover},
                             thumbnail);
        stack->addWidget(m_picture, 0, 0);
    } else {
        auto* picture = new QLabel(thumbnail);
        picture->setPixmap(AssetHelper::pixmap(AssetHelper::fixedPath(u"pdf.png"_qs), {48, 48}));
        picture->setAlignment(Qt::AlignCenter);
        stack->addWidget(picture, 0, 0);
    }
    // A download still at 0 gets no button here; it has the cancel icon further down.
    if (!isCompleted() && this->record().task.progress > 0) {
        const bool paused = taskPaused();
        QToolButton* control = paused ? new QToolButton(thumbnail)
                                      : pictureButton(u"pauseDownload"_qs, u"pause.png"_qs, 18, thumbnail);
        if (paused) {
            control->setObjectName(u"resumeDownload"_qs);
            control->setText(u"\u25B6"_qs);
        }
        // A radius of 17, half of 34, makes the button round.
        control->setFixedSize(34, 34);
        control->setStyleSheet(
            u"QToolButton { background: rgba(0,0,0,0.7); color: white; border-radius: 17px; }"_qs);
        // The captured flag stays right when the card is reused, because shapeOf() keeps paused
        // and running downloads apart.
        connect(control, &QToolButton::clicked, this, [this, paused] { paused ? resume() : pause(); });
        // Shares the picture's grid cell, and being created later it lies on top.
        stack->addWidget(control, 0, 0, Qt::AlignCenter);
    }
    row->addWidget(thumbnail, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* titleRow = new QHBoxLayout;
    m_name = new QLabel(title(), this);
    m_name->setObjectName(u"downloadTitle"_qs);
    m_name->setWordWrap(true);
    m_name->setStyleSheet(u"font-weight: bold;"_qs);
    // Room for two lines and 2 spare pixels: a line spacing of 16 gives 34. A longer title is cut
    // off.
    m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 2);
    titleRow->addWidget(m_name, 1, Qt::AlignTop);
    auto* remove = pictureButton(u"deleteDownload"_qs, u"delete.png"_qs, 18, this);
    remove->setStyleSheet(u"QToolButton { border: 1px solid #dddddd; border-radius: 4px; padding: 3px; }"_qs);
    connect(remove, &QToolButton::clicked, this, &DownloadCard::askToRemove);
    titleRow->addWidget(remove, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    if (taskComplete()) {
        auto* chip = new QLabel(u"\u25CF Downloaded"_qs, this);
        chip->setObjectName(u"downloadedChip"_qs);
        chip->setStyleSheet(
            u"color: #2e7d32; background: #e8f5e9; border-radius: 10px; padding: 2px 8px; font-size: 12px;"_qs);
        column->addWidget(chip, 0, Qt::AlignLeft);
        // Null unless the download is a package that still has to be unpacked.
        if (QWidget* unpacking = makeUnpackView(this)) column->addWidget(unpacking);
    }
    // Decided by the progress at build time. A card built at 0 has no progress view, so live
    // reports change nothing on it; the bar comes with a card built from a newer record.
    if (!isCompleted() && this->record().task.progress == 0) {
        auto* waiting = new QHBoxLayout;
        auto* label = new QLabel(u"Downloading"_qs, this);
        label->setObjectName(u"downloadingLabel"_qs);
        waiting->addWidget(label);
        auto* close = new QToolButton(this);
        close->setObjectName(u"cancelDownload"_qs);
        close->setText(u"\u2715"_qs);
        close->setAutoRaise(true);
        connect(close, &QToolButton::clicked, this, &DownloadCard::deleteDownload);
        waiting->addWidget(close);
        waiting->addStretch();
        column->addLayout(waiting);
    }
    if (!isCompleted() && this->record().task.progress > 0) column->addWidget(makeProgressView(this));
    column->addStretch();
    row->addLayout(column, 1);
}

// The other parts are fixed by the shape or repainted by bind(), so a new widget that shows record
// data must be updated here too.
void DownloadTile::showRecord() {
    if (m_picture) m_picture->showNewPhoto(QString::fromStdString(record().downloadObject.imageLink));
    m_name->setText(title());
}

}  // namespace app
