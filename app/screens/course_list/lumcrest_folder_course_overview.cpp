/*
 * Builds a course page with plans, demo, description, faculties, questions and a purchase bar, and
 * builds it again whenever its data changes. The constructor shows a first version at once, while
 * instructors come through a bloc and questions through a coroutine. Those answers, and a tap on a
 * plan, store their result in a member and call rebuild(), which replaces the whole content. The
 * chosen plan reaches the bar and the purchase route through tier(), which both the chooser and
 * priceTexts() rely on.
 */
#include "app/screens/course_list/lumcrest_folder_course_overview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/blocs/course_list/course_list_steps.h"
#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/course_description_view.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/course_routes.h"
#include "app/ui/image_builder.h"
#include "app/screens/routes/video_player_routes.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "app/screens/routes/course_purchase_routes.h"

namespace app {
namespace {

QLabel* sectionHeader(const QString& title) {
    auto* header = new QLabel(title);
    header->setStyleSheet(
        u"background: #1565C0; color: white; font-weight: bold; font-size: 16px; padding: 8px 12px;"
        "border-top-left-radius: 10px; border-top-right-radius: 10px;"_qs);
    return header;
}

// Blank text and text that is not a plain number give nullopt: " 499 " gives 499, but "1,299"
// gives nothing because of the comma.
std::optional<double> lumcrestNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The texts are taken by value because the coroutine goes on after its caller has returned. The
// page may be closed during the wait, so the QPointer is tested before the result is handed over.
// The network helper is a plain pointer and has to outlive the request.
QCoro::Task<> loadFaqsInto(QPointer<LumcrestFolderCourseOverview> screen, NetworkHelper* network,
                           QString courseId, QString folderWise,
                           std::function<void(std::vector<FaqData>)> apply) {
    try {
        FaqResponse reply =
            co_await CourseListSteps::loadFaqs(*network, std::move(courseId), std::move(folderWise));
        if (screen) apply(std::move(reply.data));
    } catch (...) {
        // Questions that do not load are left out.
    }
}

}  // namespace

// Nullopt means no purchase bar. That is the case for a bought course and for a price that is
// present but zero, negative or not a number. A missing price still gives a bar, with an empty
// price text unless a plan supplies one.
std::optional<LumcrestFolderCourseOverview::PriceTexts> LumcrestFolderCourseOverview::priceTexts(
    const AllCourseData& course, const PlanData* tier) {
    if (AllCourseCard::paidText(course) == u"1"_qs) return std::nullopt;
    const bool hasPrice = course.price && !course.price->is_null();
    if (hasPrice) {
        const auto price = lumcrestNumber(AllCourseCard::text(course.price));
        if (price.value_or(0) <= 0) return std::nullopt;
    }
    PriceTexts texts;
    texts.caption = AllCourseCard::text(course.offlineFlag) == u"1"_qs ? u"BOOK A SEAT"_qs : u"Buy Now"_qs;
    // A plan replaces the three price texts but not the caption. It is looked at after the checks
    // above, so a course priced "0" has no bar even with a plan chosen.
    if (tier) {
        texts.price = tier->price();
        texts.struck = tier->actualPrice();
        texts.percent = tier->discount();
        return texts;
    }
    texts.price = hasPrice ? u"\u20B9"_qs + AllCourseCard::text(course.price) : QString();
    // With price 499 and MRP 999 the bar shows the struck 999 and the percent from discountOf().
    // When the two are equal, both stay unset and only the price shows.
    if (course.mrp && !course.mrp->is_null() && course.mrp != course.price) {
        texts.struck = u"\u20B9"_qs + AllCourseCard::text(course.mrp);
        texts.percent = PlanData::discountOf(course.mrp, course.price);
    }
    return texts;
}

LumcrestFolderCourseOverview::LumcrestFolderCourseOverview(AllCourseData course, QWidget* parent)
    : QWidget(parent), m_course(std::move(course)) {
    setObjectName(u"LumcrestFolderCourseOverview"_qs);
    // Read from m_course, since the constructor's parameter has already been moved from.
    m_plans = PlanData::getPlans(m_course);
    m_hasPricingPlans = m_course.pricingPlans && !m_course.pricingPlans->empty();
    // The frame has to be in place before the listener and the question load are started, because
    // their callbacks end in rebuild(), which adds to it.
    m_frame = new QVBoxLayout(this);
    m_frame->setContentsMargins(0, 0, 0, 0);
    const QString id = AllCourseCard::text(m_course.id);
    const QString folderWise = AllCourseCard::text(m_course.folderWiseCourse);
    // A std::logic_error from this block, such as a failed lookup, is not passed on: the page is
    // then built without its faculties.
    try {
        m_bloc = platform::BlocProvider::lookup<InstructorsBloc>(this);
        m_subscription = m_bloc->listen([this](const InstructorsState& state) { showInstructors(state); });
        m_bloc->add(LoadInstructorsEvent{id.toStdString(), folderWise.toStdString()});
    } catch (const std::logic_error&) {
    }
    QPointer<LumcrestFolderCourseOverview> self = this;
    // The callback holds a QPointer and not a bare this, so an answer that arrives after the page
    // is gone is dropped.
    platform::fireAndForget(loadFaqsInto(self, &CatalogueSteps::network(this), id, folderWise,
                                         [self](std::vector<FaqData> faqs) {
                                             if (!self) return;
                                             self->m_faqs = std::move(faqs);
                                             self->rebuild();
                                         }),
                            u"LumcrestFolderCourseOverview._loadFaq"_qs);
    // The first build does not wait for the questions; their section is added by a later
    // rebuild().
    rebuild();
}

LumcrestFolderCourseOverview::~LumcrestFolderCourseOverview() = default;

// Null means no plan applies: the course has no pricing plans, or m_chosen is outside the list.
// The result points into m_plans, so it is valid only as long as that vector is not changed.
const PlanData* LumcrestFolderCourseOverview::tier() const {
    if (!m_hasPricingPlans || m_chosen < 0 || m_chosen >= static_cast<int>(m_plans.size())) return nullptr;
    return &m_plans[static_cast<std::size_t>(m_chosen)];
}

std::optional<LumcrestFolderCourseOverview::PriceTexts> LumcrestFolderCourseOverview::shownPriceTexts()
    const {
    return priceTexts(m_course, tier());
}

// The new choice changes the card borders, the feature list and the bar together, since they are
// all built from m_chosen.
void LumcrestFolderCourseOverview::choose(int index) {
    m_chosen = index;
    rebuild();
}

void LumcrestFolderCourseOverview::showInstructors(const InstructorsState& state) {
    const auto* loaded = std::get_if<InstructorsLoadedState>(&state);
    // Another course's answer never shows here.
    if (loaded && loaded->courseId != AllCourseCard::text(m_course.id).toStdString()) return;
    // A state other than loaded empties the list, so the faculties section goes away until
    // instructors are loaded.
    m_instructors = loaded ? loaded->instructors : std::vector<InstructorDataModel>{};
    rebuild();
}

QWidget* LumcrestFolderCourseOverview::planChooser() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(u"Choose a Plan"_qs);
    title->setStyleSheet(u"font-size: 18px; font-weight: bold;"_qs);
    column->addWidget(title);
    auto* row = new QHBoxLayout;
    // The loop index is also the value choose() stores, so the cards must keep the order of
    // m_plans.
    for (int i = 0; i < static_cast<int>(m_plans.size()); ++i) {
        const PlanData& plan = m_plans[static_cast<std::size_t>(i)];
        auto* card = new QPushButton(plan.name);
        card->setObjectName(u"planCard"_qs);
        card->setFixedSize(160, 80);
        card->setStyleSheet(
            u"QPushButton { background: %1; color: %2; font-size: 16px; font-weight: bold;"
            "border-radius: 12px; border: 2px solid %3; }"_qs.arg(
                plan.light.name(), plan.accent.name(), i == m_chosen ? u"#1565C0"_qs : u"#E0E0E0"_qs));
        // The index is captured by value: the loop variable is gone by the time a card is clicked.
        connect(card, &QPushButton::clicked, this, [this, i] { choose(i); });
        row->addWidget(card);
    }
    row->addStretch();
    column->addLayout(row);
    column->addSpacing(20);
    // Without a valid choice the cards stand alone, with no heading or feature list under them.
    if (const PlanData* chosen = tier()) {
        column->addWidget(sectionHeader(chosen->name + u" includes"_qs));
        auto* grid = new QGridLayout;
        for (int i = 0; i < chosen->features.size(); ++i) {
            auto* feature = new QLabel(QString::fromUtf8("\u25C7 ") + chosen->features[i]);
            feature->setStyleSheet(u"color: black; font-size: 12px; font-weight: 600;"_qs);
            // Fills two columns row by row: the feature at index 3 goes to row 1, column 1.
            grid->addWidget(feature, i / 2, i % 2);
        }
        column->addLayout(grid);
        auto* discover = new QLabel(u"<u>Discover the benefits of Nostrade</u>"_qs);
        column->addWidget(discover);
    }
    column->addSpacing(30);
    return box;
}

