/*
 * Builds and submits the delivery forms for a store product and for a course's book. A derived
 * constructor calls build(), which lays out the fields and loads a stored coupon; submit() then
 * sends the PIN code to the bloc, and its answer comes back through apply(). Only a verified PIN,
 * a clean validate() and a stored user lead on to startPayment(). There the static builders turn
 * the typed inputs, the order or course and the coupon into a payment record and its notes. The
 * field tables, validate() and the notes builders share the same string keys, so a renamed key has
 * to change in all of them.
 */
#include "app/screens/store/order_forms.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/blocs/payment/payment_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/ui_helper.h"
#include "app/models/money.h"
#include "app/screens/payment/payment_helper.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/label_with_input.h"
#include "app/ui/primary_button.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace order_forms {

using NotesJson = nlohmann::ordered_json;

// One row of the form. The pointers refer to string literals, which live as long as the program,
// so copying a spec is cheap and never leaves them dangling. An empty maxLength is passed on to
// the input as it is.
struct DeliveryFieldSpec {
    const char16_t* key;
    const char16_t* label;
    const char16_t* hint;
    KeyboardType keyboard;
    std::optional<int> maxLength;
};

// The order of the rows is their order on screen, and validate() checks in that same order, so the
// first message shown belongs to the topmost failing field. The state box and the PIN code are
// missing here because build() adds them after these rows.
const std::vector<DeliveryFieldSpec>& deliveryProductFields() {
    static const std::vector<DeliveryFieldSpec> fields{
        {u"name", u"Name", u"Enter Full Name", KeyboardType::name, std::nullopt},
        {u"phone", u"Phone Number", u"Enter Phone Number", KeyboardType::phone, 10},
        {u"address", u"Address", u"Enter Address", KeyboardType::streetAddress, std::nullopt},
        {u"post", u"Post Office", u"Post Office", KeyboardType::name, std::nullopt},
        {u"city", u"City", u"Enter City", KeyboardType::name, std::nullopt},
        {u"landmark", u"Landmark / Tehsil", u"Enter Landmark / Tehsil", KeyboardType::name, std::nullopt},
    };
    return fields;
}

// Adds careOf and alternatePhone to the product's rows. validate() demands both for Kind::book
// only, so a row moved between the two tables needs its check moved too; otherwise a form could
// fail on a field it doesn't show.
const std::vector<DeliveryFieldSpec>& deliveryBookFields() {
    static const std::vector<DeliveryFieldSpec> fields{
        {u"name", u"Name", u"Enter Full Name", KeyboardType::name, std::nullopt},
        {u"careOf", u"Care of / Son of", u"Enter Care of / Son of", KeyboardType::name, std::nullopt},
        {u"phone", u"Phone Number", u"Enter Phone Number", KeyboardType::phone, 10},
        {u"alternatePhone", u"Alternate Phone Number", u"Enter Alternate  Phone Number", KeyboardType::phone,
         10},
        {u"address", u"Address", u"Enter Address", KeyboardType::streetAddress, std::nullopt},
        {u"post", u"Post Office", u"Enter Post Office", KeyboardType::name, std::nullopt},
        {u"city", u"City", u"Enter City", KeyboardType::name, std::nullopt},
        {u"landmark", u"Landmark / Tehsil", u"Enter Landmark / Tehsil", KeyboardType::name, std::nullopt},
    };
    return fields;
}

// Gives UTF-8, the encoding nlohmann's JSON expects in its strings, so text typed in any script
// can go into the notes.
std::string noteText(const QString& value) { return value.toStdString(); }

// Works on JSON because the code may arrive as something other than a string: a string comes back
// without quotes, while a number such as 50 is dumped as "50". A missing coupon, a missing code
// and a JSON null all give an empty text.
std::string storedCouponCode(const std::optional<DiscountDataModel>& coupon) {
    if (!coupon || !coupon->couponCode || coupon->couponCode->is_null()) return {};
    return coupon->couponCode->is_string() ? coupon->couponCode->get<std::string>()
                                           : coupon->couponCode->dump();
}

