/*
 * Feeds raw bytes to the app's rich-text code and aborts through violated when a result breaks a
 * rule. Both entry points first make sure of an application object and a scratch working folder
 * that holds one picture of an unusual size. They then decode the bytes, lay the text out in a
 * widget, draw it into an image and search the document for that picture. Question HTML meant for
 * the web view stops before the widget.
 */
#include "fuzz/app/rich_text_fuzz_entries.h"

#include "app/screens/notification/safe_rich_text.h"
#include "app/ui/question/font_helper.h"
#include "app/ui/question/html_entities.h"
#include "app/ui/question/question_html_view.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "fuzz/support/fuzz_seeds.h"
#include "tests/app/support/shown_pictures.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextDocument>
#include <string_view>

namespace app::fuzz {

using fuzz_support::bytesOf;
using fuzz_support::violated;

namespace {

// A picture of a size no placeholder has, in the working folder: a fragment that shows it read a
// file of this machine.
constexpr QSize kLocalPictureSize{37, 23};

// The widgets need an application object; a test program has one already. The working folder
// becomes a scratch folder holding the local picture, so relative names find it.
void ensureWidgetApplication() {
    static const bool ready = [] {
        if (!QCoreApplication::instance()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            // QApplication takes argc by reference and needs both it and argv for as long as it
            // lives, so they are static.
            static int argc = 1;
            static char name[] = "fuzz";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);  // lives as long as the process
        }
        // Static, since the folder is deleted with the object while it must stay the working
        // folder between inputs.
        static QTemporaryDir folder;
        QImage picture(kLocalPictureSize, QImage::Format_RGB32);
        picture.fill(Qt::red);
        if (!folder.isValid() || !picture.save(folder.filePath(QStringLiteral("local.png"))) ||
            !QDir::setCurrent(folder.path()))
            violated("no scratch folder");
        return true;
    }();
    (void)ready;
}

bool isUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

// No picture the laid-out document holds is the local file's.
void checkNoLocalPicture(QTextDocument* document) {
    for (const QSize& size : testing_support::shownPictureSizes(document))
        if (size == kLocalPictureSize) violated("rich text showed a file of this machine");
}

void draw(QWidget& widget) {
    // The upper bound keeps a very tall text from costing a huge image, and the lower one is there
    // because a painter cannot open on an empty image. A 320 by 9000 widget gets 320 by 2000; a
    // height of 0 becomes 1.
    QImage canvas(widget.size().boundedTo({640, 2000}).expandedTo({1, 1}), QImage::Format_ARGB32);
    QPainter painter(&canvas);
    widget.render(&painter);
}

// The plain renderer without its network: a web picture stays unloaded, as while it is fetched.
class OfflineQuestionView : public QuestionHtmlView {
protected:
    QVariant loadResource(int type, const QUrl& name) override {
        // Names that isOpenableLink does not accept go on to the real loader, so its own handling
        // is what checkNoLocalPicture tests.
        if (type == QTextDocument::ImageResource && isOpenableLink(name)) return {};
        return QuestionHtmlView::loadResource(type, name);
    }
};

// What a reader sees of a text: its characters less spaces, controls and format marks, which
// HTML folds or drops.
QString visible(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        // The object replacement character stands for a picture in plain text, so it is no
        // character of the message.
        if (c.isSpace() || c == QChar::ObjectReplacementCharacter) continue;
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format) continue;
        kept += c;
    }
    return kept;
}

}  // namespace

void readQuestionHtml(const uint8_t* data, size_t size) {
    ensureWidgetApplication();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string decoded = html_entities::decode(bytes);
    // A character reference begins with an ampersand, so without one decoding must return the
    // bytes as they came.
    if (bytes.find('&') == std::string_view::npos && decoded != bytes)
        violated("a text without references changed in decoding");
    if (isUtf8(bytes) && !isUtf8(decoded)) violated("references decoded to invalid UTF-8");

    const QString html = QString::fromUtf8(bytesOf(data, size));
    QSet<QString> families;
    for (const auto& [family, address] : FontHelper::extractFontLinksAndFamilies(html)) {
        if (family.isEmpty() || family != family.trimmed()) violated("a font family is blank or untrimmed");
        if (families.contains(family)) violated("a font family is listed twice");
        families.insert(family);
    }
    if (TestHtmlWidgetSelector::needsWebView(html, false)) return;  // the web view's page is a browser's
    OfflineQuestionView view;
    view.resize(320, 10);
    view.setFragment(TestHtmlWidgetSelector::processHtml(html));
    (void)view.heightForWidth(200);
    draw(view);
    checkNoLocalPicture(view.document());
}

