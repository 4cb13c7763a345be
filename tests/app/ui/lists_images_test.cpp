#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/carousel.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/image_builder.h"
#include "app/ui/live_tag.h"
#include "app/ui/media_details.h"
#include "app/ui/network_image_cache.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/paginated_custom_list_builder.h"
#include "app/ui/primary_button.h"
#include "app/ui/state_pane.h"
#include "app/ui/static_text_label.h"
#include "tests/app/support/loopback_image_server.h"
#include "platform/ui/navigator.h"
#include "tests/support/test_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QToolButton>
#include <QPushButton>
#include <gtest/gtest.h>
#include "tests/app/support/flavor_scope.h"
#include "app/ui/drawer_host.h"
#include "platform/ui/responsive.h"
#include "platform/ui/wheel_scrolling.h"
#include "tests/support/wheel_events.h"
#include <QTest>

using namespace app;
using namespace std::chrono_literals;

namespace {

QWidget* row(QWidget* parent, int position) {
    auto* label = new QLabel(QStringLiteral("Row %1").arg(position), parent);
    label->setFixedHeight(40);
    return label;
}

TEST(Lists, RowsAreBuiltOnlyWhenTheyComeIntoView) {
    CustomListBuilder list({.itemCount = 1000, .itemBuilder = row});
    list.resize(300, 400);
    list.show();
    QCoreApplication::processEvents();
    EXPECT_LT(list.rowsCreated(), 40);  // about a screen and a half of 40-pixel rows
    EXPECT_NE(list.rowWidget(0), nullptr);
    EXPECT_EQ(list.rowWidget(500), nullptr);

    list.scrollBar()->setValue(500 * 40);
    QCoreApplication::processEvents();
    ASSERT_NE(list.rowWidget(500), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(list.rowWidget(500))->text(), QStringLiteral("Row 500"));
    EXPECT_EQ(list.rowWidget(0), nullptr);
    EXPECT_LT(list.liveRows(), 40);

    CustomListBuilder wrapped({.itemCount = 3, .itemBuilder = row, .shrinkWrap = true});
    EXPECT_EQ(wrapped.sizeHint().height(), 120);
    EXPECT_EQ(wrapped.liveRows(), 3);
}

// Rows taller than the first guess of a row's height: the first screenful makes only the rows
// that reach the span it shows, none made only to be dropped.
TEST(Lists, TheFirstScreenfulOfTallRowsMakesOnlyTheRowsItShows) {
    CustomListBuilder list({.itemCount = 100, .itemBuilder = [](QWidget* parent, int position) {
                                QWidget* made = row(parent, position);
                                made->setFixedHeight(150);
                                return made;
                            }});
    list.resize(300, 400);
    list.show();
    QCoreApplication::processEvents();
    // A screen and a half (600 pixels) of 150-pixel rows; the list laid out once at its size
    // before the resize (480 high), which wanted one row more. A guess of the rows' height would
    // have made a dozen.
    EXPECT_EQ(list.liveRows(), 4);
    EXPECT_LE(list.rowsCreated(), 5);
    list.scrollBar()->setValue(600);
    QCoreApplication::processEvents();
    ASSERT_NE(list.rowWidget(4), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(list.rowWidget(4))->text(), QStringLiteral("Row 4"));
    EXPECT_EQ(list.rowWidget(4)->geometry().top(), 0);
}

// Rows of two kinds (labels and buttons) of differing heights, recycled: scrolling the whole
// list frame by frame makes about a screenful of each, every row shown carries its own position's
// content at its own place, a row only ever takes a position of its own kind, and a bind that
// refuses makes a new row instead.
TEST(Lists, RecycledRowsShowTheirNewPositionAtItsPlace) {
    const auto height = [](int position) { return 30 + (position % 3) * 15; };
    const auto isButton = [](int position) { return position % 5 == 0; };
    int refusals = 0;
    int wrongKind = 0;
    LazyListView list(
        [&](QWidget* parent, int position) -> QWidget* {
            QWidget* made =
                isButton(position) ? static_cast<QWidget*>(new QPushButton(parent)) : new QLabel(parent);
            made->setProperty("position", position);
            made->setFixedHeight(height(position));
            return made;
        },
        1000);
    list.setRowRecycler({.kind = [&](int position) { return isButton(position) ? 1 : 0; },
                         .bind =
                             [&](QWidget* made, int position) {
                                 if (isButton(position) != (qobject_cast<QPushButton*>(made) != nullptr))
                                     ++wrongKind;
                                 if (position == 777) {
                                     ++refusals;
                                     return false;
                                 }
                                 made->setProperty("position", position);
                                 made->setFixedHeight(height(position));
                                 return true;
                             }});
    list.resize(300, 400);
    list.show();
    QCoreApplication::processEvents();
    const auto checkShown = [&] {
        const int value = list.scrollBar()->value();
        int checked = 0;
        for (int position = 0; position < 1000; ++position) {
            QWidget* shown = list.rowWidget(position);
            if (!shown) continue;
            ++checked;
            EXPECT_EQ(shown->property("position").toInt(), position);
            EXPECT_EQ(shown->height(), height(position));
            EXPECT_TRUE(shown->isVisible());
            if (QWidget* next = list.rowWidget(position + 1)) {
                EXPECT_EQ(next->y(), shown->y() + shown->height())
                    << "row " << position + 1 << " at " << value;
            }
        }
        EXPECT_GT(checked, 0);
    };
    for (int frame = 0; list.scrollBar()->value() < list.scrollBar()->maximum(); ++frame) {
        list.scrollBar()->setValue(list.scrollBar()->value() + 130);
        QCoreApplication::processEvents();
        if (frame % 25 == 0) checkShown();
    }
    checkShown();
    // Rows of about 45 pixels on average, 800 pixels made around a 400-pixel view, in two kinds.
    EXPECT_LT(list.rowsCreated(), 60);
    EXPECT_GT(list.rowsRebound(), 900);
    EXPECT_EQ(wrongKind, 0);
    EXPECT_GE(refusals, 1);
    // The list's length comes from the rows it measured: the last row ends at the view's end.
    QWidget* lastRow = list.rowWidget(999);
    ASSERT_NE(lastRow, nullptr);
    EXPECT_EQ(lastRow->geometry().bottom() + 1, list.viewport()->height());

    // Back at the top, the first rows are made of recycled ones with their own content.
    list.scrollBar()->setValue(0);
    QCoreApplication::processEvents();
    checkShown();
    EXPECT_EQ(list.rowWidget(0)->y(), 0);
}

// A list that shows its first screenful first makes only the rows in view until it has painted,
// then the rows just past the view's end.
TEST(Lists, TheFirstScreenfulComesBeforeTheRowsPastTheView) {
    CustomListBuilder list({.itemCount = 1000, .itemBuilder = row});
    list.setFirstScreenfulFirst(true);
    list.resize(300, 400);
    list.show();
    EXPECT_EQ(list.liveRows(), 10);  // 400 pixels of 40-pixel rows
    EXPECT_EQ(list.rowWidget(10), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return list.liveRows() > 10; }));
    EXPECT_EQ(list.liveRows(), 15);  // and half a view more below
    ASSERT_NE(list.rowWidget(14), nullptr);
    EXPECT_EQ(list.rowWidget(14)->y(), 14 * 40);
}

