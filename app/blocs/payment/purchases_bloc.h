#pragma once

#include <QString>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/models/my_purchase_data_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadPurchases {
    bool operator==(const LoadPurchases&) const = default;
};

struct PurchasesInitial {
    bool operator==(const PurchasesInitial&) const = default;
};
struct PurchasesLoading {
    bool operator==(const PurchasesLoading&) const = default;
};
// Never empty.
struct PurchasesLoaded {
    std::vector<MyPurchaseDataModel> purchases;
    bool operator==(const PurchasesLoaded&) const = default;
};
struct PurchasesNoData {
    bool operator==(const PurchasesNoData&) const = default;
};
struct PurchasesError {
    QString message;
    bool operator==(const PurchasesError&) const = default;
};
using PurchasesState =
    std::variant<PurchasesInitial, PurchasesLoading, PurchasesLoaded, PurchasesNoData, PurchasesError>;

// The signed-in student's purchases, for one purchases screen.
class PurchasesBloc : public platform::Bloc<LoadPurchases, PurchasesState> {
public:
    // `network` must outlive the state machine.
    explicit PurchasesBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(PurchasesBloc* self, Emit emit);

    NetworkHelper& m_network;
};

// What a purchase card's buttons ask for. Every answer carries the number of the request it
// answers, so two equal answers in a row still both arrive.
struct OpenInvoice {
    MyPurchaseDataModel purchase;
    bool operator==(const OpenInvoice&) const = default;
};
struct OpenCertificate {
    MyPurchaseDataModel purchase;
    bool operator==(const OpenCertificate&) const = default;
};
// Sent only after the student confirmed.
struct CancelSubscription {
    MyPurchaseDataModel purchase;
    bool operator==(const CancelSubscription&) const = default;
};
using PurchaseActionEvent = std::variant<OpenInvoice, OpenCertificate, CancelSubscription>;

struct PurchaseActionIdle {
    int request = 0;
    bool operator==(const PurchaseActionIdle&) const = default;
};
// A subscription is being cancelled.
struct PurchaseActionBusy {
    int request = 0;
    bool operator==(const PurchaseActionBusy&) const = default;
};
// A deciphered or generated link to show in the app. It stays in memory: never logged.
struct PurchaseLinkReady {
    enum class Kind { invoice, certificate };
    Kind kind = Kind::invoice;
    QString url;
    int request = 0;
    bool operator==(const PurchaseLinkReady&) const = default;
};
struct PurchaseActionMessage {
    QString text;
    int request = 0;
    bool operator==(const PurchaseActionMessage&) const = default;
};
// The server accepted the cancellation; the list is to be loaded again.
struct SubscriptionCancelled {
    int request = 0;
    bool operator==(const SubscriptionCancelled&) const = default;
};
using PurchaseActionState = std::variant<PurchaseActionIdle, PurchaseActionBusy, PurchaseLinkReady,
                                         PurchaseActionMessage, SubscriptionCancelled>;

// The actions of the purchase cards of one purchases screen: invoices, certificates and the
// cancellation of a subscription, whose answer is checked (a refusal shows the server's text).
class PurchaseActionsBloc : public platform::Bloc<PurchaseActionEvent, PurchaseActionState> {
public:
    static const QString kInvalidInvoice;
    static const QString kInvoiceError;
    static const QString kCertificateError;
    static const QString kCancelError;

    // `network` must outlive the state machine.
    explicit PurchaseActionsBloc(NetworkHelper& network);

    // The "item_type" a cancellation sends: "10" for a folder course, else the purchase's type.
    static QString cancelItemType(const MyPurchaseDataModel& purchase);

private:
    static QCoro::Task<> openInvoice(PurchaseActionsBloc* self, OpenInvoice event, Emit emit);
    static QCoro::Task<> cancel(PurchaseActionsBloc* self, CancelSubscription event, Emit emit);

    NetworkHelper& m_network;
    int m_requests = 0;
};

}  // namespace app
