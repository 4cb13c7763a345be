/*
 * Settles the page's title and hands it with the tab index to a DownloadsContentScreen that fills
 * the widget.
 */
#include "app/screens/downloads/downloads.h"

#include <QVBoxLayout>

#include "app/screens/downloads/downloads_content_screen.h"

namespace app {

Downloads::Downloads(int tabIndex, std::optional<CourseWiseDownloadData>, const std::optional<QString>& title,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"Downloads"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // An empty title counts as none: both nullopt and "" give kTitle.
    const QString shown = title && !title->isEmpty() ? *title : QString::fromLatin1(kTitle);
    layout->addWidget(new DownloadsContentScreen(tabIndex, shown, this));
}

}  // namespace app
