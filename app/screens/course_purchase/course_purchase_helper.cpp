/*
 * Carries a purchase from a course record to a payment route in three stages: run asks firstStep
 * for the entry point and may await a plan sheet, addOns asks addOnStep which extra applies, and
 * offerMaterial awaits the answer about study material or a book. The plan picked on the way
 * travels in Choices and the add-on in Options, and createPaymentModel merges both with the
 * course. The decision methods open no screen and throw on unreadable fields; the coroutines catch
 * that, report it and end the flow. Free courses bypass all of this through FreePurchase, which
 * sends one request and removes itself after the answer.
 */
#include "app/screens/course_purchase/course_purchase_helper.h"

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/blocs/store/course_purchase_bloc.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/course_price.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course_purchase/plan_selectors.h"
#include "app/screens/course_purchase/purchase_offer_sheets.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/bloc/subscription.h"
#include "app/screens/routes/payment_routes.h"
#include "app/screens/routes/store_routes.h"

namespace app {
namespace course_purchase_helper {

const QString kPurchaseWhere = u"CoursePurchaseHelper"_qs;

// A field without a text form becomes an empty string, so flag tests such as == "1" simply come
// out false for a missing field instead of throwing.
std::string courseTextForm(const AllCourseData::Value& value) {
    return AllCourseData::textOf(value).value_or(std::string());
}

// The text form of a field that must read as a whole number; throws when it does not.
long long courseInteger(const AllCourseData::Value& value, const char* key) {
    // Surrounding blanks are tolerated, a fraction is not: " 12 " gives 12, while "12.5", an empty
    // text, a number too large for long long and a missing value all leave ok false and throw.
    const std::optional<std::string> text = AllCourseData::textOf(value);
    bool ok = false;
    const long long number = text ? QString::fromStdString(*text).trimmed().toLongLong(&ok) : 0;
    if (!ok)
        throw std::invalid_argument(std::string("The course's \"") + key +
                                    "\" is no whole number: " + text.value_or("null"));
    return number;
}

// Used where a wrong sum must not go further. Within the flow the exception ends up in the handler
// of run or addOns, so no payment record is made; `what` only names the sum in the reported
// message.
Money courseDecimal(const std::string& text, const char* what) {
    const std::optional<Money> amount = Money::parse(text);
    if (!amount) throw std::invalid_argument(std::string(what) + " is no number: " + text);
    return *amount;
}

// A field that must hold a text; throws otherwise.
std::string courseRequiredText(const AllCourseData::Value& value, const char* key) {
    if (!value || !value->is_string())
        throw std::invalid_argument(std::string("The course's \"") + key + "\" is no text");
    return value->get<std::string>();
}

// A field that may be missing or null, else must be text.
std::optional<std::string> courseOptionalText(const AllCourseData::Value& value, const char* key) {
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string())
        throw std::invalid_argument(std::string("The course's \"") + key + "\" is no text");
    return value->get<std::string>();
}

// A string is taken by its content because dump() would keep the JSON quotes around it; a number
// such as 99 goes through dump() and gives "99". The result is not checked to be a number, so the
// caller has to parse it.
QString upsellPriceText(const UpsellItem& item) {
    if (!item.price || item.price->is_null()) return {};
    if (item.price->is_string()) return QString::fromStdString(item.price->get<std::string>());
    return QString::fromStdString(item.price->dump());
}

QString courseTextQ(const AllCourseData::Value& value) {
    return QString::fromStdString(courseTextForm(value));
}

}  // namespace course_purchase_helper

using namespace course_purchase_helper;

// --- Decisions ----------------------------------------------------------------------------------