// Gives null when there is nothing to sell, and the caller then adds no bar. The struck price and
// the percent are tested separately, as either can be unset.
QWidget* LumcrestFolderCourseOverview::priceBar() {
    const auto texts = shownPriceTexts();
    if (!texts) return nullptr;
    auto* bar = new QWidget;
    bar->setObjectName(u"lumcrestPriceBar"_qs);
    bar->setStyleSheet(u"#lumcrestPriceBar { background: white; }"_qs);
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 20, 20, 20);
    auto* left = new QVBoxLayout;
    auto* price = new QLabel(texts->price);
    price->setObjectName(u"lumcrestPrice"_qs);
    price->setStyleSheet(u"color: black; font-size: 30px; font-weight: 600;"_qs);
    left->addWidget(price);
    auto* under = new QHBoxLayout;
    if (texts->struck) {
        auto* struck = new QLabel(*texts->struck);
        QFont font = struck->font();
        font.setStrikeOut(true);
        struck->setFont(font);
        struck->setStyleSheet(u"color: rgba(0,0,0,128); font-size: 16px;"_qs);
        under->addWidget(struck);
        under->addSpacing(20);
    }
    if (texts->percent) {
        auto* pill = new QLabel(*texts->percent);
        pill->setStyleSheet(
            u"background: #1565C0; color: white; font-size: 10px; border-radius: 8px; padding: 2px 6px;"_qs);
        under->addWidget(pill);
    }
    under->addStretch();
    left->addLayout(under);
    row->addLayout(left, 1);
    auto* buy = new QPushButton(texts->caption);
    buy->setObjectName(u"lumcrestBuy"_qs);
    buy->setFixedSize(150, 50);
    buy->setStyleSheet(
        u"QPushButton { background: black; color: white; font-weight: bold; font-size: 16px;"
        "border-radius: 8px; }"_qs);
    // The plan is looked up at the moment of the click and copied into the route. With no valid
    // choice the purchase page opens without a preselected plan.
    connect(buy, &QPushButton::clicked, this, [this] {
        const PlanData* chosen = tier();
        navigate(this, CoursePurchaseRoute{
                           .course = m_course,
                           .isLinkedCourse = false,
                           .preSelectedPricingPlan = chosen ? std::optional(chosen->plan) : std::nullopt});
    });
    row->addWidget(buy);
    return bar;
}

