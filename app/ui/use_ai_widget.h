#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "app/models/player_action_type.h"

namespace app {

// The AI-summary picture button over PDFs and recorded lectures. It takes no space unless the
// server configuration switches it on and gives a base address, and the item has a summary link.
class UseAiWidget : public QWidget {
    Q_OBJECT

public:
    // Opens an in-app web page on an address; set by the web-view feature.
    using WebViewFactory = std::function<QWidget*(const QString& url)>;
    static void setWebViewFactory(WebViewFactory factory);

    UseAiWidget(const std::optional<QString>& summaryLink, AiSummaryType type, QWidget* parent = nullptr);

    // The address a tap opens, or empty when the button is hidden.
    QString summaryUrl() const { return m_url; }
    bool isShown() const { return !m_url.isEmpty(); }

    static QString resolveUrl(const std::optional<QString>& summaryLink, AiSummaryType type);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_url;
};

}  // namespace app
