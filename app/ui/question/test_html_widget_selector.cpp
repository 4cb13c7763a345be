/*
 * Routes one fragment of question HTML to one of two child views when the widget is built. The raw
 * text is tested first: a caller's request, a ".dat" name or a mathematics marker leads to the web
 * view, and anything else goes to the rich-text view. Either way the child gets the text as
 * processHtml leaves it, and the pointer to the other child stays null. The rich-text path may
 * draw twice, because fonts named by the fragment are loaded by a coroutine that can outlive the
 * widget.
 */
#include "app/ui/question/test_html_widget_selector.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/ui/question/font_helper.h"
#include "app/ui/question/html_entities.h"
#include "app/ui/question/question_html_view.h"
#include "app/ui/question/test_html_loader.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

namespace {

const std::vector<QRegularExpression>& mathPatterns() {
    using P = QRegularExpression;
    // Built on the first call and reused. The bracket patterns let the dot match line breaks, so a
    // formula may span lines. The dollar pattern needs a closing sign: "$x$" matches, a lone "$5"
    // does not.
    static const std::vector<QRegularExpression> patterns{
        P(QStringLiteral(R"(<\s*math(-tex)?\b)"), P::CaseInsensitiveOption),
        P(QStringLiteral(R"(class\s*=\s*("[^"]*\bmath(-tex)?\b[^"]*"|'[^']*\bmath(-tex)?\b[^']*'))"),
          P::CaseInsensitiveOption),
        P(QStringLiteral(R"(\\\(.*?\\\))"), P::DotMatchesEverythingOption),
        P(QStringLiteral(R"(\\\[.*?\\\])"), P::DotMatchesEverythingOption),
        P(QStringLiteral(R"(\${1,2}[^$]+\${1,2})")),
        P(QStringLiteral(R"(data-latex\s*=\s*("[^"]+"|'[^']+'))"), P::CaseInsensitiveOption),
    };
    return patterns;
}

}  // namespace

bool TestHtmlWidgetSelector::containsMathTag(const QString& html) {
    for (const auto& pattern : mathPatterns())
        if (pattern.match(html).hasMatch()) return true;
    return false;
}

// Trimming comes first so that a full stop followed by spaces is still found. Only one is removed:
// "Paris.. " becomes "Paris.", while "Paris.</p>" keeps its stop because the text ends with a tag.
QString TestHtmlWidgetSelector::processHtml(const QString& html) {
    QString text = html.trimmed();
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

bool TestHtmlWidgetSelector::needsWebView(const QString& html, bool useWebView) {
    if (useWebView || html.contains(u".dat"_qs) || containsMathTag(html)) return true;
    // Only character references can hide a ".dat" name from the checks above.
    return html.contains(u'&') &&
           QString::fromStdString(html_entities::decode(html.toStdString())).contains(u".dat"_qs);
}

TestHtmlWidgetSelector::TestHtmlWidgetSelector(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"TestHtmlWidgetSelector"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (needsWebView(m_params.html, m_params.useWebView)) {
        // showLoader adds to layout(), so the column must already exist here.
        showLoader();
        return;
    }
    m_renderer = new QuestionHtmlView(this);
    if (m_params.font) m_renderer->document()->setDefaultFont(*m_params.font);
    if (m_params.textColor) {
        QPalette palette = m_renderer->palette();
        palette.setColor(QPalette::Text, *m_params.textColor);
        m_renderer->setPalette(palette);
    }
    const QString prepared = processHtml(m_params.html);
    m_renderer->setFragment(prepared);
    column->addWidget(m_renderer);
    // Drawn at once, and again once the fragment's fonts were tried.
    if (!FontHelper::extractFontLinksAndFamilies(m_params.html).empty()) {
        QPointer<QuestionHtmlView> renderer(m_renderer);
        // The lambda captures nothing and takes its arguments by value: they live in the
        // coroutine's frame, whereas captures would die with the lambda at the end of this block.
        // The QPointer turns null if the view is deleted during the wait.
        auto load = [](QString html, QPointer<QuestionHtmlView> view, QString text) -> QCoro::Task<> {
            co_await FontHelper::loadFontsFromHtml(std::move(html));
            if (view) view->setFragment(text);
        };
        platform::fireAndForget(load(m_params.html, renderer, prepared), u"FontHelper"_qs);
    }
}

void TestHtmlWidgetSelector::showLoader() {
    m_loader = new TestHtmlLoader(processHtml(m_params.html), u"transparent"_qs, this);
    m_loader->setInteractive(m_params.isInteractive);
    layout()->addWidget(m_loader);
}

}  // namespace app