// A list that fills its background scrolls by moving the rows with the pixels already drawn:
// whether the list is filled or not, every row stays at its own place through steps down, up, a
// jump past the view and rows that change their height while they are shown.
TEST(Lists, ScrolledRowsStayAtTheirPlaceWithOrWithoutAFilledBackground) {
    for (const bool filled : {false, true}) {
        std::vector<int> heights(300);
        for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = 30 + static_cast<int>(i % 4) * 10;
        CustomListBuilder list({.itemCount = 300, .itemBuilder = [&](QWidget* parent, int position) {
                                    auto* label = new QLabel(QString::number(position), parent);
                                    label->setFixedHeight(heights[static_cast<std::size_t>(position)]);
                                    return label;
                                }});
        list.setFilledBackground(filled);
        EXPECT_EQ(list.viewport()->autoFillBackground(), filled);
        list.resize(300, 400);
        list.show();
        QCoreApplication::processEvents();
        const auto checkPlaces = [&](const char* when) {
            int checked = 0;
            for (int position = 0; position + 1 < 300; ++position) {
                QWidget* shown = list.rowWidget(position);
                QWidget* next = list.rowWidget(position + 1);
                if (!shown || !next) continue;
                ++checked;
                EXPECT_EQ(static_cast<QLabel*>(shown)->text().toInt(), position) << when;
                EXPECT_EQ(next->y(), shown->y() + shown->height())
                    << when << ", filled " << filled << ", row " << position + 1;
            }
            EXPECT_GT(checked, 5) << when;
            // The row at the top of the view covers the view's first pixel.
            const QWidget* top = list.viewport()->childAt(1, 1);
            ASSERT_NE(top, nullptr) << when;
            EXPECT_LE(top->y(), 0) << when;
        };
        for (const int step : {25, 130, 7, -60, 900, -333, 40}) {
            list.scrollBar()->setValue(list.scrollBar()->value() + step);
            QCoreApplication::processEvents();
            checkPlaces("after a step");
        }
        // A row in view grows: the rows under it move down with it.
        for (int position = 0; position < 300; ++position) {
            if (QWidget* shown = list.rowWidget(position); shown && shown->y() > 0) {
                heights[static_cast<std::size_t>(position)] += 50;
                shown->setFixedHeight(heights[static_cast<std::size_t>(position)]);
                break;
            }
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        checkPlaces("after a row grew");
        list.scrollBar()->setValue(list.scrollBar()->value() + 55);
        QCoreApplication::processEvents();
        checkPlaces("after the last step");
    }
}

// The screen side of paging: ask for the next page when the list stands at its end, unless a
// page is loading or the last one has arrived.
TEST(Lists, PaginatedListAsksForTheNextPageOnceAtItsEnd) {
    int count = 20;
    int requests = 0;
    bool loading = false;
    bool lastPage = false;
    PaginatedCustomListBuilder list(row, count);
    list.resize(300, 400);
    list.show();
    QObject::connect(list.scrollBar(), &QScrollBar::valueChanged, &list, [&] {
        if (UIHelper::isLastItem(&list) && !loading && !lastPage) {
            ++requests;
            loading = true;
        }
    });
    QCoreApplication::processEvents();
    list.scrollBar()->setValue(list.scrollBar()->maximum() / 2);
    EXPECT_EQ(requests, 0);
    list.scrollBar()->setValue(list.scrollBar()->maximum());
    list.scrollBar()->setValue(list.scrollBar()->maximum() - 1);
    list.scrollBar()->setValue(list.scrollBar()->maximum());
    EXPECT_EQ(requests, 1);  // once, while the page loads

    count += 20;
    loading = false;
    lastPage = true;  // the answer was the last page
    list.setItemCount(count);
    list.scrollBar()->setValue(list.scrollBar()->maximum());
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(list.itemCount(), 40);
}

TEST(Placeholders, NoDataIsTheSameForEveryMessageAndOfflineSaysWhatFailed) {
    NoData courses(QStringLiteral("No Courses"));
    NoData empty(QString(), NoDataScreenType::store);
    for (NoData* view : {&courses, &empty}) {
        auto* text = view->findChild<QLabel*>(QStringLiteral("noDataText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QStringLiteral("No content available"));
        EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("noDataPicture"))->size(), QSize(200, 200));
    }
    EXPECT_EQ(toString(NoDataScreenType::store), QStringLiteral("NoDataScreenType.store"));
    Offline offline;
    EXPECT_EQ(offline.sentence(), QString::fromLatin1(NetworkFailure::kServerFault));
    EXPECT_EQ(offline.retryButton()->text(), QStringLiteral("Retry"));
    LiveTag tag;
    EXPECT_EQ(tag.findChild<QLabel*>()->text(), QStringLiteral("Live"));
    EXPECT_EQ(tag.findChild<QLabel*>()->size(), QSize(50, 20));
}

TEST(Placeholders, ScaffoldAppBarShowsTheBackButtonOnlyWhenThePageCanGoBack) {
    platform::Navigator nav;
    nav.resize(390, 844);
    nav.show();
    auto* first = new CustomScaffold({.body = new QLabel(QStringLiteral("home"))});
    (void)nav.push(first, QStringLiteral("home"));
    ASSERT_NE(first->appBar(), nullptr);
    EXPECT_EQ(first->appBar()->title(), QString());
    EXPECT_FALSE(first->appBar()->backButton()->isVisible());
    auto* second =
        new CustomScaffold({.body = new QLabel(QStringLiteral("list")), .title = QStringLiteral("Courses")});
    (void)nav.push(second, QStringLiteral("list"));
    EXPECT_EQ(second->appBar()->title(), QStringLiteral("Courses"));
    EXPECT_TRUE(second->appBar()->backButton()->isVisible());
    second->appBar()->backButton()->click();
    EXPECT_EQ(nav.depth(), 1);
    CustomScaffold bare({.body = new QLabel(QStringLiteral("x")), .showAppBar = false, .safeArea = false});
    EXPECT_EQ(bare.appBar(), nullptr);
}

// The floating button sits 16 px inside the bottom end corner at the size it was given, fixed or not.
TEST(Placeholders, ScaffoldKeepsItsFloatingButtonInsideTheCorner) {
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed size" : "size hint");
        auto* button = new QPushButton(QStringLiteral("+"));
        if (fixed) button->setFixedSize(72, 72);
        const QSize expected = fixed ? QSize(72, 72) : button->sizeHint();
        CustomScaffold page({.body = new QLabel(QStringLiteral("x")), .floatingActionButton = button});
        page.resize(1280, 800);
        page.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(button->geometry(),
                  QRect(QPoint(1280 - 16 - expected.width(), 800 - 16 - expected.height()), expected));
    }
}