CoursePurchaseHelper::Start CoursePurchaseHelper::firstStep(const AllCourseData& course,
                                                            bool installmentsGiven, bool planPreSelected) {
    // The purchase disclaimer (showCoursePurchaseDisclaimer) is off in this build.
    if (courseTextForm(course.allowPayment) == "0") return Start::disabled;
    // This check comes before the price is read, so a course that takes the quick-pay route never
    // fails on an unreadable price. Without a cached configuration there is no domain for the
    // link, and the course goes on through the ordinary steps.
    const std::string sebi = courseTextForm(course.isSebiFlowEnabled);
    if (!isBlank(sebi) && sebi == "1" && FlavorConfig::instance().remoteAppConfig) return Start::quickPay;
    // The price is parsed ahead of the plan checks, so even a course that is sold by plan needs a
    // readable price here. The is_paid field is read only when the price is below zero, and a bad
    // value in it goes unnoticed otherwise.
    const Money price = courseDecimal(courseTextForm(course.price), "The course's price");
    if (price < Money() && courseInteger(course.isPaid, "is_paid") == 0) return Start::invalidPrice;
    // The order settles which choice wins. Given instalments skip both sheets, and subscription
    // plans come before pricing plans. A preselected pricing plan suppresses only the pricing
    // sheet: a course that also has subscription plans still shows the subscription sheet.
    if (installmentsGiven) return Start::proceed;
    if (!course.subscriptionPlans.empty()) return Start::subscriptionSheet;
    if (course.pricingPlans && !course.pricingPlans->empty() && !planPreSelected) return Start::pricingSheet;
    return Start::proceed;
}

// Picks at most one kind of add-on, by order: upsell items hide the study material, and the study
// material hides the book. A course with both a study material and a book therefore offers only
// the material.
CoursePurchaseHelper::AddOn CoursePurchaseHelper::addOnStep(
    const AllCourseData& course,
    const std::optional<std::vector<InstallmentPlan>>& selectedInstallmentPlans) {
    // Once an instalment has been paid, paying further ones offers no extras. With instalments
    // selected, noofpaidemis "1" hands over at once, while "0" goes on to the add-ons. Without
    // selected instalments the field is not read at all.
    if (selectedInstallmentPlans && !selectedInstallmentPlans->empty() && course.noofpaidemis &&
        !course.noofpaidemis->is_null() && courseInteger(course.noofpaidemis, "noofpaidemis") >= 1)
        return AddOn::handOver;
    if (course.upsellItems && !course.upsellItems->empty()) return AddOn::upsellSheet;
    if (isStudyMaterialPresent(course))
        return courseTextForm(course.studyMaterialCompulsory) == "1" ? AddOn::studyMaterialCompulsory
                                                                     : AddOn::studyMaterialSheet;
    if (isBookPresent(course))
        return courseTextForm(course.bookCompulsory) == "1" ? AddOn::bookCompulsory : AddOn::bookSheet;
    return AddOn::handOver;
}

// A configuration without a domain still yields a link, one that starts at the path. On the way
// through run the configuration was already found present by firstStep, so the empty result
// concerns direct callers.
QString CoursePurchaseHelper::quickPayLink(const AllCourseData& course) {
    const ConfigurationHandle config = FlavorConfig::instance().remoteAppConfig;
    if (!config) return {};
    return QString::fromStdString(config->basic.WEBSITE_DOMAIN_URL.value_or("")) + u"/quick-pay/10/"_qs +
           courseTextQ(course.id);
}

// Both the id and the embedded record are needed: id "7" without a record counts as absent, and so
// does id "0" with one. A filled id that is no number throws. offerMaterial relies on the record
// check when it dereferences course.studyMaterial.
bool CoursePurchaseHelper::isStudyMaterialPresent(const AllCourseData& course) {
    const std::string id = courseTextForm(course.studyMaterialId);
    if (isBlank(id)) return false;
    return courseInteger(course.studyMaterialId, "study_material_id") >= 1 &&
           course.studyMaterial.has_value();
}

