#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/payment/refer_and_earn_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The student's referral code and credits, with three ways to pass the code on: copy it, copy
// the invitation (this desktop has no share sheet), or send it through the messenger app. The
// profile is fetched afresh on every opening. Route name "ReferAndEarnScreen".
class ReferAndEarnScreen : public QWidget {
    Q_OBJECT

public:
    explicit ReferAndEarnScreen(QWidget* parent = nullptr);
    ~ReferAndEarnScreen() override;

    static const QString kCopied;
    static const QString kShareCopied;
    static const QString kNoMessenger;
    // "Hey! Join this app using my referral code: <code>".
    static QString shareText(const QString& referCode);
    // The messenger's send link with the invitation percent-encoded.
    static QString messengerLink(const QString& referCode);

    StatePane* pane() const { return m_pane; }

private:
    void apply(const ReferralState& state);
    QWidget* content(const ReferralLoaded& referral);

    std::shared_ptr<ReferAndEarnBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
};

}  // namespace app
