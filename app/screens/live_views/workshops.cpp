/*
 * Shows a list of workshops, the page of one workshop and its sessions, and hands a purchase to
 * the payment route. WorkshopScreen fetches on show and turns each state into a fresh column; a
 * card's View button pushes a details screen with a copy of the workshop. That screen requests the
 * sessions and shares its bloc with the sessions tab, which draws answers for its own workshop id.
 * WorkshopText holds the rules for loosely typed JSON fields, such as when a price, Buy Now or an
 * open Join button appears, so the screens agree with each other.
 */
#include "app/screens/live_views/workshops.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/ui_helper.h"
#include "app/models/common_payment_model.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/primary_button.h"
#include "app/ui/tab_layout.h"
#include "app/ui/vertical_scroll_area.h"
#include "platform/ui/navigator.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/payment_routes.h"

namespace app {
namespace workshops_view {

// Counted in QString units after the HTML is stripped and before the ending marks are added.
constexpr int kSummaryLimit = 150;
const QString kCardDate = u"ddd, MMM d, yyyy"_qs;
// With AP, Qt's hh counts in twelve hours: 14:05 reads 02:05 PM.
const QString kTime = u"hh:mm AP"_qs;
const QString kHeaderDate = u"ddd, dd MMM yyyy, hh:mm AP"_qs;

QLabel* label(const QString& text, QWidget* parent, const QString& style = {}) {
    auto* made = new QLabel(text, parent);
    if (!style.isEmpty()) made->setStyleSheet(style);
    return made;
}

// An icon and a text in one row.
QWidget* dataRow(const QString& icon, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* image = new QLabel(row);
    image->setPixmap(QPixmap(icon).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(image);
    layout->addWidget(label(text, row, u"color: #424242;"_qs), 1);
    return row;
}

QWidget* tag(const QString& text, QWidget* parent, const QString& fill = u"#EEEEEE"_qs,
             const QString& colour = u"#424242"_qs) {
    // The sheet has no selector, so the look stays when a caller gives the label another name, as
    // priceRow does.
    auto* made =
        label(text, parent,
              u"background: %1; color: %2; border-radius: 10px; padding: 2px 10px;"_qs.arg(fill, colour));
    made->setObjectName(u"workshopTag"_qs);
    return made;
}

// The price, the struck list price and the discount, as the card or the price card shows them.
QWidget* priceRow(const WorkShop& workshop, bool card, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* price =
        label(WorkshopText::priceText(workshop.price, card), row, u"font-weight: bold; font-size: 16px;"_qs);
    price->setObjectName(u"workshopPrice"_qs);
    layout->addWidget(price);
    const QString mrp = WorkshopText::text(workshop.mrp);
    const QString amount = WorkshopText::text(workshop.price);
    // A free price, or a discount the helper rejects, leaves the price alone in the row. The two
    // helpers take their arguments in opposite order: list price first here, amount first for the
    // percentage.
    if (!WorkshopText::isFree(workshop.price) && UIHelper::isDiscoutValid(mrp, amount)) {
        auto* struck = label(u"₹"_qs + mrp, row, u"color: grey; text-decoration: line-through;"_qs);
        struck->setObjectName(u"workshopMrp"_qs);
        layout->addWidget(struck);
        const QString off = UIHelper::calculateDiscountPercentage(amount, mrp) + u"% Off"_qs;
        QWidget* discount =
            card ? tag(off, row, u"#E8F5E9"_qs, u"#2E7D32"_qs) : label(off, row, u"color: #2E7D32;"_qs);
        discount->setObjectName(u"workshopDiscount"_qs);
        // On a card this gap pushes the discount to the right edge; on the price card the stretch
        // at the end keeps all three together on the left.
        if (card) layout->addStretch(1);
        layout->addWidget(discount);
    }
    if (!card) layout->addStretch(1);
    return row;
}

QWidget* whiteCard(QWidget* parent, const QString& name) {
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    // The name goes into an id selector, which keeps the border off the labels inside, so it must
    // be usable in a style sheet as it stands.
    card->setStyleSheet(
        u"#%1 { background: white; border: 1px solid #E0E0E0; border-radius: 8px; }"_qs.arg(name));
    return card;
}

// Empties a column whose items are widgets or stretches; the widgets of a nested layout would be
// left behind. Deletion is deferred because a button inside the old view can be what set off the
// redraw.
void clear(QVBoxLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
}

QWidget* centredText(const QString& text, QWidget* parent) {
    auto* made = label(text, parent);
    made->setObjectName(u"workshopError"_qs);
    made->setAlignment(Qt::AlignCenter);
    made->setWordWrap(true);
    return made;
}

template <typename T>
std::shared_ptr<T> ownBloc(QWidget* context) {
    auto bloc = std::make_shared<T>(CatalogueSteps::network(context));
    return bloc;
}

}  // namespace workshops_view

using namespace workshops_view;

// The rules.

QString WorkshopText::text(const nlohmann::ordered_json& value) {
    // Makes a field sent as 1 or as "1" compare alike: strings lose their JSON quotes, null gives
    // an empty string, and the rest is dumped, so 499 becomes "499" and true becomes "true".
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return {};
    return QString::fromStdString(value.dump());
}

bool WorkshopText::isFree(const nlohmann::ordered_json& price) {
    const QString shown = text(price);
    // Compares exact text, so 0 and "0" both count as free, while an empty price does not.
    return shown == u"-3"_qs || shown == u"-10"_qs || shown == u"0"_qs;
}

QString WorkshopText::priceText(const nlohmann::ordered_json& price, bool withBlank) {
    if (isFree(price)) return u"FREE"_qs;
    // 499 gives "₹ 499" on a list card and "₹499" on the price card; the free case has already
    // returned without a sign.
    return (withBlank ? u"₹ "_qs : u"₹"_qs) + text(price);
}

// 45 gives "45min", 120 gives "2hr" and 90 gives "1hr 30min"; whole hours drop the minutes part.
QString WorkshopText::getDuration(std::int64_t minutes) {
    if (minutes < 60) return QString::number(minutes) + u"min"_qs;
    const QString hours = QString::number(minutes / 60) + u"hr"_qs;
    return minutes % 60 == 0 ? hours : hours + u" "_qs + QString::number(minutes % 60) + u"min"_qs;
}

// Turns the HTML into plain text and shortens it at a blank. With the last blank of the first 150
// characters at index 146, 146 characters and the two ending marks remain; a text of 150 or fewer
// comes back whole.
QString WorkshopText::getTwoLineSummary(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    const QString body = document.toPlainText().trimmed();
    if (body.size() <= kSummaryLimit) return body;
    QString cut = body.left(kSummaryLimit);
    const qsizetype blank = cut.lastIndexOf(u' ');
    // lastIndexOf gives -1 when there is no blank, and then the text is cut in mid-word at the
    // limit.
    if (blank > 0) cut = cut.left(blank);
    return cut + u"…/"_qs;
}

// Both flags must be present: a null isPurchased becomes an empty string, which is not "0", so
// nothing is offered for sale.
bool WorkshopText::buyShown(const WorkShop& workshop) {
    return text(workshop.isPurchased) == u"0"_qs && text(workshop.allowPayment) == u"1"_qs;
}

bool WorkshopText::recurring(const WorkShop& workshop) { return text(workshop.isRecurring) == u"1"_qs; }

int WorkshopText::bottomGap(const WorkShop& workshop) {
    // A sale decides first, so a recurring workshop still to be bought gets 150, not 20. The
    // details screen uses the one gap for both tabs.
    if (buyShown(workshop)) return 150;
    return recurring(workshop) ? 20 : 10;
}

// Index 1 is the Sessions tab, which the details screen adds for recurring workshops; without that
// tab 0 is the one valid index.
int WorkshopText::firstTab(const WorkShop& workshop) {
    return text(workshop.isPurchased) == u"1"_qs && recurring(workshop) ? 1 : 0;
}

bool WorkshopText::mayJoin(const WorkShopSession& session) {
    // Stricter than the flags above: the JSON value must be an integer, so the string "1" or true
    // keeps the session closed. The type is tested first, because get throws on a string.
    return session.allowJoin.is_number_integer() && session.allowJoin.get<std::int64_t>() == 1;
}

// The list card.

WorkshopCard::WorkshopCard(WorkShop workshop, std::function<void(const WorkShop&)> onView, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"workshopCard"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 6, 10, 6);
    QWidget* card = whiteCard(this, u"workshopCardBox"_qs);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    ImageBuilder::Params picture;
    picture.photo = WorkshopText::text(workshop.image);
    picture.aspectRatio = 16.0 / 9.0;
    column->addWidget(new ImageBuilder(picture, card));
    auto* title = label(WorkshopText::text(workshop.title), card, u"font-weight: bold; font-size: 16px;"_qs);
    title->setObjectName(u"workshopTitle"_qs);
    // Shortened to a fixed 600 pixels, whatever the card's width; the label keeps just the
    // shortened text.
    title->setText(title->fontMetrics().elidedText(title->text(), Qt::ElideRight, 600));
    column->addWidget(title);
    // A bought workshop shows no price; any other flag value, an empty one included, does.
    if (WorkshopText::text(workshop.isPurchased) != u"1"_qs)
        column->addWidget(priceRow(workshop, true, card));
    auto* summary = label(WorkshopText::getTwoLineSummary(WorkshopText::text(workshop.description)), card,
                          u"color: #616161;"_qs);
    summary->setObjectName(u"workshopSummary"_qs);
    summary->setWordWrap(true);
    // Limits the height to two lines, on top of the character cut made by getTwoLineSummary.
    summary->setMaximumHeight(summary->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(summary);
    // The day comes from the start alone; the row below adds the end's time but not its date.
    column->addWidget(dataRow(u":/assets/images/calender.png"_qs,
                              UIHelper::getFormattedDate(workshop.startDate, kCardDate), card));
    column->addWidget(dataRow(u":/assets/images/time.png"_qs,
                              UIHelper::getFormattedDate(workshop.startDate, kTime) + u" - "_qs +
                                  UIHelper::getFormattedDate(workshop.endDate, kTime),
                              card));
    PrimaryButton::Params view;
    view.text = u"View"_qs;
    view.isFullWidth = true;
    // Holds its own copy of the workshop, so the press does not depend on the list in the bloc's
    // state, which a new fetch can replace.
    view.onPressed = [workshop, onView = std::move(onView)] {
        if (onView) onView(workshop);
    };
    auto* button = new PrimaryButton(view, card);
    button->setObjectName(u"workshopView"_qs);
    column->addWidget(button);
}

// The list.

WorkshopScreen::WorkshopScreen(QString title, std::shared_ptr<WorkshopBloc> bloc, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_bloc(std::move(bloc)) {
    setObjectName(u"WorkshopScreen"_qs);
    if (!m_bloc) m_bloc = ownBloc<WorkshopBloc>(this);
    m_body = new QWidget;
    m_body->setObjectName(u"workshopList"_qs);
    m_column = new QVBoxLayout(m_body);
    m_column->setContentsMargins(0, 0, 0, 0);
    CustomScaffold::Params page;
    page.body = m_body;
    page.title = m_title;
    page.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    auto* scaffold = new CustomScaffold(page, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
    m_subscription = m_bloc->listen([this](const WorkshopState& state) { apply(state); });
    // A bloc passed in may already hold a list, which is drawn now without waiting for the fetch.
    apply(m_bloc->state());
}

// The callback captures this, so it must stop before the widget is gone; a shared bloc may go on
// emitting.
WorkshopScreen::~WorkshopScreen() { m_subscription.reset(); }

void WorkshopScreen::load() { m_bloc->add(FetchWorkShopEvent{}); }

void WorkshopScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each show made by the program fetches again; shows sent by the window system do not.
    if (!event->spontaneous()) load();
}

void WorkshopScreen::apply(const WorkshopState& state) {
    // Each state builds its view from nothing, so a redraw also loses the list's scroll position.
    clear(m_column);
    if (std::holds_alternative<WorkshopLoadingState>(state)) {
        m_column->addWidget(new Loading(m_body), 1, Qt::AlignCenter);
    } else if (const auto* loaded = std::get_if<WorkshopsLoadedState>(&state)) {
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(0, 6, 0, 6);
        for (const WorkShop& workshop : loaded->workshops)
            column->addWidget(new WorkshopCard(workshop, [this](const WorkShop& chosen) {
                // The navigator is looked up at the tap, and without one the tap does nothing. No
                // bloc is passed on, so each details screen opened here makes its own.
                if (auto* navigator = platform::Navigator::of(this))
                    (void)navigator->push(new WorkshopDetailsScreen(chosen), u"WorkshopDetailsScreen"_qs);
            }));
        column->addStretch(1);
        m_column->addWidget(new VerticalScrollArea(list, m_body), 1);
    } else if (std::holds_alternative<WorkshopNoDataState>(state)) {
        m_column->addWidget(new NoData(u"No "_qs + m_title, NoDataScreenType::defaultType, m_body), 1);
    } else if (const auto* error = std::get_if<WorkShopErrorState>(&state)) {
        m_column->addWidget(centredText(error->message, m_body), 1);
    } else {
        // Takes the states not named above; the retry runs the same fetch as a show.
        m_column->addWidget(new Offline(m_body, [this] { load(); }), 1);
    }
}

// The session card.

WorkshopSessionCard::WorkshopSessionCard(WorkShopSession session,
                                         std::function<void(const WorkShopSession&)> onJoin, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"workshopSessionCard"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    QWidget* card = whiteCard(this, u"workshopSessionBox"_qs);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    auto* head = new QHBoxLayout;
    auto* title = label(WorkshopText::text(session.title), card, u"font-weight: bold;"_qs);
    title->setObjectName(u"sessionTitle"_qs);
    head->addWidget(title, 1);
    head->addWidget(tag(WorkshopText::text(session.status), card));
    column->addLayout(head);
    column->addWidget(dataRow(u":/assets/images/calender.png"_qs,
                              UIHelper::getFormattedDate(session.startDatetime, kCardDate), card));
    column->addWidget(dataRow(u":/assets/images/time.png"_qs,
                              UIHelper::getFormattedDate(session.startDatetime, kTime) + u" - "_qs +
                                  UIHelper::getFormattedDate(session.endDatetime, kTime),
                              card));
    // Fixed when the card is built: the button opens up when a new state rebuilds the cards, not
    // by the clock.
    const bool open = WorkshopText::mayJoin(session);
    PrimaryButton::Params join;
    join.text = u"Join Session"_qs;
    join.isFullWidth = true;
    join.isDisabled = !open;
    // isDisabled and the handler use the same value, so a press that still arrives while the
    // session is closed gets the message and onJoin is not called.
    join.onPressed = [this, open, session, onJoin = std::move(onJoin)] {
        if (!open) {
            UIHelper::showMessage(this, u"You will be able to join once the session starts"_qs);
            return;
        }
        if (onJoin) onJoin(session);
    };
    auto* button = new PrimaryButton(join, card);
    button->setObjectName(u"joinSession"_qs);
    column->addWidget(button);
}

// The sessions tab.

WorkshopSessionsScreen::WorkshopSessionsScreen(QString workshopId, int bottomGap,
                                               std::shared_ptr<WorkShopSessionBloc> bloc, QWidget* parent)
    : QWidget(parent), m_workshopId(std::move(workshopId)), m_bottomGap(bottomGap), m_bloc(std::move(bloc)) {
    setObjectName(u"WorkshopSessionsScreen"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#WorkshopSessionsScreen { background: #F5F5F5; }"_qs);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // The bloc is used without a null check, so unlike the list and the details screen, this one
    // must be given a bloc.
    m_subscription = m_bloc->listen([this](const WorkShopSessionState& state) { apply(state); });
    // Until this workshop's own answer arrives, the loading view.
    m_column->addWidget(new Loading(this), 1, Qt::AlignCenter);
    // Runs after the loading view is in place: a state for another workshop, or for none, returns
    // early and leaves that view showing.
    apply(m_bloc->state());
}

WorkshopSessionsScreen::~WorkshopSessionsScreen() { m_subscription.reset(); }

// A cleared Loading stays a child until its deferred deletion runs, so finding one is not enough;
// m_content tells whether an answer has been drawn.
bool WorkshopSessionsScreen::showsLoading() const { return findChild<Loading*>() != nullptr && !m_content; }

std::vector<WorkshopSessionCard*> WorkshopSessionsScreen::cards() const {
    if (!m_content) return {};
    // Searches the current content rather than the whole widget, which may still hold cards
    // waiting to be deleted.
    const QList<WorkshopSessionCard*> found = m_content->findChildren<WorkshopSessionCard*>();
    return {found.begin(), found.end()};
}

void WorkshopSessionsScreen::apply(const WorkShopSessionState& state) {
    // The id is read from the states that have one, tested at compile time; the pointer leads into
    // state, so it must not be kept after this call.
    const QString* answered = std::visit(
        [](const auto& s) -> const QString* {
            if constexpr (requires { s.workshopId; })
                return &s.workshopId;
            else
                return nullptr;
        },
        state);
    // Another workshop's sessions (the machine may be shared) are not this page's.
    if (!answered || *answered != m_workshopId) return;
    clear(m_column);
    // Reset at once, as the old widget is now waiting for deletion and cards() must not search it.
    m_content = nullptr;
    if (const auto* loaded = std::get_if<WorkShopSessionLoadedState>(&state)) {
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(10, 10, 10, m_bottomGap);
        for (const WorkShopSession& session : loaded->sessions)
            column->addWidget(new WorkshopSessionCard(session, [this](const WorkShopSession& joined) {
                // Reached through the card's own join check, so a closed session's link is not
                // opened from here.
                UIHelper::openLinks(this, WorkshopText::text(joined.meetingLink));
            }));
        column->addStretch(1);
        m_content = new VerticalScrollArea(list, this);
    } else if (std::holds_alternative<WorkShopSessionNoDataState>(state)) {
        m_content = new NoData(u"No Data"_qs, NoDataScreenType::defaultType, this);
    } else if (const auto* error = std::get_if<WorkShopSessionErrorState>(&state)) {
        m_content = centredText(error->message, this);
    }
    if (m_content) m_column->addWidget(m_content, 1);
}

// The details.

WorkshopDetailsScreen::WorkshopDetailsScreen(WorkShop workshop, std::shared_ptr<WorkShopSessionBloc> bloc,
                                             QWidget* parent)
    : QWidget(parent), m_workshop(std::move(workshop)), m_bloc(std::move(bloc)) {
    setObjectName(u"WorkshopDetailsScreen"_qs);
    // Must be set before the Sessions tab is built below, which subscribes to the same bloc that
    // showEvent sends the request to.
    if (!m_bloc) m_bloc = ownBloc<WorkShopSessionBloc>(this);
    const bool buyShown = WorkshopText::buyShown(m_workshop);
    const bool recurring = WorkshopText::recurring(m_workshop);
    const int gap = WorkshopText::bottomGap(m_workshop);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    ImageBuilder::Params picture;
    picture.photo = WorkshopText::text(m_workshop.image);
    picture.aspectRatio = 16.0 / 9.0;
    headerColumn->addWidget(new ImageBuilder(picture, header));
    auto* title =
        label(WorkshopText::text(m_workshop.title), header, u"font-weight: bold; font-size: 18px;"_qs);
    title->setObjectName(u"workshopTitle"_qs);
    headerColumn->addWidget(title);
    auto* tags = new QHBoxLayout;
    if (recurring) tags->addWidget(tag(u"Recurring"_qs, header));
    tags->addWidget(tag(WorkshopText::text(m_workshop.status), header));
    tags->addStretch(1);
    headerColumn->addLayout(tags);
    headerColumn->addWidget(dataRow(u":/assets/images/calender.png"_qs,
                                    UIHelper::getFormattedDate(m_workshop.startDate, kHeaderDate) +
                                        u" - "_qs +
                                        UIHelper::getFormattedDate(m_workshop.endDate, kHeaderDate),
                                    header));
    bool whole = false;
    // whole turns false for text that is no integer, such as an empty string or "1.5", and the row
    // then keeps its icon with no text. 90 reads "1hr 30min per session".
    const std::int64_t minutes = WorkshopText::text(m_workshop.duration).toLongLong(&whole);
    auto* duration =
        dataRow(u":/assets/images/time.png"_qs,
                whole ? WorkshopText::getDuration(minutes) + u" per session"_qs : QString(), header);
    duration->setObjectName(u"workshopDuration"_qs);
    headerColumn->addWidget(duration);
    column->addWidget(header);

    auto* description = new QTextBrowser;
    description->setObjectName(u"WorkshopDescription"_qs);
    // Keeps QTextBrowser from loading a clicked link into itself; anchorClicked is still emitted
    // and passes the address on.
    description->setOpenLinks(false);
    description->setStyleSheet(
        u"QTextBrowser { background: #F5F5F5; border: none; color: #212121; font-size: 16px; }"_qs);
    description->setHtml(WorkshopText::text(m_workshop.description));
    auto* descriptionPage = new QWidget;
    descriptionPage->setObjectName(u"workshopDescriptionPage"_qs);
    descriptionPage->setAttribute(Qt::WA_StyledBackground);
    descriptionPage->setStyleSheet(u"#workshopDescriptionPage { background: #F5F5F5; }"_qs);
    auto* descriptionColumn = new QVBoxLayout(descriptionPage);
    descriptionColumn->setContentsMargins(10, 10, 10, gap);
    descriptionColumn->addWidget(description);
    connect(description, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (!url.isEmpty()) UIHelper::openLinks(this, url.toString());
    });
    TabLayout::Params tabs;
    tabs.tabs.emplace_back(u"Description"_qs, descriptionPage);
    if (recurring) {
        // The id goes through text() here and in showEvent, so the two match whether it was sent
        // as a number or as a string.
        m_sessions = new WorkshopSessionsScreen(WorkshopText::text(m_workshop.id), gap, m_bloc);
        tabs.tabs.emplace_back(u"Sessions"_qs, m_sessions);
    }
    // A bought recurring workshop opens on its sessions, the others on the description.
    m_initialTab = recurring ? WorkshopText::firstTab(m_workshop) : 0;
    tabs.initialIndex = m_initialTab;
    auto* tabLayout = new TabLayout(tabs, body);
    // The body scrolls as a whole, so the tabs get a set height and their content scrolls inside
    // it.
    tabLayout->setFixedHeight(500);
    column->addWidget(tabLayout);
    column->addStretch(1);

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the scroll area the height left over by the card or button below it.
    pageColumn->addWidget(new VerticalScrollArea(body, page), 1);
    // The price card over the page's foot.
    if (buyShown) {
        QWidget* card = whiteCard(page, u"workshopPriceCard"_qs);
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->addWidget(label(u"Price"_qs, card, u"color: #616161;"_qs));
        cardColumn->addWidget(priceRow(m_workshop, false, card));
        PrimaryButton::Params now;
        now.text = u"Buy Now"_qs;
        now.isFullWidth = true;
        now.onPressed = [this] { buy(); };
        auto* button = new PrimaryButton(now, card);
        button->setObjectName(u"buyNow"_qs);
        cardColumn->addWidget(button);
        pageColumn->addWidget(card);
        pageColumn->setContentsMargins(0, 0, 0, 0);
        card->setContentsMargins(10, 0, 10, 10);
    } else if (!recurring) {
        // A one-off workshop with no sale on offer is joined by its own meeting link. A recurring
        // one gets no button here, as each session card has its own.
        PrimaryButton::Params join;
        join.text = u"Join Session"_qs;
        join.isFullWidth = true;
        join.onPressed = [this] { UIHelper::openLinks(this, WorkshopText::text(m_workshop.meetingLink)); };
        auto* button = new PrimaryButton(join, page);
        button->setObjectName(u"joinSession"_qs);
        pageColumn->addWidget(button);
    }
    CustomScaffold::Params scaffold;
    scaffold.body = page;
    auto* frame = new CustomScaffold(scaffold, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void WorkshopDetailsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The Sessions tab subscribed while the constructor ran, so it is already listening when the
    // answer comes.
    if (!event->spontaneous()) m_bloc->add(FetchWorkShopSessionEvent{WorkshopText::text(m_workshop.id)});
}

// Carries the workshop to the payment route as plain text; the amount is the price as sent,
// without the ₹ sign or the FREE wording that priceText puts on screen.
void WorkshopDetailsScreen::buy() {
    CommonPaymentModel model;
    model.itemId = WorkshopText::text(m_workshop.id).toStdString();
    model.itemType = PaymentItemType::workshop;
    model.title = WorkshopText::text(m_workshop.title).toStdString();
    model.amount = WorkshopText::text(m_workshop.price).toStdString();
    model.image = WorkshopText::text(m_workshop.image).toStdString();
    model.kicker = "";
    navigate(this, HandlePurchaseRoute{.model = std::move(model), .ignoreTestpass = true});
}

}  // namespace app
