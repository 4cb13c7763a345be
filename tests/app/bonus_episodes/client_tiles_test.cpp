/*
 * Checks the client tiles of the course catalogue at three depths: the card facts worked out from
 * a course record, the widgets the picker builds for a flavor, and the routes that their buttons
 * open. card() sets the flavor, builds a tile through the picker and adds it to the host page that
 * SetUp has opened, where the tests read or click it. The flavor, session and profile are
 * process-wide, so a test sets the ones it depends on before it builds a tile. The last test draws
 * whole pages of tiles and saves them as pictures.
 */
#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/models/user_profile.h"

#include "app/screens/catalogue/batch_course_card.h"
#include "app/screens/catalogue/folder_course_cards.h"
#include "app/screens/catalogue/lumcrest_folder_level_course_tile.h"
#include "app/screens/catalogue/orvallis_folder_level_course_tile.h"
#include "tests/app/catalogue/catalogue_fixture.h"
#include "app/screens/routes/course_purchase_routes.h"
#include "tests/app/support/screen_stand_in.h"

namespace app {
// GoogleTest finds this through argument-dependent lookup, so it has to sit in the namespace of
// BatchCardFacts. It makes a failed comparison readable: "999|₹|001|17" is a card at 999 that is
// neither bought nor offline and has a 17 percent discount.
void PrintTo(const BatchCardFacts& f, std::ostream* out) {
    *out << f.priceText.toStdString() << "|" << f.currencySign.toStdString() << "|" << f.bought << f.offline
         << f.discount << "|" << f.discountPercent.toStdString();
}
}  // namespace app

