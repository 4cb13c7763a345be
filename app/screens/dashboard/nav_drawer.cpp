/*
 * Builds the side drawer's content and carries out what its rows do. An opening reaches showEvent,
 * which has reload throw away the old content widget and build a new one: a login row for a guest
 * or a header for a user, then the rows, then the social links. The rows come from
 * NavDrawerEntries, which also decides which of them are shown. A click passes a copy of the entry
 * to onTapped, which closes the host and then acts on the entry's kind, falling back to the
 * entry's own screen. Everything rebuilt hangs below m_content, so deleting that one widget clears
 * it all.
 */
#include "app/screens/dashboard/nav_drawer.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "app/blocs/session/session_lifecycle.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/dashboard/nav_drawer_entries.h"
#include "app/screens/dashboard/social_media_widget.h"
#include "app/storage/local_repo.h"
#include "app/ui/drawer_host.h"
#include "app/ui/image_builder.h"
#include "app/screens/route_from_data.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

constexpr int kPictureWidth = 20;
constexpr int kGuestBandHeight = 100;
constexpr int kSocialBottomGap = 40;
// Shared by the login row and the entry rows. Each appends its own rules after these, and at equal
// weight the later rule wins, which is how a tablet row replaces the 16px left padding.
constexpr const char* kRowStyle =
    "QPushButton { text-align: left; padding: 10px 16px; border: none; background: transparent; }"
    "QPushButton:hover, QPushButton:focus { background: #EEEEEE; }";

// Gives the colour as #AARRGGBB, a form style sheets accept; the top byte is the alpha, so
// 0xFF000000 becomes "#ff000000", opaque black.
QString drawerColorName(std::optional<std::uint32_t> color, std::uint32_t fallback) {
    return QColor::fromRgba(color.value_or(fallback)).name(QColor::HexArgb);
}

// Rows are found by "drawer" and their title without blanks ("drawerReferandEarn").
QString drawerRowName(const QString& title) { return u"drawer"_qs + QString(title).remove(QLatin1Char(' ')); }

}  // namespace

NavDrawer::NavDrawer(QWidget* parent) : QWidget(parent) {
    setObjectName(u"NavDrawer"_qs);
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // #NavDrawer selector then keeps the white from passing down to the children.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#NavDrawer { background: white; }"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void NavDrawer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by its host's opening, never by a repaint: changes since the last opening appear.
    if (!event->spontaneous()) reload();
}

// Must not run from inside a row's own click handler: the delete is immediate and would destroy
// the button while it is still emitting its signal. On the first call m_content is null, which
// delete accepts; later the deleted widget leaves the layout by itself.
void NavDrawer::reload() {
    delete m_content;
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, kSocialBottomGap);
    column->setSpacing(0);
    const FlavorConfig& flavor = FlavorConfig::instance();
    // A guest gets an empty band and the login row in place of the header, so no stored user is
    // read for one.
    if (flavor.guestMode) {
        column->addSpacing(kGuestBandHeight);
        auto* login = new QPushButton(QString::fromLatin1(kContinueToLogin), m_content);
        login->setObjectName(u"drawerContinuetoLogin"_qs);
        login->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
        login->setStyleSheet(QString::fromLatin1(kRowStyle) +
                             u"QPushButton { color: green; font-size: 15px; }"_qs);
        login->setCursor(Qt::PointingHandCursor);
        // Logging in starts with the same logOut call as the Logout row, after the drawer has been
        // told to close.
        connect(login, &QPushButton::clicked, this, [this] {
            closeHost();
            platform::fireAndForget(SessionLifecycle::logOut(this), u"drawer login"_qs);
        });
        column->addWidget(login);
    } else {
        buildHeader(column);
    }

    // Keeps the hidden entries as well, so an index into m_entries is not the index of a row; the
    // filter is applied only in the loop below.
    m_entries = NavDrawerEntries::gather();
    auto* scroll = new QScrollArea(m_content);
    scroll->setObjectName(u"drawerEntries"_qs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget(scroll);
    // shownTitles finds the rows through this name, and the style sheet below selects by it; the
    // three must change together.
    rows->setObjectName(u"drawerRows"_qs);
    rows->setAttribute(Qt::WA_StyledBackground);
    rows->setStyleSheet(u"#drawerRows { background: white; }"_qs);
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    for (const NavDrawerItem& item : m_entries)
        if (NavDrawerEntries::isVisible(item, flavor.guestMode, flavor.testMode))
            rowColumn->addWidget(buildRow(item));
    // Takes the spare height below a short list, so the rows stay packed at the top.
    rowColumn->addStretch();
    scroll->setWidget(rows);
    // The stretch factor of 1 gives the list the height left over, which holds the social links at
    // the bottom while long lists scroll.
    column->addWidget(scroll, 1);
    column->addWidget(new SocialMediaWidget(false, false, nullptr, m_content));
    // Made while the drawer is being shown: without this it would appear one turn of the loop late.
    m_content->show();
}