TEST(Images, PlaceholderForEmptyAddressOrReviewModeAndAspectRatioRules) {
    const testing_support::FlavorScope flavor;
    ImageBuilder empty({.photo = QString(), .height = 90, .width = 160});
    EXPECT_TRUE(empty.showsPlaceholder());
    EXPECT_FALSE(empty.isLoading());

    flavor->guestMode = true;
    ImageBuilder review({.photo = QStringLiteral("http://127.0.0.1:9/x.png")});
    EXPECT_TRUE(review.showsPlaceholder());
    EXPECT_FALSE(review.isLoading());  // never loads
    flavor->guestMode = false;

    ImageBuilder heightOnly({.height = 90, .aspectRatio = 16.0 / 9});
    EXPECT_TRUE(heightOnly.keepsAspectRatio());
    EXPECT_EQ(heightOnly.sizeHint(), QSize(160, 90));
    ImageBuilder both({.height = 90, .width = 90, .aspectRatio = 16.0 / 9});
    EXPECT_FALSE(both.keepsAspectRatio());
    EXPECT_EQ(both.sizeHint(), QSize(90, 90));
    ImageBuilder widthOnly({.width = 320, .aspectRatio = 16.0 / 9});
    EXPECT_EQ(widthOnly.heightForWidth(320), 180);
    ImageBuilder square({.radius = 0});
    EXPECT_EQ(square.radius(), 0);
}

