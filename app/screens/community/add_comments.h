#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/community/doubt_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QVBoxLayout;

namespace app {

// A doubt and its comments, with the bar that opens the compose sheet. It loads the comments when
// made or shown again, and again once a comment was added or removed.
class AddComments : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    explicit AddComments(DoubtData doubt, QWidget* parent = nullptr);

    const DoubtData& doubt() const { return m_doubt; }
    // The comment area: the cards, "No data", or nothing before the first answer.
    QWidget* commentArea() const { return m_area; }
    void refresh();
    void routeShownAgain() override { refresh(); }
    // Opens the compose sheet for the doubt (without waiting for it to close).
    void openAddCommentDialog();

private:
    void apply(const DoubtState& state);
    void showInArea(QWidget* content);

    DoubtData m_doubt;
    QString m_userId;
    std::shared_ptr<DoubtBloc> m_bloc;
    platform::Subscription m_subscription;
    QWidget* m_area = nullptr;
    QVBoxLayout* m_areaLayout = nullptr;
    QWidget* m_areaContent = nullptr;
};

}  // namespace app
