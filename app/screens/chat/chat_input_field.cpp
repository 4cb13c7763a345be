/*
 * Draws the input row of a chat and turns what the user does in it into events for its
 * ChatInputBloc. The constructor supplies a picture picker and a voice recorder where the options
 * leave them out, hands both to the machine and builds the widgets. Clicks, key presses and the
 * microphone's press and release add events to the machine; its states come back through apply(),
 * which shows either the text field or the recording strip. A press also decides what the release
 * after it may do, through m_pressed and m_ignoreRelease.
 */
#include "app/screens/chat/chat_input_field.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/chat/chat_bubbles.h"
#include "app/ui/upload_media_pop_up.h"
#include "platform/embedder/voice_recording.h"

namespace app {
namespace chat_input_field {

// One factory shared by every row, empty until setRecorderFactory() fills it; while it is empty
// the constructor makes a ModuleVoiceRecorder.
ChatInputField::RecorderFactory& recorderFactory() {
    static ChatInputField::RecorderFactory factory;
    return factory;
}

// The desktop's picture choice: a file dialog over the row's window.
class FileDialogImagePicker : public ImagePicker {
public:
    explicit FileDialogImagePicker(QWidget* owner) : m_owner(owner) {}
    QCoro::Task<std::optional<QString>> pickImage() override {
        const QString path =
            QFileDialog::getOpenFileName(m_owner, u"Choose a picture"_qs, UploadMediaPopUp::pictureFolder(),
                                         u"Pictures (*.png *.jpg *.jpeg *.webp)"_qs);
        // A dismissed dialog gives an empty path, which becomes nullopt, so no empty file name is
        // passed on.
        if (path.isEmpty()) co_return std::nullopt;
        co_return path;
    }

private:
    // Turns null when the row is destroyed, so a picker that outlives the row opens its dialog
    // without a parent.
    QPointer<QWidget> m_owner;
};

// The desktop's microphone, through the voice module.
class ModuleVoiceRecorder : public VoiceRecorder {
public:
    bool start(QString* error) override {
        const bool started = m_recording.start(error);
        if (started && onRecordingChanged) onRecordingChanged(true);
        return started;
    }
    std::optional<QString> stop() override {
        // Read before stopping, which is what ends the recording: the callback then reports real
        // changes only, and a stop with nothing running stays silent.
        const bool was = m_recording.isRecording();
        std::optional<QString> file = m_recording.stop();
        if (was && onRecordingChanged) onRecordingChanged(false);
        return file;
    }
    void cancel() override {
        const bool was = m_recording.isRecording();
        m_recording.cancel();
        if (was && onRecordingChanged) onRecordingChanged(false);
    }
    bool isRecording() const override { return m_recording.isRecording(); }

private:
    platform::VoiceRecording m_recording;
};

}  // namespace chat_input_field

// Reaches only rows constructed afterwards, and of those only the ones whose options carry no
// recorder. An empty factory brings back the voice module.
void ChatInputField::setRecorderFactory(RecorderFactory factory) {
    chat_input_field::recorderFactory() = std::move(factory);
}

ChatInputField::ChatInputField(ChatInputBloc::Options options, FirebaseHelper database, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"ChatInputField"_qs);
    if (!options.picker) options.picker = std::make_shared<chat_input_field::FileDialogImagePicker>(this);
    if (!options.recorder)
        options.recorder = chat_input_field::recorderFactory()
                               ? chat_input_field::recorderFactory()()
                               : std::make_shared<chat_input_field::ModuleVoiceRecorder>();
    m_bloc = std::make_shared<ChatInputBloc>(std::move(options), std::move(database));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    m_attach = new ChatFieldButton(
        u"+"_qs, Qt::white, [this] { m_bloc->add(SendChatImage{}); }, this);