TEST(Images, NetworkPictureIsBoundedCachedAndFallsBackOnFailure) {
    LoopbackImageServer server;
    QTemporaryDir cacheDir;
    NetworkImageCache cache(cacheDir.path());
    QPixmap first;
    QObject receiver;
    bool done = false;
    cache.load(QUrl(server.url(QStringLiteral("img/1.png"))), {}, &receiver, [&](const QPixmap& p) {
        first = p;
        done = true;
    });
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 10s));
    ASSERT_FALSE(first.isNull());
    EXPECT_LE(first.width(), 800);  // 1600x1200 comes down to 800x600
    EXPECT_LE(first.height(), 600);

    done = false;
    QPixmap again;
    cache.load(QUrl(server.url(QStringLiteral("img/1.png"))), {}, &receiver, [&](const QPixmap& p) {
        again = p;
        done = true;
    });
    EXPECT_TRUE(done);  // straight from memory
    EXPECT_EQ(cache.networkRequests(), 1);

    done = false;
    QPixmap failed(1, 1);
    cache.load(QUrl(server.url(QStringLiteral("missing"))), {}, &receiver, [&](const QPixmap& p) {
        failed = p;
        done = true;
    });
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 10s));
    EXPECT_TRUE(failed.isNull());

    // The component shows the picture once it is there, and the placeholder on failure.
    ImageBuilder shown({.photo = server.url(QStringLiteral("img/2.png")), .height = 90, .width = 160});
    EXPECT_TRUE(shown.isLoading());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !shown.isLoading(); }, 10s));
    EXPECT_FALSE(shown.showsPlaceholder());
    shown.setPhoto(server.url(QStringLiteral("missing")));
    EXPECT_FALSE(shown.showsPlaceholder());  // the previous picture stays while loading
    ASSERT_TRUE(testing_support::waitUntil([&] { return !shown.isLoading(); }, 10s));
    EXPECT_TRUE(shown.showsPlaceholder());
}

// The memory cache keeps a picture at the size it is shown: a side of 0 follows the other (a row's
// thumbnail of a fixed height is not kept at the stored size), and a small picture is not enlarged.
TEST(Images, APictureIsKeptAtTheSideItIsShownAt) {
    struct Case {
        QSize served;
        QSize asked;
        QSize kept;
    };
    const Case cases[] = {
        {{1600, 1200}, {}, {800, 600}},         // as stored, within the bound
        {{1600, 1200}, {0, 90}, {120, 90}},     // the height given
        {{1600, 1200}, {160, 0}, {160, 120}},   // the width given
        {{1600, 1200}, {160, 90}, {160, 120}},  // both: covered
        {{40, 30}, {0, 90}, {40, 30}},          // never enlarged
    };
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0) << "the sizes below are in pixels at a ratio of 1";
    for (const Case& c : cases) {
        LoopbackImageServer server(c.served);
        QTemporaryDir cacheDir;
        NetworkImageCache cache(cacheDir.path());
        const QUrl url(server.url(QStringLiteral("img/1.png")));
        QObject receiver;
        QPixmap kept;
        bool done = false;
        cache.load(url, c.asked, &receiver, [&](const QPixmap& p) {
            kept = p;
            done = true;
        });
        ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 10s));
        EXPECT_EQ(kept.size(), c.kept) << c.asked.width() << "x" << c.asked.height();
        EXPECT_EQ(cache.cached(url, c.asked).size(), c.kept);
    }
}

// What the disk cache stored is there for the next start: a new cache over the same folder shows
// the picture without asking the server again, also when the first went right after the picture
// came.
TEST(Images, APictureFetchedBeforeARestartComesFromTheDiskCache) {
    LoopbackImageServer server;
    QTemporaryDir cacheDir;
    const QUrl url(server.url(QStringLiteral("img/5.png")));
    QObject receiver;
    QImage before;
    QImage after;
    for (QImage* shown : {&before, &after}) {
        NetworkImageCache cache(cacheDir.path());
        bool done = false;
        cache.load(url, {160, 90}, &receiver, [&](const QPixmap& p) {
            *shown = p.toImage();
            done = true;
        });
        ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 10s));
    }
    EXPECT_EQ(server.requests, 1);
    ASSERT_FALSE(after.isNull());
    EXPECT_EQ(after, before);
}

