/*
 * Puts one body widget at a time on screen for the latest answer to its own request: a loader, a
 * failure view with a retry, the empty view or the cards. The constructor builds the body,
 * subscribes and sends the request; after that each state goes through apply(), which picks the
 * widget and hands it to showContent() to swap in. refresh() only sends the request again, so the
 * old content stays until a state replaces it. The cards come from the maker in the params, either
 * as a one-column list that can reuse its rows or as a two-column grid with every card built at
 * once.
 */
#include "app/screens/study_material/study_material_list.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "app/ui/load_failure_view.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {

// The layout makes the child a child widget of the box, so deleting the box later deletes both.
QWidget* centredIn(QWidget* child) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

StudyMaterialList::StudyMaterialList(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"StudyMaterialList"_qs);
    auto* body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    if (m_params.frame)
        frame->addWidget(new CustomScaffold({.body = body, .title = m_params.title}, this));
    else
        frame->addWidget(body);
    m_bloc = platform::BlocProvider::lookup<StudyMaterialsBloc>(this);
    // Listening starts before the first request goes out, so no state that answers it can be
    // missed.
    m_subscription = m_bloc->listen([this](const StudyMaterialsState& state) { apply(state); });
    showContent(centredIn(new Loading));
    refresh();
}

LoadStudyMaterialByType StudyMaterialList::request() const { return {u"-1"_qs, m_params.type}; }

void StudyMaterialList::refresh() { m_bloc->add(request()); }

void StudyMaterialList::apply(const StudyMaterialsState& state) {
    // Compares whole requests; without this check a list of another type loading at the same time
    // would replace this one's content.
    if (requestOf(state) != request()) return;  // another list's answer
    if (const auto* loaded = std::get_if<StudyMaterialByTypeLoaded>(&state)) {
        showContent(listOf(loaded->list));
    } else if (const auto* error = std::get_if<StudyMaterialsError>(&state)) {
        auto* failure = LoadFailureView::forMessage(error->message, [this] { refresh(); });
        failure->setObjectName(u"studyMaterialError"_qs);
        showContent(failure);
    } else if (std::holds_alternative<NoStudyMaterialByType>(state)) {
        showContent(new NoData(m_params.emptyText));
    } else {
        // Any other state that answers this request counts as still loading.
        showContent(centredIn(new Loading));
    }
}

QWidget* StudyMaterialList::listOf(const std::vector<StudyMaterialData>& items) const {
    const CardMaker card = m_params.card;
    if (!m_params.grid) {
        // The list holds the items for its makers and its recycler alike.
        const auto shared = std::make_shared<const std::vector<StudyMaterialData>>(items);
        // Each closure below holds its own copy of the shared pointer, so the items live as long
        // as the list may still ask for a row. The position isn't checked here and must lie
        // between 0 and the item count less one.
        const auto at = [shared](int position) -> const StudyMaterialData& {
            return (*shared)[static_cast<std::size_t>(position)];
        };
        auto* list = new CustomListBuilder({.itemCount = static_cast<int>(items.size()),
                                            .itemBuilder = [at, card](QWidget* parent, int position) {
                                                QWidget* row = card(at(position));
                                                row->setParent(parent);
                                                return row;
                                            }});
        // A row's action stays near its title on a wide window.
        list->setReadingColumn(true);
        // Without a bind function no recycler is installed. Without a kind function each row gets
        // kind 0, so any card may be offered any item, and bind can still refuse by returning
        // false.
        if (const CardRecycler recycler = m_params.recycler; recycler.bind) {
            list->setRowRecycler(
                {.kind = [at,
                          recycler](int position) { return recycler.kind ? recycler.kind(at(position)) : 0; },
                 .bind = [at, recycler](QWidget* row,
                                        int position) { return recycler.bind(row, at(position)); }});
        }
        return list;
    }
    auto* cells = new QWidget;
    auto* grid = new QGridLayout(cells);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(0);
    const auto& screen = platform::Responsive::instance();
    // The height is fixed when the grid is built: half the screen height on a phone, 62 percent
    // elsewhere.
    const int rowHeight = qRound(screen.heightPercent(screen.isPhone() ? 50 : 62));
    for (std::size_t i = 0; i < items.size(); ++i) {
        QWidget* cell = card(items[i]);
        cell->setFixedHeight(rowHeight);
        // Fills the rows from left to right: item 5 goes to row 2, column 1.
        grid->addWidget(cell, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Stretches the row after the last card row, which takes up the spare height and keeps a short
    // grid at the top. With five items the cards use rows 0 to 2 and row 3 stretches.
    grid->setRowStretch(grid->rowCount(), 1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(cells);
    return scroll;
}

void StudyMaterialList::showContent(QWidget* content) {
    // Deletion waits for the event loop, because a retry inside the old failure view can lead here
    // while its click is still being handled.
    if (m_content) m_content->deleteLater();
    m_content = content;
    m_body->addWidget(content);
}

}  // namespace app
