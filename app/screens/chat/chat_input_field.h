#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/blocs/chat/chat_input_bloc.h"
#include "platform/bloc/subscription.h"

class QLineEdit;
class QToolButton;

namespace app {

class ChatFieldButton;

// The input row of a chat: the attachment button, the text field, the recorder control (when the
// program has a recorder) and the send button, over its own ChatInputBloc.
class ChatInputField : public QWidget {
    Q_OBJECT
public:
    using RecorderFactory = std::function<std::shared_ptr<VoiceRecorder>()>;
    // The program's recorder, given by whoever links one; without it the row has no recorder.
    static void setRecorderFactory(RecorderFactory factory);

    ChatInputField(ChatInputBloc::Options options, FirebaseHelper database = FirebaseHelper(),
                   QWidget* parent = nullptr);
    ~ChatInputField() override;

    QLineEdit* field() const { return m_field; }
    QToolButton* sendButton() const { return m_send; }
    QToolButton* recordButton() const { return m_record; }
    ChatFieldButton* attachButton() const { return m_attach; }
    ChatInputBloc* bloc() const { return m_bloc.get(); }

Q_SIGNALS:
    // A message was written: the chat goes to its newest end.
    void sent();

private:
    void apply(const ChatInputState& state);

    std::shared_ptr<ChatInputBloc> m_bloc;
    platform::Subscription m_subscription;
    QLineEdit* m_field = nullptr;
    QToolButton* m_send = nullptr;
    QToolButton* m_record = nullptr;
    ChatFieldButton* m_attach = nullptr;
    std::uint64_t m_fieldSerial = 0;
    std::uint64_t m_noticeSerial = 0;
    std::uint64_t m_sent = 0;
};

}  // namespace app