// The picture is scaled for the widget once and kept: what is drawn follows a new picture and a
// new size.
TEST(Images, TheDrawnPictureFollowsANewPictureAndANewSize) {
    LoopbackImageServer server;
    ImageBuilder shown({.photo = server.url(QStringLiteral("img/3.png")), .height = 90, .width = 160});
    shown.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !shown.isLoading(); }, 10s));
    const auto middleOf = [](const QImage& image) {
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    const QColor first = middleOf(shown.picture().toImage());
    EXPECT_EQ(middleOf(shown.grab().toImage()), first);
    shown.showNewPhoto(server.url(QStringLiteral("img/4.png")));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return !shown.isLoading() && !shown.picture().isNull(); }, 10s));
    const QColor second = middleOf(shown.picture().toImage());
    ASSERT_NE(second, first);
    EXPECT_EQ(middleOf(shown.grab().toImage()), second);
    shown.setFixedSize(320, 180);
    const QImage larger = shown.grab().toImage();
    EXPECT_EQ(larger.size(), QSize(320, 180) * shown.devicePixelRatio());
    EXPECT_EQ(larger.pixelColor(larger.width() - 12, larger.height() - 12), second)
        << "drawn over the new size";
}

// A plain line of text is drawn from one layout, where a label would draw it: the ink stands in
// the same box for each alignment; wrapped text paints as a label does.
TEST(Lists, AStaticTextLabelDrawsItsLineWhereALabelWould) {
    const auto inkBox = [](QLabel& label) {
        label.resize(220, 40);
        const QImage image = label.grab().toImage();
        QRect ink;
        const QColor background = image.pixelColor(0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != background) ink |= QRect(x, y, 1, 1);
        return ink;
    };
    for (const Qt::Alignment align : {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignTop,
                                      Qt::AlignRight | Qt::AlignBottom}) {
        QLabel plain(QStringLiteral("Lesson 12: Quadratics"));
        StaticTextLabel fast(QStringLiteral("Lesson 12: Quadratics"));
        plain.setAlignment(align);
        fast.setAlignment(align);
        const QRect expected = inkBox(plain);
        const QRect drawn = inkBox(fast);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_LE(std::abs(drawn.left() - expected.left()), 1) << int(align);
        EXPECT_LE(std::abs(drawn.right() - expected.right()), 1) << int(align);
        EXPECT_LE(std::abs(drawn.top() - expected.top()), 1) << int(align);
        EXPECT_LE(std::abs(drawn.bottom() - expected.bottom()), 1) << int(align);
        // A new text is laid out again.
        fast.setText(QStringLiteral("Lesson 13"));
        plain.setText(QStringLiteral("Lesson 13"));
        EXPECT_LE(std::abs(inkBox(fast).width() - inkBox(plain).width()), 1) << int(align);
    }
}

TEST(Assets, PathsFollowTheNamingRuleAndMissingArtworkHasAStandIn) {
    EXPECT_EQ(AssetHelper::appLogo(), QStringLiteral("assets/images/flavors/velmora_classes/app_logo.png"));
    EXPECT_EQ(AssetHelper::drawerPurchases(), QStringLiteral("assets/images/drawer_my_purchases.png"));
    EXPECT_EQ(AssetHelper::drawerClearCache(), QStringLiteral("assets/images/drawer_clear_cache.png"));
    EXPECT_EQ(AssetHelper::freeClassIcon(),
              QStringLiteral("assets/images/flavors/velmora_classes/free_class.png"));
    EXPECT_EQ(AssetHelper::newGif(), QStringLiteral("assets/images/new.gif"));
    EXPECT_EQ(AssetHelper::eBooks(), QStringLiteral("assets/images/flavors/velmora_classes/eBooks.png"));
    EXPECT_EQ(AssetHelper::searchIcon(), QStringLiteral("assets/images/flavors/velmora_classes/search.png"));

    const QString unknown = AssetHelper::fixedPath(QStringLiteral("not_drawn_yet.png"));
    EXPECT_TRUE(AssetHelper::isShipped(AssetHelper::appLogo()));
    EXPECT_FALSE(AssetHelper::isShipped(unknown));
    for (const QString& path : {AssetHelper::appLogo(), unknown}) {
        const QPixmap picture = AssetHelper::pixmap(path, QSize(50, 40));
        EXPECT_EQ(picture.size(), QSize(50, 40)) << path.toStdString();
    }
    EXPECT_FALSE(AssetHelper::searchIconImage().isNull());
}

// The share of a picture's pixels that are not fully transparent.
double inkedShare(const QPixmap& picture) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    qsizetype inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
    return double(inked) / double(image.width() * image.height());
}

