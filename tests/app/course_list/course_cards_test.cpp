/*
 * Checks what the course list's cards, details, overview, price footer and validity line show for
 * given course fields, and how the category filters and the description view choose. The tests
 * build widgets straight from JSON records and read their accessors, or call static helpers,
 * without opening a page or asking the sandbox server. Most are tables whose case name is put in
 * the trace, so a failure names its row. The validity test also sets a switch on the shared
 * FlavorConfig, which has to be in place before the widget is built.
 */
#include <QTextDocument>
#include <QLabel>
#include <QPushButton>

#include "app/flavors/flavor_config.h"
#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/categorized_all_courses.h"
#include "app/screens/course_list/category_courses.h"
#include "app/screens/course_list/course_description_view.h"
#include "app/screens/course_list/course_details.h"
#include "app/screens/course_list/course_validity_text_widget.h"
#include "app/screens/course_list/folder_level_course_over_view_screen.h"
#include "app/screens/course_list/linked_course_card.h"
#include "app/screens/course_list/my_course_card.h"
#include "app/screens/course_list/not_paid_layout.h"
#include "app/screens/course_list/paid_layout.h"
#include "app/screens/course_list/price_footer.h"
#include "tests/app/course_list/course_list_fixture.h"

namespace course_list_test {
namespace {

using namespace app;

// An empty brace argument arrives as JSON null, not as an object, so make({}) needs this step to
// give a course without fields.
AllCourseData make(Json fields) {
    return AllCourseData::fromJson(fields.is_null() ? Json::object() : fields);
}

// Reads the label inside each button, since the caption is not taken from the button's own text. A
// button without a label is left out, so the list can be shorter than the number of buttons.
QStringList buttonCaptions(const QWidget* root) {
    QStringList texts;
    for (const QPushButton* button : root->findChildren<QPushButton*>())
        if (const auto* caption = button->findChild<QLabel*>()) texts << caption->text();
    return texts;
}

// `is_paid` is read in its text form, so the number and the text agree (and absent is neither).
TEST(CourseCardsTest, TheCatalogueCardFollowsIsPaidInItsTextFormAndThePriceCodes) {
    struct Case {
        const char* name;
        Json isPaid;
        const char* price;
        std::optional<QString> priceLine;
        int features;
        bool notPaidLayout;
    };
    // An empty priceLine means that the card has no price label at all, as for a bought course or
    // the code "-10". The null switch falls between the two: it keeps the price line of a course
    // not bought, but has no features and gets the "View Course" button.
    const Case cases[] = {
        {"not bought, number", 0, "499", u"₹499"_qs, 5, true},
        {"not bought, text", "0", "499", u"₹499"_qs, 5, true},
        {"given away", 0, "-10", std::nullopt, 5, true},
        {"bought, number", 1, "499", std::nullopt, 0, false},
        {"bought, text", "1", "499", std::nullopt, 0, false},
        {"no switch", nullptr, "499", u"₹499"_qs, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllCourseCard card(
            make({{"id", "5"}, {"course_name", "N"}, {"is_paid", c.isPaid}, {"price", c.price}}));
        EXPECT_EQ(card.priceLabel() ? std::optional<QString>(card.priceLabel()->text()) : std::nullopt,
                  c.priceLine);
        // None of the records carries a feature text, so the five counted on a card not bought are
        // there even when their fields are missing.
        EXPECT_EQ(card.featureCount(), c.features);
        EXPECT_EQ(card.showsNotPaidLayout(), c.notPaidLayout);
        if (!c.notPaidLayout) {
            EXPECT_EQ(buttonCaptions(&card), QStringList{u"View Course"_qs});
        }
    }
}

TEST(CourseCardsTest, CardActionsInTheirCatalogueAndLinkedForms) {
    // The middle button depends on the price: "-10" turns "View Demo" into "Buy for Free", while
    // "Buy Now" stays. A linked card of a folder-wise course drops "View Details".
    struct Case {
        const char* name;
        Json fields;
        bool linked;
        QStringList captions;
    };
    const Case cases[] = {
        {"catalogue", {{"price", "499"}}, false, {u"View Details"_qs, u"View Demo"_qs, u"Buy Now"_qs}},
        {"catalogue, given away",
         {{"price", "-10"}},
         false,
         {u"View Details"_qs, u"Buy for Free"_qs, u"Buy Now"_qs}},
        // The card does not test "-3"; only the details page does.
        {"catalogue, not sold on details",
         {{"price", "-3"}},
         false,
         {u"View Details"_qs, u"View Demo"_qs, u"Buy Now"_qs}},
        {"linked", {{"price", "499"}}, true, {u"View Details"_qs, u"View Demo"_qs, u"Buy Now"_qs}},
        {"linked, folder-wise",
         {{"price", "-10"}, {"folder_wise_course", 1}},
         true,
         {u"Buy for Free"_qs, u"Buy Now"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotPaidLayout layout(make(c.fields), c.linked);
        EXPECT_EQ(layout.captions(), c.captions);
    }
    // The temporary layout lives to the end of the full expression, long enough for its captions
    // to be copied out.
    EXPECT_EQ(buttonCaptions(&*std::make_unique<PaidLayout>(make({}), true)), QStringList{u"View Course"_qs});

    // The linked card: features unless folder-wise, the price row only when not bought.
    LinkedCourseCard bought(make({{"is_paid", 1}, {"price", "499"}, {"course_feature_1", "f"}}));
    // The price of 499 is given but must not show, because the course is bought. One feature text
    // is enough for a count of five.
    EXPECT_FALSE(bought.priceLabel());
    EXPECT_EQ(bought.featureCount(), 5);
    EXPECT_FALSE(bought.showsNotPaidLayout());
    // Here the two rules part: not bought brings the price row and the buttons, while folder-wise
    // takes the features away.
    LinkedCourseCard folder(make({{"is_paid", "0"}, {"price", "499"}, {"folder_wise_course", "1"}}));
    ASSERT_TRUE(folder.priceLabel());
    EXPECT_EQ(folder.priceLabel()->text(), u"₹499"_qs);
    EXPECT_EQ(folder.featureCount(), 0);
    EXPECT_TRUE(folder.showsNotPaidLayout());
}

TEST(CourseCardsTest, MyCourseCardExpiryLineAndCaptionInBothLayouts) {
    MyCourseData bought = MyCourseData::fromJson(Json{{"course_name", "B"}, {"expiryDate", "2027-03-31"}});
    MyCourseData noDate = MyCourseData::fromJson(Json{{"course_name", "B"}, {"expiryDate", ""}});
    // A card is built from a bought record or from a catalogue record found by search, and each
    // case fills just one of them. The flag must be "1" for the expiry line; "0" and an empty flag
    // both hide it, and so does an empty or absent date. The date is shown as it came, so "x"
    // gives "Expiry Date - x".
    struct Case {
        const char* name;
        std::optional<MyCourseData> bought;
        std::optional<AllCourseData> catalogue;
        const char* flag;
        std::optional<QString> expiry;
        QString caption;
    };
    const Case cases[] = {
        {"flag on", bought, std::nullopt, "1", u"Expiry Date - 2027-03-31"_qs, u"View Course"_qs},
        {"flag off", bought, std::nullopt, "0", std::nullopt, u"View Course"_qs},
        {"flag absent", bought, std::nullopt, "", std::nullopt, u"View Course"_qs},
        {"no date", noDate, std::nullopt, "1", std::nullopt, u"View Course"_qs},
        {"search, not bought", std::nullopt, make({{"is_paid", 0}, {"expiryDate", "x"}}), "1",
         u"Expiry Date - x"_qs, u"View Details"_qs},
        {"search, bought", std::nullopt, make({{"is_paid", 1}}), "1", std::nullopt, u"View Course"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyCourseCard card(c.bought, c.catalogue, QString::fromLatin1(c.flag));
        EXPECT_EQ(card.expiryLabel() ? std::optional<QString>(card.expiryLabel()->text()) : std::nullopt,
                  c.expiry);
        EXPECT_EQ(card.buttonCaption(), c.caption);
    }
}

TEST(CourseCardsTest, DetailsPriceLineShowsTheMrpOnlyForWholeNumbersAndNoCodes) {
    using Line = CourseDetails::PriceLine;
    // The MRP appears when both values are whole numbers and the price is above 0 and below the
    // MRP: 499 of 999 shows both, 499 of 499 only the price. An empty line means that no price is
    // shown at all, which holds for "-3" and "-1", while "-10" reads "Free".
    struct Case {
        const char* name;
        Json mrp;
        Json price;
        bool showMrp;
        std::optional<Line> line;
    };
    const Case cases[] = {
        {"sold below the MRP", "999", "499", true, Line{u"₹999"_qs, u"₹499"_qs}},
        {"numbers", 999, 499, true, Line{u"₹999"_qs, u"₹499"_qs}},
        {"equal", "499", "499", false, Line{{}, u"₹499"_qs}},
        {"MRP 0", "0", "499", false, Line{{}, u"₹499"_qs}},
        {"MRP empty", "", "499", false, Line{{}, u"₹499"_qs}},
        {"price 0", "999", "0", false, Line{{}, u"₹0"_qs}},
        {"decimals", "999.50", "499.50", false, Line{{}, u"₹499.50"_qs}},
        {"given away", "999", "-10", false, Line{{}, u"Free"_qs}},
        {"not sold here", "999", "-3", false, std::nullopt},
        {"negative price", "999", "-1", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AllCourseData course = make({{"mrp", c.mrp}, {"price", c.price}});
        EXPECT_EQ(CourseDetails::showMrp(course), c.showMrp);
        EXPECT_EQ(CourseDetails::priceLine(course), c.line);
    }
}

TEST(CourseCardsTest, OverviewPriceUsesThePriceBeforeTaxAndItsTwoDecimalPill) {
    // The pill is the saving on the MRP, rounded to a whole per cent: (1500 - 847.46) / 1500 is
    // 43.5027 %, shown as 44, and with 1000 in place of 847.46 it is 33. A price before tax of
    // "-1" or blank falls back to the price. With price "0" the price label goes, yet the pill
    // still uses the 500 before tax: 300 / 800 is 37.5 %, shown as 38. An MRP of 900 under a price
    // of 1000 shows neither MRP nor pill.
    struct Case {
        const char* name;
        Json fields;
        std::optional<QString> price;
        std::optional<QString> mrp;
        std::optional<QString> pill;
    };
    const Case cases[] = {
        {"before tax drives the pill",
         {{"price", "1000"}, {"price_without_gst", "847.46"}, {"mrp", "1500"}},
         u"₹847.46"_qs,
         u"₹1500"_qs,
         u"44% Off"_qs},
        {"no price before tax",
         {{"price", "1000"}, {"price_without_gst", "-1"}, {"mrp", "1500"}},
         u"₹1000"_qs,
         u"₹1500"_qs,
         u"33% Off"_qs},
        {"blank before tax",
         {{"price", "1000"}, {"price_without_gst", " "}, {"mrp", "900"}},
         u"₹1000"_qs,
         std::nullopt,
         std::nullopt},
        {"price 0",
         {{"price", "0"}, {"price_without_gst", "500"}, {"mrp", "800"}},
         std::nullopt,
         u"₹800"_qs,
         u"38% Off"_qs},
        {"another currency",
         {{"price", "20"}, {"mrp", "40"}, {"currency", "USD"}},
         u"USD 20"_qs,
         u"USD 40"_qs,
         u"50% Off"_qs},
        {"no MRP", {{"price", "20"}}, u"₹20"_qs, std::nullopt, std::nullopt},
    };
    auto text = [](const QLabel* label) {
        return label ? std::optional<QString>(label->text()) : std::nullopt;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolderLevelCourseOverViewScreen overview(make(c.fields));
        EXPECT_EQ(text(overview.priceLabel()), c.price);
        EXPECT_EQ(text(overview.mrpLabel()), c.mrp);
        EXPECT_EQ(text(overview.discountPill()), c.pill);
        // Cases without an MRP have no label, so the font can be checked only where one exists.
        if (overview.mrpLabel()) {
            EXPECT_TRUE(overview.mrpLabel()->font().strikeOut());
        }
    }
    // A course without a price gives a bare "0", with no currency sign.
    EXPECT_EQ(FolderLevelCourseOverViewScreen::shownPrice(make({})), u"0"_qs);
}

TEST(CourseCardsTest, PriceFooterButtonsFollowThePriceAndTheInstalmentSwitch) {
    struct Case {
        const char* name;
        Json fields;
        QStringList captions;
    };
    // The two buttons are decided apart: "abc" is no price to buy at, yet the instalment switch
    // still brings its own button. Price "0" and the code "-3" leave the footer without buttons.
    // Both the price and the switch may come as number or text.
    const Case cases[] = {
        {"sold", {{"price", "499"}}, {u"Buy Now"_qs}},
        {"given away", {{"price", -10}}, {u"Buy for Free"_qs}},
        {"free of charge", {{"price", "0"}}, {}},
        {"other code", {{"price", "-3"}}, {}},
        {"not a number", {{"price", "abc"}, {"showemipay", "1"}}, {u"Buy with EMI"_qs}},
        {"both", {{"price", "499"}, {"showemipay", 1}}, {u"Buy Now"_qs, u"Buy with EMI"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PriceFooter(make(c.fields)).captions(), c.captions);
    }
    // A bought course has no footer at all.
    EXPECT_FALSE(FolderLevelCourseOverViewScreen(make({{"is_paid", "1"}, {"price", "499"}})).footer());
    EXPECT_TRUE(FolderLevelCourseOverViewScreen(make({{"is_paid", 0}, {"price", "499"}})).footer());
}

TEST(CourseCardsTest, ValidityLinesAndDates) {
    // Mode "0" shows the period, except that 24 months reads "Validity till exam"; mode "1"
    // ignores the period. Mode "2" uses the dates: the time of day is dropped, the two-digit year
    // 26 becomes 2026, and "soon", which is no date, leaves nothing after "Ends on ". Mode "3"
    // writes its hyphen without a space before it.
    struct Case {
        const char* mode;
        const char* validity;
        const char* type;
        std::optional<QString> start;
        std::optional<QString> end;
        QString line;
    };
    const Case cases[] = {
        {"0", "24", "Months", {}, {}, u"Validity - Validity till exam"_qs},
        {"0", "6", "Months", {}, {}, u"Validity - 6 Months"_qs},
        {"1", "6", "Months", {}, {}, u"Validity - Lifetime"_qs},
        {"2", "", "", u"2026-01-15"_qs, u"2026-12-31 10:00:00"_qs,
         u"Starts on 15 Jan 2026 | Ends on 31 Dec 2026"_qs},
        {"2", "", "", u"26-01-15"_qs, u"soon"_qs, u"Starts on 15 Jan 2026 | Ends on "_qs},
        {"3", "6", "Months", {}, {}, u"Validity- 6 Months"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(
            CourseValidityTextWidget::lineText(QString::fromLatin1(c.mode), QString::fromLatin1(c.validity),
                                               QString::fromLatin1(c.type), c.start, c.end),
            c.line);
    }
    // A missing date and a blank one both format to an empty text.
    EXPECT_EQ(CourseValidityTextWidget::_formattedDate(std::nullopt), QString());
    EXPECT_EQ(CourseValidityTextWidget::_formattedDate(u"  "_qs), QString());

    // Only the institute's switch shows the line at all.
    FlavorConfig::instance().showCourseValidityInDescription = false;
    CourseValidityTextWidget off(u"1"_qs, {}, {}, {}, {});
    EXPECT_TRUE(off.text().isEmpty());
    FlavorConfig::instance().showCourseValidityInDescription = true;
    CourseValidityTextWidget on(u"1"_qs, {}, {}, {}, {});
    EXPECT_EQ(on.text(), u"Validity - Lifetime"_qs);

    // The server's style stays inside its attribute of the dated line: it adds no markup.
    CourseValidityTextWidget dated(u"2"_qs, {}, {}, u"2026-01-15"_qs, u"2026-12-31"_qs,
                                   u"color: red\"><img src=\"https://tracker.example/x.png\"><b x=\""_qs);
    // The style value holds a quote that would close the attribute and start an img tag. Parsing
    // the text as rich text shows what a label would make of it: the plain text must be the dated
    // line alone, and neither the parsed document nor the raw text may hold an img tag.
    QTextDocument shown;
    shown.setHtml(dated.text());
    EXPECT_EQ(shown.toPlainText(), u"Starts on 15 Jan 2026 | Ends on 31 Dec 2026"_qs);
    EXPECT_FALSE(shown.toHtml().contains(u"<img"_qs));
    EXPECT_FALSE(dated.text().contains(u"<img"_qs));
}

TEST(CourseCardsTest, CategoryFiltersOfTheDrillDownAndTheBatchesTabs) {
    // The records differ in comma, space and letter case on purpose: 1 and 4 differ by the space
    // after the comma, and 3 only contains "SSC" as part of a longer name. Course 5 has no
    // category and 6 has a number, and neither is found by the filters below.
    const std::vector<AllCourseData> courses = {
        make({{"id", "1"}, {"exam_category", "Banking,SSC"}}),
        make({{"id", "2"}, {"exam_category", "ssc"}}),
        make({{"id", "3"}, {"exam_category", "SSC CGL"}}),
        make({{"id", "4"}, {"exam_category", "Banking, SSC"}}),
        make({{"id", "5"}}),
        make({{"id", "6"}, {"exam_category", 7}}),
        make({{"id", "7"}, {"exam_category", "SSC"}, {"sub_exam_category", "SSC CHSL"}}),
    };
    // Keeps the order of the list, so the comparisons also check that filtering does not reorder
    // courses.
    auto ids = [](const std::vector<AllCourseData>& list) {
        QStringList out;
        for (const auto& course : list) out << AllCourseCard::text(course.id);
        return out;
    };
    struct Case {
        const char* category;
        const char* subCategory;
        QStringList drillDown;
    };
    const Case cases[] = {
        // A comma list matches a piece exactly; a single name in any case; no trimming.
        {"SSC", "", {u"1"_qs, u"2"_qs, u"7"_qs}},
        {"ssc", "", {u"2"_qs, u"7"_qs}},
        {"Banking", "", {u"1"_qs, u"4"_qs}},
        {" SSC", "", {u"4"_qs}},  // the piece " SSC" itself
        // A sub-category narrows by the course's own sub-category, any case; the category's own
        // name (no sub-categories) does not.
        {"SSC", "ssc chsl", {u"7"_qs}},
        {"SSC", "SSC", {u"1"_qs, u"2"_qs, u"7"_qs}},
    };
    // For "SSC", course 1 matches by its piece, 2 and 7 as single names; 4 fails because its piece
    // is " SSC", and 3 because the whole name must match. For "ssc", course 1 drops out, since
    // pieces of a comma list compare by exact case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.subCategory);
        EXPECT_EQ(ids(CategorizedAllCourses::filter(courses, QString::fromLatin1(c.category),
                                                    QString::fromLatin1(c.subCategory))),
                  c.drillDown);
    }
    // The space before "b" is kept, which is why the category " SSC" finds course 4 above.
    EXPECT_EQ(CategorizedAllCourses::separateString(u"a, b,c"_qs), (QStringList{u"a"_qs, u" b"_qs, u"c"_qs}));
    // The Batches tab: a substring, same case.
    EXPECT_EQ(ids(CategoryCourses::filter(courses, u"SSC"_qs)),
              (QStringList{u"1"_qs, u"3"_qs, u"4"_qs, u"7"_qs}));
    // The substring test is by case, so of all the courses only the one stored as "ssc" is left.
    EXPECT_EQ(ids(CategoryCourses::filter(courses, u"ssc"_qs)), QStringList{u"2"_qs});
}

TEST(CourseCardsTest, DescriptionLinksOpenOnlyOverTheWeb) {
    // The scheme decides, in any letter case. A link without a scheme, such as "/local", is
    // refused like the foreign schemes.
    EXPECT_TRUE(CourseDescriptionView::isOpenable(QUrl(u"https://example.com/a"_qs)));
    EXPECT_TRUE(CourseDescriptionView::isOpenable(QUrl(u"HTTP://example.com"_qs)));
    for (const char* link :
         {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "mailto:a@b.c", "/local"})
        EXPECT_FALSE(CourseDescriptionView::isOpenable(QUrl(QString::fromLatin1(link)))) << link;
    // A picture from a file is never read.
    CourseDescriptionView view(u"<img src=\"file:///etc/hostname\"><p>x</p>"_qs, true);
    // Asks for the picture directly, as the document would while laying out the text. An invalid
    // variant means that no image data was handed over.
    EXPECT_FALSE(view.loadResource(QTextDocument::ImageResource, QUrl(u"file:///etc/hostname"_qs)).isValid());
}

}  // namespace
}  // namespace course_list_test
