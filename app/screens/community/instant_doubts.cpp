/*
 * Lets the student pick a question picture, uploads it and opens the answers for its address.
 * Either button calls `choose()`, which starts the coroutine `run()` unless one is already busy.
 * `run()` goes through picking, uploading, asking the bloc and navigating, and clears `m_busy` on
 * each path where the screen still exists.
 */
#include "app/screens/community/instant_doubts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/blocs/community/ask_doubt_bloc.h"
#include "app/blocs/profile/profile_steps.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/community/view_answers_list_screen.h"
#include "app/ui/custom_scaffold.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

InstantDoubts::InstantDoubts(QString title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"InstantDoubts"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    auto* intro = new QLabel(u"Just upload the question image and get video solutions instantly"_qs);
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(intro);
    // Both buttons come from this helper and differ only in icon, label, object name and source.
    auto choice = [this, column](const QString& icon, const QString& label, const QString& name,
                                 ImageSource source) {
        auto* button = new QPushButton(icon + u"\n"_qs + label);
        button->setObjectName(name);
        button->setMinimumSize(160, 120);
        button->setStyleSheet(u"border-radius:60px;background:#f0f0f0;font-size:15px;"_qs);
        connect(button, &QPushButton::clicked, this, [this, source] { choose(source); });
        column->addWidget(button, 0, Qt::AlignHCenter);
    };
    choice(QStringLiteral("\U0001F4F7"), u"Click an image"_qs, u"cameraChoice"_qs, ImageSource::camera);
    choice(QStringLiteral("\U0001F5BC"), u"Select from gallery"_qs, u"galleryChoice"_qs,
           ImageSource::gallery);
    column->addStretch(1);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .title = std::move(title)}, this));
}

void InstantDoubts::choose(ImageSource source) {
    if (m_busy) return;
    platform::fireAndForget(run(QPointer<InstantDoubts>(this), source), u"InstantDoubts.ask"_qs);
}

// Static, with a `QPointer` in place of `this`: the screen may be destroyed while the upload is
// suspended, and the pointer then turns null.
QCoro::Task<> InstantDoubts::run(QPointer<InstantDoubts> self, ImageSource source) {
    // Set before the first suspension, so a second click finds it raised.
    self->m_busy = true;
    std::optional<QString> file;
    try {
        file = UploadMediaPopUp::pick(source, self);
    } catch (const std::exception& error) {
        // No camera on this computer, for one.
        self->m_busy = false;
        UIHelper::showMessage(self, QString::fromUtf8(error.what()));
        co_return;
    }
    // No file and an empty path are treated alike: a message, and no upload.
    if (!file || file->isEmpty()) {
        self->m_busy = false;
        UIHelper::showMessage(self, u"No Image selected"_qs);
        co_return;
    }
    self->m_loader.set(UIHelper::showLoaderDialog(self));
    QPointer<QWidget> context(self.data());
    const ProfileSteps::FailureNotice notice = [context](const QString& message) {
        UIHelper::showMessage(context, message);
    };
    QString url;
    try {
        url = co_await ProfileSteps::uploadImage(notice, *file);
    } catch (...) {
        // An empty address stands for failure from here on, so the code below needs only one
        // check.
        url.clear();  // the upload told its own message
    }
    // After the await the screen may be gone; no member may be touched before this check.
    if (!self) co_return;
    self->m_busy = false;
    // The loader is closed on success and on failure, and before the next screen opens.
    self->m_loader.close();
    if (url.isEmpty()) co_return;
    // The request is added before the answers screen is made, and both get the same address.
    platform::BlocProvider::lookup<AskDoubtBloc>(self)->add(LoadApi{url});
    moveTo(self, new ViewAnswersListScreen(url));
}

}  // namespace app