// The alternate address wins whenever the flavor sets one; the base address is used only when the
// alternate is empty.
std::string notesBaseUrl() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    return noteText(flavor.alternateBaseUrl.isEmpty() ? flavor.baseUrl : flavor.alternateBaseUrl);
}

// Same treatment as the coupon code: the string "499" and the number 499 both become 499 without
// quotes, and null becomes an empty text. Calling dump() on a string would have kept the quotes in
// the amount.
std::string productPriceText(const StoreData::Value& price) {
    if (price.is_null()) return {};
    return price.is_string() ? price.get<std::string>() : price.dump();
}

// The separators the server splits the packed delivery fields on.
bool holdsPackingSeparator(const QString& typed) {
    // Only the doubled characters count: "A & B" passes, "A&&B" and "A;;B" do not.
    return typed.contains(u"&&"_qs) || typed.contains(u";;"_qs);
}

}  // namespace order_forms

using namespace order_forms;

// The first entry doubles as the "nothing chosen" marker. A combo box filled from empty selects
// its first item, so an untouched form reports "State", which validate() refuses. Changing that
// text means changing it in validate(), in inputs() and in the default of Inputs::state as well.
const QStringList& DeliveryOrderForm::stateChoices() {
    static const QStringList states{
        u"State"_qs,
        u"International"_qs,
        u"Andaman and Nicobar Islands"_qs,
        u"Andhra Pradesh"_qs,
        u"Arunachal Pradesh"_qs,
        u"Assam"_qs,
        u"Bihar"_qs,
        u"Chandigarh"_qs,
        u"Chhattisgarh"_qs,
        u"Dadra and Nagar Haveli"_qs,
        u"Daman and Diu"_qs,
        u"Delhi"_qs,
        u"Goa"_qs,
        u"Gujarat"_qs,
        u"Haryana"_qs,
        u"Himachal Pradesh"_qs,
        u"Jammu and Kashmir"_qs,
        u"Jharkhand"_qs,
        u"Karnataka"_qs,
        u"Kerala"_qs,
        u"Lakshadweep"_qs,
        u"Madhya Pradesh"_qs,
        u"Maharashtra"_qs,
        u"Manipur"_qs,
        u"Meghalaya"_qs,
        u"Mizoram"_qs,
        u"Nagaland"_qs,
        u"Odisha"_qs,
        u"Pondicherry"_qs,
        u"Punjab"_qs,
        u"Rajasthan"_qs,
        u"Sikkim"_qs,
        u"Tamil Nadu"_qs,
        u"Telangana"_qs,
        u"Tripura"_qs,
        u"Uttar Pradesh"_qs,
        u"Uttarakhand"_qs,
        u"West Bengal"_qs,
    };
    return states;
}

// Stops at the first failure, so one message is shown at a time. It reads nothing but its
// arguments, which lets submit() and apply() both run it on a fresh snapshot. A key absent from
// the inputs reads as an empty string and so fails its blank check.
QString DeliveryOrderForm::validate(Kind kind, const Inputs& inputs) {
    const bool book = kind == Kind::book;
    if (isBlank(inputs.value(u"name"_qs))) return u"Invalid Name"_qs;
    if (book && isBlank(inputs.value(u"careOf"_qs))) return u"Invalid Care of / Son of"_qs;
    if (!FormValidator::isPhoneValid(inputs.value(u"phone"_qs))) return u"Invalid Phone Number"_qs;
    if (book && !FormValidator::isPhoneValid(inputs.value(u"alternatePhone"_qs)))
        return u"Invalid Alternate Phone Number"_qs;
    if (isBlank(inputs.value(u"address"_qs))) return u"Invalid Address"_qs;
    if (isBlank(inputs.value(u"post"_qs))) return u"Invalid Post Office"_qs;
    if (isBlank(inputs.value(u"city"_qs))) return u"Invalid City"_qs;
    if (isBlank(inputs.value(u"landmark"_qs))) return u"Invalid Landmark"_qs;
    // Catches both an untouched box and inputs taken before the box exists, since inputs() falls
    // back to this same text.
    if (inputs.state == u"State"_qs) return u"Invalid State"_qs;
    if (!FormValidator::isPinCodeValid(inputs.value(u"pinCode"_qs))) return u"Invalid Pin Code"_qs;
    // The server unpacks these fields at the separators: typed ones would split them wrongly.
    const std::vector<std::pair<QString, QString>> packed =
        book ? std::vector<std::pair<QString, QString>>{{u"careOf"_qs, u"Care of / Son of"_qs},
                                                        {u"address"_qs, u"Address"_qs},
                                                        {u"landmark"_qs, u"Landmark / Tehsil"_qs}}
             : std::vector<std::pair<QString, QString>>{{u"city"_qs, u"City"_qs}};
    for (const auto& [key, label] : packed)
        if (holdsPackingSeparator(inputs.value(key))) return label + u" cannot contain \"&&\" or \";;\""_qs;
    return {};
}