// Nothing is kept from the old widgets: after a rebuild the page is scrolled to the top, opened
// answers are closed again and the demo player is a new one. State that must survive belongs in a
// member.
void LumcrestFolderCourseOverview::rebuild() {
    if (m_content) {
        m_frame->removeWidget(m_content);
        // Deletion is put off because choose() calls this from the clicked signal of a card inside
        // the old content; deleting it at once would destroy the button while its signal is still
        // being handled.
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto* outer = new QVBoxLayout(m_content);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(15, 0, 15, 0);
    const bool bought = AllCourseCard::paidText(m_course) == u"1"_qs;
    const QString priceText = AllCourseCard::text(m_course.price);
    // A missing price counts as priced here, in line with priceTexts(), so the plans can be
    // offered when only they carry a price. A price of "0" hides the chooser as it hides the bar.
    const bool priced =
        !m_course.price || m_course.price->is_null() || lumcrestNumber(priceText).value_or(0) > 0;
    if (m_hasPricingPlans && !bought && priced) column->addWidget(planChooser());

    const QString demo = AllCourseCard::text(m_course.courseDemoVideo);
    // Without a demo video nothing takes its place: the thumbnail is used only as the player's
    // picture.
    if (!demo.trimmed().isEmpty()) {
        column->addWidget(
            screenFor(GeneralVideoPlayerRoute{.url = demo,
                                              .showAppBar = false,
                                              .autoPlay = true,
                                              .thumbnail = AllCourseCard::text(m_course.courseThumbnail)}));
    }
    const QString description = AllCourseCard::text(m_course.courseDescription);
    if (!description.trimmed().isEmpty()) {
        column->addSpacing(20);
        column->addWidget(sectionHeader(u"This Batch Includes"_qs));
        column->addWidget(new CourseDescriptionView(description, true));
    }
    column->addSpacing(20);
    column->addWidget(screenFor(CourseDemoRoute{.course = m_course, .horizontal = true}));
    // Set back to zero because the loop below counts the cards of this build, not of earlier ones.
    m_faculties = 0;
    if (!m_instructors.empty()) {
        column->addSpacing(20);
        column->addWidget(sectionHeader(u"Our Faculties"_qs));
        auto* row = new QHBoxLayout;
        for (const InstructorDataModel& instructor : m_instructors) {
            auto* card = new QWidget;
            card->setFixedWidth(100);
            auto* inner = new QVBoxLayout(card);
            ImageBuilder::Params picture;
            // A missing image or name becomes empty text, so the instructor still gets a card and
            // is counted.
            picture.photo = QString::fromStdString(instructor.image.value_or(std::string()));
            picture.width = 70;
            picture.height = 90;
            picture.radius = 16;
            inner->addWidget(new ImageBuilder(std::move(picture)), 0, Qt::AlignHCenter);
            auto* name = new QLabel(QString::fromStdString(instructor.name.value_or(std::string())));
            name->setAlignment(Qt::AlignCenter);
            name->setWordWrap(true);
            name->setStyleSheet(u"font-size: 12px;"_qs);
            inner->addWidget(name);
            row->addWidget(card);
            ++m_faculties;
        }
        row->addStretch();
        column->addLayout(row);
    }
    // m_faqs is unset until an answer arrives and stays so if the load fails; that and an empty
    // list both leave the section out.
    if (m_faqs && !m_faqs->empty()) {
        column->addSpacing(10);
        auto* title = new QLabel(u"Frequently Asked Questions"_qs);
        title->setStyleSheet(u"font-size: 20px; font-weight: bold;"_qs);
        column->addWidget(title);
        for (const FaqData& faq : *m_faqs) {
            auto* question = new QToolButton;
            question->setText(QString::fromStdString(faq.question.value_or(std::string())));
            question->setCheckable(true);
            question->setToolButtonStyle(Qt::ToolButtonTextOnly);
            auto* answer = new QLabel(QString::fromStdString(faq.answer.value_or(std::string())));
            answer->setWordWrap(true);
            answer->setContentsMargins(16, 16, 16, 16);
            // Hidden to match the unchecked button. From then on the toggled signal carries the
            // checked state straight to the answer's visibility, so the two stay in step.
            answer->hide();
            connect(question, &QToolButton::toggled, answer, &QWidget::setVisible);
            column->addWidget(question);
            column->addWidget(answer);
        }
    }
    column->addSpacing(40);
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    // The scroll area takes the spare height and the bar is added below it, so the bar stays in
    // view while the page scrolls.
    outer->addWidget(scroll, 1);
    if (QWidget* bar = priceBar()) outer->addWidget(bar);
    m_frame->addWidget(m_content);
}

}  // namespace app
