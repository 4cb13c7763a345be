#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "app/blocs/payment/payment_bloc.h"
#include "app/models/common_payment_model.h"
#include "app/models/money.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

// The payment sheet of one item: its price lines, a coupon or the refer credits, and the way on to
// the checkout or the QR payment. The totals are worked out here; the server prices the order
// itself from the stored coupon and the credits sent with it.
class IndividualPaymentDialog : public QWidget {
    Q_OBJECT

public:
    // `storeNotes`: the delivery details of a physical item (texts), empty for anything else.
    explicit IndividualPaymentDialog(CommonPaymentModel model,
                                     PaymentAddress storeNotes = PaymentAddress::object(),
                                     QWidget* parent = nullptr);
    // A sheet closed without paying drops the coupon applied in it.
    ~IndividualPaymentDialog() override;

    const CommonPaymentModel& model() const { return m_model; }
    // What the student pays: the total after coupon or credits, with the test pass, the fees and
    // the add-ons.
    Money grandTotal() const;
    // Free only when nothing at all is payable.
    bool isFree() const { return grandTotal() <= Money(); }
    // The record handed on: the credits used go with it when they are applied.
    CommonPaymentModel handedOnModel() const;
    // "Pay Online": the checkout opens over the sheet, which it comes back to when the payment
    // fails.
    void payOnline();

private:
    void readConfiguration();
    void startAmounts();
    void onState(const PaymentState& state);
    void applyCoupon(const DiscountDataModel& coupon);
    void resetTotal();
    void render();
    void removeCoupon();
    void scanQr();
    // Opens the screen of `route` over the sheet, the sheet's coupon stored for it.
    template <class R>
    void handOn(R route);
    // The delivery address handed on: the sheet's when it is an object, else none.
    PaymentAddress handedOnNotes() const;

    // The currency sign of the item, and an amount shown with it.
    QString symbol() const;
    QString money(Money value) const;

    CommonPaymentModel m_model;
    PaymentAddress m_storeNotes;
    std::shared_ptr<PaymentBloc> m_bloc;
    platform::Subscription m_subscription;

    bool m_priced = true;
    Money m_amount;
    Money m_priceWithoutGst;
    Money m_gst;
    Money m_total;
    Money m_discount;
    std::optional<Money> m_kickerRate;
    Money m_startKicker;
    Money m_kicker;
    bool m_hasHandlingFee = false;
    Money m_handling;
    Money m_addOns;
    Money m_testpass;
    Money m_maxDiscount;

    bool m_couponsEnabled = true;
    bool m_qrHidden = false;
    bool m_testPassOptional = true;
    bool m_creditsOffered = false;
    QString m_couponMessage;

    // The state the coupon and credits lines follow (a failure does not end an applied coupon),
    // and the last failure to show.
    PaymentState m_view = PaymentInitial{};
    QString m_error;

    QVBoxLayout* m_body = nullptr;
};

}  // namespace app