// Describes a product order to the payment step. The caller must have passed the inputs through
// validate() first, because nothing is checked here and missing keys would simply become empty
// texts.
NotesJson DeliveryOrderForm::productNotes(const ProductOrder& order, const Inputs& inputs,
                                          const SignInData& user,
                                          const std::optional<DiscountDataModel>& coupon) {
    const std::string code = storedCouponCode(coupon);
    // The coupon travels inside the city: "Pune" with the code SAVE10 becomes "Pune&&SAVE10", and
    // without a coupon it stays "Pune". The separator depends on the coupon being present, not on
    // its code, so a coupon with a null code gives "Pune&&".
    const std::string city = noteText(inputs.value(u"city"_qs)) + (coupon ? "&&" + code : std::string());
    // The page's total for the chosen quantity comes first, and the product's own price stands in
    // when that is empty. productRecord() makes the same choice; keep the two in step, or the
    // notes and the record would name different amounts.
    const std::string amount =
        order.amount.isEmpty() ? productPriceText(order.product.price) : noteText(order.amount);
    // An ordered_json keeps its keys in the order they are assigned, so moving these lines changes
    // the order in the serialized notes.
    NotesJson notes = NotesJson::object();
    notes["base_url"] = notesBaseUrl();
    notes["user_id"] = user.userid;
    notes["item_type"] = "5";
    notes["item_id"] = order.product.id;
    notes["amount"] = amount;
    notes["email"] = user.email;
    notes["phone"] = noteText(inputs.value(u"phone"_qs));
    notes["city"] = city;
    notes["state"] = noteText(inputs.state);
    notes["address"] = noteText(inputs.value(u"address"_qs));
    notes["pincode"] = noteText(inputs.value(u"pinCode"_qs));
    notes["care_of"] = "";
    notes["phone_number_2"] = "";
    notes["quantity"] = std::to_string(order.quantity);
    notes["color"] = noteText(order.color);
    notes["size"] = noteText(order.size);
    notes["product_id"] = order.product.id;
    notes["landmark"] = noteText(inputs.value(u"landmark"_qs));
    return notes;
}

// Used twice by ProductForm: at build time to find the stored coupon and again at payment. It
// depends on the order alone, so both calls describe the same item.
CommonPaymentModel DeliveryOrderForm::productRecord(const ProductOrder& order) {
    CommonPaymentModel model;
    model.itemId = order.product.id;
    model.itemType = PaymentItemType::store;
    model.title = order.product.title;
    model.amount = order.amount.isEmpty() ? productPriceText(order.product.price) : noteText(order.amount);
    model.image = order.product.image;
    model.kicker = "";
    model.corbennyTeacherId = "";
    model.allowCouponInput = order.product.disableDiscountCode.value_or("") == "1";
    return model;
}

