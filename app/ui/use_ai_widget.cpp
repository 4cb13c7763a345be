/*
 * Shows a picture button that opens an AI summary page, or shrinks to nothing when there is no
 * address to open. The constructor resolves the address once and stores it; an empty m_url then
 * means hidden, both for the layout and for taps. A configuration that changes later does not
 * affect a widget already built.
 */
#include "app/ui/use_ai_widget.h"

#include "app/ui/my_web_view.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace app {

namespace {
UseAiWidget::WebViewFactory& webViewFactory() {
    static UseAiWidget::WebViewFactory factory;
    return factory;
}

// An unset configuration value reads as an empty string, so the callers need only one check.
QString text(const ConfigText& value) { return value ? QString::fromStdString(*value) : QString(); }
}  // namespace

void UseAiWidget::setWebViewFactory(WebViewFactory factory) { webViewFactory() = std::move(factory); }

// Gives an empty string unless the configuration is loaded, the switch is neither empty nor "0",
// and both the base for this type and the link have text. A base "b" and a link "x1" give "b/x1";
// the slash is added in every case, so the base is expected without one at its end.
QString UseAiWidget::resolveUrl(const std::optional<QString>& summaryLink, AiSummaryType type) {
    const auto& config = KitSettings::current().remoteAppConfig;
    if (!config) return {};
    const auto& basic = config->basic;
    const QString show = text(basic.SHOW_USE_AI_BUTTON);
    if (show.isEmpty() || show == QStringLiteral("0")) return {};
    const QString base =
        text(type == AiSummaryType::pdf ? basic.PDF_SUMMARY_BASE_URL : basic.VIDEO_SUMMARY_BASE_URL);
    if (base.isEmpty() || !summaryLink || summaryLink->isEmpty()) return {};
    return base + QLatin1Char('/') + *summaryLink;
}

UseAiWidget::UseAiWidget(const std::optional<QString>& summaryLink, AiSummaryType type, QWidget* parent)
    : QWidget(parent), m_url(resolveUrl(summaryLink, type)) {
    if (m_url.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(this);
    const QPixmap image = AssetHelper::pixmap(AssetHelper::useAi(), QSize(150, 50));
    picture->setPixmap(image);
    // Keeps the picture's proportions at a width of 150: an image of 120 by 40 gets a height of
    // 50. The lower bound of 1 avoids a division by zero when the pixmap is empty.
    picture->setFixedSize(150, image.height() * 150 / std::max(1, image.width()));
    column->addWidget(picture);
    setCursor(Qt::PointingHandCursor);
}

void UseAiWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!isShown() || event->button() != Qt::LeftButton) return;
    // The in-app web page with its app bar and no side margin; tests put a stand-in in its place.
    moveTo(
        this,
        [this]() -> QWidget* {
            // An installed factory wins over the built-in page; it is looked up when the page is
            // built, not when the widget is.
            if (webViewFactory()) return webViewFactory()(m_url);
            return new MyWebView(m_url, true, 0);
        },
        QStringLiteral("MyWebView"));
}

}  // namespace app
