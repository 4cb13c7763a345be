#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace app {

// The picture chosen for a doubt or a comment: its preview with a close mark that clears it,
// hidden while none is chosen.
class ChosenPicture : public QWidget {
    Q_OBJECT

public:
    explicit ChosenPicture(QSize previewSize, QWidget* parent = nullptr);

    std::optional<QString> path() const { return m_path; }
    void choose(std::optional<QString> path);
    // Opens the media sheet; a returned file replaces the choice, a closed sheet changes nothing.
    void pickFromSheet();

    // Puts `path` into the file store: its public address, the empty text without a picture, or
    // nothing when the upload failed (its own message was shown over `context`).
    static QCoro::Task<std::optional<QString>> upload(QPointer<QWidget> context, std::optional<QString> path);

private:
    QLabel* m_image = nullptr;
    std::optional<QString> m_path;
};

}  // namespace app
