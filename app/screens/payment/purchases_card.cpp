/*
 * Draws one purchase as a card whose parts depend on the purchase's data. Static functions make
 * the decisions from the model alone, and the constructor asks them in display order and adds a
 * button or label for what applies. Invoice, certificate and cancellation go as events to the
 * shared action machine, while extension and instalment open other routes. Since the model's
 * fields are optional and loosely typed, the decisions are made on their text form.
 */
#include "app/screens/payment/purchases_card.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/course_purchase_routes.h"
#include "app/screens/routes/payment_routes.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {
namespace {

// An absent value gives a null QString, which trims and compares like an empty one, so callers
// need no separate test for absence.
QString purchaseCardText(const std::optional<nlohmann::ordered_json>& value) {
    return value ? QString::fromStdString(json::textForm(*value)) : QString();
}

QString purchaseCardText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

QLabel* purchaseCardTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(u"purchaseTitle"_qs);
    // The title comes from the purchase's data; plain text keeps any markup in it from being
    // interpreted.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-size:18px;font-weight:bold;color:#424242;"_qs);
    return title;
}

PrimaryButton* purchaseCardButton(const QString& text, const QString& name, std::function<void()> action,
                                  QWidget* parent) {
    PrimaryButton::Params params;
    params.text = text;
    params.isFullWidth = true;
    params.onPressed = std::move(action);
    auto* button = new PrimaryButton(std::move(params), parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// Either field alone is enough, and the test is for blankness only: a purchase without a link
// still gets the button when the signed field holds some text.
bool PurchasesCard::showsInvoice(const MyPurchaseDataModel& purchase) {
    return !purchaseCardText(purchase.invoiceUrl).trimmed().isEmpty() ||
           !purchaseCardText(purchase.isInvoiceSigned).trimmed().isEmpty();
}

bool PurchasesCard::showsCertificate(const MyPurchaseDataModel& purchase) {
    return !purchaseCardText(purchase.certificateUrl).trimmed().isEmpty();
}

// A price of "-1" marks a course that can't be extended. Validity " 6 " with price "499" gives 6,
// the same validity with price "-1" gives 0, and "abc" fails the conversion and gives 0. A result
// above 0 also guarantees that firstCourse() isn't null, which the constructor relies on.
double PurchasesCard::extensionMonths(const MyPurchaseDataModel& purchase) {
    const AllCourseData* course = purchase.firstCourse();
    if (!course) return 0;
    // A missing or unreadable validity offers no extension.
    bool number = false;
    const double months = purchaseCardText(course->extendedValidity).trimmed().toDouble(&number);
    if (!number || months <= 0) return 0;
    if (purchaseCardText(course->extendedValidityPrice) == u"-1"_qs) return 0;
    return months;
}

bool PurchasesCard::showsInstallment(const MyPurchaseDataModel& purchase) {
    const AllCourseData* course = purchase.firstCourse();
    return course && purchaseCardText(course->showemipay) == u"1"_qs;
}

// Null is tested on the JSON value itself, so the result doesn't depend on how null is written as
// text. The status is compared exactly: "ACTIVE" offers cancellation, "ENDED" or a blank shows
// nothing, and any other text, for example "PAUSED", shows the end date.
PurchasesCard::SubscriptionPart PurchasesCard::subscriptionPart(const MyPurchaseDataModel& purchase) {
    const QString status = purchaseCardText(purchase.subscriptionStatus);
    if (!purchase.subscriptionStatus || purchase.subscriptionStatus->is_null() ||
        status.trimmed().isEmpty() || status == u"ENDED"_qs)
        return SubscriptionPart::none;
    if (status == u"ACTIVE"_qs) return SubscriptionPart::cancel;
    return SubscriptionPart::endDate;
}

// Accepts a date with or without a time. In "2025-03-09 18:30:00" the blank at index 10 becomes a
// T, which gives the ISO form Qt parses. If that fails, as with "2025-03-09 soon", the first ten
// characters are tried as a bare date, so both texts end as 09 March 2025.
QString PurchasesCard::endDateText(const MyPurchaseDataModel& purchase) {
    QString text = purchaseCardText(purchase.enddatetime).trimmed();
    if (text.size() > 10 && text.at(10) == u' ') text[10] = u'T';
    QDateTime end = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!end.isValid()) end = QDateTime::fromString(text.left(10), u"yyyy-MM-dd"_qs);
    if (!end.isValid()) return {};
    return u" Subscription will end on "_qs + UIHelper::getFormattedDate(end, u"dd MMMM yyyy"_qs);
}

CommonPaymentModel PurchasesCard::extensionModel(const AllCourseData& course) {
    CommonPaymentModel model;
    model.itemId = AllCourseData::textOf(course.id).value_or("");
    // Only the text "1" selects the folder type; an absent or different value means an ordinary
    // course.
    model.itemType = AllCourseData::textOf(course.folderWiseCourse).value_or("") == "1"
                         ? PaymentItemType::folderCourse
                         : PaymentItemType::course;
    model.title = AllCourseData::textOf(course.courseName).value_or("");
    model.currency = course.currency;
    // The amount is the price of the extension, not that of the course. extensionMonths() has
    // ruled out "-1" before the card offers this purchase.
    model.amount = AllCourseData::textOf(course.extendedValidityPrice).value_or("");
    model.image = AllCourseData::textOf(course.courseThumbnail);
    model.kicker = AllCourseData::textOf(course.priceKicker).value_or("");
    model.priceWithoutGst = AllCourseData::textOf(course.priceWithoutGst);
    // A missing value becomes the text "null" here, unlike the neighbouring fields, which become
    // empty.
    model.vexelPrice = AllCourseData::textOf(course.vexelPrice).value_or("null");
    model.isExtended = true;
    return model;
}

// The card owns a copy of the purchase but holds only a reference to the action machine, so the
// machine must live as long as the card's buttons can be pressed.
PurchasesCard::PurchasesCard(MyPurchaseDataModel purchase, PurchaseActionsBloc& actions, QWidget* parent)
    : QWidget(parent), m_purchase(std::move(purchase)), m_actions(actions) {
    setObjectName(u"PurchasesCard"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#PurchasesCard{background:white;border:1px solid #dddddd;border-radius:12px;}"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);

    const AllCourseData* course = m_purchase.firstCourse();
    // A purchase without a course, such as a test series alone, still gets the picture widget,
    // with an empty photo.
    const QString thumbnail = course ? purchaseCardText(course->courseThumbnail) : QString();
    auto* picture = new ImageBuilder({.photo = thumbnail, .aspectRatio = 16.0 / 9.0, .radius = 10}, this);
    picture->setObjectName(u"purchasePicture"_qs);
    column->addWidget(picture);
    if (course) {
        // The type decides which name is the title: "Course" in any letter case takes courseName,
        // anything else examName. A purchase holding both a course and a test series gets two
        // titles.
        const bool isCourse = purchaseCardText(course->type).toLower() == u"course"_qs;
        column->addWidget(
            purchaseCardTitle(purchaseCardText(isCourse ? course->courseName : course->examName), this));
    }
    if (const TestSeriesData* series = m_purchase.firstTestSeries())
        column->addWidget(
            purchaseCardTitle(QString::fromStdString(TestSeriesData::text(series->title)), this));
    if (showsInvoice(m_purchase))
        column->addWidget(purchaseCardButton(
            u"View Invoice"_qs, u"viewInvoice"_qs, [this] { m_actions.add(OpenInvoice{m_purchase}); }, this));
    if (showsCertificate(m_purchase))
        column->addWidget(purchaseCardButton(
            u" View Certificate"_qs, u"viewCertificate"_qs,
            [this] { m_actions.add(OpenCertificate{m_purchase}); }, this));
    // The course is dereferenced without a test because months above 0 proves that it exists. The
    // label uses the stored text and not the number, so "6" is shown just as it was delivered.
    if (const double months = extensionMonths(m_purchase); months > 0)
        column->addWidget(purchaseCardButton(
            u"Extend the purchase for "_qs + purchaseCardText(course->extendedValidity) + u" months"_qs,
            u"extendPurchase"_qs,
            [this] {
                // The model is built when the button is pressed, from the card's own purchase, and
                // the route hands it to the common purchase flow, which may add or offer the test
                // pass.
                navigate(this, HandlePurchaseRoute{.model = extensionModel(*m_purchase.firstCourse())});
            },
            this));
    if (showsInstallment(m_purchase))
        column->addWidget(purchaseCardButton(
            u"Pay installment"_qs, u"payInstallment"_qs, [this] { payInstallment(); }, this));
    switch (subscriptionPart(m_purchase)) {
        case SubscriptionPart::none:
            break;
        case SubscriptionPart::cancel: {
            auto* cancel = new QPushButton(u"Cancel"_qs, this);
            cancel->setObjectName(u"cancelSubscription"_qs);
            cancel->setCursor(Qt::PointingHandCursor);
            cancel->setStyleSheet(
                u"QPushButton{background:#e53935;color:white;font-weight:bold;font-size:15px;"
                "border:none;border-radius:6px;padding:8px;}"_qs);
            connect(cancel, &QPushButton::clicked, this, [this] { confirmCancel(); });
            column->addWidget(cancel);
            break;
        }
        case SubscriptionPart::endDate: {
            const QString text = endDateText(m_purchase);
            if (text.isEmpty()) break;  // no readable end: nothing to tell
            auto* panel = new QLabel(text, this);
            panel->setObjectName(u"subscriptionEnd"_qs);
            panel->setStyleSheet(u"font-size:13px;font-weight:bold;background:#f5f5f5;padding:8px;"_qs);
            column->addWidget(panel);
            break;
        }
    }
}

// The instalment button stays visible even when payment is disabled, and pressing it explains why
// nothing opens. Only the text "0" disables payment; an absent value allows it.
void PurchasesCard::payInstallment() {
    const AllCourseData* course = m_purchase.firstCourse();
    if (!course) return;
    if (course->allowPayment && purchaseCardText(course->allowPayment) == u"0"_qs) {
        UIHelper::showMessage(this, u"Payment is disabled for this course"_qs);
        return;
    }
    navigate(this, InstallmentRoute{.course = *course});
}

// Asks before cancelling. The question is shown without waiting for a result: the Yes button
// itself sends the event, so closing the dialog in another way cancels nothing.
void PurchasesCard::confirmCancel() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    auto* dialog = new QWidget;
    dialog->setObjectName(u"cancelSubscriptionDialog"_qs);
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setStyleSheet(u"#cancelSubscriptionDialog{background:white;border-radius:12px;}"_qs);
    dialog->setMinimumWidth(300);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 20, 20, 16);
    auto* question = new QLabel(u"Are you sure you want to cancel this subscription?"_qs, dialog);
    question->setWordWrap(true);
    column->addWidget(question);
    auto* row = new QHBoxLayout;
    // The buttons can be pressed after the navigator or the card has gone, for instance when the
    // list is rebuilt beneath the dialog, so both are held weakly and tested at the press.
    QPointer<platform::Navigator> owner(navigator);
    QPointer<PurchasesCard> card(this);
    // Pops only while this dialog is the top route, so a press can't remove another screen.
    const auto close = [owner, dialog] {
        if (owner && owner->topRoute() == dialog) owner->pop();
    };
    auto* no = new QPushButton(u"No"_qs, dialog);
    no->setObjectName(u"cancelSubscriptionNo"_qs);
    connect(no, &QPushButton::clicked, dialog, close);
    auto* yes = new QPushButton(u"Yes"_qs, dialog);
    yes->setObjectName(u"cancelSubscriptionYes"_qs);
    connect(yes, &QPushButton::clicked, dialog, [close, card] {
        // The dialog closes before the event is sent. The busy state that may follow puts a loader
        // on top, and close would then no longer find the dialog there.
        close();
        if (card) card->m_actions.add(CancelSubscription{card->m_purchase});
    });
    row->addWidget(no);
    row->addWidget(yes);
    column->addLayout(row);
    platform::fireAndForget(platform::showDialog(*navigator, dialog, true, u"cancelSubscriptionDialog"_qs),
                            u"subscription cancel question"_qs);
}

}  // namespace app