// With no stored user, or one whose name is empty, the app's title stands where the name would be;
// a missing photo is passed on as an empty string.
void NavDrawer::buildHeader(QVBoxLayout* column) {
    const std::optional<SignInData> user = LocalRepo::getUserData();
    const QString name = user ? QString::fromStdString(user->name) : QString();
    const QString photo = user ? QString::fromStdString(user->photo.value_or(std::string())) : QString();
    auto* header = new QWidget(m_content);
    header->setObjectName(u"drawerHeader"_qs);
    auto* box = new QVBoxLayout(header);
    box->setContentsMargins(15, 20, 15, 10);
    box->setSpacing(10);
    const bool tablet = UIHelper::isTabletScreen();
    auto* picture = new ImageBuilder(
        {.photo = photo, .height = 90, .width = tablet ? 150.0 : 100.0, .radius = 10}, header);
    picture->setObjectName(u"drawerPhoto"_qs);
    box->addWidget(picture, 0, Qt::AlignLeft);
    auto* title = new QLabel(name.isEmpty() ? FlavorConfig::instance().appTitle : name, header);
    title->setObjectName(u"drawerName"_qs);
    title->setStyleSheet(u"color: black; font-size: 18px;"_qs);
    box->addWidget(title);
    column->addWidget(header);
}

// The row is made without a parent. The caller has to put it into a layout that is set on a
// widget, which then owns it.
QWidget* NavDrawer::buildRow(const NavDrawerItem& item) {
    auto* row = new QPushButton(item.title);
    row->setObjectName(drawerRowName(item.title));
    row->setCursor(Qt::PointingHandCursor);
    const bool tablet = UIHelper::isTabletScreen();
    // A picture wins over a glyph when an entry has both, and is tinted only if the entry has a
    // colour.
    if (item.leading) {
        row->setIcon(item.color ? AssetHelper::tinted(*item.leading, QColor::fromRgba(*item.color))
                                : QIcon(AssetHelper::pixmap(*item.leading, {kPictureWidth, kPictureWidth})));
        row->setIconSize({kPictureWidth, kPictureWidth});
    } else if (item.icon) {
        // A glyph stands before the title in the glyph's colour.
        row->setText(*item.icon + u"   "_qs + item.title);
    }
    // Only the appended rule goes through arg. An entry without a text colour gets "color:
    // #ff000000; font-size: 15px;" on a phone-sized screen, and 14px with the wider left padding
    // on a tablet.
    row->setStyleSheet(QString::fromLatin1(kRowStyle) +
                       u"QPushButton { color: %1; font-size: %2px; %3 }"_qs.arg(
                           drawerColorName(item.itemTextColor, 0xFF000000u),
                           QString::number(tablet ? 14 : 15),
                           tablet ? u"padding-left: 30px;"_qs : QString()));
    // The entry is captured by value: the next reload replaces m_entries, so a reference into it
    // would dangle.
    connect(row, &QPushButton::clicked, this, [this, item] { onTapped(item); });
    return row;
}

// Reads the object names back from the built rows, so "My Books" comes out as "drawerMyBooks";
// before the first reload the list is empty. isHidden is used rather than isVisible because a row
// that has been shown does not count as hidden merely because the drawer around it is closed.
QStringList NavDrawer::shownTitles() const {
    QStringList titles;
    if (!m_content) return titles;
    if (const auto* rows = m_content->findChild<QWidget*>(u"drawerRows"_qs)) {
        for (const QPushButton* row : rows->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (!row->isHidden()) titles << row->objectName();
    }
    return titles;
}

// The kinds named in the switch act by kind and ignore any screen the entry carries. All others
// open the entry's screen, and one without a screen just closes the drawer.
void NavDrawer::onTapped(const NavDrawerItem& item) {
    closeHost();
    const FlavorConfig& flavor = FlavorConfig::instance();
    switch (item.itemType) {
        case NavDrawerItemType::logout:
        case NavDrawerItemType::clearChache:
            platform::fireAndForget(SessionLifecycle::logOut(this), u"drawer logout"_qs);
            return;
        case NavDrawerItemType::share:
            // The desktop has no share sheet: the text goes to the clipboard.
            QApplication::clipboard()->setText(shareText());
            UIHelper::showMessage(this, u"Link copied"_qs);
            return;
        case NavDrawerItemType::rate:
            // No in-app review here: the store page opens.
            UIHelper::openStoreListing();
            return;
        case NavDrawerItemType::home:
            backToHome();
            return;
        case NavDrawerItemType::callUs:
            UIHelper::openCall(this, flavor.phoneNumber);
            return;
        default:
            if (item.goTo) routeOf(*item.goTo).open(this);
            return;
    }
}

// The app id follows the listing base with nothing between them, so the configured base must end
// exactly where the id begins.
QString NavDrawer::shareText() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    return u"Hey! Check out official "_qs + flavor.appTitle + u" App at: "_qs + flavor.storeListingBase +
           flavor.appId;
}

// Does nothing when the drawer sits in no DrawerHost.
void NavDrawer::closeHost() {
    if (DrawerHost* host = DrawerHost::of(this)) host->close();
}

// The Home already on the stack is the one to return to: a second Home would start the session's
// hooks again and take the download port from the first.
void NavDrawer::backToHome() {
    // The stack is searched for Home before anything is popped, because without one the predicate
    // below would match no route.
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator || !navigator->routeNames().contains(u"Home"_qs)) return;
    navigator->popUntil([](const QString& name) { return name == u"Home"_qs; });
}

}  // namespace app
