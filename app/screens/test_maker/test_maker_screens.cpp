/*
 * Walks the user through building a custom test: pick series, pick sections of those series, then
 * enter question counts and a time limit. The first two pages share one picker widget, which keeps
 * the chosen positions, while each screen keeps the data those positions index into. Bloc states
 * arrive in a screen's apply, which hands items to the picker or puts a loading, empty or offline
 * notice in its pane. Confirm turns the positions back into data and passes it on through the next
 * route; the last page checks its fields and opens the test screen.
 */
#include "app/screens/test_maker/test_maker_screens.h"

#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/blocs/test_maker/test_maker_form.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/clock.h"
#include "app/helpers/debouncer.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_maker_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/icon_button.h"
#include "app/ui/image_builder.h"
#include "app/ui/loading.h"
#include "app/ui/primary_button.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

using Form = TestMakerForm;

// The size is scaled from the label's own default font, so the heading follows the application
// font: a 10 point default gives a bold 12 point heading.
QLabel* makerHeading(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

// The page frame every test-maker screen uses: the common app bar without a title.
void makerFrame(QWidget* screen, QWidget* body) {
    // The layout is installed on the screen itself, and a widget holds only one layout, so a
    // screen is framed once, after its body has been created.
    CustomScaffold::Params frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), screen));
}

// The configuration page's boxes: a thin grey rounded frame.
void framedBox(QFrame* box, const QString& name) {
    // The object name goes into the selector to keep the border on the box alone. QLabel is a
    // QFrame too, so a plain QFrame rule would draw a border around every label inside the box.
    box->setObjectName(name);
    box->setStyleSheet(u"QFrame#%1 { border: 1px solid #E0E0E0; border-radius: 8px; }"_qs.arg(name));
}

// The screens' full-width button at the foot of the page.
PrimaryButton* makerButton(const QString& text, const QString& name, std::function<void()> onPressed) {
    auto* button = new PrimaryButton({.onPressed = std::move(onPressed), .text = text, .isFullWidth = true});
    button->setObjectName(name);
    return button;
}

// Case and outer blanks are ignored on both sides, and a blank search matches every name. For
// example, " PHY " finds "Physics 1".
bool makerMatches(const QString& name, const QString& search) {
    const QString wanted = search.trimmed().toLower();
    return wanted.isEmpty() || name.trimmed().toLower().contains(wanted);
}

}  // namespace

// --- Card -----------------------------------------------------------------------------------

