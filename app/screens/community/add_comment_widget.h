#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/community/doubt_bloc.h"
#include "app/screens/profile/own_route.h"
#include "platform/bloc/subscription.h"

class QPlainTextEdit;

namespace app {

class ChosenPicture;

// The compose sheet of a doubt's comment. The text and the picture stay, and the sheet stays
// open, until the server took the comment; the wait dialog closes on every path.
class AddCommentWidget : public QWidget {
    Q_OBJECT

public:
    explicit AddCommentWidget(DoubtData doubt, QWidget* parent = nullptr);

    QPlainTextEdit* messageBox() const { return m_message; }
    std::optional<QString> chosenPicture() const;
    void choosePicture(std::optional<QString> path);
    void onAddCommentButtonPressed();

private:
    void apply(const DoubtState& state);
    static QCoro::Task<> send(QPointer<AddCommentWidget> self);
    void finish(bool closeSheet);

    DoubtData m_doubt;
    std::shared_ptr<DoubtBloc> m_bloc;
    platform::Subscription m_subscription;
    QPlainTextEdit* m_message = nullptr;
    ChosenPicture* m_picture = nullptr;
    bool m_sending = false;
    std::optional<AddComment> m_sent;
    OwnRoute m_loader;
};

}  // namespace app
