#pragma once

#include "app/helpers/text_style.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace app {

class TabController;
struct QuickLinkData;

// The one source of the app's looks: common text and button styles, and the flavor's choice
// among component designs (its choice among screens is ScreenChoice's). This flavor has no designs of its
// own, so every picker gives the default component; other flavors get theirs where they have one.
class StyleHelper {
public:
    StyleHelper() = delete;

    static const TextStyle& mainHeadingStyle();
    static const ButtonStyle& primaryButtonStyle();
    static ButtonStyle loginButtonStyle();
    // No gradient is configured, so callers use loginButtonStyle's plain look.
    static std::optional<ButtonStyle> enhanceButtonStyle() { return std::nullopt; }
    static QMargins overAllPadding() { return {15, 5, 15, 5}; }

    static QPushButton* primaryPDFButton(std::function<void()> onPressed, QWidget* parent = nullptr);
    static QPushButton* primaryPDFButton2(std::function<void()> onPressed, QWidget* parent = nullptr);

    // A style sheet for a QPushButton in `style`, caption in `text`.
    static QString raisedButtonSheet(const ButtonStyle& style, const TextStyle& text,
                                     const QString& extra = {});

    // Component pickers.
    static QWidget* getFeaturedVideoCard(const QString& link, const QString& title,
                                         QWidget* parent = nullptr);
    static QWidget* getQuickLinksCard(const QuickLinkData& link, QWidget* parent = nullptr);
    // The first row of the folder-course lists: the video-site membership card for the
    // Plimsworth flavor, nothing for every other (this one included).
    static QWidget* getLeadingCustomWidgetForFolderCourses();
    // Videos open without a disclaimer.
    static QWidget* getVideoDisclaimerScreen() { return nullptr; }
    // The pill tab bar of a folder course page over `controller`'s tabs.
    static QWidget* getFolderCourseTabBar(TabController* controller, const QStringList& tabs,
                                          QWidget* parent = nullptr);
};

}  // namespace app
