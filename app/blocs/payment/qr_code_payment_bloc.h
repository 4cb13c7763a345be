#pragma once

#include <QString>
#include <variant>

#include <qcoro/qcorotask.h>

#include "app/blocs/payment/payment_bloc.h"
#include "app/models/common_payment_model.h"
#include "app/models/qr_code_payment_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Asks the server for the QR code of this payment; `storeNotes` is the delivery address of a
// product or book order (empty when there is none).
struct CreateQRPaymentEvent {
    CommonPaymentModel paymentModel;
    PaymentAddress storeNotes = PaymentAddress::object();
    bool operator==(const CreateQRPaymentEvent&) const = default;
};
// One status question (the screen's 5 s tick). Dropped while the previous one is unanswered.
struct CheckQRPaymentPaymentEvent {
    QString qrCodeId;
    bool operator==(const CheckQRPaymentPaymentEvent&) const = default;
};
// The code's time is up: the status is asked one last time before the session counts as expired.
struct QRPaymentTimeOverEvent {
    bool operator==(const QRPaymentTimeOverEvent&) const = default;
};
using QRCodePaymentEvent =
    std::variant<CreateQRPaymentEvent, CheckQRPaymentPaymentEvent, QRPaymentTimeOverEvent>;

struct QRCodePaymentInitialState {
    bool operator==(const QRCodePaymentInitialState&) const = default;
};
struct QRCodePaymentLoadingState {
    bool operator==(const QRCodePaymentLoadingState&) const = default;
};
struct QRCodePaymentCreatedState {
    QRCodePaymentModel qrCodePaymentModel;
    bool operator==(const QRCodePaymentCreatedState&) const = default;
};
// The server has the payment; the stored coupon and cart are gone and the home API base is back.
struct QRCodePaymentSuccessfullState {
    bool operator==(const QRCodePaymentSuccessfullState&) const = default;
};
struct QRCodePaymentErrorState {
    QString message;
    bool operator==(const QRCodePaymentErrorState&) const = default;
};
struct QRCodePaymentTimeOver {
    bool operator==(const QRCodePaymentTimeOver&) const = default;
};
using QRCodePaymentState =
    std::variant<QRCodePaymentInitialState, QRCodePaymentLoadingState, QRCodePaymentCreatedState,
                 QRCodePaymentSuccessfullState, QRCodePaymentErrorState, QRCodePaymentTimeOver>;

// One QR payment, owned by its screen (a late answer for an earlier screen's code reaches only
// that screen's machine). At most one status question is in flight; a failed one is forgotten
// until `kFailuresToClose` fail in a row, since the code stays valid meanwhile. Once paid,
// failed or timed out the machine answers nothing more.
class QRCodePaymentBloc : public platform::Bloc<QRCodePaymentEvent, QRCodePaymentState> {
public:
    static constexpr int kFailuresToClose = 3;

    // `network` must outlive the state machine.
    explicit QRCodePaymentBloc(NetworkHelper& network);

    // The request body of the QR code, in its order; `addressId` is the saved delivery address
    // ("" when none was saved).
    static nlohmann::ordered_json requestBody(const CommonPaymentModel& model, const QString& addressId);

    bool checkInFlight() const { return m_checking; }

private:
    static QCoro::Task<> create(QRCodePaymentBloc* self, CreateQRPaymentEvent event, Emit emit);
    static QCoro::Task<> check(QRCodePaymentBloc* self, Emit emit);

    NetworkHelper& m_network;
    QString m_qrCodeId;
    int m_failures = 0;
    bool m_checking = false;
    bool m_timeOver = false;
    bool m_finished = false;
};

}  // namespace app