TestMakerChoiceCard::TestMakerChoiceCard(const QString& image, const QString& name, bool selected, Form form,
                                         std::function<void()> onToggle, QWidget* parent)
    : QFrame(parent), m_name(name) {
    setObjectName(u"testMakerCard"_qs);
    // The blue border marks a choice among the rows of the list only. In the sheet every card is a
    // chosen one, so they all keep the grey border.
    setStyleSheet(selected && form == Form::list
                      ? u"QFrame#testMakerCard { border: 1px solid #1E6FD9; border-radius: 8px; }"_qs
                      : u"QFrame#testMakerCard { border: 1px solid #E0E0E0; border-radius: 8px; }"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    ImageBuilder::Params picture;
    picture.photo = image;
    picture.height = 40;
    picture.width = 40;
    row->addWidget(new ImageBuilder(std::move(picture)));
    // Only the label is trimmed; name() returns the name as it was received.
    auto* label = new QLabel(name.trimmed());
    label->setWordWrap(true);
    row->addWidget(label, 1);
    // A card gets either the check box or the remove button, so the accessor of the other one
    // returns null.
    if (form == Form::list) {
        m_check = new QCheckBox;
        m_check->setChecked(selected);
        // The picker redraws the list: the box shows the choice as it stands, not the click.
        connect(m_check, &QCheckBox::clicked, this, [onToggle] { onToggle(); });
        row->addWidget(m_check);
    } else {
        m_remove = new QPushButton(u"\u00D7"_qs);
        m_remove->setObjectName(u"removeChoice"_qs);
        m_remove->setStyleSheet(u"color: red;"_qs);
        connect(m_remove, &QPushButton::clicked, this, [onToggle] { onToggle(); });
        row->addWidget(m_remove);
    }
}

// --- Picker -----------------------------------------------------------------------------------

TestMakerPicker::TestMakerPicker(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_debouncer(std::make_unique<Debouncer>(kSearchRest)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 12);
    column->addWidget(makerHeading(u"Test Series"_qs));

    auto* info = new QHBoxLayout;
    info->setSpacing(6);
    // The information mark: a white "i" in a blue disc.
    auto* infoIcon = new QLabel(u"i"_qs);
    infoIcon->setFixedSize(16, 16);
    infoIcon->setAlignment(Qt::AlignCenter);
    infoIcon->setStyleSheet(
        u"color: white; background: #1E6FD9; border-radius: 8px; font-size: 11px; font-weight: bold;"_qs);
    info->addWidget(infoIcon);
    info->addWidget(new QLabel(u"You can select upto 5 options"_qs), 1);
    m_badge = new QPushButton;
    m_badge->setObjectName(u"selectedBadge"_qs);
    m_badge->setCursor(Qt::PointingHandCursor);
    m_badge->setStyleSheet(
        u"QPushButton#selectedBadge { background: #E8F0FE; color: #1E6FD9; border: none;"
        u" border-radius: 11px; padding: 3px 12px; font-weight: 600; }"_qs);
    connect(m_badge, &QPushButton::clicked, this, [this] { openSheet(); });
    info->addWidget(m_badge);
    column->addLayout(info);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(m_params.searchLabel), 1);
    m_searchButton = new IconButton(AssetHelper::searchIcon(), u"Search"_qs);
    m_searchButton->setObjectName(u"searchToggle"_qs);
    connect(m_searchButton, &QPushButton::clicked, this, [this] { toggleSearch(); });
    searchRow->addWidget(m_searchButton);
    column->addLayout(searchRow);
    m_search = new QLineEdit;
    m_search->setPlaceholderText(u"Search..."_qs);
    // The field starts hidden; toggleSearch shows it.
    m_search->setVisible(false);
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        // The coroutine receives the picker and the debouncer as parameters instead of captures,
        // because the lambda object is gone after the call while the coroutine may still be
        // suspended. Parameters are copied into the coroutine's own frame.
        platform::fireAndForget(
            [](QPointer<TestMakerPicker> self, Debouncer* debouncer) -> QCoro::Task<> {
                // The picker may be destroyed during the wait, hence the check of self. The text
                // is read when the action runs, not when the key was pressed, so the search
                // applies what the field holds by then.
                Debouncer::PlainAction apply = [self] {
                    if (!self) return;
                    self->m_appliedSearch = self->m_search->text();
                    self->redraw();
                };
                const bool ran = co_await debouncer->call(std::move(apply));
                (void)ran;
            }(QPointer<TestMakerPicker>(this), m_debouncer.get()),
            u"TestMakerPicker search"_qs);
    });
    column->addWidget(m_search);

    m_pane = new StatePane;
    column->addWidget(m_pane, 1);
    m_confirm = makerButton(u"Confirm"_qs, u"confirm"_qs, [this] {
        if (m_params.onConfirm) m_params.onConfirm();
    });
    column->addWidget(m_confirm);
    // With no items yet this only writes the badge text; the pane stays free for the screen to
    // fill.
    redraw();
}

// Defined here because the header only forward-declares Debouncer, and the unique_ptr needs the
// complete type to delete it.
TestMakerPicker::~TestMakerPicker() = default;

