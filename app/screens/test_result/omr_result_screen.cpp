/*
 * Turns the states of an OMR result bloc into views: a loading view, a no-data page, or four tabs
 * with the overview and the answer rows by outcome. The constructor subscribes, draws the current
 * state and then adds the load event; later states pass through apply(), which builds a new view
 * and lets show() swap it for the old one. A solution link picked in the overview comes back to
 * openSolution(), which chooses the screen to open from the stored configuration.
 */
#include "app/screens/test_result/omr_result_screen.h"

#include <QStackedLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/config/configuration_model.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/omr_routes.h"
#include "app/screens/test_result/omr_result_attempt_tile.h"
#include "app/screens/test_result/omr_result_overview.h"
#include "app/screens/test_result/result_openers.h"
#include "app/screens/test_result/result_rules.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/tab_layout.h"
#include "app/ui/vertical_scroll_area.h"

namespace app {

namespace {

// An empty list gives the message in place of a scroll area, so the tab is not blank. The closing
// stretch keeps a few tiles together at the top.
QWidget* omrTiles(const std::vector<TestOmrSolution>& rows, const QColor& color, const QString& empty) {
    if (rows.empty()) return new NoData(empty);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    for (const TestOmrSolution& row : rows) column->addWidget(new OmrResultAttemptTile(color, row, list));
    column->addStretch();
    return new VerticalScrollArea(list);
}

}  // namespace

OmrResultScreen::OmrResultScreen(std::shared_ptr<const TestOmrModel> model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_bloc(std::make_shared<OmrResultBloc>()) {
    setObjectName(u"OmrResultScreen"_qs);
    m_stack = new QStackedLayout(this);
    m_subscription = m_bloc->listen([this](const OmrResultState& state) { apply(state); });
    // The present state is drawn by hand and the load event added last, when the listener and a
    // first view are already in place.
    apply(m_bloc->state());
    m_bloc->add(LoadOmrResult{m_model});
}

OmrResultScreen::~OmrResultScreen() {
    // The subscription goes first, so that closing the bloc cannot call apply() on a screen being
    // destroyed.
    m_subscription.reset();
    m_bloc->close();
}

const OmrResultState& OmrResultScreen::state() const { return m_bloc->state(); }

// The new view is made current before the old one is released. deleteLater() leaves the deletion
// to the event loop, which matters when the change was set off from inside the old view.
void OmrResultScreen::show(QWidget* view) {
    m_stack->addWidget(view);
    m_stack->setCurrentWidget(view);
    if (m_current) m_current->deleteLater();
    m_current = view;
}

void OmrResultScreen::apply(const OmrResultState& state) {
    // The old tabs are about to be replaced, so the pointer is cleared for every state and set
    // again only once new tabs are shown.
    m_tabs = nullptr;
    if (std::holds_alternative<OmrResultInitial>(state) || std::holds_alternative<OmrResultLoading>(state))
        return show(new Loading);
    if (std::holds_alternative<OmrResultError>(state)) {
        CustomScaffold::Params frame;
        frame.body = new NoData(QString::fromLatin1(OmrResultError::kNoSolutions));
        return show(new CustomScaffold(std::move(frame)));
    }
    // Only the loaded state is left here; std::get throws on another kind, so a new state needs
    // its own branch above.
    const auto& loaded = std::get<OmrResultLoaded>(state);
    TabLayout::Params params;
    params.title = QString::fromStdString(loaded.model->title);
    params.showHeader = true;
    // The overview's counts are the sizes of the lists behind the other tabs: with 3 correct rows
    // it says 3 and that tab holds 3 tiles.
    params.tabs = {
        {u"Overview"_qs,
         new OmrResultOverview(static_cast<std::int64_t>(loaded.correct.size()),
                               static_cast<std::int64_t>(loaded.incorrect.size()),
                               static_cast<std::int64_t>(loaded.unattempted.size()), *loaded.model,
                               [this](const QString& link) { openSolution(link); })},
        {u"Correct"_qs, omrTiles(loaded.correct, result_rules::kCorrect, u"No correct answers"_qs)},
        {u"Incorrect"_qs, omrTiles(loaded.incorrect, result_rules::kIncorrect, u"No incorrect answers"_qs)},
        {u"Unattempted"_qs,
         omrTiles(loaded.unattempted, result_rules::kUnattempted, u"No unattempted questions"_qs)},
    };
    auto* tabs = new TabLayout(std::move(params));
    show(tabs);
    m_tabs = tabs;
}

void OmrResultScreen::openSolution(const QString& link) {
    const ConfigurationHandle configuration = LocalRepo::getConfiguration();
    const bool beside =
        configuration && configuration->basic.OMR_SOLUTION_WITH_PDF == std::optional<std::string>("1");
    // Any value but "1", or a missing configuration, leads to the plain PDF viewer.
    if (!beside) {
        result_openers::openPdf(this, link, QString::fromStdString(m_model->title),
                                QString::fromStdString(m_model->id),
                                QString::fromStdString(m_model->saveFlag));
        return;
    }
    // The paper screen is given the stored attempt, so without one nothing opens. A missing answer
    // key does not stop it; the empty optional is passed on.
    const std::optional<nlohmann::ordered_json> stored = LocalRepo::getTestOmrModelById(m_model->id);
    if (!stored) return;
    const std::optional<nlohmann::ordered_json> key = LocalRepo::getOmrTestSolution(m_model->id);
    OmrQuestionPaperScreenRoute paper;
    paper.omrTestHistory = TestOmrModel::fromMap(*stored);
    paper.solutionPdfUrl = link;
    paper.answerKey = key;
    navigate(this, std::move(paper));
}

}  // namespace app
