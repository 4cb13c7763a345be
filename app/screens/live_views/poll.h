#pragma once

#include <functional>
#include <memory>

#include <QLabel>
#include <QWidget>

#include "app/firebase/live_poll_bloc.h"

class QVBoxLayout;
class QBoxLayout;
class QPushButton;

namespace app {

namespace live_poll_view {

// One option of a live poll: the share bar under the option box, the option text, the check of
// the student's choice and, once the choice is known, the share as a percentage.
class PollOptionsTile : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool voted = false;   // the student's choice is known
        bool chosen = false;  // this option is the choice
        bool overlay = false;
        std::int64_t index = 0;
        PollData poll;
        std::function<void(std::int64_t)> onTap;
    };
    explicit PollOptionsTile(Params params, QWidget* parent = nullptr);

    // The option's share of the votes, 0 when nobody voted.
    double share() const;
    // The share as shown ("40 %"); empty before the choice is known.
    QString shareText() const;
    QString optionText() const;
    QColor boxFill() const;
    QColor barColor() const;
    QColor borderColor() const;
    // The bar's width against the row's: the share once the choice is known, else 0.
    double barFraction() const { return m_params.voted ? share() : 0.0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Params m_params;
};

}  // namespace live_poll_view

// The countdown of a poll key: minutes " : " seconds, hidden while there is no time.
class PollTimer : public QLabel {
    Q_OBJECT
public:
    PollTimer(const QString& pollKey, bool overlay, FirebaseHelper database = FirebaseHelper(),
              QWidget* parent = nullptr);
    ~PollTimer() override;

private:
    std::shared_ptr<PollWatch> m_watch;
    platform::Subscription m_subscription;
};

// The underlined "View Leaderboard", shown while the poll key's leaderboard is switched on; a
// tap opens the leaderboard dialog.
class PollLeaderBoard : public QLabel {
    Q_OBJECT
public:
    explicit PollLeaderBoard(const QString& pollKey, FirebaseHelper database = FirebaseHelper(),
                             QWidget* parent = nullptr);
    ~PollLeaderBoard() override;

    // The dialog's content: ten cells in two columns, best first.
    static QWidget* buildLeaderBoardDialog(const QString& pollKey,
                                           FirebaseHelper database = FirebaseHelper());
    // Cell `n` (from 0) as "<n+1>. <first word of the name>" and "<score> Points", or dashes.
    static std::pair<QString, QString> cellTexts(const std::vector<PollLeaderBoardRow>& rows, std::size_t n);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_pollKey;
    FirebaseHelper m_database;
    std::shared_ptr<PollWatch> m_watch;
    platform::Subscription m_subscription;
};

// A live class's quick poll: over the player (overlay, open at first) or at the head of the
// chat panel (a tile that starts collapsed and keeps its expansion).
class Poll : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapseAfterVoteMs = 2000;

    Poll(const QString& pollKey, bool overlay, FirebaseHelper database = FirebaseHelper(),
         QWidget* parent = nullptr);
    ~Poll() override;

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    const LivePollState& state() const { return m_bloc->state(); }
    std::vector<live_poll_view::PollOptionsTile*> rows() const { return m_rows; }
    // Taps option `index` as the student would.
    void tap(std::int64_t index);

private:
    void apply(const LivePollState& state);
    void restyle();

    QString m_pollKey;
    bool m_overlay;
    bool m_expanded;
    std::shared_ptr<LivePollBloc> m_bloc;
    platform::Subscription m_subscription;
    QWidget* m_box = nullptr;
    QPushButton* m_header = nullptr;
    QLabel* m_question = nullptr;
    QWidget* m_body = nullptr;
    QBoxLayout* m_rowsLayout = nullptr;
    QLabel* m_error = nullptr;
    std::vector<live_poll_view::PollOptionsTile*> m_rows;
};

}  // namespace app