// Only an id held as a JSON string counts; a book id of another JSON type is treated as no book.
// As with the study material, the record must be there too, because offerMaterial reads
// course.book without a further check.
bool CoursePurchaseHelper::isBookPresent(const AllCourseData& course) {
    if (!course.bookId || !course.bookId->is_string() || isBlank(course.bookId->get<std::string>()))
        return false;
    return courseInteger(course.bookId, "book_id") > 0 && course.book.has_value();
}

// Builds the record from the course, the chosen plan and the add-on flags. It throws when the id
// in use or the course name is no text, so callers need a handler around it. Selecting a book or
// upsell items does not change the amount here; only customAmount replaces the computed one.
CommonPaymentModel CoursePurchaseHelper::createPaymentModel(const AllCourseData& course,
                                                            const Choices& choices, const Options& options) {
    CommonPaymentModel model;
    model.itemId = options.isLinkedCourse ? courseRequiredText(course.linkedCourseId, "linked_course_id")
                                          : courseRequiredText(course.id, "id");
    // The linked form wins over the folder form, so a linked course whose folderWiseCourse is "1"
    // is still recorded as linkedCourse. The id above follows the same flag, which keeps id and
    // type in step.
    model.itemType = options.isLinkedCourse                           ? PaymentItemType::linkedCourse
                     : courseTextForm(course.folderWiseCourse) == "1" ? PaymentItemType::folderCourse
                                                                      : PaymentItemType::course;
    model.title = courseRequiredText(course.courseName, "course_name");
    model.currency = course.currency;
    // The two custom sums are independent of each other: setting customAmount alone would leave
    // the price before tax at the computed value. withStudyMaterial therefore returns them as a
    // pair.
    model.amount = options.customAmount
                       ? *options.customAmount
                       : CoursePrice::calculateAmountForCourse(course, choices.selectedInstallmentPlans,
                                                               choices.pricingPlan, choices.subscriptionPlan);
    model.image = courseOptionalText(course.courseThumbnail, "course_thumbnail");
    model.kicker = courseOptionalText(course.priceKicker, "price_kicker").value_or("");
    model.priceWithoutGst =
        options.customPriceWithoutGst
            ? *options.customPriceWithoutGst
            : CoursePrice::calculatePriceWithoutGstForCourse(course, choices.selectedInstallmentPlans,
                                                             choices.pricingPlan, choices.subscriptionPlan);
    model.coursePricingPlan = choices.pricingPlan;
    model.subscriptionPlan = choices.subscriptionPlan;
    model.selectedInstallmentPlans = choices.selectedInstallmentPlans;
    model.isStudyMaterialSelected = options.isStudyMaterialSelected;
    model.isBookSelected = options.isBookSelected;
    model.testpassPrice = Money();
    model.vexelPrice = AllCourseData::textOf(course.vexelPrice);
    model.showTelegramDialog = courseTextForm(course.isTgconnectEnabled) == "1";
    // Reuses the id resolved above, so this has to stay after the assignment of itemId. It is
    // empty unless the linked form was asked for.
    model.corbennyTeacherId = options.isLinkedCourse ? model.itemId : std::string();
    model.allowCouponInput = courseTextForm(course.disableDiscountCode) == "1";
    // The chosen items travel as a list beside the amount. The total that the upsell sheet shows
    // is not written into the record.
    model.upsellItems = options.selectedUpsellItems;
    return model;
}

// Default options mean the unlinked form, no add-on and the computed amounts.
CommonPaymentModel CoursePurchaseHelper::createPaymentModel(const AllCourseData& course,
                                                            const Choices& choices) {
    return createPaymentModel(course, choices, Options{});
}

