/*
 * Shows question HTML with formulas in an embedded browser view and makes the widget as tall as
 * the page says it is. The first content travels inside a local page built around it; later
 * content is sent into that page by script. The page answers through console messages, which carry
 * heights and tapped options back to the widget. Each content has a number that is sent along and
 * returned with its height, so late reports of replaced content are dropped. Until a height is
 * known, from the cache, the page or a timer, a loading indicator can hold the place.
 */
#include "app/ui/question/test_html_loader.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <QChildEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QResizeEvent>

#include "app/flavors/app_settings.h"
#include "app/ui/loading.h"
#include "app/ui/question/html_height_cache.h"
#include "platform/embedder/browser_view.h"
#include "platform/embedder/local_pages.h"

namespace app {

namespace {

int& createdViews() {
    static int count = 0;
    return count;
}

// 18 bytes make exactly 24 characters of the URL alphabet, which has no quotes or spaces, so the
// result fits both the policy text and the script attribute.
QString randomNonce() {
    QByteArray bytes(18, Qt::Uninitialized);
    for (auto& byte : bytes) byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A CSS colour is passed on only when it is a plain word or a hex or rgb() value.
QString safeColour(const QString& colour) {
    static const QRegularExpression plain(
        QStringLiteral(R"(^(#[0-9A-Fa-f]{3,8}|[A-Za-z]+|rgba?\([0-9., ]+\))$)"));
    // The colour is pasted unescaped into the page's style element, so a value with other
    // characters falls back to transparent instead of adding rules of its own.
    return plain.match(colour).hasMatch() ? colour : QStringLiteral("transparent");
}

}  // namespace

void TestHtmlLoader::setRendererDirectory(const QString& directory) {
    platform::LocalPages::setDirectory(QString::fromLatin1(kHost), directory);
}

// A directory already set wins over the configured one, and the fixed path is the last resort. The
// constructor writes the result back, so the first choice holds until setRendererDirectory is
// called.
QString TestHtmlLoader::rendererDirectory() {
    const QString set = platform::LocalPages::directory(QString::fromLatin1(kHost));
    if (!set.isEmpty()) return set;
    const QString configured = AppSettings::current().formulaRendererDirectory;
    return configured.isEmpty() ? QStringLiteral("/usr/share/javascript/katex") : configured;
}

int TestHtmlLoader::viewsCreated() { return createdViews(); }

namespace {

// The page's policy lets pictures come only over HTTPS (or inline).
bool isWebAddress(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == u"https"_qs && !parsed.host().isEmpty();
}

// Only the address is escaped; the class name goes in as it is and must be a plain literal.
QString imageTag(const QString& url, const char* className) {
    return u"<img class=\""_qs + QString::fromLatin1(className) + u"\" src=\""_qs + url.toHtmlEscaped() +
           u"\" alt=\"\">"_qs;
}

}  // namespace

// The label is escaped as text, but the html goes in as markup. The index in data-option-index
// ties the row together: the click handler sends it back, and applySelection finds the row by it.
QString TestHtmlLoader::optionRowHtml(int index, const QString& label, const QString& html, bool selected,
                                      const QString& imageUrl) {
    QString row = u"<div class=\"velmora-fragment velmora-option"_qs +
                  (selected ? u" selected"_qs : QString()) + u"\" data-option-index=\""_qs +
                  QString::number(index) + u"\"><span>"_qs + label.toHtmlEscaped() +
                  u"</span><div class=\"velmora-option-text\">"_qs + html + u"</div>"_qs;
    if (isWebAddress(imageUrl)) row += imageTag(imageUrl, "velmora-option-image");
    return row + u"</div>"_qs;
}

QString TestHtmlLoader::pictureHtml(const QString& url) {
    if (!isWebAddress(url)) return {};
    return u"<div class=\"velmora-fragment\">"_qs + imageTag(url, "velmora-picture") + u"</div>"_qs;
}

// The html is put in unescaped. The nonce must be the one in both the policy and the final script
// element, or the page's own script is blocked and no height is ever reported.
QString TestHtmlLoader::wrapHtml(const QString& html, const QString& backgroundColor, const QString& nonce) {
    const QString origin =
        QString::fromLatin1(platform::LocalPages::kScheme) + u"://"_qs + QString::fromLatin1(kHost);
    // Everything is forbidden first, then single sources are opened. Styles need 'unsafe-inline'
    // because the page's style element carries no nonce. Scripts, styles and fonts of the renderer
    // come from the local origin, so its host must be the one the directory is registered for.
    const QString policy =
        u"default-src 'none'; script-src "_qs + origin + u" 'nonce-"_qs + nonce + u"'; style-src "_qs +
        origin + u" 'unsafe-inline'; font-src "_qs + origin +
        u"; img-src https: data:; connect-src 'none'; frame-src 'none'; object-src 'none'; "
        u"media-src 'none'; base-uri 'none'; form-action 'none'"_qs;
    const QString background = safeColour(backgroundColor);
    // The script's counter starts at 0, like m_content for the first content. The prefixes it logs
    // must agree with kChannel and kOptionChannel, which the console handler compares. The parts
    // are joined with + rather than arg(), so a percent sign in the html is left alone.
    return u"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
           u"<meta http-equiv=\"Content-Security-Policy\" content=\""_qs +
           policy +
           u"\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
           u"<link rel=\"stylesheet\" href=\""_qs +
           origin + u"/katex.min.css\">\n<script src=\""_qs + origin +
           u"/katex.min.js\"></script>\n<script src=\""_qs + origin +
           u"/contrib/auto-render.js\"></script>\n<style>\nhtml, body { margin: 0 !important; padding: 0 !important; background: "_qs +
           background +
           u" !important; }\n.math-block { margin: 16px 0; }\n"
           u".velmora-fragment + .velmora-fragment { margin-top: 10px; }\n"
           u".velmora-option { display: flex; align-items: flex-start; gap: 8px; padding: 8px 10px; "
           u"background: #F7F9FB; border: 1px solid #DDE3E8; border-radius: 8px; cursor: pointer; }\n"
           u".velmora-option.selected { background: #D6E4F0; border-color: #37474F; }\n"
           u".velmora-option-text { flex: 1; min-width: 0; }\n"
           u".velmora-option-image { width: 90px; height: 60px; object-fit: fill; }\n"
           u".velmora-picture { display: block; width: 100%; aspect-ratio: 16 / 9; object-fit: contain; }\n"
           u".velmora-box { background: white; border-radius: 8px; padding: 6px 10px; border-style: solid; "
           u"}\n"
           u"body { display: flow-root; }\n"
           u"</style>\n</head>\n<body>\n<div id=\"velmora-content\">"_qs +
           html + u"</div>\n<script nonce=\""_qs + nonce +
           uR"js(">
(function () {
  var content = document.getElementById("velmora-content");
  var shown = 0;
  var reported = 0;
  // Once per render: the renderer draws synchronously, so the height is final once its fonts
  // are in; a picture that arrives later or a new width reports again only if the height changed.
  // The body's own box is measured, not the document: a view kept from a taller question would
  // report its own height.
  function report() {
    var height = Math.ceil(document.body.getBoundingClientRect().bottom + window.scrollY);
    if (document.fonts && document.fonts.status === "loading") {
      document.fonts.ready.then(report, report);
      return;
    }
    if (!(height > 0) || height === reported) return;
    reported = height;
    console.log("ResizeChannel:" + shown + ":" + height);
  }
  function render(root) {
    try {
      renderMathInElement(root, {
        delimiters: [
          {left: "$$", right: "$$", display: true},
          {left: "\\(", right: "\\)", display: false}
        ],
        throwOnError: false
      });
    } catch (e) {}
  }
  // The next question in the same page: the renderer and its fonts are loaded already. Markup
  // put in by innerHTML runs no script of its own.
  window.velmoraShow = function (number, html) {
    shown = number;
    reported = 0;
    // What a stray end tag of the first content left beside it goes too.
    Array.prototype.slice.call(document.body.childNodes).forEach(function (node) {
      if (node !== content && node.nodeName !== "SCRIPT") document.body.removeChild(node);
    });
    content.innerHTML = html;
    render(content);
    window.scrollTo(0, 0);
    report();
  };
  // A page made ahead of its content draws a formula out of sight once: the renderer's code runs
  // and its main fonts load before the first question needs them.
  function warmUp() {
    var sample = document.createElement("div");
    sample.setAttribute("aria-hidden", "true");
    sample.style.cssText = "position: absolute; left: -10000px; top: 0; visibility: hidden;";
    sample.textContent = "$$\\int_0^1 \\frac{x^2}{2}\\,dx = \\sum_{n} a_n$$ \\(\\sqrt{\\pi r} + y_1\\)";
    document.body.appendChild(sample);
    render(sample);
    sample.getBoundingClientRect();
    function drop() { if (sample.parentNode) sample.parentNode.removeChild(sample); }
    if (document.fonts) document.fonts.ready.then(drop, drop);
    else drop();
  }
  function start() {
    render(document.body);
    if (!content.innerHTML.trim()) warmUp();
    document.addEventListener("load", report, true);
    window.addEventListener("resize", report);
    document.addEventListener("click", function (event) {
      var row = event.target && event.target.closest ? event.target.closest("[data-option-index]") : null;
      if (row) console.log("OptionChannel:" + row.getAttribute("data-option-index"));
    });
    report();
  }
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})();
</script>
</body>
</html>
)js"_qs;
}

// The timer, the view and the indicator are made before beginContent runs, because it uses them.
// When no browser view can be created the widget still works as a box: the fallback timer opens
// it.
TestHtmlLoader::TestHtmlLoader(QString html, QString backgroundColor, QWidget* parent)
    : QWidget(parent), m_html(std::move(html)), m_background(std::move(backgroundColor)) {
    setObjectName(u"TestHtmlLoader"_qs);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_animation.setDuration(kAnimationMs);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyBoxHeight(value.toInt()); });
    m_fallback = new QTimer(this);
    m_fallback->setSingleShot(true);
    connect(m_fallback, &QTimer::timeout, this, [this] {
        if (!m_loaded) openAt(kFallbackHeight);
    });

    platform::BrowserView::Policy policy;
    // The page stays what it is: links in a fragment go nowhere.
    policy.acceptNavigation = [this](const QUrl& url) { return url == m_page; };
    m_view = platform::BrowserView::create(std::move(policy), this);
    if (m_view) {
        ++createdViews();
        m_view->setAttribute(Qt::WA_TranslucentBackground);
        connect(m_view, &platform::BrowserView::consoleMessage, this, [this](const QString& message) {
            const QString prefix = QString::fromLatin1(kChannel) + u':';
            const QString option = QString::fromLatin1(kOptionChannel) + u':';
            if (message.startsWith(prefix))
                onChannelMessage(message.mid(prefix.size()));
            else if (message.startsWith(option))
                onOptionMessage(message.mid(option.size()));
        });
        platform::LocalPages::setDirectory(QString::fromLatin1(kHost), rendererDirectory());
        // The first content is part of the page itself, so it needs no script call; only contents
        // numbered above 0 do.
        m_page = platform::LocalPages::putPage(QString::fromLatin1(kHost),
                                               wrapHtml(m_html, m_background, randomNonce()).toUtf8());
        m_view->load(m_page, {});
        connect(m_view, &platform::BrowserView::loadFinished, this, [this](bool ok) {
            m_pageReady = ok;
            applyInteractive();
            // Content set while the page was loading goes in now.
            if (ok && m_content > 0) showContentByScript();
            // Selections made before the page was ready had no rows to act on, so they are applied
            // again, after any newer content went in.
            for (auto it = m_selected.cbegin(); it != m_selected.cend(); ++it) applySelection(it.key());
        });
    }
    m_indicator = new Loading(this);
    beginContent();
}

