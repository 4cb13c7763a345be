/*
 * Leads the user on from a finished or failed payment, by way of dialogs, to the home screen.
 * leaveAfterPayment chooses between the Telegram dialog and the home screen; the failure dialog
 * stands apart and may offer another attempt. The Telegram dialog follows its bloc: each state
 * reaches onState, which turns the pages of two stacked layouts, one for the body and one for the
 * close button. closeDialog does its work once, popping the dialog before home replaces the
 * routes.
 */
#include "app/screens/checkout/after_payment.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/loading.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

const QString AfterPayment::kFailedText = u"Oops.. Payment Unsuccessful"_qs;
const QString AfterPayment::kPayAgain = u"Try Again"_qs;

namespace {

// Only the height is fixed; the width follows from the picture's own proportions.
QLabel* afterPaymentPicture(const QString& asset, int height, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    // A picture that cannot be loaded gives a null pixmap, and the style's warning icon then takes
    // its place at the same height. This holds for the Telegram picture too, not just for the
    // warning.
    QPixmap picture(u":/assets/images/"_qs + asset);
    if (picture.isNull())
        picture = parent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(height, height);
    label->setPixmap(picture.scaledToHeight(height, Qt::SmoothTransformation));
    return label;
}

}  // namespace

QWidget* AfterPayment::getPaymentSuccessScreen() { return screenFor(HomeRoute{}); }

void AfterPayment::openSuccessScreen(platform::Navigator& navigator) {
    platform::fireAndForget(navigator.replaceAll(getPaymentSuccessScreen(), u"Home"_qs),
                            u"payment success"_qs);
}

void AfterPayment::leaveAfterPayment(platform::Navigator& navigator, const CommonPaymentModel& model) {
    // A flag that was never set counts as no, so the model then leads straight to the success
    // screen.
    if (model.showTelegramDialog.value_or(false)) {
        showTelegramLinkDialog(navigator, QString::fromStdString(model.itemId),
                               QString::fromStdString(model.itemTypeCode()));
        // Going on would replace the dialog just opened with home; the dialog opens home itself
        // when it closes.
        return;
    }
    openSuccessScreen(navigator);
}

void AfterPayment::showTransactionFailedDialog(platform::Navigator& navigator,
                                               std::function<void()> payAgain) {
    auto* dialog = new QWidget;
    dialog->setObjectName(u"transactionFailedDialog"_qs);
    dialog->setStyleSheet(u"#transactionFailedDialog{background:white;border-radius:16px;}"_qs);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 16);
    column->addWidget(afterPaymentPicture(u"warning.png"_qs, 70, dialog), 0, Qt::AlignCenter);
    auto* text = new QLabel(kFailedText, dialog);
    text->setObjectName(u"transactionFailedText"_qs);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text, 0, Qt::AlignCenter);
    // The button callbacks run long after this function has returned, so they hold the navigator
    // weakly and do nothing to it once it is gone.
    QPointer<platform::Navigator> owner(&navigator);
    PrimaryButton::Params ok;
    ok.text = u"OK"_qs;
    ok.onPressed = [owner, dialog] {
        // Pops only while this dialog is the top route: a second press, or a route opened above
        // it, must not cost another route its place.
        if (owner && owner->topRoute() == dialog) owner->pop();
    };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // An empty function tests false, which leaves OK as the only button. The test has to come
    // before payAgain is moved into the callback.
    if (payAgain) {
        SecondaryButton::Params again;
        again.text = kPayAgain;
        again.onPressed = [owner, dialog, payAgain = std::move(payAgain)] {
            // Closed before the new attempt, so that what payAgain opens does not land on top of
            // this dialog.
            if (owner && owner->topRoute() == dialog) owner->pop();
            payAgain();
        };
        auto* againButton = new SecondaryButton(std::move(again), dialog);
        againButton->setObjectName(u"transactionFailedPayAgain"_qs);
        buttons->addWidget(againButton);
    }
    auto* button = new PrimaryButton(std::move(ok), dialog);
    button->setObjectName(u"transactionFailedOk"_qs);
    buttons->addWidget(button);
    buttons->addStretch();
    column->addLayout(buttons);
    // The third argument is what lets a tap outside close the dialog. showTelegramLinkDialog
    // passes false, because leaving that one has to go through closeDialog to reach the home
    // screen.
    platform::fireAndForget(platform::showDialog(navigator, dialog, true, u"transactionFailedDialog"_qs),
                            u"payment failure dialog"_qs);
}

