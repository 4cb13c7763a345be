/*
 * Checks how home tiles are laid out and painted: cell geometry in the plain, sideways and
 * staggered grids, the source of each picture, title and chevron sizes, and the look at each theme
 * position. The grid tests fix a window size, set the flavor, store a tile document and then load,
 * which passes the tiles through the bloc to a grid built beforehand. Cell heights follow the
 * window size and not the grid's own, so a size override has to be in place before anything is
 * measured. Painting is checked on pixels grabbed from widgets or drawn into images. The last test
 * saves its pictures to the artefact directory for viewing.
 */
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <set>
#include <gtest/gtest.h>

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/home/tiles/dashboard_tile.h"
#include "app/screens/home/tiles/dashboard_tiles_builder.h"
#include "app/screens/home/tiles/other_layout_tile.h"
#include "app/screens/home/tiles/tile_card.h"
#include "app/screens/home/tiles/tile_looks.h"
#include "app/ui/network_image_cache.h"
#include "app/ui/tiles/home_card_arrow.h"
#include "app/ui/tiles/home_card_icon.h"
#include "app/ui/tiles/home_card_title.h"
#include "app/ui/tiles/tile_paint.h"
#include "platform/ui/responsive.h"
#include "tests/app/tiles/tiles_fixture.h"

