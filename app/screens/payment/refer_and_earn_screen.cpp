/*
 * Shows the student's referral code and credits and offers ways to pass the code on. The
 * constructor puts up a loading pane, listens to the bloc and then asks it for the profile. States
 * that come back go through apply, which fills the pane with the content page, an error with a
 * retry, or the loading view. The page's buttons hold their own copy of the code, and the
 * invitation sentence comes from one method, so the clipboard and the messenger link carry the
 * same words.
 */
#include "app/screens/payment/refer_and_earn_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/url_launcher.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/primary_button.h"
#include "app/ui/state_pane.h"

namespace app {

const QString ReferAndEarnScreen::kCopied = u"Referral code copied!"_qs;
const QString ReferAndEarnScreen::kShareCopied = u"Invitation copied to the clipboard"_qs;
const QString ReferAndEarnScreen::kNoMessenger = u"WhatsApp not installed."_qs;

QString ReferAndEarnScreen::shareText(const QString& referCode) {
    return u"Hey! Join this app using my referral code: "_qs + referCode;
}

// The invitation is encoded before it joins the address, so a & or # in a code cannot cut the text
// short. With the code AB1 the link ends in "code%3A%20AB1". The encoded bytes are plain ASCII, so
// fromLatin1 loses nothing. The "?text=" is appended as it stands, so chatLinkBase must not carry
// a query of its own.
QString ReferAndEarnScreen::messengerLink(const QString& referCode) {
    // Letters, digits and - _ . ! ~ * ' ( ) stay; every other byte of the UTF-8 text is %XX.
    const QByteArray encoded = shareText(referCode).toUtf8().toPercentEncoding("!~*'()");
    // The messenger's web form of a share: a desktop opens it in the browser (or in the
    // messenger's own program where that takes the address), and no other program's scheme
    // needs to be let through.
    return KitSettings::current().chatLinkBase + u"?text="_qs + QString::fromLatin1(encoded);
}

ReferAndEarnScreen::ReferAndEarnScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(u"ReferAndEarnScreen"_qs);
    m_pane = new StatePane;
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold(
        {.body = m_pane, .title = u"Refer and Earn"_qs, .backgroundColor = QColor(0xF5, 0xF5, 0xF5)}, this));
    // Set by hand, so the pane has something to show whether or not the bloc reports a state
    // before the profile arrives.
    m_pane->showLoading();
    m_bloc = std::make_shared<ReferAndEarnBloc>(CatalogueSteps::network(this));
    // Listening comes before the first event, so a state sent in answer to LoadReferral cannot be
    // missed.
    m_subscription = m_bloc->listen([this](const ReferralState& state) { apply(state); });
    m_bloc->add(LoadReferral{});
}

// The subscription goes first: a state sent while the bloc closes would otherwise reach apply on a
// screen that is being destroyed.
ReferAndEarnScreen::~ReferAndEarnScreen() {
    m_subscription = {};
    m_bloc->close();
}

// A state that is neither loaded nor failed counts as loading. The retry sends the same event as
// the constructor, so a second try takes the same path back into this method.
void ReferAndEarnScreen::apply(const ReferralState& state) {
    if (const auto* loaded = std::get_if<ReferralLoaded>(&state))
        m_pane->show(content(*loaded));
    else if (const auto* failed = std::get_if<ReferralFailed>(&state))
        m_pane->showError(failed->message, [this] { m_bloc->add(LoadReferral{}); });
    else
        m_pane->showLoading();
}

QWidget* ReferAndEarnScreen::content(const ReferralLoaded& referral) {
    // Copied out of the state because the buttons below use the code long after this call, when
    // the referral passed in may be gone.
    const QString code = referral.referCode;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    auto* picture = new QLabel(page);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(AssetHelper::pixmap(AssetHelper::referAndEarn(), QSize(240, 240)));
    column->addWidget(picture);
    auto* credits = new QLabel(u"Total Credits Available: "_qs + QString::number(referral.credits), page);
    credits->setObjectName(u"referCredits"_qs);
    credits->setStyleSheet(u"font-size:18px;font-weight:bold;"_qs);
    column->addWidget(credits, 0, Qt::AlignHCenter);
    column->addWidget(new QLabel(u"Share your referral code and earn credits"_qs, page), 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    auto* codeBox = new QLabel(code, page);
    codeBox->setObjectName(u"referCode"_qs);
    // A QLabel guesses by default whether its text is rich text; plain format shows a code holding
    // < or & exactly as it was received.
    codeBox->setTextFormat(Qt::PlainText);
    codeBox->setAlignment(Qt::AlignCenter);
    codeBox->setStyleSheet(u"border:1px dashed grey;border-radius:8px;padding:10px;font-size:16px;"_qs);
    // The stretches 5 and 2 share out the row: of 350 free pixels the code box gets about 250 and
    // the button about 100.
    row->addWidget(codeBox, 5);
    PrimaryButton::Params copy;
    copy.text = u"Copy"_qs;
    copy.onPressed = [this, code] {
        QApplication::clipboard()->setText(code);
        UIHelper::showMessage(this, kCopied);
    };
    auto* copyButton = new PrimaryButton(std::move(copy), page);
    copyButton->setObjectName(u"copyReferCode"_qs);
    row->addWidget(copyButton, 2);
    column->addLayout(row);

    auto* share = new QToolButton(page);
    share->setObjectName(u"shareReferCode"_qs);
    share->setText(u"⤴ Share Referral Code"_qs);
    share->setToolButtonStyle(Qt::ToolButtonTextOnly);
    share->setCursor(Qt::PointingHandCursor);
    connect(share, &QToolButton::clicked, this, [this, code] {
        // No share sheet on this desktop: the invitation goes to the clipboard.
        QApplication::clipboard()->setText(shareText(code));
        UIHelper::showMessage(this, kShareCopied);
    });
    column->addWidget(share, 0, Qt::AlignHCenter);

    PrimaryButton::Params messenger;
    messenger.text = u"  Share via Whatsapp"_qs;
    messenger.isFullWidth = true;
    messenger.onPressed = [this, code] {
        // The link is already percent-encoded, and strict mode keeps QUrl from repairing it by
        // guesswork; a malformed address becomes an invalid URL instead. Whatever makes launch
        // return false, the student sees the same message.
        if (!UrlLauncher::launch(QUrl(messengerLink(code), QUrl::StrictMode)))
            UIHelper::showMessage(this, kNoMessenger);
    };
    auto* messengerButton = new PrimaryButton(std::move(messenger), page);
    messengerButton->setObjectName(u"shareViaMessenger"_qs);
    column->addWidget(messengerButton);
    column->addStretch();
    return scrollingColumn({page}, 0, 0);
}

}  // namespace app