// Describes a course order with its book. Unlike the product notes, it sends the second phone
// number, the post office and the care-of text as typed.
NotesJson DeliveryOrderForm::bookNotes(const AllCourseData& course, const Inputs& inputs,
                                       const SignInData& user,
                                       const std::optional<DiscountDataModel>& coupon) {
    NotesJson notes = NotesJson::object();
    notes["base_url"] = notesBaseUrl();
    notes["user_id"] = user.userid;
    notes["item_type"] = AllCourseData::isOn(course.folderWiseCourse) ? "10" : "1";
    notes["amount"] = AllCourseData::textOf(course.price).value_or("");
    notes["email"] = user.email;
    notes["phone"] = noteText(inputs.value(u"phone"_qs));
    notes["city"] = noteText(inputs.value(u"city"_qs));
    notes["state"] = noteText(inputs.state);
    // Two fields share one note: address "12 Main Road" and landmark "Old Fort" become "12 Main
    // Road;;Old Fort". validate() keeps both separators out of each part, so the text splits at
    // one place.
    notes["address"] = noteText(inputs.value(u"address"_qs)) + ";;" + noteText(inputs.value(u"landmark"_qs));
    notes["pincode"] = noteText(inputs.value(u"pinCode"_qs));
    notes["quantity"] = "1";
    notes["phone_number_2"] = noteText(inputs.value(u"alternatePhone"_qs));
    notes["post_office"] = noteText(inputs.value(u"post"_qs));
    // The separator is written with or without a coupon, so the part after "&&" is empty when
    // there is no code. This differs from the product's city, which gets its separator only with a
    // coupon.
    notes["care_of"] = noteText(inputs.value(u"careOf"_qs)) + "&&" + storedCouponCode(coupon);
    return notes;
}

// Adds in Money rather than floating point, so no rounding creeps into the price. Nothing is
// changed in place: the result is a copy, and BookOrderForm keeps its original model, so a second
// attempt doesn't add the book twice.
CommonPaymentModel DeliveryOrderForm::bookRecord(const AllCourseData& course,
                                                 const CommonPaymentModel& paymentModel) {
    const std::string bookPriceText =
        course.book ? AllCourseData::textOf(course.book->price).value_or("") : "";
    const std::optional<Money> bookPrice = Money::parse(bookPriceText);
    const std::optional<Money> amount = Money::parse(paymentModel.amount);
    if (!bookPrice || !amount)
        throw std::invalid_argument("The book or the course has no price: " + bookPriceText + " / " +
                                    paymentModel.amount);
    // Writes minor units, a hundred to one, as plain text and drops the decimals of a whole sum:
    // 64900 gives "649" and 64950 gives "649.50". The sign is written apart from the digits
    // because -50 divided by 100 is 0, which would lose it; this way it gives "-0.50".
    const auto sumText = [](Money sum) {
        const std::int64_t minor = sum.minor();
        if (minor % 100 == 0) return std::to_string(minor / 100);
        const std::int64_t magnitude = minor < 0 ? -minor : minor;
        return QString::asprintf("%s%lld.%02lld", minor < 0 ? "-" : "",
                                 static_cast<long long>(magnitude / 100),
                                 static_cast<long long>(magnitude % 100))
            .toStdString();
    };
    // Starts as the original value, so the cases skipped below carry over unchanged, including one
    // that was never set.
    std::optional<std::string> withoutGst = paymentModel.priceWithoutGst;
    const std::string given = paymentModel.priceWithoutGst.value_or("");
    if (!isBlank(QString::fromStdString(given)) && given != "-1") {
        const std::optional<Money> before = Money::parse(given);
        if (!before) throw std::invalid_argument("The price before tax is no number: " + given);
        withoutGst = sumText(*before + *bookPrice);
    }
    // copyWith() is given only the new amount; the price before tax is then set by hand so that it
    // matches the sum worked out above.
    CommonPaymentModel record = paymentModel.copyWith(sumText(*amount + *bookPrice));
    record.priceWithoutGst = withoutGst;
    return record;
}

// --- The form ------------------------------------------------------------------------------------

DeliveryOrderForm::DeliveryOrderForm(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    // May be empty when nobody is signed in. The form still opens, and ensureSignedIn() looks
    // again at submit time.
    m_user = LocalRepo::getUserData();
    m_bloc = std::make_shared<PinCodeValidationBloc>(CatalogueSteps::network(this));
    // The subscription is declared after the bloc in the class, so it is destroyed first and the
    // listener, which captures this, goes before the form's own hold on the bloc.
    m_subscription = m_bloc->listen([this](const PinCodeValidationState& state) { apply(state); });
}

