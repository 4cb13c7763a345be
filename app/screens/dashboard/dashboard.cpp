/*
 * Builds the home screen's scrolling column and starts the loads behind it. The constructor finds
 * the two blocs, subscribes, builds the column and only then adds its events; react() stores the
 * category and exam answers in LocalRepo and may ask for the social media data. The session,
 * review mode and flavor are read once, while the column is built, so a later change to them shows
 * only in a new Dashboard.
 */
#include "app/screens/dashboard/dashboard.h"

#include "app/screens/routes/dashboard_routes.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/blocs/tiles/secondary_home_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/models/sign_in_data.h"
#include "app/screens/dashboard/dashboard_sliders.h"
#include "app/screens/dashboard/social_media_widget.h"
#include "app/screens/firebase/notification_testing_screen.h"
#include "app/screens/home/tiles/dashboard_tiles_builder.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/community_routes.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/storage/default_config.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {

// The review-mode stand-in for the carousel: the flavor's banner, 23 % of the window high.
class ReviewBanner : public QLabel {
public:
    explicit ReviewBanner(QWidget* parent) : QLabel(parent) {
        setObjectName(QStringLiteral("ReviewBanner"));
        setAlignment(Qt::AlignCenter);
        // Stretches the banner to the label's size, without keeping its proportions.
        setScaledContents(true);
        setPixmap(AssetHelper::pixmap(AssetHelper::sliderBanner()));
    }
    // The fraction is cut off: a window 750 high gives 172.5, so 172.
    QSize sizeHint() const override {
        const QWidget* top = window();
        return {width(), static_cast<int>((top ? top->height() : 600) * 0.23)};
    }
};

}  // namespace

Dashboard::Dashboard(std::shared_ptr<DashboardBloc> dashBloc, std::shared_ptr<SecondaryHomeBloc> tiles,
                     QWidget* parent)
    : QWidget(parent), m_dashBloc(std::move(dashBloc)), m_tiles(std::move(tiles)) {
    setObjectName(QStringLiteral("Dashboard"));
    // A QWidget subclass needs this attribute to paint a style sheet background. In the selector
    // below, "app--Dashboard" is how Qt style sheets write app::Dashboard, and it keeps the grey
    // from applying to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("app--Dashboard { background: #F5F5F5; }"));
    // Blocs passed in are kept and only missing ones are looked up. If either lookup throws,
    // m_dashBloc is cleared even when it was passed in, so the dashboard never runs with just one
    // of the two.
    try {
        if (!m_dashBloc) m_dashBloc = platform::BlocProvider::lookup<DashboardBloc>(this);
        if (!m_tiles) m_tiles = platform::BlocProvider::lookup<SecondaryHomeBloc>(this);
    } catch (const std::logic_error&) {
        // Only a home outside the app's root (a test of its parts) has no dashboard machines.
        m_dashBloc = nullptr;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("DashboardScroll"));
    // Lets the column follow the viewport's width; with the horizontal bar off, wider content
    // could not be scrolled to.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // No Tab stop of its own (it would draw no focus ring): its tiles and banner are the stops,
    // and a focused one is scrolled into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll);
    m_column = new QWidget(scroll);
    m_column->setObjectName(QStringLiteral("DashboardColumn"));
    scroll->setWidget(m_column);
    // The scroll area stays empty here: m_column gets no layout and nothing is loaded.
    if (!m_dashBloc) return;

    // Watch before the loads are added, so that no state passes unseen.
    m_subscription = m_dashBloc->listen([this](const DashboardState& state) { react(state); });
    // Built before the loads are added, so that the sections given the bloc already exist when the
    // answers come.
    buildColumn();
    m_dashBloc->add(LoadSliderData{"0"});
    m_dashBloc->add(LoadCourseCategories{});
    m_dashBloc->add(LoadQuizUniqueExamNames{});
    m_dashBloc->add(LoadFolderCourseCategories{});
    m_dashBloc->add(SubscribeMyCoursesNotifications{});
    m_dashBloc->add(LoadConfiguration{m_tiles});
}

