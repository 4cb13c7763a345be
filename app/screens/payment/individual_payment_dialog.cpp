/*
 * Works out what an item costs and shows it as a sheet that is rebuilt whole after a change. The
 * constructor reads the settings and start amounts, then listens to the payment bloc. User actions
 * on coupons and credits go out as events; the states that come back adjust the amounts in
 * onState, which stores the state in m_view and renders again. Paying hands a copy of the item,
 * with the credits or stored coupon, to the next screen.
 */
#include "app/screens/payment/individual_payment_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/config/configuration_model.h"
#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/checkout_routes.h"
#include "app/screens/routes/payment_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

namespace payment_sheet {

// A surcharge text counts when it is not empty, not "0" or "0.00" and carries no minus sign.
bool isSurcharge(const std::optional<std::string>& text) {
    if (!text) return false;
    const std::string& t = *text;
    return !t.empty() && t != "0" && t != "0.00" && t.find('-') == std::string::npos;
}

// A coupon's text field, as the coupon arithmetic reads it.
QString couponText(const DiscountDataModel::Value& value) {
    return value ? QString::fromStdString(json::textForm(*value)).trimmed() : QString();
}

// Set: not empty and not "0".
bool isSet(const QString& text) { return !text.isEmpty() && text != u"0"_qs; }

// Missing text and text that is no number both come back empty, so each caller picks its own
// fallback.
std::optional<Money> moneyOf(const std::optional<std::string>& text) {
    return text ? Money::parse(*text) : std::nullopt;
}

// The style sheet is put together from the parts asked for and left unset when there are none, so
// a plain label keeps the inherited look.
QLabel* label(const QString& text, const QString& name, QWidget* parent, bool bold = false,
              const QString& colour = {}) {
    auto* shown = new QLabel(text, parent);
    shown->setObjectName(name);
    shown->setWordWrap(true);
    QString sheet;
    if (bold) sheet += u"font-weight: bold;"_qs;
    if (!colour.isEmpty()) sheet += u"color: "_qs + colour + u';';
    if (!sheet.isEmpty()) shown->setStyleSheet(sheet);
    return shown;
}

}  // namespace payment_sheet

using namespace payment_sheet;

