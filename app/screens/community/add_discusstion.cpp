/*
 * Builds the form that posts a new doubt and fills its pickers step by step. The constructor asks
 * for the exams; their arrival, or the news that there are none, makes apply() ask for the
 * course's teachers, and that answer in turn makes it ask for the doubts. Posting runs beside this
 * chain: the button handler locks the form, post() uploads the picture and adds an AddDoubt, and
 * apply() matches the answer against m_sent.
 */
#include "app/screens/community/add_discusstion.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/screens/community/chosen_picture.h"
#include "app/screens/community/doubt_parts.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/primary_button.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

AddDiscusstion::AddDiscusstion(bool ownDoubts, QString courseId, QWidget* parent)
    : QWidget(parent), m_ownDoubts(ownDoubts), m_courseId(std::move(courseId)) {
    setObjectName(u"AddDiscusstion"_qs);
    const DoubtParts::ScreenFrame frame = DoubtParts::signedInFrame(this);
    if (!frame.userId) return;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    auto* user = new QWidget;
    auto* userRow = new QHBoxLayout(user);
    userRow->setContentsMargins(0, 0, 0, 0);
    const QString name = frame.userName;
    userRow->addWidget(DoubtParts::avatar(name));
    userRow->addWidget(new QLabel(name));
    userRow->addStretch(1);
    column->addWidget(user);

    // Makes a hidden block of heading and combo box, stores the box in the member passed by
    // reference and returns the block, so that apply() can fill the one and show the other. The
    // order of the calls is the order on the page.
    auto picker = [&](const QString& heading, QComboBox*& combo, const QString& objectName) {
        auto* block = new QWidget;
        auto* layout = new QVBoxLayout(block);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(heading));
        combo = new QComboBox;
        combo->setObjectName(objectName);
        layout->addWidget(combo);
        block->hide();  // until its list arrived
        column->addWidget(block);
        return block;
    };
    m_examBlock = picker(u"Choose Exam"_qs, m_exams, u"examPicker"_qs);
    m_teacherBlock = picker(u"Select Teacher"_qs, m_teachers, u"teacherPicker"_qs);

    m_message = new QPlainTextEdit;
    m_message->setObjectName(u"messageBox"_qs);
    m_message->setPlaceholderText(u"Type here ..."_qs);
    m_message->setTabChangesFocus(true);
    const int line = m_message->fontMetrics().lineSpacing();
    // Between six and ten lines plus 12 pixels: a line spacing of 20 gives 132 to 212.
    m_message->setMinimumHeight(line * 6 + 12);
    m_message->setMaximumHeight(line * 10 + 12);
    column->addWidget(m_message);
    auto* attach = new QPushButton(u"+"_qs);
    attach->setObjectName(u"attachButton"_qs);
    attach->setAccessibleName(u"Add a picture"_qs);
    attach->setFixedSize(36, 36);
    attach->setStyleSheet(u"background:black;color:white;border-radius:18px;"_qs);
    column->addWidget(attach, 0, Qt::AlignRight);
    m_picture = new ChosenPicture(QSize(150, 150));
    connect(attach, &QPushButton::clicked, this, [this] { m_picture->pickFromSheet(); });

    column->addWidget(m_picture);
    column->addStretch(1);

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(body, 1);
    auto* postButton = new PrimaryButton(
        {.onPressed = [this] { onPostDoubtButtonPressed(); }, .text = u"Post"_qs, .isFullWidth = true});
    postButton->setObjectName(u"postButton"_qs);
    pageColumn->addWidget(postButton);
    frame.layout->addWidget(
        new CustomScaffold({.body = formColumn(page), .title = u"Add Discussion"_qs}, this));

    m_bloc = platform::BlocProvider::lookup<DoubtBloc>(this);
    m_subscription = m_bloc->listen([this](const DoubtState& state) { apply(state); });
    // Raised before the request is added, since apply() skips exam answers while it is false.
    m_waitingForExams = true;
    m_bloc->add(LoadDoubtExam{u"-1"_qs});
}

std::optional<QString> AddDiscusstion::chosenPicture() const { return m_picture->path(); }

void AddDiscusstion::choosePicture(std::optional<QString> path) { m_picture->choose(std::move(path)); }

