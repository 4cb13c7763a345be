/*
 * Fills the tabs of the current-affairs hub from the current-affairs and daily-quiz blocs. A
 * page's load() adds an event to its bloc, the answer comes back through the subscription to
 * apply(), and apply() picks the waiting, rows, empty or failure view of the shared pane. List
 * pages supply only the event, the conversion of a loaded state into widgets and, if needed,
 * another layout. Each concrete list page calls start() from its own constructor, because start()
 * reaches virtual methods that the base constructor could not yet call. The PDF tab stands apart:
 * it is a configured StudyMaterialList.
 */
#include "app/screens/current_affairs/current_affair_pages.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPalette>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/screens/current_affairs/ca_video_card.h"
#include "app/screens/current_affairs/news_tile.h"
#include "app/screens/quiz/daily_quiz.h"
#include "app/screens/study_material/notes_card.h"
#include "app/screens/study_material/study_material_list.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

// One picture to a page, turned a page at a time.
class BytesPager : public QStackedWidget {
public:
    // Strong focus lets the pager take the keyboard by click or Tab; without focus the page keys
    // would not reach it.
    explicit BytesPager(const std::vector<QWidget*>& pages) {
        setObjectName(u"bytesPager"_qs);
        setFocusPolicy(Qt::StrongFocus);
        for (QWidget* page : pages) addWidget(page);
        setCurrentIndex(0);
    }

protected:
    // Only the sign of the delta counts, so one event turns one page however large it is: -120
    // goes forward, 120 goes back. The event is accepted even when nothing turns, which keeps it
    // from scrolling a parent.
    void wheelEvent(QWheelEvent* event) override {
        const int delta = event->angleDelta().y();
        if (delta != 0) turn(delta < 0 ? 1 : -1);
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Down:
            case Qt::Key_PageDown:
                return turn(1);
            case Qt::Key_Up:
            case Qt::Key_PageUp:
                return turn(-1);
            default:
                // Other keys go to the base class, so they can still travel on to the parent
                // widgets.
                QStackedWidget::keyPressEvent(event);
        }
    }

private:
    // With three pages, turning on from index 2 gives 3, which is held to 2: the pager stops at
    // the ends and does not wrap round.
    void turn(int by) { setCurrentIndex(std::clamp(currentIndex() + by, 0, count() - 1)); }
};

}  // namespace

// --- The common page --------------------------------------------------------------------------

CurrentAffairPage::CurrentAffairPage(QString emptyText, QWidget* parent)
    : QWidget(parent), m_emptyText(std::move(emptyText)) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
    setPalette(palette);
    // A plain QWidget paints its palette's window colour only with this switched on; without it
    // the grey would not be drawn.
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pane = new StatePane;
    column->addWidget(m_pane);
    // The wait is shown from the start, so the page is not blank before its first state arrives.
    m_pane->showLoading();
}

QWidget* CurrentAffairPage::viewOf(const std::vector<QWidget*>& rows) { return scrollingColumn(rows); }

void CurrentAffairPage::showWaiting() {
    // m_rows holds bare pointers to widgets that belong to the view being replaced. Every switch
    // away from rows empties it, so that rows() does not hand out widgets no longer shown.
    m_rows.clear();
    m_pane->showLoading();
}

void CurrentAffairPage::showRows(std::vector<QWidget*> rows) {
    m_rows = std::move(rows);
    // viewOf() is virtual, so the same widgets may end up in a column, a grid or a pager, while
    // m_rows keeps them in list order.
    m_pane->show(viewOf(m_rows));
}

void CurrentAffairPage::showEmpty() {
    m_rows.clear();
    m_pane->showNoData(m_emptyText);
}

void CurrentAffairPage::showFailure(const QString& message) {
    m_rows.clear();
    // Retry goes through the virtual load(), so each page repeats its own request.
    m_pane->showError(message, [this] { load(); });
}

CurrentAffairListPage::CurrentAffairListPage(CurrentAffairsList list, QString emptyText, QWidget* parent)
    : CurrentAffairPage(std::move(emptyText), parent), m_list(list) {}

