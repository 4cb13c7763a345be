/*
 * Lists the counselling offers as cards and starts the purchase of one. The page subscribes to the
 * CounsellingBloc and then requests the offers; apply() turns each state into cards, an empty
 * notice, an error with a retry, or the loader. A card's button passes its offer to the static
 * buy(), which fills a payment model and navigates to the purchase route.
 */
#include "app/screens/community/counselling_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/strings.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/payment_routes.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/primary_button.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

// Returns the card without a parent; apply() passes it on to scrollingColumn for placing in the
// pane.
QWidget* offerCard(const CounsellingDataModel& offer) {
    auto* card = new QWidget;
    card->setObjectName(u"CounsellingCard"_qs);
    // Lets a plain QWidget paint the background and border given in its style sheet.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#CounsellingCard{background:white;border:1px solid #ddd;border-radius:12px;}"_qs);
    auto* row = new QHBoxLayout(card);
    auto* picture = new QLabel;
    picture->setFixedSize(100, 100);
    picture->setPixmap(AssetHelper::pixmap(AssetHelper::counsellingContent(), QSize(100, 100)));
    row->addWidget(picture);
    row->addSpacing(20);
    auto* column = new QVBoxLayout;
    auto* title = new QLabel(QString::fromStdString(offer.cTitle));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-size:17px;font-weight:500;"_qs);
    column->addWidget(title);
    // The price is text and is shown as received: "499" appears as the rupee symbol, a space and
    // 499.
    auto* price = new QLabel(Strings::rupeeSymbol() + u" "_qs + QString::fromStdString(offer.cPrice));
    price->setObjectName(u"counsellingPrice"_qs);
    price->setStyleSheet(u"font-size:17px;font-weight:bold;"_qs);
    column->addWidget(price);
    // The offer is captured by value because the button outlives the loop and the state it came
    // from. The card serves as the widget to navigate from.
    auto* buyButton = new PrimaryButton({.onPressed = [card, offer] { CounsellingPage::buy(card, offer); },
                                         .text = Strings::buy(),
                                         .isFullWidth = true,
                                         .fontSize = 16});
    buyButton->setObjectName(u"buyButton"_qs);
    column->addWidget(buyButton);
    // The stretch factor gives all spare width to the text column, while the picture keeps its
    // fixed 100 by 100.
    row->addLayout(column, 1);
    return card;
}

}  // namespace

CounsellingPage::CounsellingPage(QString title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"CounsellingPage"_qs);
    m_pane = new StatePane;
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold(
        {.body = m_pane, .title = std::move(title), .backgroundColor = QColor(0xF5, 0xF5, 0xF5)}, this));
    m_pane->showLoading();
    m_bloc = platform::BlocProvider::lookup<CounsellingBloc>(this);
    // The listener must be in place before refresh() sends the request, or a quick answer could go
    // unseen.
    m_subscription = m_bloc->listen([this](const CounsellingState& state) { apply(state); });
    refresh();
}

// Shared by the first load, the retry after an error and the return to this route, so m_bloc must
// be set before it is called.
void CounsellingPage::refresh() { m_bloc->add(LoadCounselling{u"0"_qs}); }

// Static and free of page state, so it needs just a widget to navigate from. The price is copied
// as the amount without conversion or rounding.
void CounsellingPage::buy(QWidget* context, const CounsellingDataModel& offer) {
    // No coupon, no add-ons, no plan.
    CommonPaymentModel model;
    model.itemId = offer.cId;
    model.itemType = PaymentItemType::counselling;
    model.title = offer.cTitle;
    model.amount = offer.cPrice;
    model.image = std::string();
    navigate(context, HandlePurchaseRoute{.model = std::move(model)});
}

void CounsellingPage::apply(const CounsellingState& state) {
    if (const auto* loaded = std::get_if<CounsellingLoaded>(&state)) {
        // Every loaded state builds a full new set of cards; none are reused from the previous
        // one.
        std::vector<QWidget*> cards;
        for (const CounsellingDataModel& offer : loaded->counsellings) cards.push_back(offerCard(offer));
        m_pane->show(scrollingColumn(cards, 10, 5));
    } else if (std::holds_alternative<CounsellingNoData>(state)) {
        m_pane->showNoData(u"No Counselling"_qs);
    } else if (const auto* error = std::get_if<CounsellingError>(&state)) {
        m_pane->showError(error->message, [this] { refresh(); });
    } else {
        m_pane->showLoading();
    }
}

}  // namespace app
