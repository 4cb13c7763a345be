/*
 * Turns the states of the quick-links state machine into views and swaps them into the page body.
 * The constructor subscribes, draws the state already there and then asks for the list. apply
 * builds a grid, an error text, an empty view or a loader, and showContent puts it in place of the
 * previous one.
 */
#include "app/screens/quick_links/quick_links.h"

#include "app/screens/routes/quick_links_routes.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/style_helper.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {
constexpr int kCellHeight = 280;

// The layout makes the child a child of the box, so the caller has only the box to place and
// delete.
QWidget* centred(QWidget* child) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}
}  // namespace

QuickLinks::QuickLinks(QString title, QWidget* parent) : QWidget(parent), m_title(std::move(title)) {
    setObjectName(u"QuickLinks"_qs);
    auto* body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .title = m_title}, this));
    m_bloc = platform::BlocProvider::lookup<QuickLinksBloc>(this);
    m_subscription = m_bloc->listen([this](const QuickLinkState& state) { apply(state); });
    // If the state machine still holds links from an earlier load, they appear at once while the
    // new request runs.
    apply(m_bloc->state());
    m_bloc->add(LoadQuickLink{u"0"_qs});
}

void QuickLinks::apply(const QuickLinkState& state) {
    if (const auto* loaded = std::get_if<QuickLinkLoaded>(&state)) {
        auto* grid = new QWidget;
        auto* cells = new QGridLayout(grid);
        cells->setContentsMargins(5, 5, 5, 5);
        cells->setSpacing(0);
        for (std::size_t i = 0; i < loaded->links.size(); ++i) {
            QWidget* card = StyleHelper::getQuickLinksCard(loaded->links[i], grid);
            card->setFixedHeight(kCellHeight);
            // Fills row by row: the fifth link, i = 4, lands in row 2, column 0.
            cells->addWidget(card, static_cast<int>(i / 2), static_cast<int>(i % 2));
        }
        cells->setColumnStretch(0, 1);
        cells->setColumnStretch(1, 1);
        // A stretching empty row after the last takes the spare height, so the cards stay at the
        // top: five links fill rows 0 to 2 and row 3 stretches.
        cells->setRowStretch(cells->rowCount(), 1);
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(grid);
        showContent(scroll);
    } else if (const auto* error = std::get_if<QuickLinkError>(&state)) {
        auto* text = new QLabel(error->message);
        text->setObjectName(u"quickLinkError"_qs);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        showContent(centred(text));
    } else if (std::holds_alternative<QuickLinkNoData>(state)) {
        showContent(new NoData(u"No "_qs + m_title));
    } else {
        showContent(centred(new Loading));
    }
}

void QuickLinks::showContent(QWidget* content) {
    // Deleted from the event loop, not at once, as an event of the old view may still be running;
    // its layout entry goes with it.
    if (m_content) m_content->deleteLater();
    m_content = content;
    m_body->addWidget(content);
}

QWidget* makeScreen(const QuickLinksRoute& route) { return new QuickLinks(route.title); }

}  // namespace app