    // The rounded white field with the send picture at its right end.
    m_fieldBox = new QWidget(this);
    m_fieldBox->setObjectName(u"chatFieldBox"_qs);
    m_fieldBox->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and radius on the box; a rule without it would also apply
    // to the line edit and button inside.
    m_fieldBox->setStyleSheet(
        u"#chatFieldBox { background: white; border: 1px solid #BDBDBD; border-radius: 18px; }"_qs);
    auto* fieldRow = new QHBoxLayout(m_fieldBox);
    fieldRow->setContentsMargins(12, 2, 4, 2);
    m_field = new QLineEdit(m_fieldBox);
    m_field->setObjectName(u"chatField"_qs);
    m_field->setFrame(false);
    m_field->setPlaceholderText(u"Type your message here "_qs);
    m_send = new QToolButton(m_fieldBox);
    m_send->setObjectName(u"sendButton"_qs);
    m_send->setAccessibleName(u"Send"_qs);
    m_send->setIcon(QIcon(AssetHelper::pixmap(AssetHelper::chatSend(), QSize(28, 28))));
    m_send->setIconSize(QSize(28, 28));
    m_send->setAutoRaise(true);
    fieldRow->addWidget(m_field, 1);
    fieldRow->addWidget(m_send);

    // While recording, in the field's place: what to do to throw the recording away.
    m_recordingStrip = new QWidget(this);
    m_recordingStrip->setObjectName(u"recordingStrip"_qs);
    auto* stripRow = new QHBoxLayout(m_recordingStrip);
    stripRow->setContentsMargins(8, 0, 8, 0);
    auto* dot = new QLabel(u"●"_qs, m_recordingStrip);
    dot->setStyleSheet(u"color: #D32F2F;"_qs);
    auto* slide = new QLabel(u" Slide to Cancel >"_qs, m_recordingStrip);
    slide->setObjectName(u"slideToCancel"_qs);
    slide->setStyleSheet(u"color: #616161;"_qs);
    m_cancelRecording = new QPushButton(u"Cancel"_qs, m_recordingStrip);
    m_cancelRecording->setObjectName(u"cancelRecording"_qs);
    m_cancelRecording->setFlat(true);
    connect(m_cancelRecording, &QPushButton::clicked, this, [this] { cancelRecording(); });
    stripRow->addWidget(dot);
    stripRow->addWidget(slide, 1);
    stripRow->addWidget(m_cancelRecording);
    m_recordingStrip->hide();

    m_record = new QToolButton(this);
    m_record->setObjectName(u"recordButton"_qs);
    m_record->setText(u"🎤"_qs);
    m_record->setAccessibleName(u"Hold to record a voice message"_qs);
    m_record->setFocusPolicy(Qt::StrongFocus);
    m_record->setStyleSheet(u"QToolButton { color: #757575; font-size: 18px; }"_qs);
    m_record->installEventFilter(this);
    connect(m_record, &QToolButton::pressed, this, [this] { recordPressed(); });
    connect(m_record, &QToolButton::released, this, [this] { recordReleased(); });

    row->addWidget(m_attach);
    row->addWidget(m_fieldBox, 1);
    // Shares the stretch of the field box, and apply() shows just one of the two, so the strip
    // takes the field's place. The microphone stays outside both: it has to remain visible while
    // held, since hiding it would break off the press.
    row->addWidget(m_recordingStrip, 1);
    row->addWidget(m_record);

    // Trimming only decides whether there is anything to send: "   " is dropped, while " hi " goes
    // out with its spaces. The field isn't cleared here; apply() replaces its text when the state
    // brings a new fieldSerial.
    auto send = [this] {
        const QString text = m_field->text();
        if (text.trimmed().isEmpty()) return;
        m_bloc->add(SendChatText{text});
    };
    connect(m_send, &QToolButton::clicked, this, send);
    connect(m_field, &QLineEdit::returnPressed, this, send);
    m_subscription = m_bloc->listen([this](const ChatInputState& state) { apply(state); });
    apply(m_bloc->state());
}

// Handles both meanings of a press. With no recording it starts one and leaves the decision to the
// release. With one kept from a short click it sends at once, and m_ignoreRelease stops the
// release of that same press from sending again.
void ChatInputField::recordPressed() {
    m_pressed.start();
    m_ignoreRelease = false;
    if (m_bloc->state().recording) {
        // The second click of a kept recording sends it.
        m_ignoreRelease = true;
        m_recordingLocked = false;
        m_bloc->add(SendVoiceRecording{});
        return;
    }
    m_recordingLocked = false;
    m_bloc->add(StartVoiceRecording{});
    // Escape reaches the row while the microphone has the keyboard.
    m_record->setFocus(Qt::OtherFocusReason);
}

