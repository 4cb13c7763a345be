/*
 * Stacks the purchase options that fit the course: coupons, a buy button and an instalment button.
 * Each block is decided on its own from the course's fields at construction, so the bar may hold
 * several of them or none. Press handlers read m_course later.
 */
#include "app/screens/course_list/price_footer.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/course_card_actions.h"
#include "app/ui/primary_button.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/course_purchase_routes.h"

namespace app {
namespace {

// Gives none for text that is not wholly a number, such as an empty string or "1,299". Surrounding
// spaces are allowed.
std::optional<double> footerNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

PriceFooter::PriceFooter(AllCourseData course, QWidget* parent)
    : QWidget(parent), m_course(std::move(course)) {
    setObjectName(u"PriceFooter"_qs);
    setStyleSheet(u"#PriceFooter { background: #FAFAFA; }"_qs);
    // A plain QWidget subclass needs this attribute to paint a style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(0);
    if (AllCourseCard::paidText(m_course) == u"0"_qs) {
        column->addWidget(screenFor(FeaturedDiscountCouponsRoute{.course = m_course}));
        column->addSpacing(10);
    }
    // Compared as a number, so "-10.0" also counts as the free code. A price of 0, or one that
    // cannot be read, gets neither buy button.
    const std::optional<double> price = footerNumber(AllCourseCard::text(m_course.price));
    if (price && *price > 0) {
        PrimaryButton::Params buy;
        buy.text = Strings::buy(u" Now"_qs);
        buy.isFullWidth = true;
        buy.onPressed = [this] { CourseCardActions::startPurchase(this, m_course); };
        column->addWidget(new PrimaryButton(std::move(buy)));
    }
    if (price && *price == -10) {
        PrimaryButton::Params free;
        free.text = u"Buy for Free"_qs;
        free.isFullWidth = true;
        free.onPressed = [this] { CourseCardActions::buyCourseForFree(this, m_course); };
        column->addWidget(new PrimaryButton(std::move(free)));
    }
    // Independent of the price, so it can appear beside a buy button or without one.
    if (AllCourseCard::text(m_course.showemipay) == u"1"_qs) {
        PrimaryButton::Params emi;
        emi.text = u"Buy with EMI"_qs;
        emi.isFullWidth = true;
        emi.onPressed = [this] {
            // Checked on press, so the button stays visible when payment is off. Only the text "0"
            // blocks it; a missing value lets the user go on.
            if (m_course.allowPayment && AllCourseCard::text(m_course.allowPayment) == u"0"_qs) {
                UIHelper::showMessage(this, u"Payment is disabled for this course"_qs);
                return;
            }
            navigate(this, InstallmentRoute{.course = m_course});
        };
        column->addSpacing(8);
        column->addWidget(new PrimaryButton(std::move(emi)));
        column->addSpacing(8);
    }
}

QStringList PriceFooter::captions() const {
    QStringList texts;
    for (const QPushButton* button : findChildren<QPushButton*>())
        if (const auto* caption = button->findChild<QLabel*>()) texts << caption->text();
    return texts;
}

}  // namespace app
