#pragma once

#include <QColor>
#include <QDateTime>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

#include "app/base/blank_text.h"

class QAbstractScrollArea;
class QBoxLayout;
class QLabel;
class QWidget;

namespace app {

struct SocialLinkModel;
struct TileGradient;
struct TileShadow;
enum class ScreenClass;
enum class TileType;

// The small jobs every screen repeats: blank tests, the snack-bar message, the standard dialogs,
// opening links in other apps, and the formatting of times, dates and names. "context" is any
// widget of the calling screen; its navigator and snack-bar host are found from it.
class UIHelper {
public:
    UIHelper() = delete;

    static constexpr int kSnackBarMs = 2000;
    static constexpr int kTimedDialogMs = 2000;
    static constexpr int kScrollToEndMs = 500;
    // The width the fields and buttons of a form share, where the window is wide enough.
    static constexpr int kFormWidth = 500;

    // Adds a field or button to a form's column: as wide as the form, centred in the column.
    static void addToForm(QBoxLayout* column, QWidget* widget);

    // Missing, or empty after trimming white space.
    static bool isStringNOE(const std::optional<QString>& text);
    static bool isStringNOE(const QString& text) { return isBlank(text); }
    static bool isMapNOE(const QVariantMap* map) { return !map || map->isEmpty(); }
    template <typename List>
    static bool isListNOE(const List* list) {
        return !list || list->empty();
    }

    // A 2-second snack bar on the screen's host, queued behind one already showing; a missing or
    // blank text shows nothing.
    static void showMessage(QWidget* context, const std::optional<QString>& text);

    // "Please wait..." with a spinner; a tap outside does not close it. Returns the dialog's
    // widget: the caller closes it by popping the navigator.
    static QWidget* showLoaderDialog(QWidget* context);
    // A centred message a tap outside closes; closes itself 2 seconds after opening, and only
    // itself, and only while it is still open. Completes when it is closed.
    static QCoro::Task<> showDialogMessage(QWidget* context, const QString& text);
    // The "done" picture over the text; not closable by a tap outside; closes itself after 2 s.
    static QCoro::Task<> showSuccessDialog(QWidget* context, const QString& text);
    // The picture at `imageUrl` in a zoom-and-pan viewer on a dark backdrop, with "Close ".
    static QCoro::Task<> showFullScreenImage(QWidget* context, const QString& imageUrl);
    // A page's failed load: a plain sentence and a Retry that loads the page again (`retry`, or
    // the page's own shown-again load).
    static QWidget* commonErrorMessage(QWidget* parent = nullptr, std::function<void()> retry = {});

    // Links in other applications. Each shows the table's snack bar when nothing opens the link.
    static void openLinks(QWidget* context, const QString& url);
    static void openCall(QWidget* context, const QString& number);
    static void openWhatsapp(const QString& text);
    static void openEmail(QWidget* context, const QString& address);
    static void openStoreListing();
    // By the link's kind: a phone number is called, an e-mail address written to, a messenger
    // number chatted with, anything else opened as a link.
    static void openSocialLinks(QWidget* context, const SocialLinkModel& link);
    // The links the openers above open.
    static QUrl callLink(const QString& number);
    static QUrl whatsappLink(const QString& text);
    static QUrl emailLink(const QString& address);

    // Sharing. Only a live class has a link form; while no link domain is configured nothing
    // can be shared, the control is an empty box of no size and a request says so.
    static QWidget* buildShareWidget(bool isLiveClass, const QString& streamId,
                                     QWidget* customShareWidget = nullptr);
    static void generateApplink(QWidget* context, bool isLiveClass, const QString& streamId);
    // Puts `share` in place of `current` in `layout` (at its end, aligned `align`, without one) and
    // deletes `current`: a share button keeps the link it was made with, so a card shown again
    // for another item gets a new one.
    static void placeShareWidget(QBoxLayout* layout, QWidget*& current, QWidget* share,
                                 Qt::Alignment align = {});
    // The shareable link, empty when none can be built.
    static QString applink(bool isLiveClass, const QString& streamId);

    // Formatting.
    static QString formatDuration(qint64 seconds, bool longForm = false);
    // A content item's length as every row shows it: a bare number of seconds as minutes and
    // seconds ("10:00", with hours "1:02:05"); a clock time or a text with unit words as sent.
    static QString durationText(const QString& duration);
    // "3 hours ago" and the like; empty for a date less than a second ago or in the future.
    // Throws std::invalid_argument for a text that is not a date.
    static QString getTimePassed(const QString& dateText);
    static QString getFormattedDate(const QDateTime& date, const QString& pattern);
    static QString capitalizeEachWord(const QString& text);
    static QString getAlphabetFromNumber(qint64 n);
    static QString getNameFirsrLater(const std::optional<QString>& name);
    static QString removeBrTag(const QString& text);
    static QString replaceSpecialCharacters(const QString& text);

    // Prices. A discount is valid only when both texts are numbers, the MRP is above the price
    // and the price above 0; its percentage is 100 - price / MRP * 100 rounded half away from
    // zero ("0" when a text is not a number or the MRP is 0).
    static bool isDiscoutValid(const QString& mrp, const QString& price);
    static QString calculateDiscountPercentage(const QString& price, const QString& mrp);
    // The discount every card and page shows, "50% Off"; empty when the discount is not valid.
    static QString discountText(const QString& price, const QString& mrp);

    // Checks.
    static bool isHTML(const QString& text);
    static bool isDatePassed(const QString& dateText);
    static bool isFuture(const QString& dateText);
    static bool isYoutubeUrl(const QString& text);
    static bool isLastItem(const QAbstractScrollArea* scrollArea);
    static bool isTabletScreen();

    // Video-site links.
    static QString getVideoIdFromYoutubeUrl(const QString& url);
    static QString getThumbnail(const QString& idOrUrl);

    // Layout and device.
    static Qt::Orientation getOrientation(const QWidget* context);
    static QMargins getCardMargin();
    static QColor listBgColor(int index);
    static void enterFullScreen(QWidget* context);
    static void exitFullScreen(QWidget* context);
    static void scrollToEnd(QAbstractScrollArea* scrollArea, int forcedScrollOffset = 0,
                            bool reverse = false);
    static void hideKeyboard();

    // Home tiles: the cell height (the flavor's, else 15 % of the window height on a tablet and
    // 12.7 % on a phone), columns by window class (the review set in review mode), the width of a
    // tile of a horizontal grid (the flavor's, else a cell's height), a kind's icon asset, and
    // the standard gradient (left to right, stops 0 and 0.75) and shadow (4 down, blur 9).
    static double getTileHeight();
    static std::map<ScreenClass, int> getTileSpan();
    static double getTileWidth();
    static QString getTileIcon(TileType type);
    static TileGradient tileGradient(std::uint32_t first, std::uint32_t second,
                                     std::optional<std::vector<std::uint32_t>> colors = std::nullopt,
                                     std::optional<std::vector<double>> stops = std::nullopt);
    static TileShadow tileShadow(std::uint32_t color, double blurRadius = 9);

    // The date parser of the helpers above: ISO date and time, local time without a zone.
    static QDateTime parseDate(const QString& dateText);
};

}  // namespace app
