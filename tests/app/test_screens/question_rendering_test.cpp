/*
 * Checks how question HTML is prepared and shown: which renderer a fragment gets, how its text and
 * character references are cleaned, which fonts it asks for and what it may load. Most tests call
 * static functions with a fragment and compare the result, without a window or a server. The
 * fragment tests lay out a real view and measure its pictures and height. The font loading test at
 * the end uses a local server and the event loop, because there the number of fetches matters.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QFontDatabase>
#include <gtest/gtest.h>

#include "app/ui/question/font_helper.h"
#include "app/ui/question/html_entities.h"
#include "app/ui/question/html_height_cache.h"
#include "app/ui/question/question_html_view.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/shown_pictures.h"
#include "tests/support/test_helpers.h"

namespace app::question_rendering_test {

using namespace std::chrono_literals;
using Selector = TestHtmlWidgetSelector;

TEST(QuestionRenderingTest, ChoosesTheWebViewForMathematicsDataFilesAndTheSwitch) {
    struct Case {
        const char* html;
        bool flag;
        bool webView;
    };
    // The flag alone forces the web view, as the second row shows. Otherwise the fragment must
    // contain real mathematics or a .dat file: a class counts as a whole word, so "mathematics"
    // does not match, delimiters need their closing partner, and data-latex needs a value.
    const Case cases[] = {
        {"<p>Plain text, no formula.</p>", false, false},
        {"<p>Plain text, no formula.</p>", true, true},
        {"<math><mi>x</mi></math>", false, true},
        {"< MATH-TEX>x</math-tex>", false, true},
        {"<span class=\"question math\">x</span>", false, true},
        {"<span class='Math-Tex'>x</span>", false, true},
        {"<span class=\"mathematics\">x</span>", false, false},  // another word
        {"Solve \\(x^2 = 4\\)", false, true},
        {"Solve \\(x^2\n = 4\\)", false, true},
        {"Display \\[\\frac{a}{b}\\]", false, true},
        {"Price $x + y$ now", false, true},
        {"Block $$\\sum x$$", false, true},
        {"One $ only", false, false},
        {"<span data-latex=\"x^2\">x</span>", false, true},
        {"<span data-latex=\"\">x</span>", false, false},
        {"<img src=\"https://cdn/q1.dat\">", false, true},
        {"\\(unclosed", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Selector::needsWebView(QString::fromUtf8(c.html), c.flag), c.webView)
            << c.html << " flag " << c.flag;
}

TEST(QuestionRenderingTest, PreparedTextLosesOneTrailingFullStopOnly) {
    // The outer blanks go first, since the stop is followed by one and would otherwise not be the
    // last character.
    EXPECT_EQ(Selector::processHtml(u"  <p>Paris</p>. "_qs), u"<p>Paris</p>"_qs);
    EXPECT_EQ(Selector::processHtml(u"3.5 m.."_qs), u"3.5 m."_qs);  // an option's own stop survives
    EXPECT_EQ(Selector::processHtml(u"No stop"_qs), u"No stop"_qs);

    // The plain renderer shows the prepared text; a reference that hides ".dat" still picks the web view.
    Selector plain({u"<p>Paris</p>."_qs});
    // Stops the test if the web view was chosen, because the next line reads from the plain
    // renderer.
    ASSERT_FALSE(plain.usesWebView());
    EXPECT_EQ(plain.renderer()->toPlainText(), u"Paris"_qs);
}

TEST(QuestionRenderingTest, CharacterReferencesDecodeAsTheStandardReadsThem) {
    using html_entities::decode;
    // This is the size of the HTML standard's table, which lists legacy names both with and
    // without the semicolon. A lost or doubled entry shows up here.
    EXPECT_EQ(html_entities::namedReferenceCount(), 2231u);
    EXPECT_EQ(decode("a &amp; b &lt;&gt; &quot;"), "a & b <> \"");
    // One name can stand for two code points: here U+2242 followed by the combining U+0338.
    EXPECT_EQ(decode("&NotEqualTilde;"), "\xe2\x89\x82\xcc\xb8");
    EXPECT_EQ(decode("&ampx &notit;"), "&x \xc2\xacit;");  // legacy names without ";"
    // Zero and numbers above 0x10FFFF become the replacement character U+FFFD. 128 is read as in
    // Windows-1252, which gives the euro sign.
    EXPECT_EQ(decode("&#65;&#x42;&#X43;&#0;&#x110000;&#128;"), "ABC\xef\xbf\xbd\xef\xbf\xbd\xe2\x82\xac");
    // What is not a complete, known reference stays in the text exactly as written.
    EXPECT_EQ(decode("&unknown; & &#; &#x;"), "&unknown; & &#; &#x;");
    EXPECT_EQ(decode("q1&#46;dat"), "q1.dat");
}

TEST(QuestionRenderingTest, FontTableTakesFacesDeclarationsAndInlineFamiliesInOrder) {
    // Kruti Dev and Mangal each occur twice, yet the expected list names them once: the first find
    // wins. The upper-case STYLE block shows that tags match in any case.
    const QString html =
        uR"(<style>
  @font-face { font-family: "Kruti Dev"; src: url( https://fonts.example/kruti.woff2 ); }
  .q { font-family: 'Mangal'; }
  .r { font-family: Kruti Dev; }
</style>
<link href="https://fonts.example/mangal.TTF">
<STYLE>p { font-family: Noto; }</STYLE>
<span style="font-family: Inline Sans;">x</span>
<span style="font-family: Mangal;">y</span>)"_qs;
    // The order is font faces, then declarations in style blocks, then inline styles. An inline
    // family gets an empty address, although the text contains two.
    const FontHelper::FontLinks expected{{u"Kruti Dev"_qs, u"https://fonts.example/kruti.woff2"_qs},
                                         // a declaration takes the first address anywhere in the text
                                         {u"Mangal"_qs, u"https://fonts.example/kruti.woff2"_qs},
                                         {u"Noto"_qs, u"https://fonts.example/kruti.woff2"_qs},
                                         {u"Inline Sans"_qs, QString()}};
    EXPECT_EQ(FontHelper::extractFontLinksAndFamilies(html), expected);
    // Character references are read first; without any address a declaration adds nothing.
    EXPECT_EQ(FontHelper::extractFontLinksAndFamilies(
                  u"<style>p { font-family: Lone; }</style> https&#58;//f.example/a.otf"_qs),
              (FontHelper::FontLinks{{u"Lone"_qs, u"https://f.example/a.otf"_qs}}));
    EXPECT_TRUE(
        FontHelper::extractFontLinksAndFamilies(u"<style>p { font-family: Lone; }</style>"_qs).empty());
}

TEST(QuestionRenderingTest, OnlyWebAddressesOpenAndOnlySafeFontAddressesAreFetched) {
    EXPECT_TRUE(QuestionHtmlView::isOpenableLink(QUrl(u"https://example.org/a"_qs)));
    EXPECT_TRUE(QuestionHtmlView::isOpenableLink(QUrl(u"http://example.org/a"_qs)));
    EXPECT_FALSE(QuestionHtmlView::isOpenableLink(QUrl(u"file:///etc/passwd"_qs)));
    EXPECT_FALSE(QuestionHtmlView::isOpenableLink(QUrl(u"javascript:alert(1)"_qs)));
    // Fonts are held to a stricter rule than links: https is required, and plain http passes for
    // the loopback address. An empty address is refused too.
    EXPECT_TRUE(FontHelper::isAllowedAddress(QUrl(u"https://fonts.example/a.woff2"_qs)));
    EXPECT_FALSE(FontHelper::isAllowedAddress(QUrl(u"http://fonts.example/a.woff2"_qs)));
    EXPECT_TRUE(FontHelper::isAllowedAddress(QUrl(u"http://127.0.0.1:8080/a.woff2"_qs)));
    EXPECT_FALSE(FontHelper::isAllowedAddress(QUrl(u"file:///usr/share/fonts/a.ttf"_qs)));
    EXPECT_FALSE(FontHelper::isAllowedAddress(QUrl()));
}

// A fragment that names a file of this machine shows nothing of it, and one naming a device that
// never ends (read whole, it took all memory) is laid out at once; a picture inline in the text
// still shows.
TEST(QuestionRenderingTest, FragmentsReadNoFileOfThisMachine) {
    QTemporaryDir folder;
    // The size differs from both the 1 by 1 placeholder and the 29 by 17 inline picture, so the
    // size alone tells which one was shown.
    QImage picture(37, 23, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = folder.filePath(u"local.png"_qs);
    ASSERT_TRUE(picture.save(path));
    QFile sheet(folder.filePath(u"large.css"_qs));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    // One line at 90 pixels is taller than the limit of 60 checked below, so the height reveals
    // whether this sheet was applied.
    sheet.write("p { font-size: 90px; }");
    sheet.close();
    QByteArray inlinePng;
    QBuffer buffer(&inlinePng);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QImage(29, 17, QImage::Format_RGB32).save(&buffer, "PNG"));

    struct Case {
        QString html;
        std::vector<QSize> pictures;
    };
    // The same file is named once as a bare path and once as a file address, since both forms must
    // be refused. A refused picture leaves a 1 by 1 image, while a refused style sheet leaves no
    // picture at all.
    const Case cases[] = {
        {u"<img src=\""_qs + path + u"\">"_qs, {QSize(1, 1)}},
        {u"<img src=\""_qs + QUrl::fromLocalFile(path).toString() + u"\">"_qs, {QSize(1, 1)}},
        {u"<img src=\"/dev/zero\">"_qs, {QSize(1, 1)}},
        {u"<link rel=\"stylesheet\" href=\"/dev/zero\"><p>x</p>"_qs, {}},
        {u"<link rel=\"stylesheet\" href=\""_qs + sheet.fileName() + u"\"><p>x</p>"_qs, {}},
        {u"<img src=\"data:image/png;base64,"_qs + QString::fromLatin1(inlinePng.toBase64()) + u"\">"_qs,
         {QSize(29, 17)}},
    };
    for (const Case& c : cases) {
        QuestionHtmlView view;
        view.resize(320, 10);
        view.setFragment(c.html);
        EXPECT_EQ(testing_support::shownPictureSizes(view.document()), c.pictures) << c.html.toStdString();
        EXPECT_LT(view.heightForWidth(320), 60)
            << "no style sheet of this machine applies: " << c.html.toStdString();
    }
}

TEST(QuestionRenderingTest, HeightsAreKeptPerText) {
    // The cache is one shared instance, so what is stored here remains after this test.
    auto& cache = HtmlHeightCache::instance();
    cache.setHeight(u"<p>one</p>"_qs, 120);
    EXPECT_EQ(cache.getHeight(u"<p>one</p>"_qs), 120.0);
    // An unknown text gives an empty optional and not a height of 0, so a caller can tell "not
    // measured" from "no height".
    EXPECT_FALSE(cache.getHeight(u"<p>two</p>"_qs).has_value());
}

class FontLoadingTest : public api_test::ApiTest {};

TEST_F(FontLoadingTest, EachFamilyIsFetchedOnceAndFailuresAreTriedAgain) {
    // The test needs this font file on the machine and stops here without it, because the server
    // must deliver a face that really loads.
    QFile font(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_qs);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    server.addRoute("GET", "fonts/face.ttf",
                    sandbox::SandboxResponse::text(font.readAll().toStdString(), "font/ttf"));
    server.addRoute("GET", "fonts/missing.ttf", sandbox::SandboxResponse::text("", "text/plain", 404));
    const QString base = QString::fromStdString(server.baseUrl());
    // Adds 1 for each request whose path is equal; request paths start with a slash, unlike the
    // routes added above.
    auto fetches = [&](const char* path) {
        int n = 0;
        for (const auto& request : server.requests()) n += request.path == path;
        return n;
    };
    // The address follows the style block as plain text, which is enough, since a declaration
    // takes the first address in the fragment. The two fragments differ in quotes and selector but
    // name the same family.
    const QString first = u"<style>.a { font-family: 'Face One'; }</style>"_qs + base + u"fonts/face.ttf"_qs;
    const QString second = u"<style>.b { font-family: Face One; }</style>"_qs + base + u"fonts/face.ttf"_qs;
    // Two fragments at once and one after: a single fetch of the family.
    bool a = false, b = false, c = false;
    // The coroutine takes the text by value, so it stays valid after the caller has moved on. The
    // flag is taken by reference and must outlive the task.
    auto run = [](QString html, bool& done) -> QCoro::Task<> {
        co_await FontHelper::loadFontsFromHtml(std::move(html));
        done = true;
    };
    auto t1 = run(first, a);
    // Starts before the first load has finished, so it has to join that fetch instead of sending
    // its own.
    auto t2 = run(second, b);
    ASSERT_TRUE(testing_support::waitUntil([&] { return a && b; }, 10s));
    auto t3 = run(second, c);
    ASSERT_TRUE(testing_support::waitUntil([&] { return c; }, 10s));
    EXPECT_EQ(fetches("/fonts/face.ttf"), 1);
    EXPECT_TRUE(FontHelper::isLoaded(u"Face One"_qs));

    const QString broken = u"<style>.c { font-family: Broken; }</style>"_qs + base + u"fonts/missing.ttf"_qs;
    bool d = false, e = false;
    auto t4 = run(broken, d);
    // A load whose fetch fails with 404 still completes, so a caller waiting for fonts is not held
    // up for good.
    ASSERT_TRUE(testing_support::waitUntil([&] { return d; }, 10s));
    // Runs after the first failure and not beside it, as a second fetch is expected: a failed
    // family is not remembered as done.
    auto t5 = run(broken, e);
    ASSERT_TRUE(testing_support::waitUntil([&] { return e; }, 10s));
    EXPECT_EQ(fetches("/fonts/missing.ttf"), 2);
    EXPECT_FALSE(FontHelper::isLoaded(u"Broken"_qs));
}

}  // namespace app::question_rendering_test