// Lenient where withStudyMaterial is strict: a course amount that does not parse counts as zero
// here instead of throwing. Rounding happens once, on the full sum: 1000 plus items at 249.50 and
// 250 gives 1499.50, which becomes 1500.
Money CoursePurchaseHelper::upsellTotal(const AllCourseData& course, const Choices& choices,
                                        const std::vector<UpsellItem>& chosen) {
    Money total =
        Money::parse(CoursePrice::calculateAmountForCourse(course, choices.selectedInstallmentPlans,
                                                           choices.pricingPlan, choices.subscriptionPlan))
            .value_or(Money());
    // An item whose price does not read adds nothing to the shown total.
    for (const UpsellItem& item : chosen)
        total += Money::parse(upsellPriceText(item).toStdString()).value_or(Money());
    return total.rounded(Money::Rounding::nearestHalfAway);
}

// Works on minor units, a hundred to the whole: 150000 gives "1500" and 149950 gives "1499.50".
std::string CoursePurchaseHelper::amountText(Money amount) {
    if (amount.minor() % 100 == 0) return std::to_string(amount.minor() / 100);
    const std::int64_t minor = amount.minor();
    // The sign is printed apart from the digits because integer division would lose it for small
    // sums: -5 / 100 is 0, yet the text has to be "-0.05".
    const std::int64_t magnitude = minor < 0 ? -minor : minor;
    return QString::asprintf("%s%lld.%02lld", minor < 0 ? "-" : "", static_cast<long long>(magnitude / 100),
                             static_cast<long long>(magnitude % 100))
        .toStdString();
}

// The same material price goes onto both sums, with no tax worked out for it. With an amount of
// 1500, a price before tax of 1271.19 and a discount price of 249.50, the result is "1749.50" and
// "1520.69". The first of the pair is the amount, the second the price before tax.
std::pair<std::string, std::string> CoursePurchaseHelper::withStudyMaterial(const AllCourseData& course,
                                                                            const Choices& choices) {
    const std::string discount =
        course.studyMaterial ? courseTextForm(course.studyMaterial->discountPrice) : std::string();
    const Money add = courseDecimal(discount, "The study material's discount price");
    const Money amount =
        courseDecimal(CoursePrice::calculateAmountForCourse(course, choices.selectedInstallmentPlans,
                                                            choices.pricingPlan, choices.subscriptionPlan),
                      "The course's amount");
    const Money withoutGst = courseDecimal(
        CoursePrice::calculatePriceWithoutGstForCourse(course, choices.selectedInstallmentPlans,
                                                       choices.pricingPlan, choices.subscriptionPlan),
        "The course's price before tax");
    return {amountText(amount + add), amountText(withoutGst + add)};
}

// --- The flow -----------------------------------------------------------------------------------

void CoursePurchaseHelper::handOver(QWidget* context, const CommonPaymentModel& model) {
    navigate(context, HandlePurchaseRoute{.model = model});
}

// The arguments are moved into the coroutine, which keeps its own copies, because the caller's
// objects may be gone by the time a sheet is answered.
void CoursePurchaseHelper::startPurchase(
    QWidget* context, AllCourseData course, bool isLinkedCourse,
    std::optional<PricingPlan> preSelectedPricingPlan,
    std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans) {
    platform::fireAndForget(run(context, std::move(course), isLinkedCourse, std::move(preSelectedPricingPlan),
                                std::move(selectedInstallmentPlans)),
                            u"CoursePurchaseHelper.startPurchase"_qs);
}

// Enters the flow after firstStep, so neither the disabled check nor the price check is made for
// callers who start here.
void CoursePurchaseHelper::proceedToPayment(
    QWidget* context, AllCourseData course, bool isLinkedCourse, std::optional<PricingPlan> pricingPlan,
    std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans,
    std::optional<SubscriptionPlan> subscriptionPlan) {
    platform::fireAndForget(addOns(context, std::move(course), isLinkedCourse,
                                   Choices{std::move(pricingPlan), std::move(selectedInstallmentPlans),
                                           std::move(subscriptionPlan)}),
                            u"CoursePurchaseHelper.proceedToPayment"_qs);
}