// Social media takes two steps: the update state says whether to show it, and only then, outside
// review mode, is the data requested. The other three answers are copied to LocalRepo for use
// elsewhere. States not named here are ignored.
void Dashboard::react(const DashboardState& state) {
    if (const auto* social = std::get_if<SocialMediaDataUpdated>(&state)) {
        if (social->show && !DefaultConfig::inReviewMode()) m_dashBloc->add(LoadSocialMediaOnDashboard{});
    } else if (const auto* categories = std::get_if<CourseCategoriesLoaded>(&state)) {
        LocalRepo::setCourseCategories(categories->categories);
    } else if (const auto* folder = std::get_if<FolderCourseCategoriesLoaded>(&state)) {
        LocalRepo::setFolderCourseCategories(folder->categories);
    } else if (const auto* quizzes = std::get_if<QuizUnqiueNamesLoaded>(&state)) {
        LocalRepo::setQuizUniqueExam(quizzes->quizzes);
    }
}

void Dashboard::buildColumn() {
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    // Home opens only after a session is stored; without one the body stays empty.
    const std::optional<SignInData> session = LocalRepo::getUserData();
    // Only the widgets are skipped: the constructor still adds its load events after this returns.
    if (!session) {
        column->addStretch();
        return;
    }
    const bool review = DefaultConfig::inReviewMode();
    const FlavorConfig& flavor = FlavorConfig::instance();
    // The greeting, primary-tile and custom-widget slots show nothing with this build's settings.
    if (!review) column->addWidget(new DashboardSliders(m_dashBloc, m_column));
    // The sliders and the banner exclude each other; in review mode with the flavor's banner off,
    // neither is shown and the tiles come first.
    if (review && flavor.showDashboardBanner) column->addWidget(new ReviewBanner(m_column));
    auto* tileGrid = new DashboardTilesBuilder(m_tiles, m_column);
    tileGrid->setObjectName(QStringLiteral("DashboardTilesBuilder"));
    column->addWidget(tileGrid);
    // Takes a screen built for a route and embeds it as a section of the column. The route's name
    // becomes the object name, which is what itemNames() reports.
    auto addItem = [&](QWidget* item, const QString& name) {
        item->setParent(m_column);
        if (item->objectName().isEmpty() || item->objectName() != name) item->setObjectName(name);
        column->addWidget(item);
    };
    addItem(screenFor(RecentCoursesRoute{}), RecentCoursesRoute::name.toString());
    if (!review) addItem(screenFor(TestimonialsRoute{}), TestimonialsRoute::name.toString());
    column->addSpacing(10);
    column->addWidget(new SocialMediaWidget(true, false, m_dashBloc, m_column));
    column->addSpacing(10);
    // Decided by the stored session's email against the flavor's list, so other accounts never get
    // the button.
    if (flavor.notificationTestAccounts.contains(QString::fromStdString(session->email))) {
        auto* button = new QPushButton(QStringLiteral("Test Notification"), m_column);
        button->setObjectName(QStringLiteral("TestNotificationButton"));
        connect(button, &QPushButton::clicked, this, [this] { moveTo(this, new NotificationTestingScreen); });
        column->addWidget(button);
    }
    // Takes up the spare height, so the items stay together at the top.
    column->addStretch();
}

QStringList Dashboard::itemNames() const {
    QStringList names;
    const QLayout* column = m_column->layout();
    // The layout is null when the constructor stopped for want of a bloc, and the list is then
    // empty. Spacings and the stretch have no widget and are passed over, so the names are those
    // of the real sections, from top to bottom.
    for (int i = 0; column && i < column->count(); ++i)
        if (const QWidget* item = column->itemAt(i)->widget()) names << item->objectName();
    return names;
}

// Passes no blocs, so the constructor looks both up.
QWidget* makeScreen(const DashboardRoute&) { return new Dashboard; }

}  // namespace app