// Closing the field also ends the search: the filter is emptied and the full list comes back at
// once, without the debounce delay. Opening it changes only the field and the icon.
void TestMakerPicker::toggleSearch() {
    const bool shown = m_search->isVisible();
    if (shown) {
        // A search still waiting is dropped first, so that it cannot run after the field has
        // closed.
        m_debouncer->cancel();
        // Signals are blocked while clearing, otherwise textChanged would queue another delayed
        // search for the empty text.
        m_search->blockSignals(true);
        m_search->clear();
        m_search->blockSignals(false);
        m_appliedSearch.clear();
        redraw();
    }
    // From here on "shown" still means the state before the press, so true selects the look of a
    // field that has just been hidden.
    m_search->setVisible(!shown);
    // A search icon while the field is hidden, a close icon while it shows.
    const QSize side = m_searchButton->iconSize();
    m_searchButton->setIcon(
        QIcon(AssetHelper::pixmap(shown ? AssetHelper::searchIcon() : AssetHelper::close(), side)));
    m_searchButton->setAccessibleName(shown ? u"Search"_qs : u"Close search"_qs);
}

// Replaces the whole list but leaves m_chosen alone. Since choices are positions, a caller that
// adds a page must pass the earlier items again, in the same order and ahead of the new ones, or
// the choices would point to other items.
void TestMakerPicker::setItems(std::vector<Item> items, bool loadingMore) {
    m_items = std::move(items);
    m_loadingMore = loadingMore;
    redraw();
}

// Both the list cards and the sheet cards end up here. A refused choice is redrawn as well: the
// clicked check box has already ticked itself, and only a rebuilt card shows that the item is not
// chosen.
void TestMakerPicker::toggle(int position) {
    if (Form::toggle(m_chosen, position) == Form::Toggle::refused) {
        UIHelper::showMessage(this, QString::fromUtf8(Form::kSelectionLimit));
    }
    redraw();
    // With the sheet open its cards must follow the choice too, including the removal that has
    // just come from one of them.
    if (m_sheet) fillSheet();
}

// Rebuilds the badge and the list from m_items, m_chosen and m_appliedSearch. Cards are not
// updated in place, so any change to these three has to be followed by a call here.
void TestMakerPicker::redraw() {
    m_badge->setText(u"Selected %1/%2"_qs.arg(static_cast<int>(m_chosen.size())).arg(Form::kMaxSelection));
    m_cards.clear();
    if (m_items.empty()) return;  // the screen's state shows in the pane
    // Read before the old list is replaced; without a list the offset is 0.
    const int keptScroll = m_list ? m_list->verticalScrollBar()->value() : 0;
    std::vector<QWidget*> rows;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        if (!makerMatches(item.name, m_appliedSearch)) continue;
        // The position counts in m_items, not among the rows that pass the search. If only items 2
        // and 5 match, their cards still toggle 2 and 5, so choices stay correct while the filter
        // changes and after it is removed.
        const int position = static_cast<int>(i);
        const bool selected = std::find(m_chosen.begin(), m_chosen.end(), position) != m_chosen.end();
        auto* card = new TestMakerChoiceCard(item.image, item.name, selected, TestMakerChoiceCard::Form::list,
                                             [this, position] { toggle(position); });
        m_cards.push_back(card);
        rows.push_back(card);
    }
    // Items exist but none matches the search. m_list is reset because the pane now holds a label
    // instead of a scroll area.
    if (rows.empty()) {
        m_list = nullptr;
        auto* none = new QLabel(m_params.emptySearch);
        none->setAlignment(Qt::AlignCenter);
        m_pane->show(none);
        return;
    }
    // The loader is only a row of the list; it is not in m_cards, which holds choices alone.
    if (m_loadingMore) rows.push_back(new Loading);
    m_list = scrollingColumn(rows);
    // The offset is set before the signal is connected, so restoring it does not count as the user
    // scrolling near the end.
    m_list->verticalScrollBar()->setValue(keptScroll);
    // With a maximum of 900, each change to a value of 800 or more calls onNearEnd. It can
    // therefore fire many times during one scroll, and the receiver has to ignore repeats, as
    // loadMore does with its loading flag.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_list && m_params.onNearEnd && value >= m_list->verticalScrollBar()->maximum() - 100)
            m_params.onNearEnd();
    });
    m_pane->show(m_list);
}