// The order matters: onState and render use the settings and amounts, so these are ready before
// the bloc can report anything. Listening starts before the first event is added, so that its
// answer is not missed.
IndividualPaymentDialog::IndividualPaymentDialog(CommonPaymentModel model, PaymentAddress storeNotes,
                                                 QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_storeNotes(std::move(storeNotes)) {
    setObjectName(u"IndividualPaymentDialog"_qs);
    setMinimumWidth(320);
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(20, 20, 20, 20);
    m_body->setSpacing(10);
    readConfiguration();
    startAmounts();
    m_bloc = std::make_shared<PaymentBloc>(CatalogueSteps::network(this));
    m_subscription = m_bloc->listen([this](const PaymentState& state) { onState(state); });
    m_bloc->add(CheckPreAppliedCoupons{QString::fromStdString(m_model.itemTypeCode()),
                                       QString::fromStdString(m_model.itemId),
                                       QString::fromStdString(m_model.pricingPlanId("")),
                                       QString::fromStdString(m_model.installmentNumbers())});
    render();
}

IndividualPaymentDialog::~IndividualPaymentDialog() {
    // Listening ends first, because the callback uses this sheet.
    m_subscription = {};
    // The coupon applied here lives as long as the sheet (a paid order has dropped it already).
    LocalRepo::clearDiscountModel();
}

// No configuration, or one that throws while being read, keeps the defaults of the members:
// coupons offered, QR payment shown, credits not offered.
void IndividualPaymentDialog::readConfiguration() {
    ConfigurationHandle configuration;
    try {
        configuration = LocalRepo::getConfiguration();
    } catch (const std::exception&) {
        // A stored record that does not read counts as none: the start values stay.
    }
    if (!configuration) return;
    // A missing flag reads as empty text. Coupons are therefore on unless the flag is "0", while
    // QR payment is hidden only by an explicit "1".
    m_couponsEnabled = configuration->basic.ENABLE_DISCOUNT.value_or("") != "0";
    m_qrHidden = configuration->basic.HIDE_QR_PAYMENT.value_or("") == "1";
    m_testPassOptional = configuration->testPass.TEST_PASS_MANDATORY.value_or("") != "1";
    m_creditsOffered = configuration->enableReferEarn;
}

// Sets the amounts that later states start from. For example, an amount of 118 with a price
// without GST of 100 gives a GST of 18, and the total starts at 118.
void IndividualPaymentDialog::startAmounts() {
    const std::optional<Money> amount = Money::parse(m_model.amount);
    // A price that is no number is no price: nothing can be paid for it.
    m_priced = amount.has_value();
    m_amount = amount.value_or(Money());
    const std::optional<std::string>& base = m_model.priceWithoutGst;
    // Missing, empty and "-1" all mean that no separate base price is known. The GST is then zero
    // and the whole amount stands as the price.
    const bool hasBase = base && !base->empty() && *base != "-1";
    const std::optional<Money> withoutGst = hasBase ? Money::parse(*base) : std::nullopt;
    m_priceWithoutGst = withoutGst.value_or(m_amount);
    // Taken as a difference and not from a rate, so the Price and GST lines add up to the amount.
    m_gst = withoutGst ? m_amount - *withoutGst : Money();
    m_total = m_amount;
    if (isSurcharge(m_model.kicker)) m_kickerRate = Money::parse(m_model.kicker);
    if (m_kickerRate) {
        // The percentage is taken on the plan's own price when there is a plan, the course plan
        // coming before the subscription plan. A plan price that cannot be read falls back to the
        // item's amount.
        std::optional<Money> kickerBase;
        if (m_model.coursePricingPlan)
            kickerBase = Money::fromJson(json::valueOrNull(m_model.coursePricingPlan->price));
        else if (m_model.subscriptionPlan)
            kickerBase = moneyOf(m_model.subscriptionPlan->price);
        m_startKicker =
            kickerBase.value_or(m_amount).percent(*m_kickerRate, Money::Rounding::nearestHalfAway);
        // The start value is kept apart because a coupon changes m_kicker, and resetTotal needs
        // the original to go back to.
        m_kicker = m_startKicker;
    }
    m_hasHandlingFee = isSurcharge(m_model.vexelPrice);
    // "null" and other texts that are no number are no fee.
    m_handling = m_hasHandlingFee ? moneyOf(m_model.vexelPrice).value_or(Money()) : Money();
    // An add-on with no readable price adds nothing to the sum.
    if (m_model.upsellItems)
        for (const UpsellItem& item : *m_model.upsellItems)
            m_addOns += item.price ? Money::fromJson(*item.price).value_or(Money()) : Money();
    // The pass the record carries is charged whether or not the institute makes it compulsory,
    // so it is shown and counted in both cases.
    if (m_model.isTestpassSelected && !m_model.testpassDirectPurchase) m_testpass = m_model.testpassPrice;
}

// Coupons and credits change only m_total and m_kicker; the other parts stay as startAmounts set
// them. With a total of 400, a test pass of 50, a handling fee of 10, a kicker of 8 and no add-ons
// this gives 468.
Money IndividualPaymentDialog::grandTotal() const {
    return m_total + m_testpass + m_handling + m_kicker + m_addOns;
}

// Credits are written into the copy only while they are the state shown, so credits that were
// removed, or replaced by a coupon, are not handed on.
CommonPaymentModel IndividualPaymentDialog::handedOnModel() const {
    if (const auto* credits = std::get_if<CreditsApplied>(&m_view))
        return m_model.copyWith(std::nullopt, std::nullopt, credits->creditsUsed.text());
    return m_model.copyWith();
}

// Back to the full price, with neither coupon nor credits. The kicker goes back too, since
// applyCoupon works it out on the reduced price.
void IndividualPaymentDialog::resetTotal() {
    m_total = m_amount;
    m_discount = Money();
    m_kicker = m_startKicker;
}

// Works out the discount in order: flat sum or percentage, then the cap, then the price as the
// upper limit. A price of 500 with 20 percent off and a cap of 60 gives 100, cut to 60, so the
// total is 440. Each call starts from m_amount, so applying a second coupon does not stack on the
// first.
void IndividualPaymentDialog::applyCoupon(const DiscountDataModel& coupon) {
    m_couponMessage = QString::fromStdString(json::textForm(coupon.couponMsg));
    const QString flat = couponText(coupon.flatPrice);
    const QString percent = couponText(coupon.percentOff);
    const QString cap = couponText(coupon.maxdiscount);
    // Coupons and credits exclude each other: a coupon is worked out on the price itself.
    m_total = m_amount;
    m_discount = Money();
    // A flat sum goes before a percentage: the percentage is read only when the flat text is empty
    // or "0".
    if (!isSet(flat)) {
        if (isSet(percent))
            if (const auto rate = Money::parse(percent.toStdString()))
                m_discount = m_total.percent(*rate, Money::Rounding::up);
    } else if (const auto off = Money::parse(flat.toStdString())) {
        m_discount = off->rounded(Money::Rounding::up);
    }
    // The cap holds for flat sums as well as percentages. An empty, zero, negative or unreadable
    // cap sets no limit.
    if (isSet(cap))
        if (const auto most = Money::parse(cap.toStdString()); most && *most > Money()) {
            m_maxDiscount = *most;
            m_discount = std::min(m_maxDiscount, m_discount);
            m_couponMessage =
                u"Flat "_qs + symbol() + QString::fromStdString(m_maxDiscount.text()) + u" off ! "_qs;
        }
    // A coupon worth more than the price makes it free, never less.
    m_discount = std::min(m_discount, m_total);
    m_total = std::max(Money(), (m_total - m_discount).rounded(Money::Rounding::up));
    // The kicker follows the reduced price: at a rate of 2, a total of 440 gives 8.80 before
    // rounding. Without a rate it stays zero.
    if (m_kickerRate) m_kicker = m_total.percent(*m_kickerRate, Money::Rounding::up);
}

// An error is stored beside m_view and does not replace it, so an applied coupon keeps its line
// and its amounts while the message is shown. States other than an error or Processing clear the
// message and become the new view.
void IndividualPaymentDialog::onState(const PaymentState& state) {
    if (const auto* failure = std::get_if<PaymentError>(&state)) {
        m_error = failure->message;
        render();
        return;
    }
    // A request on its way leaves the lines as they are.
    if (std::holds_alternative<Processing>(state)) return;
    m_error.clear();
    // The amounts stay as they are. Since the view is then not CreditsApplied, the render below
    // also shows the credits box unticked again.
    if (std::holds_alternative<InsufficientCredits>(state)) {
        platform::fireAndForget(UIHelper::showDialogMessage(this, u"No credits available ! "_qs),
                                u"No credits message"_qs);
    } else if (std::holds_alternative<CreditsRemoved>(state) ||
               std::holds_alternative<DiscountEnabled>(state)) {
        // Opening the coupon field also starts from the full price, which undoes credits or an
        // earlier coupon.
        resetTotal();
    } else if (const auto* credits = std::get_if<CreditsApplied>(&state)) {
        // The bloc reports what is left after the credits, and this replaces the total instead of
        // being subtracted from it.
        m_total = credits->amountLeft;
    } else if (const auto* applied = std::get_if<DiscountApplied>(&state)) {
        applyCoupon(applied->coupon);
    }
    // Set after the amounts and before rendering, because render picks its lines by m_view and
    // fills them from the amounts.
    m_view = state;
    render();
}

QString IndividualPaymentDialog::symbol() const {
    return Strings::rupeeSymbol(
        m_model.currency ? std::optional<QString>(QString::fromStdString(*m_model.currency)) : std::nullopt);
}

QString IndividualPaymentDialog::money(Money value) const {
    return symbol() + u' ' + QString::fromStdString(value.text());
}

// Clears the sheet and builds it again from m_view, m_error and the amounts. Widgets made here
// last only until the next call, so no pointer to one should be kept in a member.
void IndividualPaymentDialog::render() {
    // The lines of the last state go at once (out of sight and out of the sheet); they are
    // deleted later, since the button that asked for this may still be in its click.
    const auto drop = [this](QWidget* widget) {
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    };
    // A layout item taken out belongs to the caller, and deleting it does not delete its widget,
    // so the widgets are dropped separately. The inner loop goes one level down, which is enough
    // as long as the lines are plain box layouts without further layouts inside.
    while (QLayoutItem* item = m_body->takeAt(0)) {
        if (QWidget* widget = item->widget()) drop(widget);
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* child = inner->takeAt(0)) {
                if (QWidget* widget = child->widget()) drop(widget);
                delete child;
            }
        }
        delete item;
    }
    // The name is both the text shown and the object name, and the amount's label adds "Value" to
    // it: "Total" and "TotalValue". Changing the wording of a line therefore changes how it is
    // found by name.
    const auto row = [this](const QString& name, const QString& value, bool bold = false) {
        auto* line = new QHBoxLayout;
        line->addWidget(label(name, name, this, bold));
        line->addStretch(1);
        line->addWidget(label(value, name + u"Value"_qs, this, bold));
        m_body->addLayout(line);
    };
    m_body->addWidget(label(QString::fromStdString(m_model.title), u"paymentTitle"_qs, this, true));
    // Without a valid price the sheet ends after the title and this message, so no payment button
    // is built.
    if (!m_priced) {
        m_body->addWidget(label(u"This item has no valid price, so it cannot be bought now."_qs,
                                u"priceError"_qs, this, false, u"red"_qs));
        return;
    }
    const bool applied = std::holds_alternative<DiscountApplied>(m_view);
    const bool enabled = std::holds_alternative<DiscountEnabled>(m_view);
    const auto* credits = std::get_if<CreditsApplied>(&m_view);
    // With a GST line below, the price is shown without it, as 100 and 18; otherwise the full
    // amount stands here alone.
    row(u"Price"_qs, money(m_gst.isZero() ? m_amount : m_priceWithoutGst));
    if (!m_gst.isZero()) row(u"GST"_qs, money(m_gst));
    if (applied) row(u"Discount"_qs, u"-  "_qs + money(m_discount));
    // The same condition under which startAmounts counts the test pass, so the line and the total
    // agree. The two must be changed together.
    if (m_model.isTestpassSelected && !m_model.testpassDirectPurchase)
        row(u"Testpass"_qs, u"+ "_qs + money(m_testpass));
    // Both fees share one line: a kicker of 8 and a handling fee of 10 show as 18.
    if (m_kickerRate || m_hasHandlingFee)
        row(u"Internet Handling Fees"_qs, u"+ "_qs + money(m_kicker + m_handling));
    if (m_addOns > Money()) row(u"Add Ons"_qs, u"+ "_qs + money(m_addOns));
    if (credits) row(u"Credits"_qs, u"-  "_qs + money(credits->creditsUsed));
    row(u"Total"_qs, money(grandTotal()), true);

    if (m_creditsOffered) {
        auto* use = new QCheckBox(u"Use Credits"_qs, this);
        use->setObjectName(u"useCredits"_qs);
        // Ticked before the signal is connected. The other way round, drawing the box would itself
        // ask for credits, and the answer would render the sheet again.
        use->setChecked(credits != nullptr);
        connect(use, &QCheckBox::toggled, this, [this](bool on) {
            if (!on) {
                m_bloc->add(RemoveCredits{});
                return;
            }
            // The coupon is given up before the credits are asked for, as the two exclude each
            // other. The request carries the full price, not the total the coupon had reduced.
            if (std::holds_alternative<DiscountApplied>(m_view)) removeCoupon();
            m_bloc->add(ApplyCredits{m_amount});
        });
        m_body->addWidget(use);
    }
    // Not shown while the coupon field is open or a coupon is applied. After a refused code
    // neither is the case, so the button comes back for another try.
    if (m_couponsEnabled && !applied && !enabled && !m_model.allowCouponInput) {
        SecondaryButton::Params params;
        params.text = u"  Apply Coupon  "_qs;
        params.onPressed = [this] {
            if (!std::holds_alternative<DiscountApplied>(m_view)) m_bloc->add(ShowDiscount{});
        };
        auto* button = new SecondaryButton(std::move(params), this);
        button->setObjectName(u"applyCoupon"_qs);
        m_body->addWidget(button, 0, Qt::AlignLeft);
    }
    if (applied)
        m_body->addWidget(label(u"\u2714 Coupon Applied Successfully - "_qs + m_couponMessage,
                                u"couponApplied"_qs, this, false, u"green"_qs));
    if (const auto* refused = std::get_if<DiscountFailed>(&m_view)) {
        auto* line = new QHBoxLayout;
        line->addWidget(label(u"\u2716"_qs, u"couponFailedMark"_qs, this, false, u"red"_qs));
        line->addWidget(label(refused->message, u"couponFailed"_qs, this, false, u"red"_qs), 1);
        m_body->addLayout(line);
    }
    if (enabled) {
        auto* line = new QHBoxLayout;
        auto* field = new QLineEdit(this);
        field->setObjectName(u"couponField"_qs);
        field->setPlaceholderText(u"Discount Coupon"_qs);
        // textEdited fires for the user's typing but not for setText, so this does not call
        // itself. The cursor is put back because setText moves it to the end, which would disturb
        // typing in the middle of a code.
        connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
            const int at = field->cursorPosition();
            field->setText(text.toUpper());
            field->setCursorPosition(at);
        });
        PrimaryButton::Params params;
        params.text = u"Apply"_qs;
        // The field can be captured as a pointer because it and the button are made and dropped in
        // the same render. The item is described by the same four values as in the constructor's
        // check for a coupon already applied.
        params.onPressed = [this, field] {
            m_bloc->add(ApplyDiscount{field->text().toUpper(), QString::fromStdString(m_model.itemTypeCode()),
                                      QString::fromStdString(m_model.itemId),
                                      QString::fromStdString(m_model.pricingPlanId("")),
                                      QString::fromStdString(m_model.installmentNumbers())});
        };
        auto* apply = new PrimaryButton(std::move(params), this);
        apply->setObjectName(u"applyButton"_qs);
        // Return in the field applies the code, as the button does.
        connect(field, &QLineEdit::returnPressed, apply, &QPushButton::click);
        line->addWidget(field, 1);
        line->addWidget(apply);
        m_body->addLayout(line);
        field->setFocus();
    }
    if (!m_error.isEmpty()) m_body->addWidget(label(m_error, u"paymentError"_qs, this, false, u"red"_qs));

    auto* buttons = new QHBoxLayout;
    PrimaryButton::Params pay;
    pay.text = u"Pay Online"_qs;
    pay.onPressed = [this] { payOnline(); };
    auto* payButton = new PrimaryButton(std::move(pay), this);
    payButton->setObjectName(u"payOnline"_qs);
    buttons->addWidget(payButton);
    const auto secondary = [this, buttons](const QString& text, const QString& name,
                                           std::function<void()> action) {
        SecondaryButton::Params params;
        params.text = text;
        params.onPressed = std::move(action);
        auto* button = new SecondaryButton(std::move(params), this);
        button->setObjectName(name);
        buttons->addWidget(button);
    };
    // There is nothing to scan for when nothing is payable, so a free item keeps only "Pay
    // Online".
    if (!m_qrHidden && !isFree()) secondary(u"Scan Qr"_qs, u"scanQr"_qs, [this] { scanQr(); });
    if (applied && !m_model.allowCouponInput)
        secondary(u"Remove Coupon"_qs, u"removeCoupon"_qs, [this] { removeCoupon(); });
    m_body->addLayout(buttons);
}