// The context is held as a QPointer because the screen can be destroyed while a sheet is awaited;
// it has to be tested again after each await before it is used.
QCoro::Task<> CoursePurchaseHelper::run(
    QPointer<QWidget> context, AllCourseData course, bool isLinkedCourse,
    std::optional<PricingPlan> preSelectedPricingPlan,
    std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans) {
    // An empty list counts as no instalments, so such a call can still reach the plan sheets.
    const bool installmentsGiven = selectedInstallmentPlans && !selectedInstallmentPlans->empty();
    Start start = Start::proceed;
    // Only the decision is guarded here; addOns catches its own exceptions. An unreadable field is
    // reported and the flow stops without a message to the user.
    try {
        start = firstStep(course, installmentsGiven, preSelectedPricingPlan.has_value());
    } catch (const std::exception& e) {
        platform::reportError(kPurchaseWhere, QString::fromUtf8(e.what()));
        co_return;
    }
    switch (start) {
        case Start::disabled:
            UIHelper::showMessage(context, u"Purchase is disabled for this item"_qs);
            co_return;
        case Start::quickPay:
            UIHelper::openLinks(context, quickPayLink(course));
            co_return;
        case Start::invalidPrice:
            UIHelper::showMessage(context, u"Price of this course is invalid"_qs);
            co_return;
        case Start::proceed: {
            // Instalments and a pricing plan exclude each other: when instalments are given, a
            // preselected plan is dropped and does not reach the record.
            Choices choices;
            if (installmentsGiven)
                choices.selectedInstallmentPlans = std::move(selectedInstallmentPlans);
            else
                choices.pricingPlan = std::move(preSelectedPricingPlan);
            co_await addOns(context, std::move(course), isLinkedCourse, std::move(choices));
            co_return;
        }
        case Start::subscriptionSheet: {
            // Capturing the course by reference works because it lives in the coroutine's frame,
            // which stays alive while the sheet is awaited below.
            const BottomSheetHelper::Builder selector = [&course](QWidget*) {
                return new SubscriptionPlanSelector(course);
            };
            BottomSheetHelper sheets;
            const QVariant chosen = co_await sheets.showCustomBottomSheet(context, true, selector);
            // An invalid answer means that nothing was picked, and a null context means that the
            // screen has gone. Either way the purchase ends quietly, without a record.
            if (!context || !chosen.isValid()) co_return;
            // The sheet answers with a position in the plan list. A negative one turns into a huge
            // unsigned value, so the single comparison below catches both ends: with three plans,
            // -1 and 3 are both refused.
            const auto at = static_cast<std::size_t>(chosen.toInt());
            if (at >= course.subscriptionPlans.size()) co_return;
            Choices choices;
            // Only the subscription is set, so a pricing plan preselected by the caller is left
            // behind once this sheet has been used.
            choices.subscriptionPlan = course.subscriptionPlans[at];
            co_await addOns(context, course, isLinkedCourse, std::move(choices));
            co_return;
        }
        case Start::pricingSheet: {
            const BottomSheetHelper::Builder selector = [&course](QWidget*) {
                return new PricingPlanSelector(course);
            };
            BottomSheetHelper sheets;
            const QVariant chosen = co_await sheets.showCustomBottomSheet(context, true, selector);
            if (!context || !chosen.isValid()) co_return;
            const auto at = static_cast<std::size_t>(chosen.toInt());
            // The optional can be dereferenced because firstStep returns pricingSheet only for a
            // plan list that is present and not empty. The index is checked in the same way as for
            // subscriptions.
            if (at >= course.pricingPlans->size()) co_return;
            Choices choices;
            choices.pricingPlan = (*course.pricingPlans)[at];
            co_await addOns(context, course, isLinkedCourse, std::move(choices));
            co_return;
        }
    }
}