namespace bonus_test {
namespace {

using app::AllCourseData;
using app::BatchCardFacts;
using Json = nlohmann::ordered_json;

AllCourseData record(const char* json) { return AllCourseData::fromJson(Json::parse(json)); }

TEST(BatchCardFactsTest, PriceOwnershipOfflineCurrencyAndDiscountComeFromTheRecord) {
    struct Case {
        const char* name;
        const char* course;
        // Whether this card takes note of offline_flag; without it the facts say "not offline"
        // even when the record has the flag set.
        bool knowsOffline;
        // In order: price text, currency sign, bought, offline, has a discount, discount percent.
        BatchCardFacts facts;
    };
    // In the first case "-1" counts as no price before tax, so 999 stands, and (1200 - 999) / 1200
    // = 16.75 percent is given as 17. A list price that is "0", not a number, missing or equal to
    // the price gives no discount and an empty percentage. Flags and prices count the same as JSON
    // numbers and as text.
    const Case cases[] = {
        {"no price before tax",
         R"({"price":"999","price_without_gst":"-1","mrp":"1200"})",
         false,
         {"999", u"₹"_qs, false, false, true, "17"}},
        {"a blank price before tax",
         R"({"price":"999","price_without_gst":"  ","mrp":"999"})",
         false,
         {"999", u"₹"_qs, false, false, false, ""}},
        {"a missing price before tax",
         R"({"price":499,"mrp":"0"})",
         false,
         {"499", u"₹"_qs, false, false, false, ""}},
        {"the price before tax wins",
         R"({"price":"999","price_without_gst":899,"mrp":"abc"})",
         false,
         {"899", u"₹"_qs, false, false, false, ""}},
        {"bought as a number, another currency",
         R"({"price":"50","is_paid":1,"currency":"USD"})",
         false,
         {"50", u"USD "_qs, true, false, false, ""}},
        {"bought as text, no list price",
         R"({"price":"50","is_paid":"1","currency":""})",
         false,
         {"50", u"₹"_qs, true, false, false, ""}},
        {"offline where the card knows it",
         R"({"price":"50","offline_flag":"1","mrp":"100"})",
         true,
         {"50", u"₹"_qs, false, true, true, "50"}},
        {"offline where the card does not",
         R"({"price":"50","offline_flag":1})",
         false,
         {"50", u"₹"_qs, false, false, false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BatchCardFacts::of(record(c.course), c.knowsOffline), c.facts);
    }
}

// The client tiles as the picker gives them, with the flavor switched in the test.
class ClientTilesTest : public catalogue_test::CatalogueTest {
protected:
    app::BatchCourseCard* card(app::Flavors flavor, const char* course) {
        // Set before the picker runs, because the picker chooses the tile class by the flavor.
        app::FlavorConfig::instance().flavor = flavor;
        QWidget* tile = app::FolderCourseCards::folderLevelCourseCard(record(course), u"-1"_qs, host);
        host->layout()->addWidget(tile);
        // Null when the picker gave another kind of tile; the widget still stays in the host's
        // layout.
        return qobject_cast<app::BatchCourseCard*>(tile);
    }
    void SetUp() override {
        CatalogueTest::SetUp();
        host = new QWidget;
        // card() adds to this layout, so it must exist before the first tile is made.
        host->setLayout(new QVBoxLayout);
        // The route name "Host" is what the tests look for when a click should have led nowhere.
        open(host, u"Host"_qs);
    }
    QWidget* host = nullptr;
};

TEST_F(ClientTilesTest, ThePickerGivesEachFlavorItsTile) {
    const char* course = R"({"id":"31","type":"COURSE","price":"10"})";
    // qobject_cast gives null for any other class, so this checks the type of the tile and not
    // just that there is one.
    EXPECT_TRUE(qobject_cast<app::OrvallisFolderLevelCourseTile*>(card(app::Flavors::orvallis, course)));
    for (app::Flavors lumcrest : {app::Flavors::lumcrest, app::Flavors::lumcrest2, app::Flavors::lumcrest3})
        EXPECT_TRUE(qobject_cast<app::LumcrestFolderLevelCourseTile*>(card(lumcrest, course)));
    for (app::Flavors other : {app::Flavors::velmora_classes, app::Flavors::plimsworth}) {
        app::FlavorConfig::instance().flavor = other;
        // Built directly because card() casts to BatchCourseCard, and these flavors are expected
        // to give a FolderLevelCourseTile. The tile is not added to the host, so the unique_ptr
        // deletes it.
        std::unique_ptr<QWidget> tile(app::FolderCourseCards::folderLevelCourseCard(record(course)));
        EXPECT_TRUE(qobject_cast<app::FolderLevelCourseTile*>(tile.get()));
    }
}

TEST_F(ClientTilesTest, ButtonsPriceRowAndChipsFollowTypeOwnershipAndOfflineBatches) {
    struct Case {
        const char* name;
        app::Flavors flavor;
        const char* course;
        // The exact texts in order, so a surplus button fails the case too.
        QStringList buttons;
        const char* price;  // none: no price row
        const char* mrp;
        const char* chip;
        bool registration;
    };
    // The offline flag changes only the Lumcrest tiles: they offer "BOOK A SEAT" in place of
    // Explore and Buy Now, with an arrow button beside it until the course is bought. At 4000
    // against 5000 the discount would be 20 percent, yet the offline tile shows the struck-out
    // list price and no percentage. A bought course has no price row for either client.
    const Case cases[] = {
        {"Orvallis, for sale",
         app::Flavors::orvallis,
         R"({"type":"COURSE","price":"999","mrp":"1200","is_paid":"0"})",
         {u"Explore"_qs, u"Buy Now"_qs},
         "₹999",
         "₹1200",
         "17% Off",
         false},
        {"Orvallis, bought",
         app::Flavors::orvallis,
         R"({"type":"COURSE","price":"999","is_paid":1})",
         {u"Explore"_qs},
         nullptr,
         nullptr,
         nullptr,
         false},
        {"Orvallis ignores the offline flag",
         app::Flavors::orvallis,
         R"({"type":"COURSE","price":"999","mrp":"999","offline_flag":"1"})",
         {u"Explore"_qs, u"Buy Now"_qs},
         "₹999",
         nullptr,
         nullptr,
         false},
        {"Lumcrest, for sale in another currency",
         app::Flavors::lumcrest2,
         R"({"type":"COURSE","price":"40","mrp":"80","currency":"USD"})",
         {u"Explore"_qs, u"Buy Now"_qs},
         "USD 40",
         "USD 80",
         "50% Off",
         false},
        {"Lumcrest, offline without a discount",
         app::Flavors::lumcrest,
         R"({"type":"COURSE","price":"5000","mrp":"5000","offline_flag":"1"})",
         {u"BOOK A SEAT"_qs, u"→"_qs},
         "₹5000",
         nullptr,
         nullptr,
         true},
        {"Lumcrest, offline with a discount: no percentage",
         app::Flavors::lumcrest,
         R"({"type":"COURSE","price":"4000","mrp":"5000","offline_flag":1})",
         {u"BOOK A SEAT"_qs, u"→"_qs},
         "₹4000",
         "₹5000",
         nullptr,
         true},
        {"Lumcrest, offline and bought",
         app::Flavors::lumcrest3,
         R"({"type":"COURSE","price":"4000","offline_flag":"1","is_paid":"1"})",
         {u"BOOK A SEAT"_qs},
         nullptr,
         nullptr,
         nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::BatchCourseCard* tile = card(c.flavor, c.course);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->buttonTexts(), c.buttons);
        // Presence is compared both ways: the label must exist exactly when a text is expected. As
        // an ASSERT it also stops the test before a null label could be used below; the list price
        // and the chips follow the same pattern.
        ASSERT_EQ(tile->priceLabel() != nullptr, c.price != nullptr);
        if (c.price) {
            EXPECT_EQ(tile->priceLabel()->text(), QString::fromUtf8(c.price));
        }
        ASSERT_EQ(tile->mrpLabel() != nullptr, c.mrp != nullptr);
        if (c.mrp) {
            EXPECT_EQ(tile->mrpLabel()->text(), QString::fromUtf8(c.mrp));
            EXPECT_TRUE(tile->mrpLabel()->font().strikeOut());
        }
        ASSERT_EQ(tile->discountChip() != nullptr, c.chip != nullptr);
        if (c.chip) {
            EXPECT_EQ(tile->discountChip()->text(), QString::fromUtf8(c.chip));
        }
        ASSERT_EQ(tile->registrationChip() != nullptr, c.registration);
        if (c.registration) {
            // Only the ending is compared, so the chip may have something in front of these words.
            EXPECT_TRUE(tile->registrationChip()->text().endsWith(u"For registration"_qs));
        }
    }
}

TEST_F(ClientTilesTest, AFoldersButtonsDoNothingAndATapOnItOpensTheFolder) {
    app::BatchCourseCard* tile = card(app::Flavors::orvallis, R"({"id":"10","type":"FOLDER","parent_id":"-1",
        "course_name":"Banking","price":"0","is_paid":"0"})");
    click(tile->button(u"Explore"_qs));
    click(tile->button(u"Buy Now"_qs));
    // A navigation that must not happen cannot be waited for, so the event loop runs for 30 ms to
    // let a wrong one show itself.
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(nav.topRouteName(), u"Host"_qs);
    // Unlike the two clicks above, this one is sent to the tile itself and not to a button.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return nav.topRouteName() == u"FolderLevelCoursesScreen"_qs; }));
    // The new screen must list the children of the folder: its own id 10 is the parent, not the
    // "-1" that the folder itself lies under.
    EXPECT_EQ(top()->request().find("\"parent_id\":\"10\"") != std::string::npos, true);
}

// The buttons open a course through the one gate of every course open: a bought course that
// demands an identity document the student has not given opens the upload screen first.
TEST_F(ClientTilesTest, TheButtonsOpenACourseThroughTheDocumentGate) {
    storeSession("42");
    // The profile has the same id as the session. Its "aadhar_image" holds only spaces, which has
    // to count as no document given; together with "is_aadhar_mandatory" on the bought course this
    // leads to the upload screen.
    app::UserProfile profile = app::UserProfile::fromJson(Json::parse(
        R"({"id":"42","name":"Asha","email":"","phone":"","password":"","username":"","photo":"","state":null,
        "district":"","info_1":"","info_2":"","info_3":"","info_4":"","info_5":"","refer_credits":"0","datetime":"",
        "aadhar_image":"  ","aadhar_status":"2","is_blank":false,"refer_code":""})"));
    app::LocalRepo::setUserProfileData(profile);
    app::BatchCourseCard* bought = card(app::Flavors::lumcrest, R"({"id":"31","type":"COURSE","is_paid":"1",
        "is_aadhar_mandatory":"1","course_name":"PO"})");
    click(bought->button(u"Explore"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"AadhaarVerification"_qs; }));
    // Takes the upload screen off again, so that the second tile is clicked with the host on top.
    nav.pop();