// The number goes up before anything else happens, so a report for the old text no longer matches.
// Selections belong to the old rows and are forgotten. If the page is still loading, the
// loadFinished handler sends the text later.
void TestHtmlLoader::setHtml(QString html) {
    if (html == m_html) return;
    m_html = std::move(html);
    m_selected.clear();
    ++m_content;
    beginContent();
    if (m_view && m_pageReady) showContentByScript();
}

// A height kept for the text opens the box at once; otherwise the box waits for the page's report
// (or the fallback). A box already open stays at its height meanwhile rather than closing.
void TestHtmlLoader::beginContent() {
    m_cachedHeight = HtmlHeightCache::instance().getHeight(m_html);
    m_fallback->stop();
    if (m_html.isEmpty()) {
        // Nothing to show (a view made ahead of its content): closed, with nothing to wait for.
        m_height = 0;
        m_loaded = true;
        // A running animation would go on setting heights and open the box again.
        m_animation.stop();
        applyBoxHeight(0);
    } else if (m_cachedHeight) {
        // The first content is set up in the constructor, where no one can be connected yet, so
        // the box takes its height directly. Later content goes through openAt, which animates and
        // emits heightChanged.
        if (m_content == 0) {
            m_height = *m_cachedHeight;
            m_loaded = true;
            applyBoxHeight(static_cast<int>(std::ceil(m_height)));
        } else {
            openAt(*m_cachedHeight);
        }
    } else {
        m_loaded = false;
        m_fallback->start(kFallbackMs);
        if (m_content == 0 || m_boxHeight == 0) {
            m_animation.stop();
            applyBoxHeight(0);
        }
    }
    // An open box keeps showing its old height while it waits, so the indicator appears only over
    // a closed one.
    m_indicator->setVisible(!m_loaded && m_boxHeight == 0);
}

