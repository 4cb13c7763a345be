#include "app/screens/chat/chat_input_field.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "app/helpers/ui_helper.h"
#include "app/screens/chat/chat_bubbles.h"

namespace app {
namespace chat_input_field {

ChatInputField::RecorderFactory& recorderFactory() {
    static ChatInputField::RecorderFactory factory;
    return factory;
}

// The desktop's picture choice: a file dialog over the row's window.
class FileDialogImagePicker : public ImagePicker {
public:
    explicit FileDialogImagePicker(QWidget* owner) : m_owner(owner) {}
    QCoro::Task<std::optional<QString>> pickImage() override {
        const QString path = QFileDialog::getOpenFileName(m_owner, u"Choose a picture"_qs, QString(),
                                                          u"Pictures (*.png *.jpg *.jpeg *.webp)"_qs);
        if (path.isEmpty()) co_return std::nullopt;
        co_return path;
    }

private:
    QPointer<QWidget> m_owner;
};

}  // namespace chat_input_field

void ChatInputField::setRecorderFactory(RecorderFactory factory) {
    chat_input_field::recorderFactory() = std::move(factory);
}

ChatInputField::ChatInputField(ChatInputBloc::Options options, FirebaseHelper database, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"ChatInputField"_qs);
    if (!options.picker) options.picker = std::make_shared<chat_input_field::FileDialogImagePicker>(this);
    if (!options.recorder && chat_input_field::recorderFactory())
        options.recorder = chat_input_field::recorderFactory()();
    const bool canRecord = options.recorder != nullptr;
    m_bloc = std::make_shared<ChatInputBloc>(std::move(options), std::move(database));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    m_attach = new ChatFieldButton(
        u"+"_qs, Qt::white, [this] { m_bloc->add(SendChatImage{}); }, this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(u"chatField"_qs);
    m_field->setPlaceholderText(u"Type a message"_qs);
    m_record = new QToolButton(this);
    m_record->setObjectName(u"recordButton"_qs);
    m_record->setText(u"🎤"_qs);
    m_record->setCheckable(true);
    m_record->setVisible(canRecord);
    m_send = new QToolButton(this);
    m_send->setObjectName(u"sendButton"_qs);
    m_send->setText(u"➤"_qs);
    row->addWidget(m_attach);
    row->addWidget(m_field, 1);
    row->addWidget(m_record);
    row->addWidget(m_send);

    auto send = [this] {
        const QString text = m_field->text();
        if (text.trimmed().isEmpty()) return;
        m_bloc->add(SendChatText{text});
    };
    connect(m_send, &QToolButton::clicked, this, send);
    connect(m_field, &QLineEdit::returnPressed, this, send);
    connect(m_record, &QToolButton::clicked, this, [this](bool on) {
        if (on)
            m_bloc->add(StartVoiceRecording{});
        else
            m_bloc->add(SendVoiceRecording{});
    });
    m_subscription = m_bloc->listen([this](const ChatInputState& state) { apply(state); });
    apply(m_bloc->state());
}

ChatInputField::~ChatInputField() {
    m_subscription.reset();
    m_bloc->close();
}

void ChatInputField::apply(const ChatInputState& state) {
    if (state.fieldSerial != m_fieldSerial) {
        m_fieldSerial = state.fieldSerial;
        m_field->setText(state.fieldText);
    }
    m_attach->setVisible(!state.recording);
    m_send->setVisible(!state.recording);
    m_record->setChecked(state.recording);
    m_send->setEnabled(!state.sending);
    if (state.noticeSerial != m_noticeSerial) {
        m_noticeSerial = state.noticeSerial;
        UIHelper::showMessage(this, state.notice);
    }
    if (state.sent != m_sent) {
        m_sent = state.sent;
        Q_EMIT sent();
    }
}

}  // namespace app