void AfterPayment::showTelegramLinkDialog(platform::Navigator& navigator, const QString& itemId,
                                          const QString& itemType) {
    auto* dialog = new PostPaymentTelegramLinkDialog(itemId, itemType);
    platform::fireAndForget(
        platform::showDialog(navigator, dialog, false, u"PostPaymentTelegramLinkDialog"_qs),
        u"messenger group dialog"_qs);
}

// Builds all the pages first and only then creates the bloc, since onState uses both stacks and
// both labels without checking them.
PostPaymentTelegramLinkDialog::PostPaymentTelegramLinkDialog(QString itemId, QString itemType,
                                                             QWidget* parent)
    : QWidget(parent), m_itemId(std::move(itemId)), m_itemType(std::move(itemType)) {
    setObjectName(u"PostPaymentTelegramLinkDialog"_qs);
    setStyleSheet(u"#PostPaymentTelegramLinkDialog{background:white;border-radius:12px;}"_qs);
    setMinimumWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(afterPaymentPicture(u"telegram.png"_qs, 25, this));
    auto* title = new QLabel(u"Join our Telegram Group"_qs, this);
    title->setStyleSheet(u"font-weight:bold;"_qs);
    titleRow->addWidget(title, 1);
    auto* closeHolder = new QWidget(this);
    // The fixed size keeps the title from shifting when the close button and the blank space
    // change places.
    closeHolder->setFixedSize(28, 28);
    // Index 0 is the blank, index 1 the button; onState relies on this order of adding.
    m_closeSlot = new QStackedLayout(closeHolder);
    m_closeSlot->addWidget(new QWidget(closeHolder));  // the space that stands in while loading
    auto* close = new QToolButton(closeHolder);
    close->setObjectName(u"telegramDialogClose"_qs);
    close->setText(u"✕"_qs);
    close->setAccessibleName(u"Close"_qs);
    connect(close, &QToolButton::clicked, this, [this] { closeDialog(); });
    m_closeSlot->addWidget(close);
    titleRow->addWidget(closeHolder);
    column->addLayout(titleRow);

    auto* bodyHolder = new QWidget(this);
    // The order in which pages are added fixes the indexes 0 to 3 that onState switches to, so a
    // new page belongs at the end.
    m_body = new QStackedLayout(bodyHolder);
    // 0: loading
    auto* loading = new QWidget(bodyHolder);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new Loading(loading), 0, Qt::AlignCenter);
    m_message = new QLabel(loading);
    m_message->setObjectName(u"telegramDialogMessage"_qs);
    m_message->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(m_message);
    m_body->addWidget(loading);
    // 1: the link
    auto* linkPane = new QWidget(bodyHolder);
    auto* linkColumn = new QVBoxLayout(linkPane);
    auto* linkBox = new QWidget(linkPane);
    linkBox->setObjectName(u"telegramLinkBox"_qs);
    linkBox->setStyleSheet(u"#telegramLinkBox{background:#eeeeee;border-radius:6px;}"_qs);
    auto* linkRow = new QHBoxLayout(linkBox);
    m_link = new QLabel(linkBox);
    m_link->setObjectName(u"telegramLink"_qs);
    // Plain text keeps markup in a received link from being rendered as such.
    m_link->setTextFormat(Qt::PlainText);
    linkRow->addWidget(m_link, 1);
    auto* copy = new QToolButton(linkBox);
    copy->setObjectName(u"telegramLinkCopy"_qs);
    copy->setText(u"Copy"_qs);
    connect(copy, &QToolButton::clicked, this, [this] {
        // Copies the whole link from m_linkText; the label may hold only a shortened form of it.
        QApplication::clipboard()->setText(m_linkText);
        UIHelper::showMessage(this, u"Link copied to clipboard!"_qs);
    });
    linkRow->addWidget(copy);
    linkColumn->addWidget(linkBox);
    PrimaryButton::Params join;
    join.text = u"Join"_qs;
    join.isFullWidth = true;
    join.onPressed = [this] { UIHelper::openLinks(this, m_linkText); };
    auto* joinButton = new PrimaryButton(std::move(join), linkPane);
    joinButton->setObjectName(u"telegramJoin"_qs);
    linkColumn->addWidget(joinButton);
    m_body->addWidget(linkPane);
    // 2: failed
    auto* failedPane = new QWidget(bodyHolder);
    auto* failedColumn = new QVBoxLayout(failedPane);
    auto* failedText = new QLabel(u"Unable to generate link right now."_qs, failedPane);
    failedText->setAlignment(Qt::AlignCenter);
    failedColumn->addWidget(failedText);
    PrimaryButton::Params retry;
    retry.text = u"Retry"_qs;
    // m_bloc is still null at this point and is read only on a press, once the constructor has
    // filled it. The last value is true for a retry and false for the first request.
    retry.onPressed = [this] { m_bloc->add(FetchTelegramLink{m_itemId, m_itemType, true}); };
    auto* retryButton = new PrimaryButton(std::move(retry), failedPane);
    retryButton->setObjectName(u"telegramRetry"_qs);
    failedColumn->addWidget(retryButton, 0, Qt::AlignCenter);
    m_body->addWidget(failedPane);
    // 3: nothing below the title
    m_body->addWidget(new QWidget(bodyHolder));
    column->addWidget(bodyHolder);

    m_bloc = std::make_shared<PostPaymentTelegramLinkBloc>(CatalogueSteps::network(this));
    // Listening starts before the request, so no answer to it is missed. The current state is
    // applied by hand so that the visible pages match the bloc from the start.
    m_subscription = m_bloc->listen([this](const TelegramLinkState& state) { onState(state); });
    onState(m_bloc->state());
    m_bloc->add(FetchTelegramLink{m_itemId, m_itemType, false});
}

