/*
 * Asks for confirmation with two buttons. Cancel rejects the dialog, while Delete passes the
 * stored entry, its task and the package flag to DownloadHelper and then accepts.
 */
#include "app/screens/downloads/remove_download_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/storage/download_helper.h"

namespace app {

RemoveDownloadDialog::RemoveDownloadDialog(DownloadObject entry, platform::DownloadTask task, bool isPackage,
                                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"RemoveDownloadDialog"_qs);
    // Closing deletes the dialog, so it must be created with new and its pointer must not be used
    // after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(QString::fromLatin1(kQuestion), this);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(u"Cancel"_qs, this);
    cancel->setObjectName(u"cancelRemove"_qs);
    auto* remove = new QPushButton(u"Delete"_qs, this);
    remove->setObjectName(u"confirmRemove"_qs);
    remove->setStyleSheet(u"color: red;"_qs);
    buttons->addWidget(cancel);
    buttons->addWidget(remove);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The entry and task are moved into the lambda, which owns them for as long as the connection
    // lives; the click can therefore come long after the constructor's arguments are gone.
    connect(remove, &QPushButton::clicked, this,
            [this, entry = std::move(entry), task = std::move(task), isPackage] {
                DownloadHelper::onDeleteDownloadButtonPressed(entry, task, isPackage);
                accept();
            });
}

}  // namespace app
