/*
 * Builds the compose form for one comment on a doubt and carries it to the bloc. Send checks the
 * text, opens the wait dialog and starts a coroutine that uploads the picture and then adds an
 * AddComment event. The answer returns as a state through the subscription and is matched against
 * the copy in m_sent. Success and failure both end in finish(), which unlocks the form.
 */
#include "app/screens/community/add_comment_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/community/chosen_picture.h"
#include "app/ui/icon_button.h"
#include "app/ui/load_failure_view.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {

AddCommentWidget::AddCommentWidget(DoubtData doubt, QWidget* parent)
    : QWidget(parent), m_doubt(std::move(doubt)) {
    setObjectName(u"AddCommentWidget"_qs);
    auto* column = new QVBoxLayout(this);
    m_picture = new ChosenPicture(QSize(256, 144));
    column->addWidget(m_picture);

    auto* box = new QWidget;
    box->setObjectName(u"composeBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#composeBox{background:#eee;border-radius:10px;}"_qs);
    auto* row = new QHBoxLayout(box);
    auto* attach = new IconButton(AssetHelper::attachment(), u"Add a picture"_qs);
    attach->setObjectName(u"attachButton"_qs);
    row->addWidget(attach);
    m_message = new QPlainTextEdit;
    m_message->setObjectName(u"messageBox"_qs);
    m_message->setPlaceholderText(u"Write about the problem"_qs);
    m_message->setTabChangesFocus(true);
    m_message->setFrameShape(QFrame::NoFrame);
    // Two lines plus 12 pixels: a line spacing of 18 gives 48.
    m_message->setMinimumHeight(m_message->fontMetrics().lineSpacing() * 2 + 12);
    row->addWidget(m_message, 1);
    auto* send = new IconButton(AssetHelper::send(), u"Send"_qs);
    send->setObjectName(u"sendButton"_qs);
    row->addWidget(send);
    column->addWidget(box);
    connect(send, &QPushButton::clicked, this, [this] { onAddCommentButtonPressed(); });
    connect(attach, &QPushButton::clicked, this, [this] { m_picture->pickFromSheet(); });

    m_bloc = platform::BlocProvider::lookup<DoubtBloc>(this);
    m_subscription = m_bloc->listen([this](const DoubtState& state) { apply(state); });
}

std::optional<QString> AddCommentWidget::chosenPicture() const { return m_picture->path(); }

void AddCommentWidget::choosePicture(std::optional<QString> path) { m_picture->choose(std::move(path)); }

// m_sending goes up before the coroutine starts and down only in finish(), so a second press
// during the upload or the wait for the answer does nothing.
void AddCommentWidget::onAddCommentButtonPressed() {
    if (m_sending) return;
    if (m_message->toPlainText().trimmed().isEmpty()) {
        UIHelper::showMessage(this, u"message cannot be empty"_qs);
        return;
    }
    m_sending = true;
    m_loader.set(UIHelper::showLoaderDialog(this));
    platform::fireAndForget(send(QPointer<AddCommentWidget>(this)), u"AddCommentWidget.send"_qs);
}

// Static with a QPointer, because the widget can be deleted while the upload is awaited; self is
// then null. On entry it must be valid, as it is read unchecked.
QCoro::Task<> AddCommentWidget::send(QPointer<AddCommentWidget> self) {
    const std::optional<QString> imageUrl =
        co_await ChosenPicture::upload(self.data(), self->m_picture->path());
    if (!self) co_return;
    if (!imageUrl) {
        self->finish(false);  // the text and the picture stay for another try
        co_return;
    }
    AddComment event{QString::fromStdString(self->m_doubt.id), self->m_message->toPlainText(), *imageUrl};
    // Set before add(): apply() ignores states while m_sent is empty, so an answer given during
    // add() would be lost.
    self->m_sent = event;
    self->m_bloc->add(std::move(event));
}

void AddCommentWidget::apply(const DoubtState& state) {
    if (!m_sent) return;
    // The whole request is compared, so the success of a different comment neither clears this
    // form nor closes its sheet.
    if (const auto* added = std::get_if<CommentAdded>(&state); added && added->request == *m_sent) {
        m_sent.reset();
        m_message->clear();
        choosePicture(std::nullopt);
        finish(true);
    } else if (const auto* error = std::get_if<DoubtError>(&state)) {
        if (const auto* failed = std::get_if<AddComment>(&error->request); failed && *failed == *m_sent) {
            m_sent.reset();
            finish(false);
            UIHelper::showMessage(this, LoadFailureView::sentenceForMessage(error->message));
        }
    }
}

void AddCommentWidget::finish(bool closeSheet) {
    m_sending = false;
    m_loader.close();
    if (!closeSheet) return;
    // The sheet this widget sits in, when it is still the top route.
    auto* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    // Climbs to the nearest ancestor that the navigator holds as a route and pops only if it is on
    // top; otherwise pop() would hit whatever lies above it. The wait dialog is closed earlier so
    // that it cannot be that top route.
    for (QWidget* above = this; above; above = above->parentWidget()) {
        if (navigator->contains(above)) {
            if (navigator->topRoute() == above) navigator->pop();
            return;
        }
    }
}

}  // namespace app