TEST(Assets, EveryPictureTheAppNamesIsShippedAndDrawsSomething) {
    std::vector<QString> paths = {
#define VELMORA_ASSET_PATH(name, file) AssetHelper::name(),
        VELMORA_FIXED_ASSETS(VELMORA_ASSET_PATH) VELMORA_FLAVOR_ASSETS(VELMORA_ASSET_PATH)
#undef VELMORA_ASSET_PATH
        // Named by the screens themselves rather than through the table.
        AssetHelper::flavorPath(QStringLiteral("drawerIcon.png")),
        AssetHelper::flavorPath(QStringLiteral("top_curve.png")),
        AssetHelper::fixedPath(QStringLiteral("no_data.png")),
    };
    const FlavorConfig::Init init = FlavorConfig::defaultInit();
    for (const auto* items : {&init.bottomNav, &init.bottomNavReview})
        for (const BottomNavItem& item : *items) paths.push_back(item.icon);

    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(AssetHelper::isShipped(path));
        const double share = inkedShare(AssetHelper::pixmap(path, QSize(48, 48)));
        EXPECT_GT(share, 0.02);  // an empty or nearly empty canvas is no picture
    }
    // The home bar's icons are glyphs: tinting keeps their shape, not a filled square.
    const double tinted = inkedShare(AssetHelper::searchIconImage().pixmap(QSize(48, 48)));
    EXPECT_GT(tinted, 0.02);
    EXPECT_LT(tinted, 0.6);
}

}  // namespace

namespace desktop_layout_test {
using namespace app;
using platform::Responsive;
using platform::WheelScrolling;

namespace {

// A card that keeps a 16:9 picture above a line of text, as the course cards do.
class Card : public QLabel {
public:
    Card(int position, QWidget* parent) : QLabel(QString::number(position), parent) {}
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16 + 60; }
};

struct WindowSize {
    const char* name;
    QSize size;
};
constexpr WindowSize kSizes[] = {
    {"phone", {390, 844}}, {"tablet", {834, 1194}}, {"1280", {1280, 800}}, {"1920", {1920, 1080}}};

class DesktopLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { Responsive::instance().clearOverrideSize(); }
};

// Cards stand in a grid of at most 480-wide cards on wider windows; a phone keeps its one column.
// A side drawer never grows past 360, and a phone's drawer stays as it was.
TEST_F(DesktopLayoutTest, CardGridsAndTheDrawerAtEachWindowSize) {
    struct Expected {
        int columns;
        int drawer;
    };
    const Expected expected[] = {{1, DrawerHost::kDrawerWidth}, {2, 360}, {3, 360}, {4, 360}};
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const auto& [name, size] = kSizes[i];
        SCOPED_TRACE(name);
        Responsive::instance().setOverrideSize(size);
        CustomListBuilder grid({.itemCount = 10,
                                .itemBuilder = [](QWidget* parent, int i) { return new Card(i, parent); },
                                .maxCardWidth = Responsive::kMaxCardWidth});
        grid.resize(size);
        grid.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.columns(), expected[i].columns);
        QWidget* first = grid.rowWidget(0);
        ASSERT_NE(first, nullptr);
        EXPECT_LE(first->width(), i == 0 ? size.width() : Responsive::kMaxCardWidth);
        if (expected[i].columns > 1) {
            QWidget* beside = grid.rowWidget(1);
            ASSERT_NE(beside, nullptr) << "the second card stands beside the first";
            EXPECT_EQ(beside->mapTo(&grid, QPoint(0, 0)).y(), first->mapTo(&grid, QPoint(0, 0)).y());
            EXPECT_EQ(first->height(), first->width() * 9 / 16 + 60) << "a card keeps its shape";
        } else {
            EXPECT_EQ(first->width(), grid.viewport()->width()) << "one card a row, across";
        }

        QWidget page;
        page.resize(size);
        auto* drawer = new QWidget;
        DrawerHost host(drawer, &page);
        host.open();
        EXPECT_EQ(drawer->width(), expected[i].drawer);
    }
}

