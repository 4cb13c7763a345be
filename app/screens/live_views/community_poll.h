#pragma once

#include <functional>

#include <QColor>
#include <QWidget>

#include "app/models/chat_data.h"
#include "app/models/poll_data.h"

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

// The expansion of an admin's poll message: open at first only while the poll runs ("0").
class CommunityPoll {
public:
    explicit CommunityPoll(const ChatData& message) : m_expanded(message.pollStatus == "0") {}
    bool isExpanded() const { return m_expanded; }
    void toggle() { m_expanded = !m_expanded; }

private:
    bool m_expanded;
};

}  // namespace app
