#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <qcoro/qcorotask.h>

#include "app/models/all_course_data.h"
#include "app/models/common_payment_model.h"
#include "app/models/money.h"

namespace app {

// Turns a tap on a course's buy button into a payment record: checks that the course can be
// bought, offers its plans and add-ons in bottom sheets, and hands the record to the payment
// helper (HandlePurchaseRoute). A compulsory book goes to the book order
// form (BookOrderFormRoute) instead. All operations return at once; the flow runs on by itself.
class CoursePurchaseHelper {
public:
    CoursePurchaseHelper() = delete;

    // Where the flow goes first, before any sheet.
    enum class Start {
        disabled,           // "Purchase is disabled for this item"
        quickPay,           // the institute's quick-pay page opens instead
        invalidPrice,       // "Price of this course is invalid"
        proceed,            // straight to the add-ons
        subscriptionSheet,  // the subscription plan sheet
        pricingSheet,       // the pricing plan sheet
    };
    // Where the add-on step goes.
    enum class AddOn {
        handOver,                 // the plain record to the payment sheet
        upsellSheet,              // the upsell sheet, then the payment sheet
        studyMaterialSheet,       // the study material is offered
        studyMaterialCompulsory,  // the record carries the material, at the course's own amount
        bookCompulsory,           // the book order form
        bookSheet,                // the book is offered
    };

    static void startPurchase(
        QWidget* context, AllCourseData course, bool isLinkedCourse = false,
        std::optional<PricingPlan> preSelectedPricingPlan = std::nullopt,
        std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans = std::nullopt);
    // The add-on step and the hand-over, after a plan was chosen (or none).
    static void proceedToPayment(
        QWidget* context, AllCourseData course, bool isLinkedCourse, std::optional<PricingPlan> pricingPlan,
        std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans = std::nullopt,
        std::optional<SubscriptionPlan> subscriptionPlan = std::nullopt);
    // Asks the server for the course; on its yes: "Transaction Successful" and the home screen in
    // place of the current one. A refusal shows the server's text. `done` hears the outcome.
    static void buyCourseForFree(QWidget* context, AllCourseData course,
                                 std::function<void(bool granted, QString message)> done = {});

    // The decisions, without any screen. Both throw std::invalid_argument for a course field that
    // must read as a number (or be text) and does not.
    static Start firstStep(const AllCourseData& course, bool installmentsGiven, bool planPreSelected);
    static AddOn addOnStep(const AllCourseData& course,
                           const std::optional<std::vector<InstallmentPlan>>& selectedInstallmentPlans);
    // The quick-pay page of the course; empty when the server configuration is not cached.
    static QString quickPayLink(const AllCourseData& course);

    static bool isStudyMaterialPresent(const AllCourseData& course);
    static bool isBookPresent(const AllCourseData& course);

    struct Choices {
        std::optional<PricingPlan> pricingPlan;
        std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans;
        std::optional<SubscriptionPlan> subscriptionPlan;
    };
    struct Options {
        std::optional<std::string> customAmount;
        std::optional<std::string> customPriceWithoutGst;
        bool isBookSelected = false;
        bool isLinkedCourse = false;
        bool isStudyMaterialSelected = false;
        std::optional<std::vector<UpsellItem>> selectedUpsellItems;
    };
    static CommonPaymentModel createPaymentModel(const AllCourseData& course, const Choices& choices,
                                                 const Options& options);
    static CommonPaymentModel createPaymentModel(const AllCourseData& course, const Choices& choices);

    // The upsell sheet's total: the amount of the chosen plan, subscription or instalments (the
    // course's price without one) plus the chosen items' prices, to the nearest whole unit.
    static Money upsellTotal(const AllCourseData& course, const Choices& choices,
                             const std::vector<UpsellItem>& chosen);
    // The study material's "Add": the record's amount and price before tax, each with the
    // material's "discount_price" added exactly. Throws std::invalid_argument when a text is no
    // number.
    static std::pair<std::string, std::string> withStudyMaterial(const AllCourseData& course,
                                                                 const Choices& choices);
    // A sum as the wire carries it: a whole number without a fraction ("1500"), else two places.
    static std::string amountText(Money amount);

    // Hands the record to the payment helper.
    static void handOver(QWidget* context, const CommonPaymentModel& model);

private:
    static QCoro::Task<> run(QPointer<QWidget> context, AllCourseData course, bool isLinkedCourse,
                             std::optional<PricingPlan> preSelectedPricingPlan,
                             std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans);
    static QCoro::Task<> addOns(QPointer<QWidget> context, AllCourseData course, bool isLinkedCourse,
                                Choices choices);
    static QCoro::Task<> offerMaterial(QPointer<QWidget> context, AllCourseData course, Choices choices,
                                       bool isStudyMaterial);
};

}  // namespace app

// The opener's arguments carry plans typed.
Q_DECLARE_METATYPE(app::PricingPlan)
Q_DECLARE_METATYPE(std::vector<app::InstallmentPlan>)