// A page of cards puts bounded cards side by side, more to a row on a wider window; a phone keeps
// its one column across. Each card keeps its shape in its share, and a row is as high as its cards.
TEST_F(DesktopLayoutTest, AScrollingGridPutsBoundedCardsSideBySide) {
    const int expectedColumns[] = {1, 2, 3, 4};
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const auto& [name, size] = kSizes[i];
        SCOPED_TRACE(name);
        Responsive::instance().setOverrideSize(size);
        std::vector<QWidget*> cards;
        for (int c = 0; c < 9; ++c) cards.push_back(new Card(c, nullptr));
        std::unique_ptr<QScrollArea> area(scrollingGrid(cards, 10, 8));
        area->resize(size);
        area->show();
        QCoreApplication::processEvents();
        const auto at = [&](int c) {
            return cards[static_cast<std::size_t>(c)]->mapTo(area->widget(), QPoint());
        };
        const int columns = expectedColumns[i];
        for (int c = 1; c < columns; ++c) {
            EXPECT_EQ(at(c).y(), at(0).y()) << "card " << c << " stands beside the first";
            EXPECT_EQ(at(c).x(), at(c - 1).x() + cards[0]->width() + 8);
        }
        EXPECT_GT(at(columns).y(), at(0).y() + cards[0]->height()) << "the next row starts below";
        EXPECT_EQ(at(columns).x(), at(0).x());
        for (QWidget* card : cards) {
            EXPECT_EQ(card->height(), card->width() * 9 / 16 + 60) << "a card keeps its shape";
            if (columns > 1) {
                EXPECT_LE(card->width(), Responsive::kMaxCardWidth);
            }
        }
        if (columns == 1) {
            EXPECT_EQ(cards[0]->width(), area->viewport()->width() - 2 * 10);
        }
        const int rows = (9 + columns - 1) / columns;
        EXPECT_GE(area->widget()->height(), rows * cards[0]->height() + (rows - 1) * 8) << "it all scrolls";
    }
}

// A form keeps to a 640-wide column centred in a wider window, and its full-width primary button
// to its caption's width in that column; on a phone both span the window as before.
TEST_F(DesktopLayoutTest, AFormKeepsToItsColumnAndItsPrimaryButtonToItsCaption) {
    for (const auto& [name, size] : kSizes) {
        SCOPED_TRACE(name);
        Responsive::instance().setOverrideSize(size);
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        column->setContentsMargins(0, 0, 0, 0);
        auto* field = new QLineEdit;
        column->addWidget(field);
        auto* button =
            new PrimaryButton({.onPressed = [] {}, .text = u"Agree and Continue"_qs, .isFullWidth = true});
        column->addWidget(button);
        std::unique_ptr<QScrollArea> area(scrollingForm(form));
        area->resize(size);
        area->show();
        QCoreApplication::processEvents();
        const int view = area->viewport()->width();
        const bool phone = size.width() < 600;
        EXPECT_EQ(form->width(), std::min(view, Responsive::kFormWidth));
        EXPECT_NEAR(form->mapTo(area->viewport(), form->rect().center()).x(), view / 2, 1) << "centred";
        EXPECT_EQ(field->width(), form->width());
        if (phone) {
            EXPECT_EQ(button->width(), form->width()) << "a phone's button spans its column";
        } else {
            EXPECT_EQ(button->width(), button->sizeHint().width());
            EXPECT_LT(button->width(), form->width() * 3 / 4) << "the button keeps to its caption";
            EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->caption()));
            EXPECT_NEAR(button->geometry().center().x(), form->width() / 2, 1) << "centred in the form";
        }
    }
}

// A page of one thing shows its picture beside its details from a desktop's width on, both from
// the top and the picture at most 640 wide; narrower windows stack them, the picture still bounded.
TEST_F(DesktopLayoutTest, AMediaPageStandsSideBySideOnADesktopAndStackedOnAPhone) {
    for (const auto& [name, size] : kSizes) {
        SCOPED_TRACE(name);
        auto* media = new Card(0, nullptr);
        auto* details = new QLabel(u"Price"_qs);
        MediaDetails page(media, details);
        page.resize(size);
        page.show();
        QCoreApplication::processEvents();
        const bool side = size.width() >= MediaDetails::kSideBySideFrom;
        EXPECT_EQ(page.isSideBySide(), side);
        EXPECT_LE(media->width(), MediaDetails::kMaxMediaWidth);
        EXPECT_EQ(media->height(), media->width() * 9 / 16 + 60) << "the picture keeps its shape";
        if (side) {
            EXPECT_EQ(media->x(), 0);
            EXPECT_EQ(details->y(), media->y());
            EXPECT_GE(details->x(), media->geometry().right());
            EXPECT_GE(details->width(), size.width() / 2 - MediaDetails::kSpacing);
        } else {
            EXPECT_GE(details->y(), media->geometry().bottom());
            EXPECT_EQ(details->width(), size.width());
            EXPECT_NEAR(media->geometry().center().x(), size.width() / 2, 1);
        }
    }
}