void AddDiscusstion::apply(const DoubtState& state) {
    // The exam answer is taken once: the flag drops with the first, so a later exam list from the
    // bloc does not refill the picker and lose the user's choice.
    if (m_waitingForExams) {
        if (const auto* exams = std::get_if<DoubtExamLoaded>(&state)) {
            m_waitingForExams = false;
            m_exams->clear();
            for (const DoubtExamData& exam : exams->list)
                m_exams->addItem(QString::fromStdString(exam.examName), QString::fromStdString(exam.id));
            // Preselects the last exam: index 2 of three. An empty list gives -1, which is no
            // selection.
            m_exams->setCurrentIndex(m_exams->count() - 1);
            m_examBlock->show();
            m_bloc->add(LoadDoubtTeacher{m_courseId});
            return;
        }
        if (std::holds_alternative<NoDoubtExams>(state)) {
            m_waitingForExams = false;
            m_bloc->add(LoadDoubtTeacher{m_courseId});
            return;
        }
        if (const auto* error = std::get_if<DoubtError>(&state);
            error && std::holds_alternative<LoadDoubtExam>(error->request))
            m_waitingForExams = false;  // the exam picker stays hidden
    }
    // Teacher answers have no waiting flag; the course id decides, so a list for another course is
    // passed over.
    if (const auto* teachers = std::get_if<DoubtTeacherLoaded>(&state);
        teachers && teachers->courseId == m_courseId) {
        m_teachers->clear();
        // Each entry stands for its teacher's id: two teachers may share a name.
        for (const DoubtTeacherData& teacher : teachers->list)
            m_teachers->addItem(QString::fromStdString(teacher.name), QString::fromStdString(teacher.id));
        m_teachers->setCurrentIndex(0);
        m_teacherBlock->show();
        m_bloc->add(LoadDoubt{u"-1"_qs, m_courseId, m_ownDoubts ? QString() : u"-1"_qs});
        return;
    }
    if (const auto* none = std::get_if<NoDoubtTeachers>(&state); none && none->courseId == m_courseId) {
        m_bloc->add(LoadDoubt{u"-1"_qs, m_courseId, m_ownDoubts ? QString() : u"-1"_qs});
        return;
    }
    if (!m_sent) return;
    if (const auto* added = std::get_if<DoubtAdded>(&state); added && added->request == *m_sent) {
        m_sent.reset();
        m_posting = false;
        m_message->clear();
        choosePicture(std::nullopt);
        m_loader.close();
        // The form clears: this says why.
        UIHelper::showMessage(this, QString::fromUtf8(kDoubtPosted));
    } else if (const auto* error = std::get_if<DoubtError>(&state)) {
        // DoubtError serves several requests, so the failed one must be an AddDoubt and equal to
        // the one sent. The text, the picture and the picks stay as they are.
        if (const auto* failedPost = std::get_if<AddDoubt>(&error->request);
            failedPost && *failedPost == *m_sent) {
            m_sent.reset();
            failed(LoadFailureView::sentenceForMessage(error->message));
        }
    }
}

// m_posting blocks a second press until the answer or a failed upload, so that one doubt is not
// posted twice.
void AddDiscusstion::onPostDoubtButtonPressed() {
    if (m_posting) return;
    if (m_message->toPlainText().trimmed().isEmpty()) {
        UIHelper::showMessage(this, u"Message cannot be empty"_qs);
        return;
    }
    m_posting = true;
    m_loader.set(UIHelper::showLoaderDialog(this));
    platform::fireAndForget(post(QPointer<AddDiscusstion>(this)), u"AddDiscusstion.post"_qs);
}

QCoro::Task<> AddDiscusstion::post(QPointer<AddDiscusstion> self) {
    // The picks are copied before the upload, as the pickers may be refilled or the form deleted
    // while it runs. The ids come from the item data set in apply(). With both pickers empty, the
    // exam goes out as -1 and the teacher's id and name are empty.
    const bool hasTeachers = self->m_teachers->count() > 0;
    const QString teacherId = hasTeachers ? self->m_teachers->currentData().toString() : QString();
    const QString teacherName = hasTeachers ? self->m_teachers->currentText() : QString();
    const QString examId = self->m_exams->count() > 0 ? self->m_exams->currentData().toString() : u"-1"_qs;
    const std::optional<QString> imageUrl =
        co_await ChosenPicture::upload(self.data(), self->m_picture->path());
    // The form can be gone after the wait, so this check must precede any further use of self.
    if (!self) co_return;
    if (!imageUrl) {
        // The text and the picture stay for another try.
        self->m_posting = false;
        self->m_loader.close();
        co_return;
    }
    AddDoubt event{
        self->m_message->toPlainText(), examId, self->m_courseId, teacherId, *imageUrl, teacherName};
    // The copy is stored before the event is moved away and before the bloc can answer; apply()
    // needs it to recognise the answer.
    self->m_sent = event;
    self->m_bloc->add(std::move(event));
}

// Leaves the text and the picture alone, so that the user can press Post again.
void AddDiscusstion::failed(const QString& message) {
    m_posting = false;
    m_loader.close();
    UIHelper::showMessage(this, message);
}

}  // namespace app
