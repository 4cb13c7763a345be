#pragma once

#include <QWidget>
#include <functional>

#include "app/blocs/payment/purchases_bloc.h"
#include "app/models/common_payment_model.h"

namespace app {

// One purchase of the purchases screen: the course's picture, its title or the test series',
// and the actions the purchase allows (invoice, certificate, extension, next instalment, and a
// subscription's cancellation or end date). Its buttons only send events to the screen's
// action machine, or open other screens.
class PurchasesCard : public QWidget {
    Q_OBJECT

public:
    PurchasesCard(MyPurchaseDataModel purchase, PurchaseActionsBloc& actions, QWidget* parent = nullptr);

    // The decisions of the card, on the purchase alone.
    static bool showsInvoice(const MyPurchaseDataModel& purchase);
    static bool showsCertificate(const MyPurchaseDataModel& purchase);
    // The extension's months when the first course can be extended, else 0.
    static double extensionMonths(const MyPurchaseDataModel& purchase);
    static bool showsInstallment(const MyPurchaseDataModel& purchase);
    enum class SubscriptionPart { none, cancel, endDate };
    static SubscriptionPart subscriptionPart(const MyPurchaseDataModel& purchase);
    // " Subscription will end on <dd MMMM yyyy>"; empty when the end is no readable date.
    static QString endDateText(const MyPurchaseDataModel& purchase);
    // What the extension buys: the first course, extended, with nothing else chosen.
    static CommonPaymentModel extensionModel(const AllCourseData& course);

private:
    void payInstallment();
    void confirmCancel();

    MyPurchaseDataModel m_purchase;
    PurchaseActionsBloc& m_actions;
};

}  // namespace app
