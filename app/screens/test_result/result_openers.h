#pragma once

#include <QString>
#include <optional>

class QWidget;

// The screens the result pages open: the PDF viewer and the video players.
namespace app::result_openers {

// The PDF viewer for `link`; with `othersGroup` a saved copy is listed under "Others".
void openPdf(QWidget* context, const QString& link, const QString& title, const QString& id,
             const std::optional<QString>& saveFlag, bool othersGroup = true);
// A plain video link in the general player, with its app bar.
void openVideo(QWidget* context, const QString& link);
// A recorded video of the given id and title.
void openRecordedVideo(QWidget* context, const QString& id, const QString& link, const QString& title);

}  // namespace app::result_openers
