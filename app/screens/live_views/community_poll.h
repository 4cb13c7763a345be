#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "app/firebase/firebase_helper.h"
#include "app/models/chat_data.h"
#include "app/models/poll_data.h"
#include "platform/bloc/subscription.h"

class QToolButton;
class QVBoxLayout;
class QVariantAnimation;

namespace app {

namespace community_poll_view {

// One option of a course group's poll: the share bar under the option box, the option text, the
// check of the student's choice and, once the choice is known, the share as a percentage. Right
// and wrong are shown only for a poll that has correct options.
class PollOptionsTile : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool voted = false;   // the student's choice is known
        bool chosen = false;  // this option is the choice
        std::int64_t index = 0;
        PollData poll;
        std::function<void(std::int64_t)> onTap;
    };
    explicit PollOptionsTile(Params params, QWidget* parent = nullptr);

    double share() const;
    QString shareText() const;
    QString optionText() const;
    // Invalid (no fill) for the plain row.
    QColor boxFill() const;
    QColor barColor() const;
    QColor borderColor() const;
    double barFraction() const { return m_params.voted ? share() : 0.0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool judged() const { return m_params.voted && !m_params.poll.answers.empty(); }

    Params m_params;
};

}  // namespace community_poll_view

class CommunityPollBloc;
struct CommunityPollState;

// The open body of a community poll card: its machine made when it is shown, one option row per
// option, the student's vote on a tap; the loading indicator until the poll and its counts are in,
// nothing for a poll that cannot be read.
class ActiveCommunityPoll : public QWidget {
    Q_OBJECT
public:
    ActiveCommunityPoll(QString pollId, bool active, FirebaseHelper database, QWidget* parent = nullptr);
    ~ActiveCommunityPoll() override;

private:
    void apply(const CommunityPollState& state);

    std::shared_ptr<CommunityPollBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_rows = nullptr;
};

// An admin's poll message in a chat: the question with an arrow that opens and closes the card;
// open, the poll below it. It opens at first only while the poll runs ("0"). On screen, opening and
// closing move the card's height over half a second, easing in and out.
class CommunityPoll : public QWidget {
    Q_OBJECT
public:
    // `database`: the static reference when none is given.
    explicit CommunityPoll(const ChatData& message, std::optional<FirebaseHelper> database = std::nullopt,
                           QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void toggle();

    static constexpr int kHeightAnimationMs = 500;

private:
    void showBody();
    void animateHeight(int from);
    // The card's height for its width with what it holds now.
    int naturalHeight() const;

    ChatData m_message;
    std::optional<FirebaseHelper> m_database;
    bool m_expanded;
    QToolButton* m_arrow = nullptr;
    QPointer<ActiveCommunityPoll> m_body;
    QVariantAnimation* m_heightAnimation = nullptr;
    int m_animationFrom = 0;
};

}  // namespace app
