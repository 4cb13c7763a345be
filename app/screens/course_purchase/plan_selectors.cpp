/*
 * Builds the sheets on which one plan of a course is picked by its position. Each subclass turns
 * its plans into display texts and hands them to PlanSelector, which makes one card per entry. A
 * card does not choose itself: it emits tapped(), select() then updates all the cards, and
 * proceed() pops the position from the navigator. That position is an index into the course's own
 * list, so the conversion to texts must neither skip nor reorder plans.
 */
#include "app/screens/course_purchase/plan_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/primary_button.h"
#include "platform/ui/navigator.h"

namespace app {
namespace plan_selectors {

// An absent value becomes an empty string here and in the overload below, so later code has just
// one blank case to test.
QString selectorText(const AllCourseData::Value& value) {
    return QString::fromStdString(AllCourseData::textOf(value).value_or(std::string()));
}

QString selectorText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

// Joins the parts as they come: "12" and "months" give "for 12 months".
QString planValidity(const QString& validity, const QString& type) {
    return u"for "_qs + validity + u" "_qs + type;
}

// Keeps "no number" apart from a real 0. " 499 " gives 499; "", "499.50" and values beyond the
// range of int give nullopt.
std::optional<int> planWholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace plan_selectors

using namespace plan_selectors;

PlanCard::PlanCard(PlanCardTexts texts, QWidget* parent) : QFrame(parent), m_texts(std::move(texts)) {
    setObjectName(u"planCard"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    m_radio = new QRadioButton(this);
    m_radio->setObjectName(u"planRadio"_qs);
    // The owner decides which card is chosen, so Qt's own exclusive handling of radio buttons is
    // turned off.
    m_radio->setAutoExclusive(false);
    // Qt has already flipped the button when clicked arrives. Setting it back to the stored state
    // stops a second click from clearing the mark of a chosen card; the owner then answers
    // tapped() through setChosen(). setChecked() does not emit clicked, so this cannot loop.
    connect(m_radio, &QRadioButton::clicked, this, [this] {
        m_radio->setChecked(isChosen());
        Q_EMIT tapped();
    });
    row->addWidget(m_radio);
    auto* price = new QLabel(m_texts.price, this);
    price->setObjectName(u"planPrice"_qs);
    price->setStyleSheet(u"font-size: 16px; font-weight: 600; color: #212121;"_qs);
    row->addWidget(price);
    auto* struck = new QLabel(m_texts.struck, this);
    struck->setObjectName(u"planStruckPrice"_qs);
    QFont font = struck->font();
    font.setStrikeOut(true);
    struck->setFont(font);
    struck->setStyleSheet(u"color: grey;"_qs);
    row->addWidget(struck);
    row->addStretch(1);
    auto* validity = new QLabel(m_texts.validity, this);
    validity->setObjectName(u"planValidity"_qs);
    validity->setStyleSheet(u"color: #2E7D32;"_qs);
    row->addWidget(validity);
    // Gives the card its first border and records the state; it uses m_radio, so the button must
    // exist by now.
    setChosen(false);
}

// The "chosen" property is the record that isChosen() reads; the radio mark and the border are set
// along with it and must change together. No signal is emitted from here.
void PlanCard::setChosen(bool chosen) {
    m_radio->setChecked(chosen);
    setProperty("chosen", chosen);
    setStyleSheet(
        chosen ? u"#planCard { background: white; border: 2px solid #1565C0; border-radius: 10px; }"_qs
               : u"#planCard { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"_qs);
}

bool PlanCard::isChosen() const { return property("chosen").toBool(); }

// The labels let a press through to the card, while the radio button keeps its own and reports it
// through clicked, so one tap emits tapped() once.
void PlanCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT tapped();
    QFrame::mousePressEvent(event);
}

// No plan is chosen at first, and an empty list gives a sheet on which "Proceed" does nothing.
PlanSelector::PlanSelector(const QString& heading, const std::vector<PlanCardTexts>& plans, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"PlanSelector"_qs);
    setStyleSheet(u"PlanSelector { background: #FAFAFA; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* title = new QLabel(heading, this);
    title->setObjectName(u"planHeading"_qs);
    title->setStyleSheet(u"font-size: 18px; font-weight: 600;"_qs);
    column->addWidget(title);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #E0E0E0;"_qs);
    column->addWidget(divider);
    // Created without a parent; the scroll area becomes its owner in setWidget() below.
    auto* cards = new QWidget;
    auto* list = new QVBoxLayout(cards);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        auto* card = new PlanCard(plans[i], cards);
        // i is captured by value, so each card reports its own position, which is also its index
        // in m_cards.
        connect(card, &PlanCard::tapped, this, [this, i] { select(static_cast<int>(i)); });
        list->addWidget(card);
        m_cards.push_back(card);
    }
    list->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(cards);
    column->addWidget(scroll, 1);
    PrimaryButton::Params proceed;
    proceed.text = u"Proceed"_qs;
    proceed.isFullWidth = true;
    // The local Params variable hides the method of the same name, hence the explicit this.
    proceed.onPressed = [this] { this->proceed(); };
    auto* button = new PrimaryButton(std::move(proceed), this);
    button->setObjectName(u"planProceed"_qs);
    column->addWidget(button);
}

// Returns null outside the list, which select() uses as its range check.
PlanCard* PlanSelector::card(int index) const {
    return index >= 0 && index < planCount() ? m_cards[static_cast<std::size_t>(index)] : nullptr;
}

// A bad index leaves the earlier choice as it was. Choosing the same card again keeps it chosen,
// so a choice can be moved but not cleared.
void PlanSelector::select(int index) {
    if (!card(index)) return;
    m_selected = index;
    for (int i = 0; i < planCount(); ++i) m_cards[static_cast<std::size_t>(i)]->setChosen(i == index);
}

void PlanSelector::proceed() {
    // Position 0 is a valid choice, so the test is for a negative index and not for zero.
    if (m_selected < 0) return;
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop(m_selected);
}

namespace plan_selectors {

// Runs before the base class is constructed, which works because textsOf() is static. A course
// without pricing plans gives an empty list.
std::vector<PlanCardTexts> pricingCardTexts(const AllCourseData& course) {
    std::vector<PlanCardTexts> texts;
    for (const PricingPlan& plan : course.pricingPlans.value_or(std::vector<PricingPlan>{}))
        texts.push_back(PricingPlanSelector::textsOf(plan));
    return texts;
}

std::vector<PlanCardTexts> subscriptionCardTexts(const AllCourseData& course) {
    std::vector<PlanCardTexts> texts;
    for (const SubscriptionPlan& plan : course.subscriptionPlans)
        texts.push_back(SubscriptionPlanSelector::textsOf(plan));
    return texts;
}

}  // namespace plan_selectors

PricingPlanSelector::PricingPlanSelector(const AllCourseData& course, QWidget* parent)
    : PlanSelector(u"Choose Your Plan"_qs, pricingCardTexts(course), parent) {
    // Replaces the object name set by the base constructor.
    setObjectName(u"PricingPlanSelector"_qs);
}

// With a price of "118", a price without tax of "100" and a list price of "150", the card shows
// 100; if the tax field is blank or "-1" it shows 118. In both cases the discount check compares
// 150 with 118, not with the amount shown.
PlanCardTexts PricingPlanSelector::textsOf(const PricingPlan& plan) {
    const QString sign = Strings::rupeeSymbol();
    const QString price = plan_selectors::selectorText(plan.price);
    const QString withoutGst = plan_selectors::selectorText(plan.priceWithoutGst);
    const QString mrp = plan_selectors::selectorText(plan.mrp);
    PlanCardTexts texts;
    texts.price = sign + (withoutGst.trimmed().isEmpty() || withoutGst == u"-1"_qs ? price : withoutGst);
    texts.struck = UIHelper::isDiscoutValid(mrp, price) ? sign + mrp : QString();
    texts.validity = planValidity(plan_selectors::selectorText(plan.validity),
                                  plan_selectors::selectorText(plan.validityType));
    return texts;
}

SubscriptionPlanSelector::SubscriptionPlanSelector(const AllCourseData& course, QWidget* parent)
    : PlanSelector(u"Choose Your Subscription Plan"_qs, subscriptionCardTexts(course), parent) {
    setObjectName(u"SubscriptionPlanSelector"_qs);
}

PlanCardTexts SubscriptionPlanSelector::textsOf(const SubscriptionPlan& plan) {
    const QString sign = Strings::rupeeSymbol();
    const QString price = plan_selectors::selectorText(plan.price);
    const QString mrp = plan_selectors::selectorText(plan.mrp);
    PlanCardTexts texts;
    texts.price = sign + price;
    if (!mrp.trimmed().isEmpty()) {
        // Compares as numbers, since as text "1000" would sort below "999". A price of 499 against
        // 999 strikes 999 through; 499 against 499 shows none, and neither does "499.50" against
        // 999, because that price does not parse.
        const std::optional<int> wholePrice = planWholeNumber(price);
        const std::optional<int> wholeMrp = planWholeNumber(mrp);
        if (wholePrice && wholeMrp && *wholePrice < *wholeMrp) texts.struck = sign + mrp;
    }
    texts.validity = planValidity(plan_selectors::selectorText(plan.validity),
                                  plan_selectors::selectorText(plan.validityType));
    return texts;
}

}  // namespace app