void TestHtmlLoader::showContentByScript() {
    // The text goes in as a JSON string: nothing in it can end the call.
    const QString text = QString::fromUtf8(QJsonDocument(QJsonArray{m_html}).toJson(QJsonDocument::Compact));
    // The text is filled in last, so a "%1" inside it is not taken for a placeholder. A JSON
    // document needs an array or object at the top, hence the one-element array and the [0].
    m_view->runJavaScript(
        u"window.velmoraShow && window.velmoraShow(%1, %2[0]);"_qs.arg(m_content).arg(text));
}

TestHtmlLoader::~TestHtmlLoader() {
    m_fallback->stop();
    // The address is valid only if a view was made and a page was put up; the page is withdrawn
    // with its widget.
    if (m_page.isValid()) platform::LocalPages::removePage(m_page);
}

void TestHtmlLoader::setInteractive(bool interactive) {
    m_interactive = interactive;
    applyInteractive();
}

void TestHtmlLoader::setScrolling(bool scrolling) {
    if (scrolling == m_scrolling) return;
    m_scrolling = scrolling;
    setSizePolicy(QSizePolicy::Preferred, scrolling ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    if (!scrolling) {
        // applyBoxHeight records the height while scrolling too, so the box returns to the latest
        // one.
        applyBoxHeight(m_boxHeight);
        return;
    }
    // These lift the minimum and maximum that setFixedHeight left behind; otherwise the layout
    // could not stretch the widget.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    if (m_view) m_view->setGeometry(rect());
    updateGeometry();
}

void TestHtmlLoader::applyInteractive() {
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_interactive);
    // The engine adds its drawing widget later: the rule is applied again then.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents, !m_interactive);
}