void drawNotificationText(const uint8_t* data, size_t size) {
    ensureWidgetApplication();
    const QString input = QString::fromUtf8(bytesOf(data, size));
    // The first newline parts the name from the text: "Asha\nHi" gives Asha and Hi, and a leading
    // newline gives an empty name. Without a newline the whole input is the text.
    const qsizetype cut = input.indexOf(u'\n');
    const QString userName = cut < 0 ? QString() : input.left(cut);
    const QString text = cut < 0 ? input : input.mid(cut + 1);
    SafeRichText view(text, userName, {});
    // The widget gets the height it reports for this width, so draw shows the whole text up to its
    // cap of 2000 rows.
    view.resize(320, view.heightForWidth(320));
    draw(view);
    checkNoLocalPicture(view.document());
    // Tags drop out of HTML, so the comparisons below suit plain text only; the picture check
    // above covers both.
    if (view.rendersHtml()) return;
    // The expected side goes through withName, so that what the user name changes in the text does
    // not count as a loss or gain.
    if (visible(view.toPlainText()) != visible(SafeRichText::withName(text, userName)))
        violated("a plain text lost or gained characters in linking");
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor()) continue;
            // Takes what stands before the first colon: "MAILTO:a" gives mailto. Without a colon
            // the whole address comes back, so a relative link such as "a/b" fails the check.
            const QString scheme = format.anchorHref().section(u':', 0, 0).toLower();
            if (scheme != u"mailto"_qs && scheme != u"tel"_qs && scheme != u"https"_qs &&
                scheme != u"http"_qs)
                violated("a plain text's link is of a kind the opener refuses");
        }
    }
}

// The local.png seed names the picture that ensureWidgetApplication saves in the working folder,
// so a loader that read relative names would show it at 37 by 23.
std::vector<QByteArray> questionHtmlSeeds() {
    return {
        "<p>Which of these is a <b>prime</b> number?</p>.",
        "<p style=\"font-family: 'Noto Sans Devanagari';\">&#x915;&#2325; &amp;nbsp; &NotEqualTilde; "
        "&ampx</p>",
        "<style>@font-face { font-family: \"Kruti\"; src: url(https://fonts.example/kruti.woff2); }"
        " p { font-family: Kruti; }</style><p>text</p>",
        "<table border=\"1\"><tr><td>1</td><td><sup>2</sup>&frac12;</td></tr></table><ol><li>a</li></ol>",
        "<img src=\"https://cdn.example/q/1.png\" width=\"40\"><img "
        "src=\"data:image/png;base64,iVBORw0KGgo=\">",
        "<img src=\"local.png\"><img src=\"/dev/zero\"><link rel=\"stylesheet\" href=\"/dev/zero\">",
        "<a href=\"file:///etc/passwd\">x</a> \\(x^2\\) q1&#46;dat $ one",
    };
}

std::vector<QByteArray> notificationTextSeeds() {
    return {
        "Asha\nHi {name}, mail help@velmora.example or call +91 98765 43210 today.",
        "\nVisit www.velmora.example/offer?a=1, or t.me/velmora! (wa.me/919876543210)",
        "Ravi\n<b>Exam</b> tomorrow at <a href=\"https://velmora.example\">10:00</a>",
        "\n<img src=\"local.png\"><img src=\"/dev/zero\"> {name}",
        "{name}\nLine one\r\nline two &amp; <three> \"quoted\"\t\x01 end",
    };
}

}  // namespace app::fuzz