// The second test keeps a further press of the badge from opening another sheet over the one
// already showing.
void TestMakerPicker::openSheet() {
    if (m_chosen.empty() || m_sheet) return;
    platform::fireAndForget(
        [](QPointer<TestMakerPicker> self) -> QCoro::Task<> {
            BottomSheetHelper sheets;
            const BottomSheetHelper::Builder build = [self](QWidget* sheet) -> QWidget* {
                auto* content = new QWidget;
                auto* column = new QVBoxLayout(content);
                column->addWidget(new QLabel(self->m_params.sheetHeading));
                // m_sheet and m_sheetColumn have to be set before fillSheet is called, as it
                // returns at once when either is missing.
                self->m_sheet = sheet;
                self->m_sheetColumn = new QWidget;
                // The layout is reached again through m_sheetColumn->layout(), so no pointer to it
                // is kept.
                new QVBoxLayout(self->m_sheetColumn);
                column->addWidget(self->m_sheetColumn);
                self->fillSheet();
                return content;
            };
            (void)co_await sheets.showCustomBottomSheet(self, false, build);
            // The coroutine resumes once the sheet has closed, and the picker may have gone by
            // then. The column and the cards are plain pointers into the sheet's content, so they
            // are dropped here, and a close still pending is stopped because there is nothing left
            // to close.
            if (self) {
                self->m_sheet.clear();
                self->m_sheetColumn = nullptr;
                self->m_sheetCards.clear();
                self->m_sheetClose.stop();
            }
        }(QPointer<TestMakerPicker>(this)),
        u"TestMakerPicker sheet"_qs);
}

// Rebuilds the sheet's cards in the order of choice, then closes the sheet shortly after the last
// one has been removed.
void TestMakerPicker::fillSheet() {
    if (!m_sheet || !m_sheetColumn) return;
    QLayout* column = m_sheetColumn->layout();
    // deleteLater is needed because this can run inside the clicked signal of one of these cards;
    // deleting it directly would destroy the sender while it is still emitting.
    for (TestMakerChoiceCard* card : m_sheetCards) card->deleteLater();
    m_sheetCards.clear();
    for (const int position : m_chosen) {
        // Each chosen position must lie within m_items; there is no bounds check here.
        const Item& item = m_items[static_cast<std::size_t>(position)];
        auto* card = new TestMakerChoiceCard(item.image, item.name, true, TestMakerChoiceCard::Form::sheet,
                                             [this, position] { toggle(position); });
        column->addWidget(card);
        m_sheetCards.push_back(card);
    }
    // A choice made again within the 150 ms delay cancels the close.
    if (!m_chosen.empty()) {
        m_sheetClose.stop();
        return;
    }
    // The timer outlives this call, so both the picker and the sheet are checked again when it
    // fires.
    m_sheetClose.startSingleShot(kSheetCloseDelay, [self = QPointer<TestMakerPicker>(this)] {
        if (!self || !self->m_sheet) return;
        auto* navigator = platform::Navigator::of(self);
        QWidget* top = navigator ? navigator->topRoute() : nullptr;
        QWidget* sheet = self->m_sheet.data();
        // Pops only while the sheet's route is on top, whether the sheet is that route's widget or
        // lies inside it. Otherwise the pop would close a page that was opened over the sheet in
        // the meantime.
        if (top && (top == sheet || top->isAncestorOf(sheet))) navigator->pop();
    });
}

// --- Series ------------------------------------------------------------------------------------

