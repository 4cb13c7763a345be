/*
 * Holds the pieces shared by the doubt screens and cards: the signed-in frame, the initials
 * avatar, the author row and the picture with its full-screen button. The frame reads the stored
 * session and reports through its optional user id whether the screen may go on building. The
 * other builders return widgets without a parent, so the caller has to place them in a layout or
 * otherwise own them.
 */
#include "app/screens/community/doubt_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/storage/local_repo.h"
#include "app/ui/icon_button.h"
#include "app/ui/image_builder.h"
#include "app/ui/loading.h"
#include "app/ui/time_passed_label.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

// Installs the layout on the screen in both cases. Without a session the loader is already in it
// and userId stays empty, so callers must test userId before using it or adding content.
DoubtParts::ScreenFrame DoubtParts::signedInFrame(QWidget* screen) {
    ScreenFrame frame;
    frame.layout = new QVBoxLayout(screen);
    frame.layout->setContentsMargins(0, 0, 0, 0);
    const std::optional<SignInData> session = LocalRepo::getUserData();
    if (!session) {
        frame.layout->addWidget(new Loading(screen));
        return frame;
    }
    frame.userId = QString::fromStdString(session->userid);
    frame.userName = QString::fromStdString(session->name);
    return frame;
}

QWidget* DoubtParts::avatar(const QString& name, int diameter) {
    // A name that is empty or only spaces is passed as nullopt, so the helper is told that there
    // is no name instead of receiving blanks.
    auto* label = new QLabel(
        UIHelper::getNameFirsrLater(name.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(name)));
    label->setObjectName(u"avatar"_qs);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(diameter, diameter);
    // Half the diameter as radius gives a circle: 40 becomes 20px. Integer division rounds an odd
    // size down, so 41 also gives 20px.
    label->setStyleSheet(
        QStringLiteral("background:black;color:white;font-weight:600;border-radius:%1px;").arg(diameter / 2));
    return label;
}

QWidget* DoubtParts::authorRow(const QString& name, const QDateTime& datetime,
                               std::function<void()> onDelete) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(avatar(name));
    auto* author = new QLabel(name);
    author->setObjectName(u"authorName"_qs);
    layout->addWidget(author);
    auto* dot = new QLabel(QStringLiteral("\u2022"));
    dot->setStyleSheet(u"color:grey;"_qs);
    layout->addWidget(dot);
    auto* age = new TimePassedLabel(datetime);
    age->setObjectName(u"elapsed"_qs);
    layout->addWidget(age);
    layout->addStretch(1);
    // Calling an empty std::function would throw, so without a handler no button is made at all.
    if (onDelete) {
        auto* remove = new IconButton(AssetHelper::deleteDownload(), u"Delete"_qs);
        remove->setObjectName(u"deleteButton"_qs);
        // The handler is copied into the connection, so the caller's own copy may go out of scope.
        // With row as context, the connection ends when the row is destroyed.
        QObject::connect(remove, &QPushButton::clicked, row, [onDelete] { onDelete(); });
        layout->addWidget(remove);
    }
    return row;
}

QWidget* DoubtParts::picture(const QString& url) {
    auto* box = new QWidget;
    box->setObjectName(u"doubtPicture"_qs);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* image =
        new ImageBuilder({.photo = url, .aspectRatio = 16.0 / 9.0, .fit = BoxFit::cover, .radius = 10}, box);
    layout->addWidget(image, 0, 0);
    auto* full = new QPushButton(box);
    // A drawn icon: a symbol of a font would show as a box where the desktop lacks that font.
    full->setIcon(full->style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    full->setObjectName(u"fullScreenButton"_qs);
    full->setAccessibleName(u"Full screen"_qs);
    full->setFixedSize(32, 32);
    // Shares grid cell 0,0 with the image, which lays the button over the picture's top right
    // corner. It is created after the image and so is stacked above it.
    layout->addWidget(full, 0, 0, Qt::AlignTop | Qt::AlignRight);
    // The url is copied because the click comes long after this function has returned and its
    // reference argument may be gone. A click handler cannot await, so the task is handed to
    // fireAndForget.
    QObject::connect(full, &QPushButton::clicked, box, [box, url] {
        platform::fireAndForget(UIHelper::showFullScreenImage(box, url), u"DoubtParts.fullScreen"_qs);
    });
    return box;
}

}  // namespace app
