/*
 * Shows a row of icon buttons for the social links. The links stored locally come first, and the
 * flavor's own list is used when none are stored. Outside dashboard mode the row is built in the
 * constructor; in dashboard mode it waits for the ShowSocialMedia state. m_row stays null until a
 * row exists, which is how the other methods tell whether it has been built.
 */
#include "app/screens/dashboard/social_media_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/models/social_link_model.h"
#include "app/storage/default_config.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

QString socialIconFile(SocialLinkType type) {
    switch (type) {
        case SocialLinkType::facebook:
            return QStringLiteral("facebook.png");
        case SocialLinkType::instagram:
            return QStringLiteral("instagram.png");
        case SocialLinkType::telegram:
            return QStringLiteral("telegram.png");
        case SocialLinkType::twitter:
            return QStringLiteral("twitter.png");
        case SocialLinkType::phone:
            return QStringLiteral("phone.png");
        case SocialLinkType::email:
            return QStringLiteral("gmail.png");
        case SocialLinkType::whatsapp:
            return QStringLiteral("whatsapp.png");
        case SocialLinkType::linkedin:
            return QStringLiteral("linkedin.png");
        case SocialLinkType::youtube:
            return QStringLiteral("youtube.png");
        // Any other kind of link gets the general web picture, so each button has a file to load.
        default:
            return QStringLiteral("web.png");
    }
}

}  // namespace

SocialMediaWidget::SocialMediaWidget(bool dashboardMode, bool bareMode, std::shared_ptr<DashboardBloc> bloc,
                                     QWidget* parent)
    : QWidget(parent), m_dashboardMode(dashboardMode), m_bareMode(bareMode), m_bloc(std::move(bloc)) {
    setObjectName(QStringLiteral("SocialMediaWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Leaves the widget empty but with its layout in place: no row, no listener, and a link count
    // of 0.
    if (DefaultConfig::inReviewMode()) return;
    // This path never touches the bloc, which is why the drawer can pass null for it.
    if (!m_dashboardMode) {
        build();
        return;
    }
    if (!m_bloc) m_bloc = platform::BlocProvider::lookup<DashboardBloc>(this);
    m_subscription = m_bloc->listen([this](const DashboardState& state) {
        // The state can arrive more than once, and a second build would add a second row. If there
        // were no links the first time, m_row is still null and the next such state tries again.
        if (std::holds_alternative<ShowSocialMedia>(state) && !m_row) build();
    });
    // The state may have been reached before this widget began to listen, in which case the row
    // would otherwise not appear until it came again.
    if (std::holds_alternative<ShowSocialMedia>(m_bloc->state())) build();
}

// Counts the tool buttons in the row, which has one for each link, and gives 0 while there is no
// row.
int SocialMediaWidget::linkCount() const {
    return m_row ? static_cast<int>(m_row->findChildren<QToolButton*>().size()) : 0;
}

void SocialMediaWidget::build() {
    std::vector<SocialLinkModel> links = LocalRepo::getSocialMediaLinks();
    // Decided before the fallback fills the list: the title belongs to stored links only. Moved
    // below the next line, it would also appear over the flavor's own links.
    m_titled = !links.empty() && FlavorConfig::instance().showSocialLinksTitle;
    if (links.empty()) links = FlavorConfig::instance().socialLinks;
    if (links.empty()) return;

    // The cast holds because the constructor installs a QVBoxLayout; a change of layout there must
    // be made here too.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    // Only the drawer's form gets the dividing line; dashboard and bare modes leave it out and
    // centre their content.
    if (!m_dashboardMode && !m_bareMode) {
        auto* divider = new QFrame(this);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: #D9D9D9;"));
        outer->addWidget(divider);
        outer->addSpacing(10);
    }
    // Set only once there are links to show, so a non-null m_row means a finished or growing row
    // and blocks another build.
    m_row = new QWidget(this);
    m_row->setObjectName(QStringLiteral("SocialLinksRow"));
    m_row->setFixedHeight(90);
    auto* column = new QVBoxLayout(m_row);
    column->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment align = (m_dashboardMode || m_bareMode) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (m_titled) {
        auto* title = new QLabel(FlavorConfig::instance().socialLinksTitle, m_row);
        title->setObjectName(QStringLiteral("SocialLinksTitle"));
        QFont font = title->font();
        font.setPointSizeF(13);
        font.setWeight(QFont::DemiBold);
        title->setFont(font);
        title->setContentsMargins(m_dashboardMode ? 0 : 10, 0, 0, 0);
        column->addWidget(title, 0, align);
    }
    auto* icons = new QHBoxLayout;
    icons->setSpacing(0);
    for (const SocialLinkModel& link : links) {
        auto* button = new QToolButton(m_row);
        button->setObjectName(QString::fromStdString(toString(link.type)));
        button->setAutoRaise(true);
        button->setIcon(
            QIcon(AssetHelper::pixmap(AssetHelper::fixedPath(socialIconFile(link.type)), QSize(40, 40))));
        button->setIconSize(QSize(40, 40));
        button->setContentsMargins(5, 5, 5, 5);
        button->setCursor(Qt::PointingHandCursor);
        // The link is captured by value, since the local list ends with this method while the
        // button lives on.
        connect(button, &QToolButton::clicked, this, [this, link] { UIHelper::openSocialLinks(this, link); });
        icons->addWidget(button);
    }
    // A stretch on both sides centres the icons, while a single one after them pushes them to the
    // left.
    if (m_dashboardMode || m_bareMode) {
        icons->insertStretch(0);
        icons->addStretch();
    } else {
        icons->addStretch();
    }
    column->addLayout(icons);
    outer->addWidget(m_row);
}

}  // namespace app