TestMakerHomeScreen::TestMakerHomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(u"TestMakerHomeScreen"_qs);
    TestMakerPicker::Params params;
    params.searchLabel = u"Select test series:"_qs;
    params.sheetHeading = u"    Selected :"_qs;
    // Confirm without a choice does nothing here, with no message, unlike on the sections screen.
    params.onConfirm = [this] {
        const auto chosen = chosenSeries();
        if (chosen.empty()) return;
        navigate(this, TestMakerSectionsScreenRoute{Form::joinedIds(chosen)});
    };
    m_picker = new TestMakerPicker(std::move(params));
    makerFrame(this, m_picker);
    m_bloc = platform::BlocProvider::lookup<TestMakerHomeBloc>(this);
    // The picker must exist by now because apply uses it, and listening starts before the load
    // event is added so that none of the states it causes is missed.
    m_subscription = m_bloc->listen([this](const TestMakerHomeState& state) { apply(state); });
    m_bloc->add(LoadTestSeriesEvent{});
}

// Positions can index m_series directly because apply builds the picker's items from it one for
// one. The result follows the order of choice: chosen positions 4, 1 give series 4 first, then
// series 1.
std::vector<TestMakerTestSeriesData> TestMakerHomeScreen::chosenSeries() const {
    std::vector<TestMakerTestSeriesData> chosen;
    for (const int position : m_picker->chosen())
        chosen.push_back(m_series[static_cast<std::size_t>(position)]);
    return chosen;
}

void TestMakerHomeScreen::apply(const TestMakerHomeState& state) {
    StatePane* pane = m_picker->pane();
    if (const auto* loaded = std::get_if<TestMakerTestSeriesLoaded>(&state)) {
        // The copy is kept next to the picker's items, and both are replaced together so that
        // positions mean the same in each.
        m_series = loaded->series;
        std::vector<TestMakerPicker::Item> items;
        for (const auto& series : m_series)
            items.push_back({QString::fromStdString(series.logo), QString::fromStdString(series.name)});
        m_picker->setItems(std::move(items));
    } else if (std::holds_alternative<TestMakerHomeNoData>(state)) {
        pane->showNoData(u"No test series found!"_qs);
    } else if (std::holds_alternative<TestMakerHomeError>(state)) {
        pane->showOffline();
    } else if (std::holds_alternative<TestMakerHomeLoading>(state)) {
        pane->showLoading();
    }
}

// --- Sections ----------------------------------------------------------------------------------

TestMakerSectionsScreen::TestMakerSectionsScreen(QString seriesIds, QWidget* parent)
    : QWidget(parent), m_seriesIds(std::move(seriesIds)) {
    setObjectName(u"TestMakerSectionsScreen"_qs);
    TestMakerPicker::Params params;
    params.searchLabel = u"Select test sections:"_qs;
    params.sheetHeading = u"    Selected sections:"_qs;
    params.onConfirm = [this] {
        if (m_picker->chosen().empty()) {
            UIHelper::showMessage(this, QString::fromUtf8(Form::kNoSection));
            return;
        }
        // The sections are copied out in the order of choice, which becomes the order of the rows
        // on the configuration page.
        std::vector<TestMakerSectionData> sections;
        for (const int position : m_picker->chosen())
            sections.push_back(m_sections[static_cast<std::size_t>(position)]);
        navigate(this, TestMakerConfigurationInputScreenRoute{std::move(sections), m_seriesIds});
    };
    params.onNearEnd = [this] { loadMore(); };
    m_picker = new TestMakerPicker(std::move(params));
    makerFrame(this, m_picker);
    m_bloc = platform::BlocProvider::lookup<TestMakerSectionsBloc>(this);
    m_subscription = m_bloc->listen([this](const TestMakerSectionsState& state) { apply(state); });
    // Set before the event is added, so that loadMore cannot send a second request while the first
    // page is under way.
    m_loading = true;
    m_bloc->add(LoadTestMakerSections{u"0"_qs, m_seriesIds});
}