PostPaymentTelegramLinkDialog::~PostPaymentTelegramLinkDialog() {
    // The listener captures a bare `this`, so it goes before the bloc is closed and cannot be
    // called on a dialog being destroyed.
    m_subscription = {};
    if (m_bloc) m_bloc->close();
}

void PostPaymentTelegramLinkDialog::onState(const TelegramLinkState& state) {
    const bool loading = std::holds_alternative<TelegramLinkLoading>(state);
    // The close button is missing only while loading; a failure or an absent link can be closed.
    m_closeSlot->setCurrentIndex(loading ? 0 : 1);
    if (const auto* waiting = std::get_if<TelegramLinkLoading>(&state)) {
        m_message->setText(waiting->message);
        m_body->setCurrentIndex(0);
    } else if (const auto* ready = std::get_if<TelegramLinkReady>(&state)) {
        // Ready without a link is not a failure: only the title and the close button remain, with
        // no retry.
        if (ready->link) {
            m_linkText = *ready->link;
            // Shortened to 260 pixels with an ellipsis at the end; a link that fits stays as it
            // is.
            m_link->setText(m_link->fontMetrics().elidedText(m_linkText, Qt::ElideRight, 260));
            m_body->setCurrentIndex(1);
        } else {
            m_body->setCurrentIndex(3);
        }
    } else if (std::holds_alternative<TelegramLinkFailed>(state)) {
        m_body->setCurrentIndex(2);
    } else if (std::holds_alternative<TelegramLinkJoined>(state)) {
        closeDialog();
    }
}

void PostPaymentTelegramLinkDialog::closeDialog() {
    // Both the close button and the joined state lead here, and a second call would replace the
    // routes again.
    if (m_closed) return;
    m_closed = true;
    QPointer<platform::Navigator> navigator = platform::Navigator::of(this);
    if (!navigator) return;
    // From here on only the local navigator is used, as the pop may take this dialog with it.
    if (navigator->topRoute() == this) navigator->pop();
    // Home as the only route: Back must not lead to the finished checkout.
    AfterPayment::openSuccessScreen(*navigator);
}

}  // namespace app
