/*
 * Carries one purchase from its creation to an end: paid, unpaid, still open or failed.
 * PaymentBloc's states drive the first half through onPaymentState: the purchase, the address if
 * something is delivered, then the order. openCheckout hands that order to a gateway, and the
 * outcome goes to CheckoutBloc, whose states in onCheckoutState decide how the screen ends. The
 * second half works from m_order, and m_closing shuts out states that arrive once an ending has
 * begun. Each ending goes through handlePaymentSuccess or close.
 */
#include "app/screens/checkout/common_payment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/helpers/url_launcher.h"
#include "app/screens/checkout/after_payment.h"
#include "app/screens/checkout/checkout_gateways.h"
#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/payment/payment_helper.h"
#include "app/storage/local_repo.h"
#include "app/ui/loading.h"
#include "app/ui/secondary_button.h"
#include "platform/ui/navigator.h"

namespace app {

using Json = nlohmann::ordered_json;

const QString CommonPayment::kConfirming = u"Confirming your payment…"_qs;
const QString CommonPayment::kConfirmingNote =
    u"This can take up to a minute. If you check later, the order stays pending until the payment is "
    "confirmed, and it then appears under your purchases."_qs;
const QString CommonPayment::kWaitingInBrowser = u"Waiting for your payment in the browser…"_qs;
const QString CommonPayment::kStillOpen =
    u"Your payment is being confirmed; it will appear under your purchases"_qs;
const QString CommonPayment::kUnavailable = u"Online payment is not available on this computer"_qs;

namespace {

// A course titled "Algebra" gives "Buying a Course : Algebra". A type without a case gives an
// empty string, so its title is left out as well.
QString checkoutPaymentDescription(const std::string& title, PaymentItemType type) {
    QString kind;
    switch (type) {
        case PaymentItemType::course:
        case PaymentItemType::googleDriveCourse:
            kind = u"Buying a Course : "_qs;
            break;
        case PaymentItemType::testSeries:
            kind = u"Buying a Test Series : "_qs;
            break;
        case PaymentItemType::studyMaterial:
        case PaymentItemType::dynamicNotes:
        case PaymentItemType::store:
            kind = u"Buying a Book : "_qs;
            break;
        case PaymentItemType::counselling:
            kind = u"Buying a Counselling : "_qs;
            break;
        default:
            return QString();
    }
    return kind + QString::fromStdString(title);
}

// The flags travel in the notes as the strings "1" and "0", not as JSON booleans.
const char* checkoutFlag(bool on) { return on ? "1" : "0"; }

}  // namespace

Json CommonPayment::checkoutNotes(const CommonPaymentModel& model, const CreateOrderResponseModel& order,
                                  const std::optional<QString>& addressId,
                                  const std::optional<DiscountDataModel>& coupon) {
    const FlavorConfig& flavor = FlavorConfig::instance();
    // Only bases the app itself holds go to the gateway: the configured ones, or a linked base
    // the home API vouched for when it was switched to.
    QString base = flavor.alternateBaseUrl;
    // A linked base wins over the rest. Without one, either of the two testpass flags is enough to
    // choose the alias; otherwise the main base is used.
    if (base.isEmpty())
        base =
            model.testpassDirectPurchase || model.isTestpassSelected ? flavor.baseUrlAlias : flavor.baseUrl;
    Json notes = Json::object();
    // The key is present even without an address, with an empty string as its value.
    notes["address_id"] = addressId.value_or(QString()).toStdString();
    notes["base_url"] = base.toStdString();
    notes["user_id"] = LocalRepo::getUserId();
    notes["item_type"] = model.itemTypeCode();
    notes["item_id"] = model.itemId;
    notes["amount"] = model.amount;
    notes["is_studymaterial_selected"] = checkoutFlag(model.isStudyMaterialSelected);
    notes["is_book_selected"] = checkoutFlag(model.isBookSelected);
    notes["upsell_items"] = model.upsellIds();
    notes["installment_no"] = model.installmentNumbers();
    notes["pricing_plan_id"] = model.pricingPlanId("-1");
    // Without a coupon the key is left out altogether; a coupon that has no code sends an empty
    // string.
    if (coupon) notes["coupon_code"] = coupon->couponCode.value_or(Json(""));
    notes["is_testpass_selected"] = checkoutFlag(model.isTestpassSelected);
    notes["test_pass_mandatory"] = LocalRepo::isTestpassMandatory().value_or("0");
    // A subscription sends its ids here as well as in the options; a single order has neither key.
    if (model.subscriptionPlan) {
        notes["subscription_id"] = order.subscriptionId.value_or("");
        notes["subscription_plan_id"] = model.subscriptionPlan->rzpPlanId.value_or("");
    }
    return notes;
}

// Builds what the Razorpay page is opened with. A subscription is named by "subscription_id" and
// any other purchase by "order_id", never by both.
Json CommonPayment::checkoutOptions(const CommonPaymentModel& model, const CreateOrderResponseModel& order,
                                    const std::optional<QString>& addressId,
                                    const std::optional<DiscountDataModel>& coupon,
                                    const std::optional<SignInData>& user, const QString& key) {
    const bool subscription = model.subscriptionPlan.has_value();
    Json options = Json::object();
    if (!subscription) options["order_id"] = order.orderId.value_or("");
    options["key"] = key.toStdString();
    options["name"] = FlavorConfig::instance().appTitle.toStdString();
    // A missing user and a user without a state both send the word "null", so a course may be
    // described as "Buying a Course : Algebra&&state=null".
    const std::string state = user && user->state ? *user->state : std::string("null");
    options["description"] =
        (checkoutPaymentDescription(model.title, model.itemType) + u"&&state="_qs).toStdString() + state;
    options["currency"] = model.currency.value_or("INR");
    // No "amount": the gateway charges the order (or subscription) the server made, and an amount
    // of the app's would only disagree with it (and be read in the currency's smallest unit).
    options["prefill"] =
        Json{{"contact", user ? user->phone : std::string()}, {"email", user ? user->email : std::string()}};
    options["payment_capture"] = 1;
    if (subscription) options["subscription_id"] = order.subscriptionId.value_or("");
    options["notes"] = checkoutNotes(model, order, addressId, coupon);
    return options;
}

// Builds the pages, then the blocs, then the listeners, and sends the first event last. The
// listeners use the stack and the wait's widgets without checking them, so this order has to stay.
CommonPayment::CommonPayment(CommonPaymentModel model, PaymentAddress storeNotes, bool isFree,
                             QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_storeNotes(std::move(storeNotes)), m_isFree(isFree) {
    setObjectName(u"CommonPayment"_qs);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Anything but an object becomes an empty one. A JSON string or number never counts as empty,
    // so it would otherwise pass for an address in onPaymentState and be sent for saving.
    if (!m_storeNotes.is_object()) m_storeNotes = PaymentAddress::object();

    // The pages are reached by index: 0 is the spinner, 1 the blank page, 2 the wait with its text
    // and buttons.
    m_stack = new QStackedLayout(this);
    auto* loader = new QWidget(this);
    auto* loaderColumn = new QVBoxLayout(loader);
    loaderColumn->addWidget(new Loading(loader), 0, Qt::AlignCenter);
    m_stack->addWidget(loader);
    auto* blank = new QWidget(this);
    m_stack->addWidget(blank);
    auto* wait = new QWidget(this);
    wait->setObjectName(u"checkoutWait"_qs);
    auto* waitColumn = new QVBoxLayout(wait);
    waitColumn->addStretch();
    waitColumn->addWidget(new Loading(wait), 0, Qt::AlignCenter);
    m_waitText = new QLabel(wait);
    m_waitText->setObjectName(u"checkoutWaitText"_qs);
    m_waitText->setAlignment(Qt::AlignCenter);
    m_waitText->setWordWrap(true);
    waitColumn->addWidget(m_waitText);
    auto* note = new QLabel(kConfirmingNote, wait);
    note->setObjectName(u"checkoutWaitNote"_qs);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setStyleSheet(u"color: #616161;"_qs);
    waitColumn->addWidget(note);
    auto* waitButtons = new QHBoxLayout;
    waitButtons->addStretch();
    SecondaryButton::Params later;
    later.text = u"Check later"_qs;
    // The blocs are created further down; this is read only on a press, when they exist.
    later.onPressed = [this] { m_checkoutBloc->add(CheckLater{}); };
    auto* laterButton = new SecondaryButton(std::move(later), wait);
    laterButton->setObjectName(u"checkoutWaitLater"_qs);
    waitButtons->addWidget(laterButton);
    SecondaryButton::Params cancel;
    cancel.text = u"Cancel"_qs;
    cancel.onPressed = [this] {
        // Closes nothing by itself. The press goes to the bloc as a failed report, and the screen
        // ends by the state that comes back, so a payment made in the meantime can still be found.
        if (m_order) m_checkoutBloc->add(VerifyCheckout{orderKey(), CheckoutReport::failed});
    };
    auto* cancelButton = new SecondaryButton(std::move(cancel), wait);
    cancelButton->setObjectName(u"checkoutWaitCancel"_qs);
    // Kept because showWait hides the button or shows it, depending on the kind of wait.
    m_waitCancel = cancelButton;
    waitButtons->addWidget(cancelButton);
    waitButtons->addStretch();
    waitColumn->addLayout(waitButtons);
    waitColumn->addStretch();
    m_stack->addWidget(wait);

    // Coupon and user are read once, so the options built later use what was stored when the
    // screen opened, even if the storage changes in between.
    m_coupon = PaymentBloc::storedCoupon(m_model);
    m_user = LocalRepo::getUserData();
    NetworkHelper& network = CatalogueSteps::network(this);
    m_payment = std::make_shared<PaymentBloc>(network);
    m_checkoutBloc = std::make_shared<CheckoutBloc>(network);
    // Both listeners are in place before the first event is added, so no state that answers it is
    // missed.
    m_paymentSubscription = m_payment->listen([this](const PaymentState& state) { onPaymentState(state); });
    m_checkoutSubscription =
        m_checkoutBloc->listen([this](const CheckoutState& state) { onCheckoutState(state); });
    // A free item goes to the bloc with its coupon and address at once. A paid one starts with a
    // purchase, and its address is handled only when that has been created.
    if (m_isFree)
        m_payment->add(BuyForFree{m_model, m_coupon, m_storeNotes});
    else
        m_payment->add(CreatePurchase{m_model, u"0"_qs});
}

CommonPayment::~CommonPayment() {
    // The listeners capture a bare `this`, so they are dropped before anything else goes.
    m_paymentSubscription = {};
    m_checkoutSubscription = {};
    if (m_checkout) m_checkout->clear();
}

// Names the order for the checkout bloc: the order id, else the subscription id, else an empty
// string. Only a missing order id falls through to the subscription; one that is present but empty
// is returned as it is.
QString CommonPayment::orderKey() const {
    if (!m_order) return {};
    return QString::fromStdString(m_order->orderId.value_or(m_order->subscriptionId.value_or("")));
}

void CommonPayment::onPaymentState(const PaymentState& state) {
    // After an ending has begun, a late state must not turn the page back or start another step.
    if (m_closing) return;
    if (std::holds_alternative<PaymentInitial>(state) || std::holds_alternative<Processing>(state)) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // States past the spinner show the blank page, which then lies behind the gateway's checkout
    // or is left at once.
    m_stack->setCurrentIndex(1);
    if (std::holds_alternative<PurchaseCreated>(state)) {
        // Only books and store items need an address. One that is missing or empty skips the
        // saving, and the order is then created without an address id.
        const bool delivered = m_model.isBookSelected || m_model.itemType == PaymentItemType::store;
        if (delivered && !m_storeNotes.empty())
            m_payment->add(SavePaymentAddressDetails{m_storeNotes});
        else
            m_payment->add(CreateIndividualOrder{m_model, std::nullopt});
    } else if (const auto* saved = std::get_if<PaymentAddressSaved>(&state)) {
        // The number in the reply becomes the order's address id: 42 is passed on as "42", and
        // comes back with IndividualOrderCreated for the notes.
        m_payment->add(CreateIndividualOrder{m_model, QString::number(saved->response.data)});
    } else if (const auto* created = std::get_if<IndividualOrderCreated>(&state)) {
        openCheckout(created->order, created->addressId);
    } else if (const auto* error = std::get_if<PaymentError>(&state)) {
        // The stored coupon goes with the failed purchase, so a new attempt starts without it.
        LocalRepo::clearDiscountModel();
        close(error->message);
    } else if (std::holds_alternative<PaymentSuccess>(state)) {
        // No CheckoutPaid has come from the checkout bloc on this path, so the paid order is
        // completed here, before leaving.
        CheckoutBloc::completePaidOrder();
        UIHelper::showMessage(this, u"Transaction Successful"_qs);
        handlePaymentSuccess();
    }
}

void CommonPayment::openCheckout(const CreateOrderResponseModel& order,
                                 const std::optional<QString>& addressId) {
    if (order.gateway == PaymentGateway::cashfree) {
        openCashfreeCheckout(order);
        return;
    }
    // Stored first, because orderKey reads it here and in the later steps.
    m_order = order;
    // An order the server made without an id cannot be paid, and its status cannot be asked.
    if (orderKey().trimmed().isEmpty()) {
        close(u"Order ID is missing"_qs);
        return;
    }
    const Json options =
        checkoutOptions(m_model, order, addressId, m_coupon, m_user, PaymentHelper::getRazorpayKey());
    m_checkout = platform::GatewayCheckout::create();
    // Set before opening, so an outcome that comes while the page opens is not lost.
    m_checkout->setHandler([this](const platform::CheckoutOutcome& outcome) { onOutcome(outcome); });
    const auto opened = m_checkout->openOptions(CheckoutGateways::addresses(PaymentGateway::razorpay),
                                                QByteArray::fromStdString(options.dump()));
    if (opened == platform::GatewayCheckout::Opened::unavailable) {
        // Nobody could pay here, so the order is cancelled. The flag is set before the event
        // because the CheckoutUnpaid that follows must close with kUnavailable, not with an offer
        // to try again.
        m_cancelledHere = true;
        m_checkoutBloc->add(CancelCheckoutOrder{orderKey()});
    }
}

// The Cashfree path: the page opens inside the app where that is possible, else in the system
// browser.
void CommonPayment::openCashfreeCheckout(const CreateOrderResponseModel& order) {
    m_order = order;
    // Makes CheckoutPaid show "Transaction Successful", which the Razorpay path leaves out.
    m_sessionKind = true;
    // Stricter than orderKey: a subscription id does not stand in here, as the session is opened
    // by order id.
    if (!order.orderId || order.orderId->empty()) {
        close(u"Order ID is missing"_qs);
        return;
    }
    if (!order.paymentSessionId || order.paymentSessionId->empty()) {
        close(u"Payment ID is missing."_qs);
        return;
    }
    const QString orderId = QString::fromStdString(*order.orderId);
    const QString sessionId = QString::fromStdString(*order.paymentSessionId);
    const platform::GatewayAddresses gateway = CheckoutGateways::addresses(PaymentGateway::cashfree);
    m_checkout = platform::GatewayCheckout::create();
    m_checkout->setHandler([this](const platform::CheckoutOutcome& outcome) { onOutcome(outcome); });
    if (m_checkout->openSession(gateway, orderId, sessionId, CheckoutGateways::theme()) ==
        platform::GatewayCheckout::Opened::shown)
        return;
    // No browser view here: the hosted page opens in the system browser and the server's status
    // tells when it is paid.
    const QUrl page =
        platform::GatewayCheckout::sessionUrl(gateway, orderId, sessionId, CheckoutGateways::theme());
    // Once the browser has the page, no outcome comes back to this screen, so the bloc is told to
    // wait for the order. If the browser does not start, the order is reported as failed at once.
    if (UrlLauncher::launch(page))
        m_checkoutBloc->add(AwaitCheckout{orderId});
    else
        m_checkoutBloc->add(VerifyCheckout{orderId, CheckoutReport::failed});
}

// Turns the page's outcome into a report. Success and external wallet have their own; any other
// kind stays failed.
void CommonPayment::onOutcome(const platform::CheckoutOutcome& outcome) {
    // The page's own order id is not taken: the order asked about is the one the server made.
    CheckoutReport report = CheckoutReport::failed;
    if (outcome.kind == platform::CheckoutOutcome::Kind::success)
        report = CheckoutReport::paid;
    else if (outcome.kind == platform::CheckoutOutcome::Kind::externalWallet)
        report = CheckoutReport::wallet;
    // A page that said paid is being confirmed: the wait, with its way out, from the start.
    if (report == CheckoutReport::failed)
        m_stack->setCurrentIndex(0);
    else
        showWait(kConfirming, false);
    // A failed outcome is sent for checking too: the screen ends by the bloc's answer, not by what
    // the page said.
    m_checkoutBloc->add(VerifyCheckout{orderKey(), report});
}

// Cancel is offered only while waiting for the browser. After a page has reported a payment,
// "Check later" is the only way out.
void CommonPayment::showWait(const QString& text, bool withCancel) {
    m_waitText->setText(text);
    m_waitCancel->setVisible(withCancel);
    m_stack->setCurrentIndex(2);
}

void CommonPayment::onCheckoutState(const CheckoutState& state) {
    if (m_closing) return;
    if (const auto* confirming = std::get_if<CheckoutConfirming>(&state)) {
        showWait(confirming->inBrowser ? kWaitingInBrowser : kConfirming, confirming->inBrowser);
    } else if (std::holds_alternative<CheckoutPaid>(state)) {
        // Shown before handlePaymentSuccess, which moves on to other routes.
        if (m_sessionKind) UIHelper::showMessage(this, u"Transaction Successful"_qs);
        handlePaymentSuccess();
    } else if (std::holds_alternative<CheckoutUnpaid>(state)) {
        if (m_cancelledHere) {
            close(kUnavailable);
            return;
        }
        // Looked up while this screen is still a route, and held weakly, since it is used after
        // close has popped the screen.
        QPointer<platform::Navigator> navigator = platform::Navigator::of(this);
        // Has to come first: the search for the payment sheet looks at the top route, which is
        // this screen until it is popped.
        close();
        if (!navigator) return;
        // The payment sheet under the checkout still holds the coupon and the address: the
        // student may pay again from it.
        std::function<void()> payAgain;
        auto* sheet =
            navigator->topRoute() ? navigator->topRoute()->findChild<IndividualPaymentDialog*>() : nullptr;
        // Without a sheet payAgain stays empty, and the failure dialog shows OK alone.
        if (sheet)
            payAgain = [kept = QPointer<IndividualPaymentDialog>(sheet)] {
                // The sheet may be gone by the time "Try Again" is pressed; the press then only
                // closes the dialog.
                if (kept) kept->payOnline();
            };
        AfterPayment::showTransactionFailedDialog(*navigator, std::move(payAgain));
    } else if (std::holds_alternative<CheckoutStillOpen>(state)) {
        // An order that may yet be paid is not offered again: the sheet goes with the checkout.
        QPointer<platform::Navigator> navigator = platform::Navigator::of(this);
        // Closes without a text, since the message must appear on the route that remains after the
        // sheet has gone as well.
        close();
        if (!navigator) return;
        if (navigator->topRoute() && navigator->topRoute()->findChild<IndividualPaymentDialog*>())
            navigator->pop();
        // Read again after the pops; with no route left, the navigator itself carries the message.
        UIHelper::showMessage(navigator->topRoute() ? navigator->topRoute() : navigator.data(), kStillOpen);
    }
}

// Does not pop this screen. Either home replaces all routes, or the Telegram dialog opens above it
// and does the same when it closes.
void CommonPayment::handlePaymentSuccess() {
    // Set first, so a state that arrives while the checkout is being dismissed changes nothing.
    m_closing = true;
    if (m_checkout) m_checkout->dismiss();
    QPointer<platform::Navigator> navigator = platform::Navigator::of(this);
    if (!navigator) return;
    AfterPayment::leaveAfterPayment(*navigator, m_model);
}

// Ends the screen without a success. With no text it leaves silently, for callers that show their
// own dialog or message afterwards.
void CommonPayment::close(const QString& text) {
    const QString message = text;  // may live in a state that goes with this screen
    m_closing = true;
    if (m_checkout) {
        m_checkout->clear();
        m_checkout->dismiss();
    }
    QPointer<platform::Navigator> navigator = platform::Navigator::of(this);
    if (!navigator) return;
    QWidget* below = nullptr;
    // Pops only when this screen is on top, so another route is never removed in its place. The
    // message then goes to the route that comes into view; if nothing was popped, it goes to the
    // navigator.
    if (navigator->topRoute() == this) {
        navigator->pop();
        below = navigator->topRoute();
    }
    if (!message.isEmpty()) UIHelper::showMessage(below ? below : navigator.data(), message);
}

}  // namespace app
