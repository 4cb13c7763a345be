/*
 * Keeps the path of a chosen picture together with its preview, and uploads such a path on
 * request. The close button, the media sheet and outside callers all change the choice through
 * choose(), so the path, the preview and the visibility move together. The upload is static and
 * takes its path as an argument, so it does not depend on the widget staying alive.
 */
#include "app/screens/community/chosen_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/blocs/profile/profile_steps.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/upload_media_pop_up.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

ChosenPicture::ChosenPicture(QSize previewSize, QWidget* parent) : QWidget(parent) {
    setObjectName(u"picturePreview"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_image = new QLabel;
    m_image->setFixedSize(previewSize);
    m_image->setScaledContents(true);
    row->addWidget(m_image);
    auto* clear = new QPushButton(QStringLiteral("\u00D7"));
    clear->setObjectName(u"clearPicture"_qs);
    clear->setAccessibleName(u"Remove the picture"_qs);
    clear->setFixedSize(24, 24);
    row->addWidget(clear, 0, Qt::AlignTop);
    row->addStretch(1);
    connect(clear, &QPushButton::clicked, this, [this] { choose(std::nullopt); });
    hide();
}

void ChosenPicture::choose(std::optional<QString> path) {
    m_path = std::move(path);
    // Clearing leaves the old pixmap in the label; it is not seen, since the widget is hidden
    // until another path replaces it.
    if (m_path) m_image->setPixmap(QPixmap(*m_path));
    setVisible(m_path.has_value());
}

void ChosenPicture::pickFromSheet() {
    platform::fireAndForget(
        [](QPointer<ChosenPicture> self) -> QCoro::Task<> {
            const std::optional<QString> file = co_await UploadMediaPopUp::show(self);
            // The widget may have been destroyed while the sheet was open, which leaves self null.
            if (self && file && !file->isEmpty()) self->choose(*file);
        }(QPointer<ChosenPicture>(this)),
        u"ChosenPicture.pick"_qs);
}

QCoro::Task<std::optional<QString>> ChosenPicture::upload(QPointer<QWidget> context,
                                                          std::optional<QString> path) {
    // Having no picture counts as success with an empty address; nullopt is kept for failure, so
    // callers can tell the two apart.
    if (!path) co_return QString();
    const ProfileSteps::FailureNotice notice = [context](const QString& message) {
        UIHelper::showMessage(context, message);
    };
    try {
        co_return co_await ProfileSteps::uploadImage(notice, *path);
    } catch (...) {
        co_return std::nullopt;  // the upload told its own message
    }
}

}  // namespace app
