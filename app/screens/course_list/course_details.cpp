/*
 * Fetches one course through the bloc and draws it as a scrolling page with a buy button. Being
 * shown triggers load, which picks the event, keeps its key in m_request and hands it to the bloc;
 * the answers come back through apply, which swaps the body between loader, no-data view, error
 * and built page. A record handed over takes the same path as an id, so drawing has a single
 * entry. The price helpers are static and work from the record's texts alone.
 */
#include "app/screens/course_list/course_details.h"

#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/blocs/course_list/course_list_steps.h"
#include "app/helpers/strings.h"
#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/course_card_actions.h"
#include "app/screens/course_list/course_description_view.h"
#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/feature_widget.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/course_purchase_routes.h"

namespace app {
namespace {

// Accepts the text only when all of it, spaces around it aside, is an integer: " 499 " gives 499,
// while "499.0" and blank text give nothing.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> anyNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

// An MRP of "999" over a price of "499" gives true; "499" over "499" gives false, and so does
// "999" over "0", which passes the comparison but fails the last test.
bool CourseDetails::showMrp(const AllCourseData& course) {
    const QString mrp = AllCourseCard::text(course.mrp);
    const QString price = AllCourseCard::text(course.price);
    if (mrp.trimmed().isEmpty() || price.trimmed().isEmpty()) return false;
    const auto mrpValue = wholeNumber(mrp);
    const auto priceValue = wholeNumber(price);
    if (!mrpValue || !priceValue || *mrpValue <= *priceValue) return false;
    return *mrpValue > 0 && *priceValue > 0;
}

std::optional<CourseDetails::PriceLine> CourseDetails::priceLine(const AllCourseData& course) {
    const QString price = AllCourseCard::text(course.price);
    // Price codes are not prices: the course given away reads "Free", the others show no line.
    if (price.trimmed() == u"-10"_qs) return PriceLine{{}, u"Free"_qs};
    // Runs after the "-10" test because that code is negative too and would end here without a
    // line. A price of "-3" becomes -3.0 and gives no line, while "499.50" goes on to be shown.
    if (const auto value = anyNumber(price); value && *value < 0) return std::nullopt;
    const QString rupee = Strings::rupeeSymbol();
    return PriceLine{showMrp(course) ? rupee + AllCourseCard::text(course.mrp) : QString(), rupee + price};
}

CourseDetails::CourseDetails(std::optional<AllCourseData> course, QString id, bool fromLinkedCard,
                             QWidget* parent)
    : QWidget(parent), m_course(std::move(course)), m_id(std::move(id)), m_fromLinkedCard(fromLinkedCard) {
    setObjectName(u"CourseDetails"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new CourseListBody(u"No Course"_qs);
    CustomScaffold::Params frame;
    frame.body = m_body;
    frame.title = QString();
    column->addWidget(new CustomScaffold(std::move(frame)));
    m_bloc = platform::BlocProvider::lookup<PaidCoursesBloc>(this);
    // Listening starts while m_request is still empty, so apply drops whatever arrives before the
    // first load.
    m_subscription = m_bloc->listen([this](const PaidCoursesState& state) { apply(state); });
}

CourseDetails::~CourseDetails() = default;

void CourseDetails::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and must not fetch again. A show made by the program does load each time.
    if (!event->spontaneous()) load();
}

// The id wins over the record: " 42 " is trimmed and fetched as "42" even when m_course is set.
// With a blank id or "-1" the record is sent instead, and without a record there is nothing to ask
// for.
void CourseDetails::load() {
    const QString id = m_id.trimmed();
    PaidCoursesEvent event = LoadCourseById{id.toStdString()};
    if (id.isEmpty() || id == u"-1"_qs) {
        if (!m_course) {
            m_body->showNoData();
            return;
        }
        event = LoadCourseByModel{*m_course};
    }
    // The key is taken before the event is moved away, and stored before add so that a state
    // emitted during that call already matches.
    m_request = requestKey(event);
    m_bloc->add(std::move(event));
}

bool CourseDetails::routeWillPop() {
    CourseListSteps::restoreBaseUrl();
    return true;
}

void CourseDetails::apply(const PaidCoursesState& state) {
    // The bloc is found by lookup and can serve other widgets too, so a state whose request
    // differs from the latest one here is ignored. A late answer to an earlier, different request
    // falls out the same way.
    if (m_request.empty() || requestOf(state) != m_request) return;
    if (const auto* loaded = std::get_if<CourseByIdLoaded>(&state)) {
        if (loaded->courses.empty()) {
            m_body->showNoData();
            return;
        }
        m_body->showContent(buildCourse(loaded->courses.front()));
    } else if (const auto* error = std::get_if<CourseError>(&state)) {
        // Retry goes through load again, which rebuilds the same request from m_id and m_course.
        m_body->showError(error->message, [this] { load(); });
    } else {
        // Any other state that carries this request's key counts as still loading.
        m_body->showLoading();
    }
}

// Returns the scroll area without a parent; showContent puts it into the body's stack, which then
// owns it. The page is built afresh for each loaded answer.
QWidget* CourseDetails::buildCourse(const AllCourseData& course) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(u"courseDetailsPage"_qs);
    page->setStyleSheet(u"#courseDetailsPage { background: white; }"_qs);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(10);
    ImageBuilder::Params picture;
    picture.photo = AllCourseCard::text(course.courseThumbnail);
    picture.aspectRatio = 16.0 / 9.0;
    picture.radius = 0;
    column->addWidget(new ImageBuilder(std::move(picture)));

    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 0, 16, 0);
    inner->setSpacing(10);
    auto* name = new QLabel(AllCourseCard::text(course.courseName));
    name->setObjectName(u"courseName"_qs);
    name->setWordWrap(true);
    name->setStyleSheet(u"font-size: 18px; font-weight: bold;"_qs);
    inner->addWidget(name);
    inner->addWidget(new CourseDescriptionView(AllCourseCard::text(course.courseDescription), false));
    if (const auto line = priceLine(course)) {
        auto* price = new QLabel;
        price->setObjectName(u"coursePrice"_qs);
        price->setTextFormat(Qt::RichText);
        QString html;
        // The label reads rich text, so both texts are escaped: a "<" in a price must appear as a
        // character and not begin a tag.
        if (!line->mrp.isEmpty()) html += u"<s>"_qs + line->mrp.toHtmlEscaped() + u"</s>&nbsp;&nbsp;"_qs;
        html += u"<b>"_qs + line->price.toHtmlEscaped() + u"</b>"_qs;
        price->setText(html);
        price->setStyleSheet(u"font-size: 16px;"_qs);
        inner->addWidget(price);
    }
    for (const auto* feature : {&course.courseFeature1, &course.courseFeature2, &course.courseFeature3,
                                &course.courseFeature4, &course.courseFeature5})
        inner->addWidget(new FeatureWidget(AllCourseCard::text(*feature)));
    inner->addWidget(screenFor(FeaturedDiscountCouponsRoute{.course = course}));
    if (AllCourseCard::text(course.price) != u"-3"_qs) {
        PrimaryButton::Params buy;
        buy.text = Strings::buy(u" Now"_qs);
        buy.isFullWidth = true;
        // The record is captured by copy because `course` refers into the bloc's state, which may
        // have changed by the time the button is pressed.
        buy.onPressed = [this, course] {
            if (m_fromLinkedCard) {
                CourseCardActions::linkedBuyNow(this, course);
                return;
            }
            CourseCardActions::startPurchase(this, course);
        };
        auto* button = new PrimaryButton(std::move(buy));
        button->setObjectName(u"buyNow"_qs);
        inner->addWidget(button);
    }
    column->addLayout(inner);
    column->addStretch();
    scroll->setWidget(page);
    return scroll;
}

}  // namespace app