// The event arrives while the child may still be under construction, so the attribute is set on
// the next turn of the event loop. An interactive view needs nothing, as new widgets take the
// mouse by default.
void TestHtmlLoader::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (event->added() && !m_interactive) QTimer::singleShot(0, this, [this] { applyInteractive(); });
}

// isHidden rather than isVisible, so the answer does not depend on whether the window itself is on
// screen.
bool TestHtmlLoader::showsIndicator() const { return m_indicator && !m_indicator->isHidden(); }

// The message is "number:height". With m_content at 4, "4:412" is used and "3:412" is dropped.
void TestHtmlLoader::onChannelMessage(const QString& message) {
    const qsizetype colon = message.indexOf(u':');
    if (colon < 0) return;
    bool ok = false;
    const int content = message.left(colon).trimmed().toInt(&ok);
    if (!ok || content != m_content) return;  // a report of content replaced since
    const double value = message.mid(colon + 1).trimmed().toDouble(&ok);
    // The negated comparison also rejects NaN. A rejected message leaves the fallback timer
    // running, so the box still opens.
    if (!ok || !(value > 0) || !std::isfinite(value)) return;
    m_fallback->stop();
    // The number check above makes sure the height belongs to the current m_html, which is the key
    // here.
    HtmlHeightCache::instance().setHeight(m_html, value);
    if (m_cachedHeight && value == *m_cachedHeight) return;
    openAt(value);
}

