/*
 * Loads a student's purchases for one screen and carries out the actions on each purchase: opening
 * an invoice or certificate and cancelling a subscription. The helpers in the purchases namespace
 * turn reply bodies and optional fields into plain values, so the handlers deal only with
 * emptiness and exceptions. Each action takes the next number from a shared counter before it does
 * its work and puts it in the states it emits. Links either come from the network or are
 * deciphered locally, while a cancellation goes through a busy state first. Code that resumes
 * after a network call in these actions asks whether the emitter is done before it emits.
 */
#include "app/blocs/payment/purchases_bloc.h"

#include "app/api/api_end_points.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/models/custom_response_model.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

using Json = nlohmann::ordered_json;

namespace purchases {

std::vector<MyPurchaseDataModel> readPurchases(const Json& body) {
    // A reply without a list counts as an empty one, which load turns into PurchasesNoData, not an
    // error.
    std::optional<std::vector<MyPurchaseDataModel>> data = MyPurchaseResponseModel::fromJson(body).data;
    return data ? std::move(*data) : std::vector<MyPurchaseDataModel>();
}

std::string readInvoiceUrl(const Json& body) {
    return json::requireText(json::requireObject(body, "data"), "url");
}

QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// Unlike text, this takes a field held as a JSON value and uses its text form, so that it can be
// compared with text such as "1".
QString textOf(const MyPurchaseDataModel::Value& value) {
    return value ? QString::fromStdString(json::textForm(*value)) : QString();
}

// The server's own words when it refused with some, else `fallback`.
QString refusalOf(const std::optional<Json>& body, const QString& fallback) {
    if (!body || !body->is_object()) return fallback;
    const Json* message = json::member(*body, "message");
    if (!message || !message->is_string() || message->get_ref<const std::string&>().empty()) return fallback;
    return QString::fromStdString(message->get<std::string>());
}

}  // namespace purchases

PurchasesBloc::PurchasesBloc(NetworkHelper& network) : Bloc(PurchasesInitial{}), m_network(network) {
    on<LoadPurchases>([this](const LoadPurchases&, Emit emit) { return load(this, emit); });
}

QCoro::Task<> PurchasesBloc::load(PurchasesBloc* self, Emit emit) {
    emit(PurchasesLoading{});
    try {
        Json query{{"userid", LocalRepo::getUserId()}};
        // The variable shares its name with the namespace, but lookup before :: ignores variables,
        // so &purchases::readPurchases still names the function.
        std::vector<MyPurchaseDataModel> purchases = co_await self->m_network.fetch(
            ApiEndPoints::getPurchases, std::move(query), &purchases::readPurchases);
        if (purchases.empty())
            emit(PurchasesNoData{});
        else
            emit(PurchasesLoaded{std::move(purchases)});
    } catch (...) {
        emit(PurchasesError{platform::currentExceptionText()});
    }
}

const QString PurchaseActionsBloc::kInvalidInvoice = u"Invalid invoice URL"_qs;
const QString PurchaseActionsBloc::kInvoiceError = u"Error opening invoice"_qs;
const QString PurchaseActionsBloc::kCertificateError = u"Error opening certificate"_qs;
const QString PurchaseActionsBloc::kCancelError = u"Encountered unexpected error, Please try again later"_qs;

PurchaseActionsBloc::PurchaseActionsBloc(NetworkHelper& network)
    : Bloc(PurchaseActionIdle{}), m_network(network) {
    on<OpenInvoice>([this](const OpenInvoice& e, Emit emit) { return openInvoice(this, e, emit); });
    on<OpenCertificate>([this](const OpenCertificate& e, Emit emit) {
        const int request = ++m_requests;
        QString link;
        try {
            // A link that cannot be deciphered is handled like a blank one: both reach the
            // emptiness test below and give the same message.
            link = Security::decrypt(purchases::text(e.purchase.certificateUrl));
        } catch (...) {
            link.clear();
        }
        if (link.trimmed().isEmpty())
            emit(PurchaseActionMessage{kCertificateError, request});
        else
            emit(PurchaseLinkReady{PurchaseLinkReady::Kind::certificate, link, request});
    });
    on<CancelSubscription>([this](const CancelSubscription& e, Emit emit) { return cancel(this, e, emit); });
}

