/*
 * Draws a feed post as a card and decides what a tap on it opens. The constructor stacks picture,
 * title, optional description and a bottom row with the age and, if wanted, a share button. Taps
 * from `Pressable` and from the mouse both reach the static `open()`, which chooses a route by the
 * post's type and needs no card, only a widget to navigate from.
 */
#include "app/screens/community/feed_card.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/ui_helper.h"
#include "app/models/video_player_model.h"
#include "app/screens/community/feed_description.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/storage/default_config.h"
#include "app/ui/elided_text.h"
#include "app/ui/icon_button.h"
#include "app/ui/image_builder.h"
#include "app/ui/time_passed_label.h"
#include "app/screens/routes/video_player_routes.h"
#include "platform/ui/pressable.h"
#include "app/screens/routes/downloads_routes.h"

namespace app {

FeedCard::FeedCard(FeedData post, bool sharing, QWidget* parent) : QWidget(parent), m_post(std::move(post)) {
    setObjectName(u"FeedCard"_qs);
    setCursor(Qt::PointingHandCursor);
    platform::Pressable::attach(this, [this] { open(this, m_post); });
    // A plain `QWidget` subclass doesn't paint its style sheet's background and border without
    // this attribute. The `#FeedCard` selector matches the object name set above and keeps the
    // border off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#FeedCard{background:white;border:1px solid #ddd;border-radius:10px;}"_qs);
    auto* column = new QVBoxLayout(this);
    const bool review = DefaultConfig::inReviewMode();
    // In review mode the post's picture is withheld, just as when its address is empty; the
    // builder then gets no photo but keeps its 16:9 place.
    column->addWidget(
        new ImageBuilder({.photo = review || m_post.imageUrl.empty()
                                       ? std::nullopt
                                       : std::optional<QString>(QString::fromStdString(m_post.imageUrl)),
                          .aspectRatio = 16.0 / 9.0,
                          .fit = BoxFit::fill}));
    auto* title = new ElidedText(QString::fromStdString(m_post.title), 3);
    title->setObjectName(u"feedTitle"_qs);
    title->setStyleSheet(u"font-weight:bold;"_qs);
    column->addWidget(title);
    if (!m_post.description.empty())
        column->addWidget(new FeedDescription(QString::fromStdString(m_post.description)));
    auto* row = new QHBoxLayout;
    auto* age = new TimePassedLabel(m_post.addedOn);
    age->setObjectName(u"feedAge"_qs);
    row->addWidget(age);
    row->addStretch(1);
    if (sharing) {
        auto* share = new IconButton(AssetHelper::share(), u"Share"_qs);
        share->setObjectName(u"shareButton"_qs);
        connect(share, &QPushButton::clicked, this, [this] {
            // The desktop has no share sheet: the text goes to the clipboard.
            QApplication::clipboard()->setText(shareText());
            UIHelper::showMessage(this, u"Copied to the clipboard"_qs);
        });
        row->addWidget(share);
    }
    column->addLayout(row);
}

QString FeedCard::shareText() {
    // The text depends only on the app's settings, so it is the same for every post. With the
    // title "Demo" it begins "Get feeds on Demo. Check out this feed for", followed by "Welcome to
    // Demo" on the next line. The app id is joined directly to the listing base, so the base must
    // already end in whatever separator it needs.
    const QString app = FlavorConfig::instance().appTitle;
    const auto& kit = KitSettings::current();
    return u"Get feeds on "_qs + app + u". Check out this feed for "_qs + u"\n"_qs + u"Welcome to "_qs + app +
           u" "_qs + u"\n\n\n\n"_qs + u" Download the App "_qs + u"\n\n"_qs + kit.storeListingBase +
           kit.appId;
}

void FeedCard::open(QWidget* context, const FeedData& post) {
    const QString type = QString::fromStdString(post.itemType);
    const QString itemId = QString::fromStdString(post.itemId);
    const QString url = QString::fromStdString(post.url);
    const QString title = QString::fromStdString(post.title);
    // The type is compared as text and decides first; the post's `url` is only a fallback for
    // types that have no branch of their own.
    if (type == u"0"_qs) {
        navigate(context, MyImageViewerRoute{.url = QString::fromStdString(post.imageUrl), .title = title});
    } else if (type == u"1"_qs) {
        navigate(context, CourseDetailsRoute{.id = itemId});
    } else if (type == u"2"_qs || type == u"3"_qs) {
        // These two types open nothing, and returning here keeps a filled `url` from reaching the
        // web view branch below.
        return;
    } else if (type == u"5"_qs) {
        // A link that isn't YouTube's does nothing here; it doesn't fall through to the web view.
        if (UIHelper::isYoutubeUrl(url)) UIHelper::openLinks(context, url);
    } else if (type == u"6"_qs) {
        VideoPlayerModel video;
        video.id = post.itemId;
        // The player takes `videoUrl`, not the `url` that the other branches use.
        video.url = post.videoUrl;
        video.title = post.title;
        navigate(context, RecordedVideoPlayerRoute{.videoModel = video});
    } else if (type == u"10"_qs) {
        navigate(context, FolderCourseByIdRoute{itemId});
    } else if (!url.isEmpty()) {
        // Type "7" with a `url` lands here and opens the web view, while the same type without one
        // does nothing.
        navigate(context, MyWebViewRoute{.url = url, .showAppBar = true});
    }
}

void FeedCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open(this, m_post);
    QWidget::mouseReleaseEvent(event);
}

}  // namespace app