// The handler spans the whole body, including the awaited offerMaterial, whose exceptions come out
// at the co_await. That is why offerMaterial has none of its own.
QCoro::Task<> CoursePurchaseHelper::addOns(QPointer<QWidget> context, AllCourseData course,
                                           bool isLinkedCourse, Choices choices) {
    try {
        const AddOn step = addOnStep(course, choices.selectedInstallmentPlans);
        Options options;
        options.isLinkedCourse = isLinkedCourse;
        switch (step) {
            case AddOn::handOver:
                handOver(context, createPaymentModel(course, choices, options));
                co_return;
            case AddOn::upsellSheet: {
                const std::vector<UpsellItem> items = *course.upsellItems;
                // Two lifetimes meet here. The builder refers to locals of this frame, which is
                // suspended while the sheet is open, whereas the total callback is kept by the
                // sheet and so carries its own copies of course and choices.
                const BottomSheetHelper::Builder sheet = [&items, &course, &choices](QWidget*) {
                    return new UpsellSheet(items, [course, choices](const std::vector<UpsellItem>& ticked) {
                        return upsellTotal(course, choices, ticked);
                    });
                };
                BottomSheetHelper sheets;
                const QVariant chosen = co_await sheets.showCustomBottomSheet(context, true, sheet);
                if (!context || !chosen.isValid()) co_return;
                // The answer is a list of positions, and those outside the items are skipped: with
                // three items, 0, 2 and 5 select the first and the third. An empty list is still a
                // valid answer and leads to payment without extras.
                std::vector<UpsellItem> ticked;
                for (const QVariant& at : chosen.toList())
                    if (at.toInt() >= 0 && at.toInt() < static_cast<int>(items.size()))
                        ticked.push_back(items[static_cast<std::size_t>(at.toInt())]);
                options.selectedUpsellItems = std::move(ticked);
                handOver(context, createPaymentModel(course, choices, options));
                co_return;
            }
            case AddOn::studyMaterialCompulsory:
                // No custom amount is set, so the material's discount price is not added here,
                // unlike when the user accepts it in the offer sheet.
                options.isStudyMaterialSelected = true;
                handOver(context, createPaymentModel(course, choices, options));
                co_return;
            case AddOn::studyMaterialSheet:
                co_await offerMaterial(context, std::move(course), std::move(choices), true);
                co_return;
            case AddOn::bookCompulsory: {
                options.isBookSelected = true;
                // The cart (enableAddToCart) is off in this build: the book form always follows.
                const CommonPaymentModel model = createPaymentModel(course, choices, options);
                navigate(context, BookOrderFormRoute{.course = course, .paymentModel = model});
                co_return;
            }
            case AddOn::bookSheet:
                co_await offerMaterial(context, std::move(course), std::move(choices), false);
                co_return;
        }
    } catch (const std::exception& e) {
        platform::reportError(kPurchaseWhere, QString::fromUtf8(e.what()));
    }
}