    // Not bought and without the mandatory flag, so the same profile now goes straight to the
    // detail screen.
    app::BatchCourseCard* forSale =
        card(app::Flavors::orvallis, R"({"id":"31","type":"COURSE","is_paid":"0","course_name":"PO"})");
    click(forSale->button(u"Buy Now"_qs));
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == u"FolderLevelCoursesDetailScreen"_qs; }));
}

TEST_F(ClientTilesTest, BookASeatStartsThePurchaseOfACourseOnly) {
    QStringList bought;
    // Stands in for the purchase screen and notes the course id of each route it receives, so
    // `bought` tells which tiles started a purchase.
    testing_support::ScreenStandIn<app::CoursePurchaseRoute> purchase(
        [&bought](const app::CoursePurchaseRoute& route) -> QWidget* {
            bought << QString::fromStdString(*AllCourseData::textOf(route.course.id));
            return nullptr;
        });
    // The folder is clicked first; a purchase started by it would put 77 in the list beside the
    // expected 78.
    click(card(app::Flavors::lumcrest, R"({"id":"77","type":"FOLDER","offline_flag":"1"})")
              ->button(u"BOOK A SEAT"_qs));
    click(card(app::Flavors::lumcrest, R"({"id":"78","type":"COURSE","offline_flag":"1"})")
              ->button(u"BOOK A SEAT"_qs));
    EXPECT_EQ(bought, QStringList{u"78"_qs});
}

}  // namespace
}  // namespace bonus_test