// The number of sections held serves as the start of the next page: with 20 held, the request asks
// from "20". m_hasMore is false until a loaded state has arrived, so nothing is asked before the
// first page.
void TestMakerSectionsScreen::loadMore() {
    if (!m_hasMore || m_loading) return;
    m_loading = true;
    m_bloc->add(LoadTestMakerSections{QString::number(m_sections.size()), m_seriesIds});
}

void TestMakerSectionsScreen::apply(const TestMakerSectionsState& state) {
    StatePane* pane = m_picker->pane();
    // Shared by the loaded and the loading states. The sections given replace those held, so a
    // state has to carry the full list so far and not just its newest page.
    const auto show = [this](const std::vector<TestMakerSectionData>& sections, bool loadingMore) {
        m_sections = sections;
        std::vector<TestMakerPicker::Item> items;
        for (const auto& section : m_sections)
            items.push_back({QString::fromStdString(section.sectionImageLink),
                             QString::fromStdString(section.sectionTitle)});
        m_picker->setItems(std::move(items), loadingMore);
    };
    if (const auto* loaded = std::get_if<TestMakerSectionsLoaded>(&state)) {
        m_loading = false;
        m_hasMore = loaded->hasMore;
        show(loaded->sections, false);
    } else if (const auto* loading = std::get_if<TestMakerSectionsLoading>(&state)) {
        m_loading = true;
        // A first load has nothing to show and fills the pane with the loader; a later one keeps
        // the list in view with a loader row at its end.
        if (loading->sections.empty())
            pane->showLoading();
        else
            show(loading->sections, true);
    } else if (std::holds_alternative<TestMakerSectionsNoData>(state)) {
        m_loading = false;
        m_hasMore = false;
        pane->showNoData(u"No test series found!"_qs);
    } else if (std::holds_alternative<TestMakerSectionsError>(state)) {
        // m_hasMore keeps its value here, so loadMore may ask again from the same start.
        m_loading = false;
        pane->showOffline();
    }
}

// --- Configuration -------------------------------------------------------------------------------

TestMakerConfigurationInputScreen::TestMakerConfigurationInputScreen(
    std::vector<TestMakerSectionData> sections, QString seriesIds, QWidget* parent)
    : QWidget(parent), m_sections(std::move(sections)), m_seriesIds(std::move(seriesIds)) {
    setObjectName(u"TestMakerConfigurationInputScreen"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 8, 12, 12);
    column->addWidget(makerHeading(u"Select number of questions from each section:"_qs));
    auto* box = new QFrame;
    framedBox(box, u"countsBox"_qs);
    auto* counts = new QVBoxLayout(box);
    counts->addWidget(new QLabel(u"You can select up to 50 questions from each section"_qs));
    // Each section adds one entry to m_counts and one to m_messages, so index i means the same
    // section in all three vectors. setMessage and submit rely on this.
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const TestMakerSectionData& section = m_sections[i];
        auto* row = new QHBoxLayout;
        auto* names = new QVBoxLayout;
        names->addWidget(new QLabel(QString::fromStdString(section.sectionTitle)));
        names->addWidget(new QLabel(u"Max questions: "_qs + QString::fromStdString(section.maxQuestions)));
        row->addLayout(names, 1);
        auto* field = new QLineEdit;
        field->setPlaceholderText(u"0"_qs);
        // Two characters, digits only, confine a count to 0 to 99 or an empty field. The section's
        // own limit is checked separately, by typingMessage on each edit and by submitMessage on
        // submit.
        field->setMaxLength(2);
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_qs), field));
        field->setFixedWidth(60);
        row->addWidget(field);
        counts->addLayout(row);
        auto* message = new QLabel;
        message->setStyleSheet(u"color: red;"_qs);
        message->setVisible(false);
        counts->addWidget(message);
        m_counts.push_back(field);
        m_messages.push_back(message);
        const int limit = Form::limitOf(section);
        // The index and the limit are captured by value, since both are locals of the loop.
        connect(field, &QLineEdit::textChanged, this, [this, i, limit](const QString& text) {
            setMessage(static_cast<int>(i), Form::typingMessage(text, limit));
        });
    }
    column->addWidget(box);
    auto* timeBox = new QFrame;
    framedBox(timeBox, u"timeBox"_qs);
    auto* time = new QVBoxLayout(timeBox);
    time->addWidget(new QLabel(u"Time limit"_qs));
    auto* timeRow = new QHBoxLayout;
    m_time = new QLineEdit;
    m_time->setPlaceholderText(u"Enter time limit"_qs);
    // This is only a hint for on-screen keyboards and blocks no input, so submit has to check the
    // text itself.
    m_time->setInputMethodHints(Qt::ImhDigitsOnly);
    timeRow->addWidget(m_time, 1);
    timeRow->addWidget(new QLabel(u"Minutes"_qs));
    time->addLayout(timeRow);
    column->addWidget(timeBox);
    m_submit = makerButton(u"Submit"_qs, u"submit"_qs, [this] { submit(); });
    column->addWidget(m_submit);
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    makerFrame(this, scroll);
}