// Expects addOnStep to have found the matching record, since it dereferences course.studyMaterial
// or course.book without asking. The book branch leaves the offer's discount price empty.
QCoro::Task<> CoursePurchaseHelper::offerMaterial(QPointer<QWidget> context, AllCourseData course,
                                                  Choices choices, bool isStudyMaterial) {
    MaterialOfferSheet::Offer offer;
    if (isStudyMaterial) {
        offer.image = courseTextQ(course.studyMaterial->image);
        offer.title = courseTextQ(course.studyMaterial->title);
        offer.price = courseTextQ(course.studyMaterial->price);
        offer.discountPrice = courseTextQ(course.studyMaterial->discountPrice);
    } else {
        offer.image = courseTextQ(course.book->image);
        offer.title = courseTextQ(course.book->title);
        offer.price = courseTextQ(course.book->price);
    }
    const BottomSheetHelper::Builder sheet = [&offer](QWidget*) { return new MaterialOfferSheet(offer); };
    BottomSheetHelper sheets;
    const QVariant answer = co_await sheets.showCustomBottomSheet(context, true, sheet);
    // There are three outcomes: an invalid answer abandons the purchase, false buys the course
    // alone, and true buys it with the material or the book.
    if (!context || !answer.isValid()) co_return;
    // The records of these sheets never take the linked-course form.
    Options options;
    if (!answer.toBool()) {
        handOver(context, createPaymentModel(course, choices, options));
        co_return;
    }
    if (isStudyMaterial) {
        // Both sums are replaced together so that the amount and the price before tax stay
        // consistent. A price that does not parse throws here, before anything is handed over.
        const auto [amount, withoutGst] = withStudyMaterial(course, choices);
        options.isStudyMaterialSelected = true;
        options.customAmount = amount;
        options.customPriceWithoutGst = withoutGst;
        handOver(context, createPaymentModel(course, choices, options));
        co_return;
    }
    // For the book only the flag is set and the amount stays that of the course. The order form
    // receives the record in place of the payment route.
    options.isBookSelected = true;
    const CommonPaymentModel model = createPaymentModel(course, choices, options);
    navigate(context, BookOrderFormRoute{.course = course, .paymentModel = model});
}

// --- Free courses -------------------------------------------------------------------------------

namespace course_purchase_helper {

// Holds the request's machine until its answer, under the screen that asked.
class FreePurchase : public QObject {
public:
    // Being a child of the context, the object is destroyed with the screen if no answer has come
    // by then. The constructor only subscribes; the request goes out in start, so the listener is
    // in place before the first state can follow from it.
    FreePurchase(QWidget* context, std::function<void(bool, QString)> done)
        : QObject(context),
          m_context(context),
          m_done(std::move(done)),
          m_bloc(std::make_shared<CoursePurchaseBloc>(CatalogueSteps::network(context))) {
        m_subscription = m_bloc->listen([this](const CoursePurchaseState& state) { apply(state); });
    }

    void start(BuyCourseForFree request) { m_bloc->add(std::move(request)); }

private:
    // States other than the two outcomes are ignored and leave the object waiting. On success the
    // callback runs before the home screen replaces the current one, so it can still work with the
    // screen that asked.
    void apply(const CoursePurchaseState& state) {
        if (std::holds_alternative<FreeCourseBought>(state)) {
            UIHelper::showMessage(m_context, u"Transaction Successful"_qs);
            if (m_done) m_done(true, {});
            navigateReplacing(m_context, HomeRoute{});
            finish();
        } else if (const auto* refused = std::get_if<FreeCourseRefused>(&state)) {
            UIHelper::showMessage(m_context, refused->message);
            if (m_done) m_done(false, refused->message);
            finish();
        }
    }
    // Dropping the subscription keeps later states from reaching apply. Deletion is left to the
    // event loop because this runs inside a notification from the bloc that the object itself
    // holds.
    void finish() {
        m_subscription = {};
        deleteLater();
    }

    QPointer<QWidget> m_context;
    std::function<void(bool, QString)> m_done;
    std::shared_ptr<CoursePurchaseBloc> m_bloc;
    // Declared after m_bloc and so destroyed before it: the listener, which captures this, is
    // released while the bloc reference is still held.
    platform::Subscription m_subscription;
};

}  // namespace course_purchase_helper

// With no context nothing is sent and `done` is not called, so a caller cannot count on hearing
// back in that case.
void CoursePurchaseHelper::buyCourseForFree(QWidget* context, AllCourseData course,
                                            std::function<void(bool granted, QString message)> done) {
    if (!context) return;
    // The pointer is not kept here: the context owns the object, and the object deletes itself
    // once an outcome has arrived.
    auto* purchase = new FreePurchase(context, std::move(done));
    purchase->start(BuyCourseForFree{courseTextQ(course.id),
                                     courseTextForm(course.folderWiseCourse) == "1" ? u"10"_qs : u"1"_qs});
}

}  // namespace app