QString PurchaseActionsBloc::cancelItemType(const MyPurchaseDataModel& purchase) {
    if (purchases::textOf(purchase.folderWiseCourse) == u"1"_qs) return u"10"_qs;
    return purchases::textOf(purchase.itemtypeid);
}

// The event is taken by value because the coroutine outlives the handler's call; `purchase` refers
// to that copy and so stays valid across the co_await.
QCoro::Task<> PurchaseActionsBloc::openInvoice(PurchaseActionsBloc* self, OpenInvoice event, Emit emit) {
    const int request = ++self->m_requests;
    const MyPurchaseDataModel& purchase = event.purchase;
    if (purchases::text(purchase.isInvoiceSigned) == u"1"_qs) {
        // The server signs the invoice's link when asked; a failure shows nothing.
        try {
            Json query{{"purchaseId", purchase.purchaseid.value_or("")}};
            const std::string url = co_await self->m_network.fetch(
                ApiEndPoints::generateInvoiceUrl, std::move(query), &purchases::readInvoiceUrl);
            if (!emit.isDone() && !url.empty())
                emit(PurchaseLinkReady{PurchaseLinkReady::Kind::invoice, QString::fromStdString(url),
                                       request});
        } catch (...) {
            // The numbered idle state ends the request without a message.
            if (!emit.isDone()) emit(PurchaseActionIdle{request});
        }
        co_return;
    }
    // Nothing is awaited on this path. A blank link and a failed deciphering give different
    // messages here.
    try {
        const QString link = Security::decrypt(purchases::text(purchase.invoiceUrl));
        if (link.trimmed().isEmpty())
            emit(PurchaseActionMessage{kInvalidInvoice, request});
        else
            emit(PurchaseLinkReady{PurchaseLinkReady::Kind::invoice, link, request});
    } catch (...) {
        emit(PurchaseActionMessage{kInvoiceError, request});
    }
}

QCoro::Task<> PurchaseActionsBloc::cancel(PurchaseActionsBloc* self, CancelSubscription event, Emit emit) {
    const int request = ++self->m_requests;
    // Emitted before the first co_await, so the busy state is set while the server is being asked.
    emit(PurchaseActionBusy{request});
    QString refusal;
    bool accepted = false;
    try {
        Json body{{"item_id", purchases::text(event.purchase.itemid).toStdString()},
                  {"item_type", cancelItemType(event.purchase).toStdString()}};
        const CustomResponseModel reply = co_await self->m_network.fetch(
            ApiEndPoints::cancelSubscription, std::move(body), &CustomResponseModel::fromJson);
        // A reply that arrives can still be a refusal: status 409 with an empty message leaves
        // accepted false and shows kCancelError, with a text it shows that text.
        accepted = reply.status == 200;
        if (!accepted) refusal = reply.message.empty() ? kCancelError : QString::fromStdString(reply.message);
    } catch (const FetchDataException& failure) {
        // A failure may carry the server's answer, whose message is then preferred; without an
        // answer or a usable body the fallback is used.
        refusal =
            purchases::refusalOf(failure.answer() ? failure.answer()->body : std::nullopt, kCancelError);
    } catch (...) {
        refusal = kCancelError;
    }
    // Replies and exceptions all meet here, so each request that is still wanted leaves the busy
    // state exactly once.
    if (emit.isDone()) co_return;
    if (accepted)
        emit(SubscriptionCancelled{request});
    else
        emit(PurchaseActionMessage{refusal, request});
}

}  // namespace app