void TestHtmlLoader::onOptionMessage(const QString& message) {
    bool ok = false;
    const int index = message.trimmed().toInt(&ok);
    if (ok && index >= 0) Q_EMIT optionTapped(index);
}

// The state is stored as well as applied, so that it can be replayed once the page has loaded.
void TestHtmlLoader::setOptionSelected(int index, bool selected) {
    if (index < 0) return;
    m_selected.insert(index, selected);
    applySelection(index);
}

void TestHtmlLoader::applySelection(int index) {
    if (!m_view) return;
    // Only a number and the words true or false go into the script, so nothing needs quoting. A
    // missing row is skipped.
    m_view->runJavaScript(
        u"(function () { var row = document.querySelector('[data-option-index=\"%1\"]'); "
        u"if (row) row.classList.toggle('selected', %2); })();"_qs.arg(index)
            .arg(m_selected.value(index) ? u"true"_qs : u"false"_qs));
}

// m_loaded is set before the animation starts, because applyBoxHeight reads it to decide whether
// room for the indicator is needed. The movement begins at the present box height, so an
// interrupted one continues without a jump. The signal carries the final height at once, not when
// the animation ends; 120.2 opens a box of 121.
void TestHtmlLoader::openAt(double height) {
    m_height = height;
    m_loaded = true;
    m_indicator->hide();
    m_animation.stop();
    m_animation.setStartValue(m_boxHeight);
    m_animation.setEndValue(static_cast<int>(std::ceil(height)));
    m_animation.start();
    Q_EMIT heightChanged(height);
}

void TestHtmlLoader::applyBoxHeight(int height) {
    // Kept before the scrolling case returns, since setScrolling(false) needs it.
    m_boxHeight = height;
    if (m_scrolling) {
        m_indicator->setVisible(!m_loaded);
        return;
    }
    // While loading the box is closed and only the indicator takes room.
    const int shown =
        m_loaded ? height : qMax(height, m_indicator ? m_indicator->sizeHint().height() + 8 : 0);
    // Example: a closed, loading box with an indicator 40 high is fixed at 48, the 8 being 4 above
    // and 4 below it.
    setFixedHeight(shown);
    // The view has the box's full width even while closed, so the page measures its text at the
    // width it will be shown at.
    if (m_view) m_view->setGeometry(0, 0, width(), qMax(height, 1));
    updateGeometry();
}

// Outside scrolling the hint repeats the height already fixed by applyBoxHeight, whose
// updateGeometry call makes the layout ask again.
QSize TestHtmlLoader::sizeHint() const {
    return m_scrolling ? QWidget::sizeHint().expandedTo({200, 200}) : QSize(200, QWidget::height());
}

void TestHtmlLoader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width reaches the page as a resize event; the page measures again, and a changed
    // height comes back through onChannelMessage.
    if (m_view) m_view->setGeometry(m_scrolling ? rect() : QRect(0, 0, width(), qMax(m_boxHeight, 1)));
    if (m_indicator) {
        const QSize size = m_indicator->sizeHint();
        m_indicator->setGeometry((width() - size.width()) / 2, 4, size.width(), size.height());
        // The browser view is a sibling that covers the same area, so the indicator is kept on
        // top.
        m_indicator->raise();
    }
}

}  // namespace app