namespace app::tiles_test {
namespace {

using T = TileType;

// The window size the tiles are measured against, put back after each test.
class WindowSize {
public:
    explicit WindowSize(QSize size) { platform::Responsive::instance().setOverrideSize(size); }
    // This clears the override and does not bring back an earlier one, so two of these objects
    // must not be alive at once: the first to go would remove the other's size.
    ~WindowSize() { platform::Responsive::instance().clearOverrideSize(); }
    void set(QSize size) { platform::Responsive::instance().setOverrideSize(size); }
};

// The remote flag keeps its default, so the result counts as a built-in tile until a test sets it.
TileModel tileOf(TileType type, const char* title = "Tile") {
    TileModel tile;
    tile.type = type;
    tile.title = title;
    return tile;
}

// Starting from an explicit array makes a count of 0 give "tiles":[] and not null. Titles count
// from 1.
std::string documentOf(int count) {
    Json tiles = Json::array();
    for (int i = 0; i < count; ++i)
        tiles.push_back({{"title", "Tile " + std::to_string(i + 1)}, {"type", "NOTES"}});
    return Json{{"tiles", tiles}}.dump();
}

QByteArray pngPicture(QColor colour) {
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(TilesTest, CellsAreAShareOfTheWindowHeightInTwoColumns) {
    WindowSize window({400, 800});
    // 12.7 % of the window height: 0.127 * 800 = 101.6.
    EXPECT_NEAR(UIHelper::getTileHeight(), 101.6, 1e-9);
    window.set({1280, 800});
    // The height is still 800, but the wide window takes a larger share: 0.15 * 800 = 120.
    EXPECT_NEAR(UIHelper::getTileHeight(), 120.0, 1e-9);
    // A height set by the flavor replaces the share of the window altogether.
    flavor->tileHeight = 90;
    EXPECT_EQ(UIHelper::getTileHeight(), 90);
    flavor->tileHeight.reset();

    // One grid serves all the checks below: columns() follows the flavor and the window as they
    // are at the call, not as they were at construction.
    DashboardTilesBuilder grid(bloc);
    for (bool review : {false, true}) {
        flavor->testMode = review;
        for (QSize size : {QSize(400, 800), QSize(1280, 800)}) {
            window.set(size);
            EXPECT_EQ(grid.columns(), 2) << review << " " << size.width();
        }
    }
    flavor->testMode = false;
    // A span given for phones alone must leave other screen classes at the default of two.
    flavor->tileSpan = {{ScreenClass::phone, 3}};
    window.set({400, 800});
    EXPECT_EQ(grid.columns(), 3);
    window.set({1280, 800});
    EXPECT_EQ(grid.columns(), 2);  // the map has no tablet entry
}

TEST_F(TilesTest, TheGridShowsProgressThenLaysSevenTilesInFourRows) {
    WindowSize window({400, 800});
    DashboardTilesBuilder grid(bloc);
    grid.resize(390, 600);
    // The grid exists before any load, so the bloc has no tiles to give it yet.
    EXPECT_TRUE(grid.showsProgress());
    EXPECT_TRUE(grid.tiles().empty());

    LocalRepo::setAppSettingsJsonData(documentOf(7));
    load(ConfigurationModel{});
    ASSERT_EQ(grid.tiles().size(), 7u);
    EXPECT_FALSE(grid.showsProgress());
    const double h = 101.6;
    // Seven tiles in two columns need four rows: 10 above, 4 * 101.6 of tiles and 3 gaps of 5 make
    // 431.4, rounded up to 432 so the last row is not cut.
    EXPECT_EQ(grid.height(), static_cast<int>(std::ceil(10 + 4 * h + 3 * 5)));
    // Index 6 is row 3, column 0: its top is 10 + 3 * 106.6 = 329.8. With a 3-pixel gap between
    // columns, each cell is 193.5 wide and the second column starts at 196.5.
    const QRectF last = grid.cellRect(6);
    EXPECT_NEAR(last.top(), 10 + 3 * (h + 5), 1e-9);
    EXPECT_EQ(last.left(), 0);
    EXPECT_NEAR(last.width(), (390 - 3) / 2.0, 1e-9);
    EXPECT_NEAR(grid.cellRect(1).left(), (390 - 3) / 2.0 + 3, 1e-9);
    for (QWidget* tile : grid.tiles()) EXPECT_EQ(tile->objectName(), u"ThemeOneTile"_qs);

    // An empty list is a finished load: the progress sign goes, and the height is 0 without even
    // the 10 pixels above the first row.
    LocalRepo::setAppSettingsJsonData(R"({"tiles":[]})");
    load(ConfigurationModel{});
    EXPECT_TRUE(grid.tiles().empty());
    EXPECT_FALSE(grid.showsProgress());
    EXPECT_EQ(grid.height(), 0);
}

TEST_F(TilesTest, ASidewaysGridIsAStripOneTileHighThatScrolls) {
    flavor->tileScrollDirection = Qt::Horizontal;
    flavor->tileWidth = 150;
    WindowSize window({400, 800});
    DashboardTilesBuilder grid(bloc);
    grid.resize(390, 600);
    LocalRepo::setAppSettingsJsonData(documentOf(5));
    load(ConfigurationModel{});
    ASSERT_EQ(grid.tiles().size(), 5u);
    ASSERT_TRUE(grid.strip());

    // Two rows share the strip's 101.6 height; the five tiles fill three columns top to bottom.
    const double thickness = (101.6 - 3) / 2;
    // Cells fill downwards first, so index 1 lies under index 0, and each is (101.6 - 3) / 2 =
    // 49.3 high.
    EXPECT_EQ(grid.cellRect(0), QRectF(0, 0, 150, thickness));
    EXPECT_EQ(grid.cellRect(1), QRectF(0, thickness + 3, 150, thickness));
    // Index 4 opens the third column: 2 * (150 + 5) = 310 from the left, in the top row.
    EXPECT_EQ(grid.cellRect(4), QRectF(2 * (150 + 5), 0, 150, thickness));
    for (QWidget* tile : grid.tiles()) EXPECT_EQ(tile->parentWidget(), grid.strip()->widget());
    // Three columns and two gaps make 460, wider than the 390 of the grid, so there is something
    // to scroll.
    EXPECT_EQ(grid.strip()->widget()->width(), 3 * 150 + 2 * 5);
    // Wider than the window: the bar sits below the tiles, which keep their whole height.
    grid.show();
    QCoreApplication::processEvents();
    EXPECT_GE(grid.strip()->viewport()->height(), static_cast<int>(101.6));
    // At the far end of the scroll range the last tile's right edge must be in view. The content
    // widget's position is the negative scroll offset, so translating by it turns tile coordinates
    // into viewport coordinates; the one pixel taken off leaves room for rounding.
    grid.strip()->horizontalScrollBar()->setValue(grid.strip()->horizontalScrollBar()->maximum());
    EXPECT_TRUE(grid.strip()->viewport()->rect().contains(
        grid.tiles()[4]->geometry().translated(grid.strip()->widget()->pos()).topRight() - QPoint(1, 0)));
}

TEST_F(TilesTest, AStaggeredGridOffsetsItsColumnsWithTallAndShortTiles) {
    flavor->useStaggeredTileBuilder = true;
    WindowSize window({400, 800});
    DashboardTilesBuilder grid(bloc);
    grid.resize(390, 600);
    LocalRepo::setAppSettingsJsonData(documentOf(4));
    load(ConfigurationModel{});
    ASSERT_EQ(grid.tiles().size(), 4u);
    EXPECT_FALSE(grid.strip());
    // Tall, short, short, tall; each under the shorter column, 5 apart, 10 from the top.
    const double h = 101.6;
    const double w = (390 - 3) / 2.0;
    const double right = w + 3;
    // Tall tiles are 1.5 * 101.6 = 152.4 high. After the first two, the left column ends at 162.4
    // and the right at 111.6, so the third tile goes right at 116.6 and ends at 218.2; the fourth
    // then goes left at 167.4.
    const QRectF expected[] = {
        {0, 10, w, 1.5 * h}, {right, 10, w, h}, {right, 10 + h + 5, w, h}, {0, 10 + 1.5 * h + 5, w, 1.5 * h}};
    for (int i = 0; i < 4; ++i) {
        const QRectF cell = grid.cellRect(i);
        EXPECT_NEAR(cell.left(), expected[i].left(), 1e-9) << i;
        EXPECT_NEAR(cell.top(), expected[i].top(), 1e-9) << i;
        EXPECT_NEAR(cell.height(), expected[i].height(), 1e-9) << i;
        // The widget gets the smallest whole-pixel rectangle around the fractional cell, so it can
        // be slightly larger than the cell.
        EXPECT_EQ(grid.tiles()[static_cast<std::size_t>(i)]->geometry(), cell.toAlignedRect()) << i;
    }
    // The left column is the longer one: 167.4 + 152.4 = 319.8, rounded up to 320.
    EXPECT_EQ(grid.height(), static_cast<int>(std::ceil(10 + 3 * h + 5)));
}

TEST_F(TilesTest, AResizeLaysTheSameTilesOutAgainWithoutReloadingPictures) {
    server.addRoute("GET", "files/pic.png",
                    sandbox::SandboxResponse::text(pngPicture(Qt::red).toStdString(), "image/png"));
    const std::string picture = server.baseUrl() + "files/pic.png";
    LocalRepo::setAppSettingsJsonData(
        Json{{"tiles", Json::array({{{"type", "NOTES"}, {"icon_path", picture}}, {{"type", "BLOG"}}})}}
            .dump());
    WindowSize window({400, 800});
    DashboardTilesBuilder grid(bloc);
    grid.resize(390, 400);
    load(ConfigurationModel{});
    ASSERT_EQ(grid.tiles().size(), 2u);
    auto* icon = grid.tiles()[0]->findChild<HomeCardIcon*>();
    ASSERT_TRUE(icon);
    // The picture must have arrived before requests are counted, or a late one would blur the
    // comparison after the resize.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !icon->isLoading(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(icon->showsFallback());
    const auto before = grid.tiles();
    // The cache is shared by the whole process, so the test compares with this count and expects
    // no fixed number.
    const int requests = NetworkImageCache::instance().networkRequests();

    window.set({500, 1000});
    grid.resize(590, 400);
    QCoreApplication::processEvents();
    // The vectors hold pointers, so equality means the very same widgets in the same order, not
    // rebuilt ones.
    EXPECT_EQ(grid.tiles(), before);
    // 12.7 % of the new window height of 1000; the grid's own height stayed at 400 and has no part
    // in it.
    EXPECT_NEAR(grid.cellRect(0).height(), 127.0, 1e-9);
    EXPECT_EQ(grid.tiles()[0]->height(), 127);
    EXPECT_NEAR(icon->pictureSize().height(), 55.0, 1e-9);  // 5.5 % of the new height
    EXPECT_EQ(NetworkImageCache::instance().networkRequests(), requests);
}

TEST_F(TilesTest, APictureComesFromTheAddressTheAssetOrTheKindWithCoursesOnFailure) {
    server.addRoute("GET", "files/missing.png", sandbox::SandboxResponse::text("", "text/plain", 404));
    TileModel remote = tileOf(T::notes);
    remote.remote = true;
    remote.iconPath = server.baseUrl() + "files/missing.png";
    HomeCardIcon network(remote);
    EXPECT_EQ(network.source(), HomeCardIcon::Source::network);
    // The fallback can be judged only once the 404 reply is in; until then the picture still
    // counts as loading.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !network.isLoading(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(network.showsFallback());

    // A path of spaces counts as no path, even on a remote tile: a given asset comes next, and
    // without one the icon of the tile's kind.
    remote.iconPath = "   ";
    HomeCardIcon blankRemote(remote, {.assetPath = u"assets/images/flavors/velmora_classes/blog.png"_qs});
    EXPECT_EQ(blankRemote.source(), HomeCardIcon::Source::asset);
    HomeCardIcon kindIcon(remote);
    EXPECT_EQ(kindIcon.source(), HomeCardIcon::Source::typeIcon);
    EXPECT_EQ(kindIcon.path(), AssetHelper::notes());
    EXPECT_FALSE(kindIcon.showsFallback());

    // A built-in tile's path is an asset, never an address.
    TileModel builtIn = tileOf(T::liveTest);
    builtIn.iconPath = "https://cdn.example/x.png";
    HomeCardIcon asAsset(builtIn, {.assetPath = u"assets/images/no_such_picture.png"_qs});
    // The tile is not remote, so its address is passed over for the asset. That file does not
    // exist, and the fallback is there right after construction, with no wait.
    EXPECT_EQ(asAsset.source(), HomeCardIcon::Source::asset);
    EXPECT_TRUE(asAsset.showsFallback());

    for (TileType type : {T::study, T::newBlog, T::folderCourses, T::webview})
        EXPECT_EQ(UIHelper::getTileIcon(type), AssetHelper::courses()) << toString(type).toStdString();
    EXPECT_EQ(UIHelper::getTileIcon(T::savedQuestions), AssetHelper::savedQuestion());
    // An icon set by the flavor for a kind takes precedence over the built-in one.
    flavor->customTileIcons[T::savedQuestions] = u"assets/images/own.png"_qs;
    EXPECT_EQ(UIHelper::getTileIcon(T::savedQuestions), u"assets/images/own.png"_qs);
}

// The colour at the middle of the tile box's left edge.
QColor leftEdge(QWidget& widget, const QRectF& box) {
    // Box coordinates are used directly as image pixels, which holds at a device pixel ratio of 1.
    // Rounding the left edge down picks the pixel that the edge runs through.
    const QImage image = widget.grab().toImage();
    return image.pixelColor(static_cast<int>(std::floor(box.left())), static_cast<int>(box.center().y()));
}

TEST_F(TilesTest, ThemeOneTileHasABorderOnlyInReviewMode) {
    WindowSize window({400, 800});
    const TileModel builtIn = tileOf(T::liveTest, "Live Test");
    for (bool review : {false, true}) {
        flavor->testMode = review;
        // The look is made anew in each pass, after the mode is set, because the border is decided
        // when the look is built.
        TileCard tile(builtIn, *sideLayoutLook(0, builtIn));
        tile.resize(190, 102);
        EXPECT_EQ(tile.objectName(), u"ThemeOneTile"_qs);
        EXPECT_EQ(tile.look().box.borderColor.has_value(), review);
        EXPECT_EQ(tile.look().box.radii[0], 8);
        EXPECT_EQ(tile.look().box.shadows.size(), 1u);
        EXPECT_EQ(tile.homeCardTitle()->shownFontSize(), 15);
        EXPECT_FALSE(tile.arrow());
        const QColor edge = leftEdge(tile, tile.tileBox());
        if (review) {
            EXPECT_EQ(tile.look().box.borderWidth, 1);
            EXPECT_EQ(*tile.look().box.borderColor, 0xFF74070Cu);
            // The edge pixel may be blended with its surroundings, so red only has to come within
            // 40 of 0x74. Green below 60 is what tells the dark border from the white fill.
            EXPECT_LT(std::abs(edge.red() - 0x74), 40) << edge.name().toStdString();
            EXPECT_LT(edge.green(), 60);
        } else {
            EXPECT_GT(edge.green(), 200) << edge.name().toStdString();  // white fill, no border
        }
    }
}

// The largest difference of a channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    // The loops run over the size of the first picture, so the second must be at least as large.
    // Alpha is compared too, which makes differences in shadows on a transparent ground count.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// A box is painted from a copy kept per look and size: the copy has the box's own pixels, shadows
// and border whole, wherever the box sits within the pixel grid, and two looks of one size never
// take each other's copy.
TEST_F(TilesTest, AKeptCopyOfATileBoxHasThePixelsOfTheBoxPaintedAtOnce) {
    TileDecoration gradient = TileDecoration::rounded(8);
    gradient.gradient = TileGradient{{1, 0}, {-1, 0}, {0xFFFFE0B2u, 0xFFFFFFFFu}, {}};
    gradient.borderColor = 0xFFF38D1Bu;
    gradient.borderWidth = 1.5;
    gradient.shadows = {{0x59A2BEA8u, {0, 4}, 4, 0}};
    TileDecoration plain = TileDecoration::rounded(12);
    plain.fill = 0xFFFFF4E5u;
    plain.shadows = {{0x40000000u, {-3, -2}, 9, 2}, {0x22FF0000u, {2, 6}, 3, 1}};
    TileDecoration hairline;
    hairline.radii = {0, 6, 0, 6};
    hairline.fill = 0x80336699u;
    hairline.borderColor = 0xFF000000u;
    const struct {
        const char* name;
        const TileDecoration* look;
        QRectF box;
        // A fractional shift changes where the box falls within a pixel: 7.97 + 3.5 = 11.47 and
        // 7.24 + 0.25 = 7.49. The whole-pixel shift of the last case moves the box but keeps its
        // fractions.
        QPointF shift;  // the painter's own translation
    } cases[] = {
        {"gradient, border and shadow off the pixel grid", &gradient, {7.97, 7.24, 187.06, 100.52}, {}},
        {"the same in a translated painter", &gradient, {7.97, 7.24, 187.06, 100.52}, {3.5, 0.25}},
        {"two shadows reaching past the box", &plain, {20, 18.5, 150, 140}, {}},
        {"a translucent fill with a one-pixel line", &hairline, {4.25, 4.75, 60, 33}, {1, 1}},
    };
    // Each call paints on a fresh transparent image, so nothing is carried from one picture to the
    // next except the kept copies themselves.
    const auto picture = [](const TileDecoration& look, const QRectF& box, QPointF shift, bool kept) {
        QImage image(240, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(shift);
        if (kept)
            paintTileBox(painter, box, look);
        else
            paintTileBoxAtOnce(painter, box, look);
        return image;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage direct = picture(*c.look, c.box, c.shift, false);
        // The order of the two checks matters: the first call with this look and size makes the
        // copy, the second has to find it. The allowance of 2 per channel covers the rounding of
        // painting by way of a copy.
        EXPECT_LE(largestDifference(picture(*c.look, c.box, c.shift, true), direct), 2)
            << "drawn into the copy";
        EXPECT_LE(largestDifference(picture(*c.look, c.box, c.shift, true), direct), 2)
            << "taken from the copy";
    }
    // A look of the same size as one kept already.
    TileDecoration other = gradient;
    // Only the colours change; box, radii, border and shadow stay equal, so a copy looked up by
    // size alone would be the wrong one.
    other.gradient->colors = {0xFF2196F3u, 0xFFFFFFFFu};
    const QRectF box(7.97, 7.24, 187.06, 100.52);
    EXPECT_LE(largestDifference(picture(other, box, {}, true), picture(other, box, {}, false)), 2);
    // Proves that the check above can fail: the first gradient colours differ by up to 222 in red
    // (0xFF against 0x21), so a mixed-up copy could not pass within 2.
    EXPECT_GT(largestDifference(picture(other, box, {}, true), picture(gradient, box, {}, true)), 100);
}

// The second item has a single colour, 4278190080, which is 0xFF000000, opaque black. Had it been
// painted, the sampled pixel would be dark instead of almost white.
TEST_F(TilesTest, AGradientFlagWithoutTwoColoursPaintsThePlainFill) {
    WindowSize window({400, 800});
    for (const char* item : {R"({"type":"NOTES","is_gradient":true})",
                             R"({"type":"NOTES","is_gradient":true,"gradients":[4278190080]})"}) {
        SCOPED_TRACE(item);
        const TileModel tile = TileModel::remoteFromJson(Json::parse(item), nullptr);
        // The widget has no parent, so the test owns it and deletes it at the end of each pass.
        QWidget* widget = getDashboardTile(tile);
        widget->resize(190, 102);
        const QImage image = widget->grab().toImage();
        const QColor middle = image.pixelColor(20, 51);  // inside the box, left of the picture
        EXPECT_GT(middle.lightness(), 230) << middle.name().toStdString();
        delete widget;
    }
}

TEST_F(TilesTest, TitlesShrinkInWholeStepsToFitTwoLinesAndChevronsFollowTheirSwitches) {
    WindowSize window({400, 800});
    HomeCardTitle shortTitle(u"Notes"_qs);
    shortTitle.resize(120, 60);
    // A short title keeps the full size of 17, the upper end of the range; 12 is the lower end.
    EXPECT_EQ(shortTitle.shownFontSize(), 17);
    HomeCardTitle longTitle(u"RPSC College Lecturer (ABST & EAFM) Commerce"_qs);
    longTitle.resize(120, 60);
    const double shrunk = longTitle.shownFontSize();
    EXPECT_LT(shrunk, 17);
    EXPECT_GE(shrunk, 12);
    // Equal to its own floor means a whole number: the size goes down in full steps, not by a
    // scaled fraction.
    EXPECT_EQ(shrunk, std::floor(shrunk));
    HomeCardTitle endless(QString(u"Very long words "_qs).repeated(12));
    endless.resize(120, 60);
    // This text cannot fit two lines at a width of 120 even at the smallest size, so shrinking
    // stops at 12.
    EXPECT_EQ(endless.shownFontSize(), 12);

    HomeCardArrow both({.color = 0xFF000000u, .size = 12});
    both.resize(100, 20);
    EXPECT_EQ(both.chevronCount(), 2);
    // Two chevrons of 12 make an area 24 wide, set against the right and bottom edges: 100 - 24 =
    // 76 and 20 - 12 = 8.
    EXPECT_EQ(both.chevronArea(), QRectF(76, 8, 24, 12));
    HomeCardArrow single({.hideSpacer = true, .size = 12, .centerAligned = true, .singleArrow = true});
    single.resize(100, 20);
    // Without the spacer the single chevron starts at the left edge, and centring puts it at (20 -
    // 12) / 2 = 4 from the top.
    EXPECT_EQ(single.chevronArea(), QRectF(0, 4, 12, 12));
}

// Several positions may share one look, as 0, 19 and 69 do, and a position below the range, -1,
// gets ThemeOneTile instead of failing.
TEST_F(TilesTest, EveryThemePositionHasItsLook) {
    const TileModel tile = tileOf(T::notes);
    const std::map<int, const char*> expected{
        {0, "ThemeOneTile"},      {19, "ThemeOneTile"},  {69, "ThemeOneTile"},  {1, "ThemeTwoTileCard"},
        {82, "ThemeTwoTileCard"}, {5, "ThemeSixTile"},   {81, "ThemeSixTile"},  {8, "ThemeNineTile"},
        {78, "ThemeNineTile"},    {80, "ThemeNineTile"}, {20, "BostrevelTile"}, {22, "ThemeLumcrestTileCard"},
        {23, "UlbroskTile"},      {24, "DextrelTile"},   {57, "CaldemireTile"}, {77, "NuvestraTile"},
        {79, "ImbrosaTile"},      {83, "ThemeOneTile"},  {-1, "ThemeOneTile"}};
    for (const auto& [position, member] : expected) {
        // The tile is made without a parent, so the unique_ptr is its sole owner.
        std::unique_ptr<QWidget> widget(dashboardTileAt(position, tile));
        EXPECT_EQ(widget->objectName(), QString::fromUtf8(member)) << position;
    }
    std::set<QString> members;
    for (int position = 0; position < kThemeCount; ++position) {
        std::unique_ptr<QWidget> widget(dashboardTileAt(position, tile));
        members.insert(widget->objectName());
    }
    // Counts distinct object names, so positions sharing a look count once. Adding a look under a
    // new name, or merging two, changes this sum.
    EXPECT_EQ(members.size(), 21u + 56u);
}

// A sheet of one sample tile per theme position, eight to a row.
QWidget* everyLookSheet() {
    auto* sheet = new QWidget;
    // A palette, not a style sheet: a sheet's background would reach every label of the tiles.
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    sheet->setPalette(palette);
    sheet->setAutoFillBackground(true);
    TileModel sample;
    sample.type = T::liveTest;
    sample.title = "Live Test";
    const int columns = 6;
    const QSize cell(190, 120);
    for (int position = 0; position < kThemeCount; ++position) {
        // Positions fill rows from left to right, six to a row. Position 7 is column 1 of row 1: x
        // = 198 + 4 = 202 and y = 142 + 4 = 146.
        const int x = (position % columns) * (cell.width() + 8) + 4;
        const int y = (position / columns) * (cell.height() + 22) + 4;
        auto* caption = new QLabel(QString::number(position), sheet);
        // The caption takes the top 18 of the 22 pixels added to each row, and the tile starts
        // right below it, which leaves 4 between rows.
        caption->setGeometry(x, y, cell.width(), 18);
        QWidget* tile = dashboardTileAt(position, sample, sheet);
        tile->setGeometry(QRect(QPoint(x, y + 18), cell));
    }
    // Rounds up, so a last row that is only partly filled still gets its height.
    const int rows = (kThemeCount + columns - 1) / columns;
    sheet->resize(columns * (cell.width() + 8) + 8, rows * (cell.height() + 22) + 8);
    // The caller owns the sheet; captions and tiles are its children and are deleted with it.
    return sheet;
}

TEST_F(TilesTest, GalleryOfTheGridAndOfEveryLook) {
    // Done before any widget is made, so that the saved pictures show their text in the kit's
    // font.
    AssetHelper::installFonts(KitSettings::current().fontFamily);
    const QDir dir(testing_support::artefactDir(u"tiles_gallery"_qs));
    const std::pair<const char*, QSize> sizes[] = {{"phone", {390, 844}}, {"tablet", {834, 1194}}};
    for (const auto& [sizeName, size] : sizes) {
        WindowSize window(size);
        for (const char* set : {"review", "document"}) {
            // Review mode shows the nine built-in tiles although the same document is stored for
            // both sets.
            flavor->testMode = std::string(set) == "review";
            LocalRepo::setAppSettingsJsonData(sandboxTileDocument());
            // The page owns everything below it: setWidget takes over the content, and the layout
            // makes the grid a child of the content. That is why the plain new calls need no
            // delete.
            auto page = std::make_unique<QScrollArea>();
            page->setWidgetResizable(true);
            auto* grid = new DashboardTilesBuilder(bloc);
            auto* content = new QWidget;
            QPalette palette = content->palette();
            palette.setColor(QPalette::Window, Qt::white);
            content->setPalette(palette);
            content->setAutoFillBackground(true);
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(12, 0, 12, 0);
            column->addWidget(grid);
            column->addStretch();
            page->setWidget(content);
            page->resize(size);
            page->show();
            // The page is already on screen when the tiles arrive; the event pass after the load
            // lets the layout settle before the grab.
            load(ConfigurationModel{});
            QCoreApplication::processEvents();
            // The document has seven tiles, but the default configuration leaves out the test-pass
            // tile, so six remain.
            EXPECT_EQ(grid->tiles().size(), flavor->testMode ? 9u : 6u);
            // Set and size are both in the name, as in grid_review_phone.png, so the four pictures
            // do not overwrite each other.
            const QString file = dir.filePath(
                QStringLiteral("grid_%1_%2.png").arg(QLatin1String(set), QLatin1String(sizeName)));
            ASSERT_TRUE(page->grab().toImage().save(file)) << file.toStdString();
        }
    }
    flavor->testMode = false;
    // The overrides of the loop are gone by now, so the sheet needs a window size of its own for
    // its tiles to measure against.
    WindowSize window({390, 844});
    std::unique_ptr<QWidget> sheet(everyLookSheet());
    sheet->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sheet->grab().toImage().save(dir.filePath(u"every_look.png"_qs)));
}

}  // namespace
}  // namespace app::tiles_test