// Call this once, from the constructor of the concrete page: apply() and load() use rowsOf() and
// loadEvent(), which are pure virtual here. Listening begins before the request is added, so its
// answer cannot be missed.
void CurrentAffairListPage::start() {
    m_bloc = platform::BlocProvider::lookup<CurrentAffairsBloc>(this);
    m_subscription = m_bloc->listen([this](const CurrentAffairsState& state) { apply(state); });
    // The bloc is shared and may already hold this page's list, which is then drawn at once; a
    // state of another list is ignored. The request below is sent either way.
    apply(m_bloc->state());
    load();
}

void CurrentAffairListPage::load() { m_bloc->add(loadEvent()); }

// The list check comes first, because every list page hears every state of the bloc. What is
// neither rows, loading nor an error is shown as empty, so a new kind of state for this list would
// also land there.
void CurrentAffairListPage::apply(const CurrentAffairsState& state) {
    if (listOf(state) != m_list) return;
    if (std::optional<std::vector<QWidget*>> rows = rowsOf(state)) return showRows(std::move(*rows));
    if (std::holds_alternative<CurrentAffairsLoading>(state)) return showWaiting();
    if (const auto* error = std::get_if<CurrentAffairsError>(&state)) return showFailure(error->message);
    showEmpty();
}

// --- Bytes ------------------------------------------------------------------------------------

CurrentAffairBytes::CurrentAffairBytes(QWidget* parent)
    : CurrentAffairListPage(CurrentAffairsList::bytes, u"No Bytes"_qs, parent) {
    setObjectName(u"CurrentAffairBytes"_qs);
    start();
}

CurrentAffairsEvent CurrentAffairBytes::loadEvent() const {
    return LoadCurrentAffairBytes{u"0"_qs, QString()};
}

std::optional<std::vector<QWidget*>> CurrentAffairBytes::rowsOf(const CurrentAffairsState& state) {
    const auto* loaded = std::get_if<CaBytesLoaded>(&state);
    // No value means "not a loaded list" and sends apply() on to its other checks, whereas an
    // empty vector still counts as rows.
    if (!loaded) return std::nullopt;
    std::vector<QWidget*> pictures;
    for (const CaBytesData& byte : loaded->bytes) {
        ImageBuilder::Params picture;
        picture.photo = QString::fromStdString(byte.imageUrl);
        picture.fit = BoxFit::contain;
        pictures.push_back(new ImageBuilder(std::move(picture)));
    }
    return pictures;
}

QWidget* CurrentAffairBytes::viewOf(const std::vector<QWidget*>& rows) { return new BytesPager(rows); }

// --- Videos -----------------------------------------------------------------------------------

CurrentAffairVideos::CurrentAffairVideos(QWidget* parent)
    : CurrentAffairListPage(CurrentAffairsList::videos, u"No Current Affair Videos"_qs, parent) {
    setObjectName(u"CurrentAffairVideos"_qs);
    start();
}

// Video cards side by side on a wide window: one across it would draw its picture a screen high.
QWidget* CurrentAffairVideos::viewOf(const std::vector<QWidget*>& rows) { return scrollingGrid(rows); }

CurrentAffairsEvent CurrentAffairVideos::loadEvent() const { return LoadCurrentAffairVideos{u"0"_qs}; }

std::optional<std::vector<QWidget*>> CurrentAffairVideos::rowsOf(const CurrentAffairsState& state) {
    const auto* loaded = std::get_if<CaVideosLoaded>(&state);
    if (!loaded) return std::nullopt;
    std::vector<QWidget*> cards;
    for (const CaVideosData& video : loaded->videos) cards.push_back(new CAVideoCard(video));
    return cards;
}

// --- Daily and monthly ------------------------------------------------------------------------

CurrentAffairDigests::CurrentAffairDigests(std::string type, QString emptyText, QWidget* parent)
    : CurrentAffairListPage(CurrentAffairsList::dailyMonthly, std::move(emptyText), parent),
      m_type(std::move(type)) {}

