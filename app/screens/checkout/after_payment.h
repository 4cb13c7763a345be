#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/blocs/checkout/post_payment_telegram_link_bloc.h"
#include "app/models/common_payment_model.h"

class QLabel;
class QStackedLayout;

namespace platform {
class Navigator;
}

namespace app {

// What follows a checkout: the success screen, the messenger-group dialog and the failure
// dialog.
class AfterPayment {
public:
    AfterPayment() = delete;

    // The screen after a successful payment: this flavor's home screen.
    static QWidget* getPaymentSuccessScreen();
    // The success screen as the only route: nothing of the checkout stays under it.
    static void openSuccessScreen(platform::Navigator& navigator);
    // Where every confirmed payment of `model` leads, whatever way it was paid: the messenger
    // group's dialog when the item offers one, else the success screen. The data side
    // (coupon, cart, API base) is done before.
    static void leaveAfterPayment(platform::Navigator& navigator, const CommonPaymentModel& model);
    // "Oops.. Payment Unsuccessful" with OK; a tap outside closes it too. With `payAgain` (the
    // payment sheet is still open under it) "Try Again" closes it and pays once more.
    static void showTransactionFailedDialog(platform::Navigator& navigator,
                                            std::function<void()> payAgain = {});
    static const QString kFailedText;
    static const QString kPayAgain;
    // The messenger group of the item just bought; a tap outside does not close it.
    static void showTelegramLinkDialog(platform::Navigator& navigator, const QString& itemId,
                                       const QString& itemType);
};

// The messenger group offered after a payment. It cannot be closed while it asks the server;
// closing it always leads on to the success screen.
class PostPaymentTelegramLinkDialog : public QWidget {
    Q_OBJECT

public:
    PostPaymentTelegramLinkDialog(QString itemId, QString itemType, QWidget* parent = nullptr);
    ~PostPaymentTelegramLinkDialog() override;

    void closeDialog();

private:
    void onState(const TelegramLinkState& state);

    QString m_itemId;
    QString m_itemType;
    std::shared_ptr<PostPaymentTelegramLinkBloc> m_bloc;
    platform::Subscription m_subscription;
    QStackedLayout* m_closeSlot = nullptr;
    QStackedLayout* m_body = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_link = nullptr;
    QString m_linkText;
    bool m_closed = false;
};

}  // namespace app