// The flag is read and cleared together, so it swallows one release only. Otherwise the length of
// the press decides: let go after 150 ms, below kHoldMs (400), the recording goes on and the
// button becomes a send arrow; let go at 400 ms or later, it is sent.
void ChatInputField::recordReleased() {
    if (std::exchange(m_ignoreRelease, false) || !m_bloc->state().recording) return;
    if (m_pressed.isValid() && m_pressed.elapsed() < kHoldMs) {
        m_recordingLocked = true;
        m_record->setText(u"➤"_qs);
        m_record->setAccessibleName(u"Send the voice message"_qs);
        return;
    }
    m_bloc->add(SendVoiceRecording{});
}

void ChatInputField::cancelRecording() {
    if (!m_bloc->state().recording) return;
    m_recordingLocked = false;
    // Cancelled by sliding or Escape, the button is still down and its release is yet to come, so
    // that one is ignored. "Cancel" clicked with the microphone up leaves no release to ignore.
    m_ignoreRelease = m_record->isDown();
    m_bloc->add(CancelVoiceRecording{});
}

bool ChatInputField::eventFilter(QObject* watched, QEvent* event) {
    // A held button takes Escape as "let go" (which would send): here it throws the recording away.
    if (watched == m_record && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_bloc->state().recording) {
        cancelRecording();
        return true;
    }
    if (watched == m_record && event->type() == QEvent::MouseButtonPress)
        m_pressedAt = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // Only movement to the left counts, and it must exceed kSlideToCancel (60): pressed at x =
    // 500, the recording survives at 440 and is cancelled at 439. The event still goes on to the
    // button.
    if (watched == m_record && event->type() == QEvent::MouseMove && m_record->isDown() &&
        m_bloc->state().recording) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (m_pressedAt.x() - move->globalPosition().toPoint().x() > kSlideToCancel) cancelRecording();
    }
    return QWidget::eventFilter(watched, event);
}

// Catches Escape when another child of the row has the focus and leaves the key unhandled; the
// microphone's own Escape is consumed in eventFilter().
void ChatInputField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_bloc->state().recording) {
        cancelRecording();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The members are destroyed before QWidget deletes the child widgets, so the microphone must be
// cut off here while m_bloc still exists. Listening ends before close(), so no state from closing
// reaches apply().
ChatInputField::~ChatInputField() {
    // A microphone held down as the row goes is let go by Qt after the machine is gone.
    m_record->disconnect(this);
    m_record->removeEventFilter(this);
    m_subscription.reset();
    m_bloc->close();
}

// Can run for any state change, so one-time effects hang on serials. The text is set only when
// fieldSerial moves; otherwise a change such as the end of a recording would overwrite what the
// user has typed.
void ChatInputField::apply(const ChatInputState& state) {
    if (state.fieldSerial != m_fieldSerial) {
        m_fieldSerial = state.fieldSerial;
        m_field->setText(state.fieldText);
    }
    m_attach->setVisible(!state.recording);
    m_send->setVisible(!state.recording);
    m_fieldBox->setVisible(!state.recording);
    m_recordingStrip->setVisible(state.recording);
    // Undoes the send arrow of a kept recording. While recording the label is left alone, so a
    // further state doesn't wipe the arrow.
    if (!state.recording) {
        m_recordingLocked = false;
        m_record->setText(u"🎤"_qs);
        m_record->setAccessibleName(u"Hold to record a voice message"_qs);
    }
    m_send->setEnabled(!state.sending);
    if (state.noticeSerial != m_noticeSerial) {
        m_noticeSerial = state.noticeSerial;
        UIHelper::showMessage(this, state.notice);
    }
    if (state.sent != m_sent) {
        // Stored before the signal, so a slot that leads back into apply() with the same count
        // doesn't emit again.
        m_sent = state.sent;
        Q_EMIT sent();
    }
}

}  // namespace app