// Must be called once, from the body of a derived constructor. It calls the virtual couponItem(),
// which is still pure while the base constructor runs and which reads members of the derived
// class.
void DeliveryOrderForm::build(const QString& heading, const QString& button) {
    const CommonPaymentModel item = couponItem();
    if (const std::optional<NotesJson> stored =
            LocalRepo::getDiscountModel(PaymentBloc::couponItemKey(item))) {
        // A stored coupon that can't be read is reported and left out: m_coupon stays empty and
        // the form opens as if there were none.
        try {
            m_coupon = DiscountDataModel::fromJson(*stored);
        } catch (const std::exception& e) {
            platform::reportError(u"DeliveryOrderForm"_qs, QString::fromUtf8(e.what()));
        }
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    auto* title = new QLabel(heading, content);
    title->setObjectName(u"formHeading"_qs);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-size: 18px; font-weight: 600;"_qs);
    column->addWidget(title);
    // Makes one labelled input and records its line edit under the spec's key. inputs() and
    // field() find it through m_fields, so an input added any other way would never reach
    // validation or the notes.
    const auto addField = [&](const DeliveryFieldSpec& spec) {
        LabelWithInput::Params params;
        params.label = QString::fromUtf16(spec.label);
        params.input.hintText = QString::fromUtf16(spec.hint);
        params.input.keyboardType = spec.keyboard;
        params.input.maxLength = spec.maxLength;
        auto* field = new LabelWithInput(std::move(params), content);
        const QString key = QString::fromUtf16(spec.key);
        field->field()->lineEdit()->setObjectName(key);
        m_fields.insert(key, field->field()->lineEdit());
        column->addWidget(field);
    };
    for (const DeliveryFieldSpec& spec :
         m_kind == Kind::book ? deliveryBookFields() : deliveryProductFields())
        addField(spec);
    auto* stateLabel = new QLabel(u"State"_qs, content);
    stateLabel->setStyleSheet(u"font-weight: bold;"_qs);
    column->addWidget(stateLabel);
    m_state = new QComboBox(content);
    m_state->setObjectName(u"state"_qs);
    m_state->addItems(stateChoices());
    column->addWidget(m_state);
    // Added after the state box to keep the screen in the order validate() checks. The length
    // limit of 6 only restrains typing; validate() still decides whether the text is a PIN code.
    addField({u"pinCode", u"Pin Code", u"Enter Pin Code", KeyboardType::number, 6});
    PrimaryButton::Params submitButton;
    submitButton.text = button;
    submitButton.isFullWidth = true;
    submitButton.height = 45;
    submitButton.onPressed = [this] { submit(); };
    auto* submitWidget = new PrimaryButton(std::move(submitButton), content);
    submitWidget->setObjectName(u"orderSubmit"_qs);
    column->addWidget(submitWidget);
    column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CustomScaffold::Params frame;
    frame.body = scrollingForm(content);
    layout->addWidget(new CustomScaffold(std::move(frame), this));
}

// Takes a snapshot: later typing doesn't change the returned copy. Before build() there are no
// fields, and the state falls back to "State", which can't pass validate().
DeliveryOrderForm::Inputs DeliveryOrderForm::inputs() const {
    Inputs inputs;
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        inputs.text.insert(it.key(), it.value()->text());
    inputs.state = m_state ? m_state->currentText() : u"State"_qs;
    return inputs;
}

// A user found once is kept, and storage is read again only while there is none, so somebody who
// signs in after opening the form can go on without reopening it. Both startPayment() overrides
// dereference m_user and rely on this check.
bool DeliveryOrderForm::ensureSignedIn() {
    if (!m_user) m_user = LocalRepo::getUserData();
    if (m_user) return true;
    UIHelper::showMessage(this, u"Please sign in to order"_qs);
    return false;
}

// First half of the order: local checks, then the PIN lookup. Nothing is paid here; apply()
// continues when the bloc reports its result.
void DeliveryOrderForm::submit() {
    if (!ensureSignedIn()) return;
    const Inputs typed = inputs();
    // focusWidget() is null when no child of the form has had the focus, hence the test.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    // A product form is checked in full before the lookup. A book form needs only a PIN that isn't
    // blank at this point, so a wrong PIN is reported ahead of its other mistakes, which apply()
    // finds afterwards.
    if (m_kind == Kind::product) {
        const QString failure = validate(m_kind, typed);
        if (!failure.isEmpty()) {
            UIHelper::showMessage(this, failure);
            return;
        }
    } else if (isBlank(typed.value(u"pinCode"_qs))) {
        UIHelper::showMessage(this, u"Invalid Pin Code"_qs);
        return;
    }
    m_bloc->add(VerifyPinCode{typed.value(u"pinCode"_qs)});
}

// Second half of the order. An error or a refused PIN ends in a message and leaves the typed text
// in place for another try. States not named here, such as those between request and answer, are
// ignored.
void DeliveryOrderForm::apply(const PinCodeValidationState& state) {
    if (const auto* error = std::get_if<PinCodeValidationError>(&state)) {
        UIHelper::showMessage(this, error->message);
    } else if (std::holds_alternative<InvalidPinCode>(state)) {
        UIHelper::showMessage(this, u"Invalid Pin Code"_qs);
    } else if (std::holds_alternative<PinCodeVerified>(state)) {
        // The fields are read again instead of reusing the copy from submit(), because they can
        // change while the lookup runs; what gets validated is therefore exactly what goes to
        // payment. For a book this is also the first full check.
        const Inputs typed = inputs();
        const QString failure = validate(m_kind, typed);
        if (!failure.isEmpty()) {
            UIHelper::showMessage(this, failure);
            return;
        }
        if (!ensureSignedIn()) return;
        startPayment(typed);
    }
}

// m_order is moved into place before the body runs, which build() needs because couponItem() reads
// it.
ProductForm::ProductForm(ProductOrder order, QWidget* parent)
    : DeliveryOrderForm(Kind::product, parent), m_order(std::move(order)) {
    setObjectName(u"ProductForm"_qs);
    build(u"User Details"_qs, u"Checkout"_qs);
}

CommonPaymentModel ProductForm::couponItem() const { return productRecord(m_order); }

// Runs only from apply(), after ensureSignedIn(), so m_user holds a value. The payment is started
// without waiting for its outcome, and the label names this call.
void ProductForm::startPayment(const Inputs& inputs) {
    platform::fireAndForget(
        PaymentHelper::startIndividualPayment(this, productRecord(m_order), false,
                                              productNotes(m_order, inputs, *m_user, m_coupon)),
        u"ProductForm.startPayment"_qs);
}

BookOrderForm::BookOrderForm(AllCourseData course, CommonPaymentModel paymentModel, QWidget* parent)
    : DeliveryOrderForm(Kind::book, parent),
      m_course(std::move(course)),
      m_paymentModel(std::move(paymentModel)) {
    setObjectName(u"BookOrderForm"_qs);
    build(u"Provide further details for delivery of books"_qs, u"Continue to buy the course"_qs);
}

// Returns the model as it was given, without the book's price. The coupon is thus looked up under
// the course's own record, and building the form can't fail on an unreadable price.
CommonPaymentModel BookOrderForm::couponItem() const { return m_paymentModel; }

// Prices the order before anything is started: if bookRecord() throws, the error is reported, the
// user sees a message and no payment begins. As with ProductForm, m_user must already be set.
void BookOrderForm::startPayment(const Inputs& inputs) {
    CommonPaymentModel record;
    try {
        record = bookRecord(m_course, m_paymentModel);
    } catch (const std::exception& e) {
        platform::reportError(u"BookOrderForm"_qs, QString::fromUtf8(e.what()));
        UIHelper::showMessage(this, u"This book cannot be ordered now"_qs);
        return;
    }
    platform::fireAndForget(
        PaymentHelper::startIndividualPayment(this, std::move(record), false,
                                              bookNotes(m_course, inputs, *m_user, m_coupon)),
        u"BookOrderForm.startPayment"_qs);
}

}  // namespace app
