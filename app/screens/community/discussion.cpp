/*
 * Shows a list of doubts with a button for adding one. Without a signed-in user the constructor
 * stops at the frame's loader; otherwise it subscribes to the DoubtBloc and sends request(). That
 * same value serves as the filter in apply(): answers to a different request are dropped, while an
 * added or deleted doubt triggers a reload whatever list it came from. The last loaded list is
 * kept so that a reload does not flash the loader.
 */
#include "app/screens/community/discussion.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/community/add_discusstion.h"
#include "app/screens/community/doubt_parts.h"
#include "app/screens/community/doubts_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

// The list's background: black for the one flavor that asks for it, light grey elsewhere.
QString doubtsBackground() { return u"#FAFAFA"_qs; }

}  // namespace

namespace discussion_screen {

// The round add button. The page frame places a floating button by its size hint, so the hint
// is the button's whole round size, or the frame would push it past the window's corner.
class AddButton : public QPushButton {
public:
    // The fixed size follows the hint, giving 56 by 56; the 28px radius set on the button later is
    // half of that, which makes it a circle.
    AddButton() : QPushButton(u"+"_qs) { setFixedSize(sizeHint()); }
    QSize sizeHint() const override { return {56, 56}; }
};

}  // namespace discussion_screen

Discussion::Discussion(QString title, bool ownDoubts, QString courseId, bool showAppBar, QWidget* parent)
    : QWidget(parent), m_ownDoubts(ownDoubts), m_courseId(std::move(courseId)) {
    setObjectName(u"Discussion"_qs);
    const DoubtParts::ScreenFrame frame = DoubtParts::signedInFrame(this);
    // m_pane and m_bloc stay null from here on. refresh() checks for that, as it can still be
    // called when the route is shown again.
    if (!frame.userId) return;
    m_userId = *frame.userId;
    m_pane = new StatePane;
    m_pane->setStyleSheet(QStringLiteral("background:%1;").arg(doubtsBackground()));
    auto* add = new discussion_screen::AddButton;
    add->setObjectName(u"addDiscussionButton"_qs);
    // The visible text is just "+", which tells a screen reader little.
    add->setAccessibleName(u"Add Discussion"_qs);
    add->setStyleSheet(u"background:black;color:white;border-radius:28px;font-size:24px;"_qs);
    connect(add, &QPushButton::clicked, this,
            [this] { moveTo(this, new AddDiscusstion(m_ownDoubts, m_courseId)); });
    frame.layout->addWidget(new CustomScaffold(
        {.body = m_pane, .showAppBar = showAppBar, .title = std::move(title), .floatingActionButton = add},
        this));
    m_pane->showLoading();
    m_bloc = platform::BlocProvider::lookup<DoubtBloc>(this);
    m_subscription = m_bloc->listen([this](const DoubtState& state) { apply(state); });
    refresh();
}

// The last field separates the two kinds of list: empty for the student's own doubts, "-1" for
// everyone's. Since apply() compares whole requests, both lists of one course can share a bloc
// without mixing.
LoadDoubt Discussion::request() const { return {u"-1"_qs, m_courseId, m_ownDoubts ? QString() : u"-1"_qs}; }

void Discussion::refresh() {
    if (m_bloc) m_bloc->add(request());
}

void Discussion::apply(const DoubtState& state) {
    // Handled before the request check, because these two states must reload the list no matter
    // which request is current.
    if (std::holds_alternative<DoubtAdded>(state) || std::holds_alternative<DoubtDeleted>(state)) {
        refresh();
        return;
    }
    if (doubtListRequestOf(state) != request()) return;  // another list's answer
    if (const auto* loaded = std::get_if<DoubtLoaded>(&state)) {
        m_kept = loaded->list;
        showList(loaded->list);
    } else if (std::holds_alternative<NoDoubts>(state)) {
        // Dropping the kept list lets the next reload show the loader in place of the "No data"
        // notice.
        m_kept.reset();
        m_pane->showNoData(u"No data"_qs);
    } else if (const auto* error = std::get_if<DoubtError>(&state)) {
        m_pane->showError(error->message, [this] { refresh(); });
    } else if (!m_kept || m_kept->empty()) {
        m_pane->showLoading();
    }
}

void Discussion::showList(const std::vector<DoubtData>& list) {
    std::vector<QWidget*> cards;
    for (const DoubtData& doubt : list) cards.push_back(new DoubtsCard(doubt, m_userId));
    m_pane->show(scrollingColumn(cards, 0, 0));
}

}  // namespace app