// Without a message the label is hidden and the red border removed, so an edit that typingMessage
// accepts also clears an error left by submit.
void TestMakerConfigurationInputScreen::setMessage(int i, const std::optional<QString>& message) {
    QLabel* label = m_messages[static_cast<std::size_t>(i)];
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
    m_counts[static_cast<std::size_t>(i)]->setStyleSheet(message ? u"border: 1px solid red;"_qs : QString());
}

// Every section is checked before anything returns, so all wrong fields are marked in one go.
// After that only the first problem is shown as a message, in this order: empty time, wrong
// counts, invalid time, no configuration.
void TestMakerConfigurationInputScreen::submit() {
    bool errors = false;
    std::vector<QString> counts;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const QString text = m_counts[i]->text().trimmed();
        // Added even when the count is wrong, which keeps counts parallel to m_sections for
        // generateBody.
        counts.push_back(text);
        if (const auto message = Form::submitMessage(text, Form::limitOf(m_sections[i]))) {
            setMessage(static_cast<int>(i), message);
            errors = true;
        }
    }
    const QString time = m_time->text().trimmed();
    if (time.isEmpty()) return UIHelper::showMessage(this, QString::fromUtf8(Form::kNoTimeLimit));
    if (errors) return UIHelper::showMessage(this, QString::fromUtf8(Form::kFixErrors));
    // The engine runs the test for this many minutes: a whole number of at least one.
    if (!Form::timeLimit(time)) return UIHelper::showMessage(this, QString::fromUtf8(Form::kInvalidNumber));
    if (!LocalRepo::getConfiguration())
        return UIHelper::showMessage(this, QString::fromUtf8(Form::kNoConfiguration));
    // The same body is used twice: the test is built from it, and it travels along in the route as
    // testMakerParams.
    const nlohmann::ordered_json body = Form::generateBody(m_seriesIds, m_sections, counts, time);
    const nlohmann::ordered_json test = Form::customTest(body, Clock::now());
    navigate(this, TestScreenRoute{.test = test, .subjectId = {}, .testMakerParams = body});
}

// The overloads are told apart by the type of the route. Each returns a screen without a parent,
// so the caller has to take it over.
QWidget* makeScreen(const TestMakerHomeScreenRoute&) { return new TestMakerHomeScreen; }

QWidget* makeScreen(const TestMakerSectionsScreenRoute& route) {
    return new TestMakerSectionsScreen(route.testSeriesIds);
}

QWidget* makeScreen(const TestMakerConfigurationInputScreenRoute& route) {
    return new TestMakerConfigurationInputScreen(route.sections, route.testSeriesIds);
}

}  // namespace app