// The kind is not part of the request: the daily and monthly pages ask for the same list and each
// filters the answer. An answer to one therefore also redraws the other if it is open.
CurrentAffairsEvent CurrentAffairDigests::loadEvent() const {
    return LoadCurrentAffairDailyMonthly{u"-1"_qs};
}

std::optional<std::vector<QWidget*>> CurrentAffairDigests::rowsOf(const CurrentAffairsState& state) {
    const auto* loaded = std::get_if<CaDailyMonthlyLoaded>(&state);
    if (!loaded) return std::nullopt;
    // A list without digests of this kind is an empty list, not "no data".
    std::vector<QWidget*> tiles;
    // With m_type "1", digests of types "1", "2", "1" give two tiles, in their original order.
    for (const CaDailyMonthlyData& digest : loaded->digests)
        if (digest.type == m_type) tiles.push_back(new NewsTile(digest));
    return tiles;
}

CurrentAffairDaily::CurrentAffairDaily(QWidget* parent) : CurrentAffairDigests("1", u"No Daily"_qs, parent) {
    setObjectName(u"CurrentAffairDaily"_qs);
    start();
}

CurrentAffairMonthly::CurrentAffairMonthly(QWidget* parent)
    : CurrentAffairDigests("2", u"No Monthly"_qs, parent) {
    setObjectName(u"CurrentAffairMonthly"_qs);
    start();
}

// --- Quizzes ----------------------------------------------------------------------------------

CurrentAffairQuiz::CurrentAffairQuiz(QWidget* parent)
    : CurrentAffairPage(u"No Current Affair Quizzes"_qs, parent) {
    setObjectName(u"CurrentAffairQuiz"_qs);
    // Made before listening begins, because the quiz cards built in apply() open their questions
    // through it.
    m_opener = new QuizQuestionsOpener(this, true);
    m_bloc = platform::BlocProvider::lookup<DailyQuizBloc>(this);
    // Unlike the list pages, this one does not draw the bloc's current state first; the wait stays
    // up until a state for its exam arrives.
    m_subscription = m_bloc->listen([this](const DailyQuizState& state) { apply(state); });
    load();
}

void CurrentAffairQuiz::load() { m_bloc->add(LoadQuizTitles{u"-1"_qs, QString::fromLatin1(kExam)}); }

// Each branch also compares the exam, since the bloc serves other quiz lists too. A state that
// matches no branch leaves the page as it is; the empty text appears only on an explicit
// NoQuizTitles for this exam.
void CurrentAffairQuiz::apply(const DailyQuizState& state) {
    const QString exam = QString::fromLatin1(kExam);
    if (const auto* loaded = std::get_if<QuizTitlesLoaded>(&state); loaded && loaded->exam == exam) {
        std::vector<QWidget*> cards;
        for (const QuizTitlesData& quiz : loaded->quizzes)
            cards.push_back(
                new QuizCard(quiz, [this](const QuizTitlesData& chosen) { m_opener->open(chosen); }));
        return showRows(std::move(cards));
    }
    if (const auto* loading = std::get_if<QuizTitlesLoading>(&state); loading && loading->exam == exam)
        return showWaiting();
    if (const auto* none = std::get_if<NoQuizTitles>(&state); none && none->exam == exam) return showEmpty();
    if (const auto* error = std::get_if<DailyQuizError>(&state); error && error->exam == exam)
        return showFailure(error->message);
}

// --- PDFs ---------------------------------------------------------------------------------------

QWidget* makeCurrentAffairPDF() {
    StudyMaterialList::Params params;
    params.type = u"10"_qs;
    params.emptyText = u"No Current Affair PDFs"_qs;
    // Only the card differs from the general study-material list, which calls this to build the
    // widget for an item.
    params.card = [](const StudyMaterialData& item) -> QWidget* {
        return new NotesCard(NotesCard::Item::from(item));
    };
    auto* list = new StudyMaterialList(std::move(params));
    list->setObjectName(u"CurrentAffairPDF"_qs);
    // Returned without a parent, so the caller has to place it in a layout or otherwise own it.
    return list;
}

}  // namespace app