// Changes no amount itself: the total goes back to the full price when onState receives
// DiscountEnabled. The stored copy is dropped at once, without waiting for that.
void IndividualPaymentDialog::removeCoupon() {
    m_bloc->add(ShowDiscount{});
    LocalRepo::clearDiscountModel();
}

// Whether the item is free is worked out from the current grand total at the press and sent along
// with the route. Without a valid price the call does nothing.
void IndividualPaymentDialog::payOnline() {
    // A free item goes the same way: the checkout grants it once the server has priced it, and
    // then ends as every paid one does.
    if (m_priced) handOn(CommonPaymentRoute{handedOnModel(), handedOnNotes(), isFree()});
}

void IndividualPaymentDialog::scanQr() {
    if (m_priced) handOn(QRCodePaymentRoute{handedOnModel(), handedOnNotes()});
}

PaymentAddress IndividualPaymentDialog::handedOnNotes() const {
    return m_storeNotes.is_object() ? m_storeNotes : PaymentAddress::object();
}

// The template can be defined here because both of its uses, the checkout and the QR route, are in
// this file.
template <class R>
void IndividualPaymentDialog::handOn(R route) {
    m_error.clear();
    // The sheet stays under the payment, so that a failed or expired one comes back to it with
    // its coupon and address; each attempt takes the coupon the sheet shows (a failed attempt
    // has dropped the stored one).
    if (const auto* applied = std::get_if<DiscountApplied>(&m_view))
        LocalRepo::setDiscountModel(PaymentBloc::couponItemKey(m_model), applied->coupon.toJson());
    // Comes after the coupon is stored, so the screen being opened can already find it.
    navigate(this, std::move(route));
}

}  // namespace app