namespace bonus_test {
namespace {

// Pictures of both client tiles at phone and tablet widths, for a person to look at.
TEST_F(ClientTilesTest, PicturesOfBothClientTiles) {
    // One picture page: the flavor to draw in and its course records from top to bottom.
    struct Sheet {
        const char* name;
        app::Flavors flavor;
        std::vector<const char*> courses;
    };
    const Sheet sheets[] = {
        {"orvallis_tiles",
         app::Flavors::orvallis,
         {R"({"id":"31","type":"COURSE","course_name":"SBI PO Foundation Batch 2026 with Mock Tests","price":"999",
             "mrp":"1499","is_paid":"0"})",
          R"({"id":"32","type":"COURSE","course_name":"Reasoning Crash Course","price":"499","is_paid":"1"})"}},
        {"lumcrest_tiles",
         app::Flavors::lumcrest,
         {R"({"id":"41","type":"COURSE","course_name":"NEET Online Batch","price":"4999","mrp":"7999"})",
          R"({"id":"42","type":"COURSE","course_name":"NEET Classroom Batch, Kota","price":"25000","mrp":"25000",
              "offline_flag":"1"})",
          R"({"id":"43","type":"COURSE","course_name":"JEE Classroom Batch, Pune","price":"20000","mrp":"30000",
              "offline_flag":"1"})",
          R"({"id":"44","type":"COURSE","course_name":"Bought Classroom Batch","price":"20000","offline_flag":"1",
              "is_paid":"1"})"}},
    };
    const std::pair<const char*, int> widths[] = {{"phone", 390}, {"tablet", 1024}};
    for (const Sheet& sheet : sheets) {
        // All tiles of the sheet are built after this, at both widths, since the picker reads the
        // flavor as it builds each one.
        app::FlavorConfig::instance().flavor = sheet.flavor;
        for (const auto& [size, width] : widths) {
            SCOPED_TRACE(std::string(sheet.name) + " " + size);
            // A new page for each width; being the parent of its tiles, it deletes them at the end
            // of the round.
            QWidget page;
            page.setObjectName(u"picturePage"_qs);
            // Tied to the object name because a rule without a selector would also colour the
            // widgets inside the page.
            page.setStyleSheet(u"#picturePage { background: #F4F4F4; }"_qs);
            auto* column = new QVBoxLayout(&page);
            column->setSpacing(12);
            for (const char* course : sheet.courses)
                column->addWidget(
                    app::FolderCourseCards::folderLevelCourseCard(record(course), u"-1"_qs, &page));
            page.setFixedWidth(width);
            // The height depends on the width where labels wrap. heightForWidth gives -1 when
            // nothing in the layout depends on the width, and the size hint is used then.
            page.resize(width, page.heightForWidth(width) > 0 ? page.heightForWidth(width)
                                                              : page.sizeHint().height());
            page.show();
            // Lets the pending layout and paint events run before the page is grabbed.
            testing_support::spin(std::chrono::milliseconds(80));
            // One file for each sheet and width, such as orvallis_tiles_phone.png, so no picture
            // overwrites another in the same run.
            const QString path = QDir(testing_support::artefactDir(u"free_classes"_qs))
                                     .filePath(QString::fromLatin1(sheet.name) + u"_"_qs +
                                               QString::fromLatin1(size) + u".png"_qs);
            // save() returns false when the file cannot be written; the path is then printed, and
            // the remaining pictures are still made because EXPECT does not end the test.
            EXPECT_TRUE(page.grab().save(path)) << path.toStdString();
        }
    }
}

}  // namespace
}  // namespace bonus_test
