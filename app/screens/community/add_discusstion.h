#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/blocs/community/doubt_bloc.h"
#include "app/screens/profile/own_route.h"
#include "platform/bloc/subscription.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace app {

class ChosenPicture;

// Posting a doubt: the exam and teacher pickers (the last exam and the first teacher chosen at
// first), the message, an optional picture. The text and picture stay until the server took the
// doubt, which is then told; a failure is told here and the wait dialog closes on every path.
class AddDiscusstion : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kDoubtPosted = "Your doubt has been posted";

    AddDiscusstion(bool ownDoubts, QString courseId, QWidget* parent = nullptr);

    QPlainTextEdit* messageBox() const { return m_message; }
    QComboBox* examPicker() const { return m_exams; }
    QComboBox* teacherPicker() const { return m_teachers; }
    std::optional<QString> chosenPicture() const;
    void choosePicture(std::optional<QString> path);
    void onPostDoubtButtonPressed();

private:
    void apply(const DoubtState& state);
    static QCoro::Task<> post(QPointer<AddDiscusstion> self);
    void failed(const QString& message);

    bool m_ownDoubts;
    QString m_courseId;
    std::shared_ptr<DoubtBloc> m_bloc;
    platform::Subscription m_subscription;
    QPlainTextEdit* m_message = nullptr;
    QWidget* m_examBlock = nullptr;
    QWidget* m_teacherBlock = nullptr;
    QComboBox* m_exams = nullptr;
    QComboBox* m_teachers = nullptr;
    ChosenPicture* m_picture = nullptr;
    bool m_waitingForExams = false;
    bool m_posting = false;
    std::optional<AddDoubt> m_sent;
    OwnRoute m_loader;
};

}  // namespace app
