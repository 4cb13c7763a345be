/*
 * Lets the student buy a course in instalments by picking an unbroken run of unpaid ones. The
 * constructor sorts the plans, counts the paid ones and sets m_lastIndex to the end of that paid
 * run, then builds the page. A tap on a card calls back into tap(), which moves m_lastIndex by one
 * step, keeps m_chosen in line with it and has rebuildCards() draw the list afresh. The buy button
 * reads m_chosen at the moment of the press and hands it to the purchase helper together with the
 * course.
 */
#include "app/screens/course_purchase/installment_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course_purchase/course_purchase_helper.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"

namespace app {
namespace installment_screen {

// A numeric 0 marks a paid instalment and a numeric 1 a selectable one. A missing value, a string
// such as "0" or another number is neither, so both tests can be false for the same plan.
bool isPaidInstallment(const InstallmentPlan& plan) {
    return plan.insCanselect && plan.insCanselect->is_number() && plan.insCanselect->get<double>() == 0;
}
bool isSelectableInstallment(const InstallmentPlan& plan) {
    return plan.insCanselect && plan.insCanselect->is_number() && plan.insCanselect->get<double>() == 1;
}
// Accepts the number as a JSON string or as a JSON number. Text that is no whole number gives 0,
// because toLongLong() returns 0 on failure: " 3 " gives 3, while "2.0" and "A1" give 0 and sort
// ahead of 1.
long long installmentNumber(const InstallmentPlan& plan) {
    const std::string text = plan.insNo.is_string() ? plan.insNo.get<std::string>() : plan.insNo.dump();
    return QString::fromStdString(text).trimmed().toLongLong();
}
// Strings are read directly because dump() would keep their JSON quotes; null is caught first
// because dump() would print the word "null".
QString installmentText(const InstallmentPlan::Value& value) {
    if (!value || value->is_null()) return {};
    return QString::fromStdString(value->is_string() ? value->get<std::string>() : value->dump());
}

}  // namespace installment_screen

using namespace installment_screen;

// The look is settled here once and has no setter, so a change of choice needs a new card. onTap
// receives the card's own index and may be empty.
InstallmentCard::InstallmentCard(const InstallmentPlan& plan, int index, int lastIndex,
                                 std::function<void(int)> onTap, QWidget* parent)
    : QFrame(parent), m_index(index), m_onTap(std::move(onTap)) {
    setObjectName(u"InstallmentCard"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    // The index test alone would also highlight paid cards. With two paid plans and lastIndex 2,
    // cards 0 and 1 stay pale because their flag is 0, card 2 is highlighted if its flag is 1, and
    // card 3 lies past the end.
    m_chosen = index <= lastIndex && isSelectableInstallment(plan);
    // The object name selector keeps the border and background off the labels inside, which
    // inherit this style sheet.
    setStyleSheet(
        m_chosen
            ? u"#InstallmentCard { background: #C5CAE9; border: 1px solid #283593; border-radius: 10px; }"_qs
            : u"#InstallmentCard { background: #FAFAFA; border: 1px solid #E0E0E0; border-radius: 10px; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    const QString number =
        QString::fromStdString(plan.insNo.is_string() ? plan.insNo.get<std::string>() : plan.insNo.dump());
    auto* title = new QLabel(u"Installment No "_qs + number, this);
    title->setStyleSheet(u"font-weight: 600;"_qs);
    column->addWidget(title);
    auto* priceRow = new QHBoxLayout;
    auto* priceLabel = new QLabel(u"Price : "_qs, this);
    priceLabel->setStyleSheet(u"color: grey;"_qs);
    priceRow->addWidget(priceLabel);
    const QString currency = plan.currency ? QString::fromStdString(*plan.currency) : QString();
    QString price = QString::number(plan.insPrice, 'g', 15);
    // Whole prices get one decimal: 499 becomes "499.0" and 499.5 stays. From 1e15 on, the 'g'
    // format switches to an exponent, where a suffix would spoil the number.
    if (!price.contains(u'.') && !price.contains(u'e')) price += u".0"_qs;
    m_price = new QLabel(Strings::rupeeSymbol(currency) + price, this);
    m_price->setObjectName(u"installmentPrice"_qs);
    priceRow->addWidget(m_price);
    priceRow->addStretch(1);
    column->addLayout(priceRow);
    auto* validityRow = new QHBoxLayout;
    // The mark depends on payment alone, so an instalment that is merely chosen keeps the clock.
    auto* icon = new QLabel(isPaidInstallment(plan) ? u"\u2714"_qs : u"\u23F1"_qs, this);
    icon->setObjectName(isPaidInstallment(plan) ? u"installmentPaid"_qs : u"installmentOpen"_qs);
    icon->setStyleSheet(isPaidInstallment(plan) ? u"color: #2E7D32;"_qs : u"color: grey;"_qs);
    validityRow->addWidget(icon);
    auto* validity = new QLabel(installmentText(plan.insValidity) + u" month validity"_qs, this);
    validity->setStyleSheet(u"color: grey;"_qs);
    validityRow->addWidget(validity);
    validityRow->addStretch(1);
    column->addLayout(validityRow);
}

QString InstallmentCard::priceText() const { return m_price->text(); }

// Acts on release inside the card, so dragging out before letting go cancels the tap. The callback
// may replace all the cards, this one included; the base call after it still has a live object
// because rebuildCards() deletes with deleteLater().
void InstallmentCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap(m_index);
    QFrame::mouseReleaseEvent(event);
}

// Sorts by numeric value, so 10, 2, 1 becomes 1, 2, 10, where text order would put "10" before
// "2". Plans with equal numbers keep their incoming order.
std::vector<InstallmentPlan> InstallmentScreen::sorted(std::vector<InstallmentPlan> plans) {
    std::stable_sort(plans.begin(), plans.end(), [](const InstallmentPlan& a, const InstallmentPlan& b) {
        return installmentNumber(a) < installmentNumber(b);
    });
    return plans;
}

// A blank or unreadable count leaves ok false and counts as nothing paid: "2" gives "Pay Now", "0"
// and "" give "Buy Now".
QString InstallmentScreen::buttonText(const AllCourseData& course) {
    bool ok = false;
    const long long paid = QString::fromStdString(AllCourseData::textOf(course.noofpaidemis).value_or(""))
                               .trimmed()
                               .toLongLong(&ok);
    return ok && paid >= 1 ? u"Pay Now"_qs : u"Buy Now"_qs;
}

InstallmentScreen::InstallmentScreen(AllCourseData course, QWidget* parent)
    : QWidget(parent), m_course(std::move(course)) {
    setObjectName(u"InstallmentScreen"_qs);
    m_plans = sorted(m_course.installmentplan.value_or(std::vector<InstallmentPlan>{}));
    // The course travels on with its instalments in order.
    if (m_course.installmentplan) m_course.installmentplan = m_plans;
    // Turns a count into a position, which relies on the paid plans having the lowest numbers.
    // With none paid it is -1 and the first tap must hit index 0; with two paid it is 1 and index
    // 2 comes next.
    m_lastIndex = -1 + static_cast<int>(std::count_if(m_plans.begin(), m_plans.end(), isPaidInstallment));

    auto* body = new QWidget;
    body->setObjectName(u"installmentBody"_qs);
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(u"#installmentBody { background: #F5F5F5; }"_qs);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto* header = new QWidget(body);
    header->setObjectName(u"installmentHeader"_qs);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(u"#installmentHeader { background: white; border-radius: 10px; }"_qs);
    auto* headerRow = new QHBoxLayout(header);
    ImageBuilder::Params thumbnail;
    thumbnail.photo = QString::fromStdString(AllCourseData::textOf(m_course.courseThumbnail).value_or(""));
    thumbnail.width = 100;
    thumbnail.height = 100;
    headerRow->addWidget(new ImageBuilder(std::move(thumbnail), header));
    auto* texts = new QVBoxLayout;
    auto* name =
        new QLabel(QString::fromStdString(AllCourseData::textOf(m_course.courseName).value_or("")), header);
    name->setWordWrap(true);
    name->setStyleSheet(u"font-weight: 600; font-size: 16px;"_qs);
    texts->addWidget(name);
    if (const std::optional<std::string> description = AllCourseData::textOf(m_course.courseDescription)) {
        auto* html = new QLabel(header);
        html->setTextFormat(Qt::RichText);
        html->setText(QString::fromStdString(*description));
        html->setWordWrap(true);
        html->setMaximumHeight(80);
        html->setStyleSheet(u"font-size: 15px; color: #424242;"_qs);
        // With external links opened by the label itself, Qt would not emit linkActivated and the
        // handler below would never run.
        html->setOpenExternalLinks(false);
        connect(html, &QLabel::linkActivated, this, [this](const QString& link) {
            if (!link.trimmed().isEmpty()) UIHelper::openLinks(this, link);
        });
        texts->addWidget(html);
    }
    headerRow->addLayout(texts, 1);
    column->addWidget(header);
    // Has no parent yet; the scroll area takes ownership in setWidget(). rebuildCards() casts its
    // layout back to QVBoxLayout, so the layout type here must stay the same.
    m_cardsHolder = new QWidget;
    auto* list = new QVBoxLayout(m_cardsHolder);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_cardsHolder);
    column->addWidget(scroll, 1);
    PrimaryButton::Params buyButton;
    buyButton.text = buttonText(m_course);
    buyButton.isFullWidth = true;
    buyButton.onPressed = [this] { buy(); };
    auto* button = new PrimaryButton(std::move(buyButton), body);
    button->setObjectName(u"installmentBuy"_qs);
    column->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CustomScaffold::Params frame;
    frame.body = body;
    frame.title = u"With Installment"_qs;
    frame.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    layout->addWidget(new CustomScaffold(std::move(frame), this));
    // Needs m_plans, m_lastIndex and the holder's layout, so it runs after all of them are set.
    rebuildCards();
}

// Gives null outside the list. The pointer is good until the next accepted tap, which replaces the
// cards.
InstallmentCard* InstallmentScreen::card(int index) const {
    return index >= 0 && index < static_cast<int>(m_cards.size()) ? m_cards[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

void InstallmentScreen::rebuildCards() {
    auto* list = static_cast<QVBoxLayout*>(m_cardsHolder->layout());
    // Deletion is deferred because this can run inside the mouse handler of one of these cards.
    // The loop below then empties the layout; deleting a layout item leaves its widget alone but
    // removes the old stretch, which would otherwise pile up.
    for (InstallmentCard* old : m_cards) old->deleteLater();
    m_cards.clear();
    while (QLayoutItem* item = list->takeAt(0)) delete item;
    for (std::size_t i = 0; i < m_plans.size(); ++i) {
        auto* card = new InstallmentCard(
            m_plans[i], static_cast<int>(i), m_lastIndex, [this](int at) { tap(at); }, m_cardsHolder);
        list->addWidget(card);
        m_cards.push_back(card);
    }
    list->addStretch(1);
}

// Takes a tap at either end of the run. With plans 0 and 1 paid, m_lastIndex is 1: a tap on 3 is
// ignored, 2 is added, then 3 is added. Now 2 is ignored until a tap on 3 takes that one back.
void InstallmentScreen::tap(int index) {
    if (index < 0 || index >= static_cast<int>(m_plans.size())) return;
    const InstallmentPlan& plan = m_plans[static_cast<std::size_t>(index)];
    // Must come before the index tests: the last paid plan sits at m_lastIndex at first, and a tap
    // on it would otherwise pull the index back into the paid run.
    if (isPaidInstallment(plan)) return;
    if (index == m_lastIndex + 1) {
        m_lastIndex = index;
        m_chosen.push_back(plan);
    } else if (index == m_lastIndex) {
        m_lastIndex = index - 1;
        const auto found = std::find(m_chosen.begin(), m_chosen.end(), plan);
        if (found != m_chosen.end()) m_chosen.erase(found);
    } else {
        return;
    }
    rebuildCards();
}

// m_chosen excludes instalments paid earlier and is in ascending order, since tap() appends at the
// end.
void InstallmentScreen::buy() {
    if (m_chosen.empty()) {
        UIHelper::showMessage(this, u"Please select at least one installment."_qs);
        return;
    }
    CoursePurchaseHelper::startPurchase(this, m_course, false, std::nullopt, m_chosen);
}

}  // namespace app
