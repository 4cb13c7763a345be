/*
 * Draws a tappable row for each messenger group of one item and picks the view for each state its
 * bloc emits. Showing the widget calls load(), which sends the item's id and type to the bloc;
 * answers return through the subscription to apply(), which replaces the whole column. The bloc
 * may be shared between tabs, so apply() compares the item in a state with m_item before drawing.
 */
#include "app/screens/live_views/telegram.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/vertical_scroll_area.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

TelegramCard::TelegramCard(TelegramData group, QWidget* parent) : QWidget(parent), m_group(std::move(group)) {
    setObjectName(u"telegramCard"_qs);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#telegramCard { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    auto* icon = new QLabel(this);
    icon->setFixedSize(50, 50);
    icon->setPixmap(QPixmap(u":/assets/images/telegram.png"_qs)
                        .scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* name = new QLabel(QString::fromStdString(m_group.groupName), this);
    name->setObjectName(u"telegramGroupName"_qs);
    name->setWordWrap(true);
    name->setStyleSheet(u"font-weight: bold;"_qs);
    // Room for two wrapped lines plus 2 pixels; a longer name is cut there rather than making the
    // card taller.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    row->addWidget(icon);
    row->addWidget(name, 1);
}

void TelegramCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A release outside the card is ignored, so dragging off before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        UIHelper::openLinks(this, QString::fromStdString(m_group.link));
}

Telegram::Telegram(QString itemId, QString itemType, std::shared_ptr<TelegramBloc> bloc, QWidget* parent)
    : QWidget(parent), m_item{std::move(itemId), std::move(itemType)}, m_bloc(std::move(bloc)) {
    setObjectName(u"Telegram"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#Telegram { background: #F5F5F5; }"_qs);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    if (!m_bloc) {
        try {
            // The bloc argument comes first, then one found from this widget; when the lookup
            // throws std::logic_error, the widget makes its own.
            m_bloc = platform::BlocProvider::lookup<TelegramBloc>(this);
        } catch (const std::logic_error&) {
            m_bloc = std::make_shared<TelegramBloc>(CatalogueSteps::network(this));
        }
    }
    m_subscription = m_bloc->listen([this](const TelegramState& state) { apply(state); });
    apply(TelegramInitial{});
}

// The callback captures this and a shared bloc can outlive the widget, so the subscription ends
// here.
Telegram::~Telegram() { m_subscription.reset(); }

void Telegram::load() { m_bloc->add(LoadTelegram{m_item.itemId, m_item.itemType}); }

void Telegram::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and do
    // not fetch again.
    if (!event->spontaneous()) load();
}

std::vector<TelegramCard*> Telegram::cards() const {
    const QList<TelegramCard*> found = findChildren<TelegramCard*>();
    return {found.begin(), found.end()};
}

void Telegram::apply(const TelegramState& state) {
    const TelegramItem* item = std::visit(
        [](const auto& s) -> const TelegramItem* {
            if constexpr (requires { s.item; })
                return &s.item;
            else
                return nullptr;
        },
        state);
    // Another item's groups belong to another tab.
    if (item && *item != m_item) return;
    // A state that names no item is drawn just as the first view; later it would wipe groups
    // already shown for this item.
    if (!item && m_drawn) return;
    m_drawn = true;
    while (QLayoutItem* old = m_column->takeAt(0)) {
        // takeAt hands over the layout item but not its widget, and deleteLater lets a view whose
        // own handler led here, such as the Offline retry, finish first.
        if (QWidget* widget = old->widget()) widget->deleteLater();
        delete old;
    }
    if (std::holds_alternative<TelegramLoading>(state)) {
        m_column->addWidget(new Loading(this), 1, Qt::AlignCenter);
    } else if (const auto* loaded = std::get_if<TelegramLoaded>(&state)) {
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(10, 10, 10, 10);
        for (const TelegramData& group : loaded->groups) column->addWidget(new TelegramCard(group, list));
        column->addStretch(1);
        m_column->addWidget(new VerticalScrollArea(list, this), 1);
    } else if (std::holds_alternative<NoTelegram>(state)) {
        m_column->addWidget(new NoData(u"No Data"_qs, NoDataScreenType::defaultType, this), 1);
    } else if (const auto* error = std::get_if<TelegramError>(&state)) {
        auto* text = new QLabel(error->message, this);
        text->setObjectName(u"telegramError"_qs);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        m_column->addWidget(text, 1);
    } else {
        // Takes the states not matched above; the retry sends the same request as a show.
        m_column->addWidget(new Offline(this, [this] { load(); }), 1);
    }
}

}  // namespace app