// A carousel of bounded cards shows as many side by side as the card grid gives (one on a phone),
// slides while there are more than it shows and stands still when all of them fit.
TEST_F(DesktopLayoutTest, ACarouselOfBoundedCardsShowsSeveralOnADesktop) {
    const int inView[] = {1, 2, 3, 4};
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const auto& [name, size] = kSizes[i];
        SCOPED_TRACE(name);
        Responsive::instance().setOverrideSize(size);
        for (const int count : {6, 2}) {
            Carousel carousel(
                {.viewportFraction = 0.95, .maxCardWidth = Responsive::kMaxCardWidth, .slideMs = 0});
            std::vector<QWidget*> cards;
            for (int c = 0; c < count; ++c) cards.push_back(new QLabel(QString::number(c)));
            carousel.setCards(cards);
            carousel.resize(size.width(), 200);
            carousel.show();
            QCoreApplication::processEvents();
            const QRect view = carousel.rect();
            int visible = 0;
            for (QWidget* card : cards) visible += view.contains(card->geometry()) ? 1 : 0;
            EXPECT_EQ(visible, std::min(count, inView[i]));
            if (inView[i] > 1) {
                EXPECT_LE(cards[0]->width(), Responsive::kMaxCardWidth);
            }
            const QPoint before = cards[0]->pos();
            carousel.next();
            EXPECT_EQ(carousel.currentIndex() != 0, count > inView[i]);
            if (count <= inView[i]) {
                EXPECT_EQ(cards[0]->pos(), before) << "all in view: it stands still";
            }
        }
    }
}

// Escape from a control inside the open drawer closes it; a key the drawer does not take passes on.
TEST_F(DesktopLayoutTest, EscapeClosesTheOpenDrawer) {
    QWidget page;
    page.resize(1280, 800);
    auto* drawer = new QWidget;
    auto* entry = new QPushButton(u"Home"_qs, drawer);
    DrawerHost host(drawer, &page);
    page.show();
    host.open();
    QCoreApplication::processEvents();
    ASSERT_TRUE(host.isOpen());
    QTest::keyClick(entry, Qt::Key_A);
    EXPECT_TRUE(host.isOpen());
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_FALSE(host.isOpen());
}

// A list of text rows keeps to a centred reading column on wider windows.
TEST_F(DesktopLayoutTest, TextRowsKeepAReadingColumn) {
    for (const auto& [name, size] : kSizes) {
        SCOPED_TRACE(name);
        Responsive::instance().setOverrideSize(size);
        PaginatedCustomListBuilder list(
            [](QWidget* parent, int i) { return new QLabel(QString::number(i), parent); }, 5);
        list.setReadingColumn(true);
        list.resize(size);
        list.show();
        QCoreApplication::processEvents();
        QWidget* row = list.rowWidget(0);
        ASSERT_NE(row, nullptr);
        const int view = list.viewport()->width();
        EXPECT_EQ(row->width(), std::min(view, Responsive::kReadingWidth));
        EXPECT_NEAR(row->geometry().center().x(), view / 2, 1);
    }
}

// The kit's lazy list, as every scrolled view: a notch is three lines, a trackpad its pixels,
// Home and End its ends, and changing to a grid keeps that.
TEST_F(DesktopLayoutTest, TheLazyListScrollsByNotchesPixelsAndPagingKeys) {
    WheelScrolling::install();
    for (int maxCard : {0, Responsive::kMaxCardWidth}) {
        SCOPED_TRACE(maxCard ? "grid" : "list");
        Responsive::instance().setOverrideSize({1280, 800});
        CustomListBuilder list({.itemCount = 1000,
                                .itemBuilder = [](QWidget* parent, int i) { return new Card(i, parent); },
                                .maxCardWidth = maxCard});
        list.resize(1280, 800);
        list.show();
        QCoreApplication::processEvents();
        QScrollBar* bar = list.scrollBar();
        testing_support::wheelDown(list.rowWidget(0), 3);
        EXPECT_EQ(bar->value(), 3 * WheelScrolling::notchPixels());
        testing_support::wheelOver(list.viewport(), QPoint(0, 30), QPoint(0, 25));
        EXPECT_EQ(bar->value(), 3 * WheelScrolling::notchPixels() - 25);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_End);
        EXPECT_EQ(bar->value(), bar->maximum());
        QTest::keyClick(&list, Qt::Key_PageUp);
        EXPECT_EQ(bar->value(), bar->maximum() - bar->pageStep());
        QTest::keyClick(&list, Qt::Key_Home);
        EXPECT_EQ(bar->value(), 0);
    }
}

}  // namespace
}  // namespace desktop_layout_test

namespace {

// A scrolling column uses a phone's or tablet's whole width and keeps to a centred reading column
// on a wide window.
TEST(Lists, AScrollingColumnKeepsToAReadingColumnOnWideWindows) {
    for (const int windowWidth : {390, 834, 1280, 1920}) {
        SCOPED_TRACE(windowWidth);
        auto* label = new QLabel(QStringLiteral("A row"));
        std::unique_ptr<QScrollArea> area(app::scrollingColumn({label}, 10, 8));
        area->resize(windowWidth, 600);
        area->show();
        testing_support::spin(20ms);
        const int inside = area->viewport()->width();
        const int expected = std::min(inside - 2 * 10, platform::Responsive::kReadingWidth);
        EXPECT_EQ(label->width(), expected);
        EXPECT_EQ(label->mapTo(area->viewport(), QPoint(0, 0)).x(), std::max(10, (inside - expected) / 2))
            << "centred";
    }
}

}  // namespace
