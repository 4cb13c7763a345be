/*
 * Builds the dialogs, links, share controls and display texts that screens use, as static
 * functions that keep no state between calls. The calling widget leads to a navigator for dialogs
 * or to a snack-bar host for messages, and when none is found the call does nothing. The timed
 * dialogs share one path: build a surface, show it, then wait in closeLater until it is closed.
 * Opening a link is split into building the URL and launching it, with a snack bar in most cases
 * where the launch fails. Date checks all go through parseDate, so a text that is no date throws
 * out of each of them.
 */
#include "app/helpers/ui_helper.h"

#include "app/models/money.h"

#include "app/ui/load_failure_view.h"

#include <cmath>

#include "app/models/json_date_time.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/clock.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/snack_bar_queue.h"
#include "app/helpers/url_launcher.h"
#include "app/models/social_link_model.h"
#include "app/ui/loading.h"
#include "app/ui/zoomable_image.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"
#include "platform/ui/responsive.h"
#include "platform/ui/snack_bar_host.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace app {

namespace {

// A null context falls back to the global navigator. Callers still test the result, since either
// lookup may find none.
platform::Navigator* navigatorOf(QWidget* context) {
    return context ? platform::Navigator::of(context) : platform::Navigator::global();
}

// Pads to at least two digits and never cuts: 5 gives "05", 125 stays "125".
QString padded(qint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

// Closes `dialog` after the timed-dialog delay: only that dialog, and only while it is open.
// A route pushed above it in the meantime stays.
QCoro::Task<> closeLater(QPointer<platform::Navigator> navigator, QPointer<QWidget> dialog,
                         QCoro::Task<QVariant> closed) {
    // The dialog is the timer's context object, so destroying it first cancels the callback. The
    // QPointers cover the navigator and dialog going away separately.
    QTimer::singleShot(UIHelper::kTimedDialogMs, dialog.data(), [navigator, dialog] {
        if (!navigator || !dialog || !navigator->contains(dialog)) return;
        // pop() takes whatever route is on top, so it is used only when that is this dialog.
        // Otherwise it would close a route opened later.
        if (navigator->topRoute() == dialog) {
            navigator->pop();
        } else {
            dialog->deleteLater();  // leaves the stack by itself, with no result
        }
    });
    // Completes when the dialog closes, whether through the timer or earlier by the user.
    co_await std::move(closed);
}

// A plain QWidget needs WA_StyledBackground to paint its style-sheet background. The object name
// is what the "#dialogSurface" rules select, which keeps that background off the labels and
// buttons inside; renaming it here means changing every such rule.
QWidget* dialogSurface(QWidget* parent = nullptr) {
    auto* surface = new QWidget(parent);
    surface->setAttribute(Qt::WA_StyledBackground);
    surface->setObjectName(QStringLiteral("dialogSurface"));
    return surface;
}

}  // namespace

// The dereferenced text selects the QString overload, so this does not call itself.
bool UIHelper::isStringNOE(const std::optional<QString>& text) { return !text || isStringNOE(*text); }

void UIHelper::addToForm(QBoxLayout* column, QWidget* widget) {
    widget->setMaximumWidth(kFormWidth);
    widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
    // The widget takes the row's width up to the form's; what is left goes to the two equal
    // stretches beside it, which keeps it centred.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    // A stretch of 1000 against 1 and 1 gives the widget nearly the whole row until it reaches its
    // maximum width. In a 1000 pixel row it stops at 500 and each side gets 250; in a 400 pixel
    // row it takes about 399.
    row->addWidget(widget, 1000);
    row->addStretch(1);
    column->addLayout(row);
}

void UIHelper::showMessage(QWidget* context, const std::optional<QString>& text) {
    if (isStringNOE(text)) return;
    // Without a host the message is dropped silently.
    if (auto* host = platform::SnackBarHost::of(context)) {
        SnackBarQueue::of(host)->enqueue(*text, std::chrono::milliseconds(kSnackBarMs));
    }
}

// Returns null when there is no navigator, so the caller must test the result before using it.
// Nothing here closes the dialog on a timer.
QWidget* UIHelper::showLoaderDialog(QWidget* context) {
    auto* navigator = navigatorOf(context);
    if (!navigator) return nullptr;
    auto* surface = dialogSurface();
    surface->setStyleSheet(QStringLiteral("#dialogSurface { background: white; }"));
    auto* row = new QHBoxLayout(surface);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(0);
    row->addSpacing(20);
    row->addWidget(new Loading(surface));
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("Please wait..."), surface));
    (void)platform::showDialog(*navigator, surface, false, QStringLiteral("loaderDialog"));
    return surface;
}

// `text` is a reference, read only before the first co_await. Code added after the wait must copy
// it first, because the caller's string may be gone by then.
QCoro::Task<> UIHelper::showDialogMessage(QWidget* context, const QString& text) {
    QPointer<platform::Navigator> navigator = navigatorOf(context);
    if (!navigator) co_return;
    auto* surface = dialogSurface();
    surface->setStyleSheet(QStringLiteral("#dialogSurface { background: white; }"));
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(24, 24, 24, 24);
    auto* title = new QLabel(text, surface);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 16px; color: black;"));
    column->addWidget(title);
    // Taken before the wait because the surface may be destroyed while the dialog is open; the
    // QPointer then turns null.
    QPointer<QWidget> dialog(surface);
    // The dialog is shown first and closeLater starts its timer afterwards, since the timer's
    // callback gives up on a dialog the navigator does not contain.
    auto closed = platform::showDialog(*navigator, surface, true, QStringLiteral("dialogMessage"));
    co_await closeLater(navigator, dialog, std::move(closed));
}

QCoro::Task<> UIHelper::showSuccessDialog(QWidget* context, const QString& text) {
    QPointer<platform::Navigator> navigator = navigatorOf(context);
    if (!navigator) co_return;
    auto* surface = dialogSurface();
    surface->setStyleSheet(QStringLiteral("#dialogSurface { background: white; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    auto* done = new QLabel(surface);
    // The picture is requested at 50 by 50 pixels.
    done->setPixmap(AssetHelper::pixmap(AssetHelper::done(), QSize(50, 50)));
    done->setAlignment(Qt::AlignCenter);
    column->addWidget(done);
    column->addSpacing(20);
    auto* label = new QLabel(text, surface);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: black; font-size: 15px; font-weight: 500;"));
    column->addWidget(label);
    column->addSpacing(20);
    QPointer<QWidget> dialog(surface);
    // With `false` a tap outside is ignored, so the timer in closeLater is what normally ends this
    // dialog.
    auto closed = platform::showDialog(*navigator, surface, false, QStringLiteral("successDialog"));
    co_await closeLater(navigator, dialog, std::move(closed));
}

QCoro::Task<> UIHelper::showFullScreenImage(QWidget* context, const QString& imageUrl) {
    QPointer<platform::Navigator> navigator = navigatorOf(context);
    if (!navigator) co_return;
    auto* surface = dialogSurface();
    surface->setStyleSheet(QStringLiteral("#dialogSurface { background: rgba(66, 66, 66, 178); }"));
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(15, 15, 15, 15);
    auto* close = new QPushButton(QStringLiteral("Close "), surface);
    close->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setIconSize(QSize(17, 17));
    close->setLayoutDirection(Qt::RightToLeft);  // the icon after the text
    close->setStyleSheet(
        QStringLiteral("QPushButton { color: white; font-size: 15px; font-weight: 600; background: #151A38;"
                       " border-radius: 10px; padding: 10px 15px; }"));
    column->addWidget(close, 0, Qt::AlignLeft | Qt::AlignTop);
    // The picture gets the window height divided by 1.3, cut to whole pixels: 1000 gives 769. The
    // rest leaves room for the button and margins.
    const int height = static_cast<int>(platform::Responsive::instance().size().height() / 1.3);
    auto* image = new ZoomableImage(QUrl(imageUrl), 0, surface);
    // Keeps at least 1 pixel when the reported window height is 0.
    image->setFixedHeight(std::max(1, height));
    column->addWidget(image);
    column->addSpacing(10);
    // With the surface as context object the connection ends when the surface is destroyed, so the
    // raw pointer in the lambda is never used after that.
    QObject::connect(close, &QPushButton::clicked, surface, [navigator, surface] {
        // A click while another route is on top does nothing, since pop() would close that route
        // instead.
        if (navigator && navigator->topRoute() == surface) navigator->pop();
    });
    // No timer here: the picture stays until the button or a tap outside closes it.
    co_await platform::showDialog(*navigator, surface, true, QStringLiteral("fullScreenImage"));
}

QWidget* UIHelper::commonErrorMessage(QWidget* parent, std::function<void()> retry) {
    return LoadFailureView::forMessage({}, std::move(retry), parent);
}

void UIHelper::openLinks(QWidget* context, const QString& url) {
    // The address is part of the message, so the user can see which link failed.
    if (!UrlLauncher::launch(QUrl(url))) showMessage(context, QStringLiteral("Could not open ") + url);
}

QUrl UIHelper::callLink(const QString& number) {
    // A number that already carries its country code keeps it.
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    // Trimming serves only the test for "+"; the path takes the text as given. "98450" becomes
    // "+91 98450", while "+44 20" stays as it is.
    link.setPath(number.trimmed().startsWith(QLatin1Char('+')) ? number : QStringLiteral("+91 ") + number);
    return link;
}

void UIHelper::openCall(QWidget* context, const QString& number) {
    if (!UrlLauncher::launch(callLink(number))) showMessage(context, QStringLiteral("Could not open call"));
}

QUrl UIHelper::whatsappLink(const QString& text) {
    // A text starting with "http" is taken as a finished chat link and skips the number handling.
    if (text.startsWith(QStringLiteral("http"))) return QUrl(text);
    // A number with its own country code keeps it, as for calls.
    const QString number = text.trimmed().startsWith(QLatin1Char('+')) ? text : QStringLiteral("+91") + text;
    // The number follows the base directly, so chatLinkBase must end with whatever separator the
    // link needs.
    return QUrl(KitSettings::current().chatLinkBase + number);
}

// There is no context to show a message on, so a failed launch stays silent.
void UIHelper::openWhatsapp(const QString& text) { (void)UrlLauncher::launch(whatsappLink(text)); }

QUrl UIHelper::emailLink(const QString& address) {
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(address);
    const auto encode = [](const QString& part) {
        // Percent-encoding yields plain ASCII bytes, so reading them as Latin-1 loses nothing.
        return QString::fromLatin1(QUrl::toPercentEncoding(part));
    };
    // The query is already encoded as "subject=Add%20Your%20Subject". StrictMode makes QUrl take
    // it as it stands instead of correcting it.
    link.setQuery(
        encode(QStringLiteral("subject")) + QLatin1Char('=') + encode(QStringLiteral("Add Your Subject")),
        QUrl::StrictMode);
    return link;
}

void UIHelper::openEmail(QWidget* context, const QString& address) {
    if (!UrlLauncher::launch(emailLink(address)))
        showMessage(context, QStringLiteral("Could not open email"));
}

void UIHelper::openStoreListing() {
    const auto& settings = KitSettings::current();
    // Without an app id there is no listing to point at, so nothing is launched.
    if (settings.appId.isEmpty()) return;
    (void)UrlLauncher::launch(QUrl(settings.storeListingBase + settings.appId));
}

void UIHelper::openSocialLinks(QWidget* context, const SocialLinkModel& link) {
    // A missing url becomes an empty text, which is still passed to the opener chosen below.
    const QString url = QString::fromStdString(link.url.value_or(std::string()));
    switch (link.type) {
        case SocialLinkType::phone:
            openCall(context, url);
            break;
        case SocialLinkType::email:
            openEmail(context, url);
            break;
        case SocialLinkType::whatsapp:
            openWhatsapp(url);
            break;
        // A new SocialLinkType is opened as an ordinary link until it gets a case of its own.
        default:
            openLinks(context, url);
            break;
    }
}

QString UIHelper::applink(bool isLiveClass, const QString& streamId) {
    const QString& domain = KitSettings::current().dynamicLinkDomain;
    if (!isLiveClass || domain.isEmpty()) return {};
    // The domain must bring its own trailing slash: only "live/" and the stream id are added, as
    // in "live/42".
    return domain + QStringLiteral("live/") + streamId;
}

// Takes over customShareWidget: it is either returned or deleted, so the caller must use only the
// returned widget from then on. The result is never null; a button or box made here has no parent
// until it is put in a layout.
QWidget* UIHelper::buildShareWidget(bool isLiveClass, const QString& streamId, QWidget* customShareWidget) {
    // The domain is tested once, when the widget is built. A domain configured later needs a new
    // widget.
    if (KitSettings::current().dynamicLinkDomain.isEmpty()) {
        delete customShareWidget;
        auto* empty = new QWidget;
        empty->setFixedSize(0, 0);
        return empty;
    }
    auto* button = customShareWidget ? customShareWidget : new QPushButton(QStringLiteral("Share"));
    // Only a QPushButton gets the click handler; a custom widget of another kind is returned
    // unwired.
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        // streamId is captured by value because the click comes after this call has returned. The
        // button is also the context from which the message finds its host.
        QObject::connect(push, &QPushButton::clicked, push,
                         [push, isLiveClass, streamId] { generateApplink(push, isLiveClass, streamId); });
    }
    return button;
}

// `current` must be in `layout` or null. `align` counts only for the first share widget; a
// replacement takes over the place of the old one.
void UIHelper::placeShareWidget(QBoxLayout* layout, QWidget*& current, QWidget* share, Qt::Alignment align) {
    if (current) {
        // replaceWidget hands the old layout item to the caller, and deleting that item does not
        // delete its widget. Both deletes are therefore needed.
        delete layout->replaceWidget(current, share);
        delete current;
    } else {
        layout->addWidget(share, 0, align);
    }
    // `current` is the caller's own pointer, so this leaves it on the live widget rather than the
    // deleted one.
    current = share;
}

void UIHelper::generateApplink(QWidget* context, bool isLiveClass, const QString& streamId) {
    const QString link = applink(isLiveClass, streamId);
    if (link.isEmpty()) {
        showMessage(context, QStringLiteral("Dynamic link domain is not configured yet."));
        return;
    }
    // The desktop has no share sheet: the link goes to the clipboard.
    QApplication::clipboard()->setText(link);
    showMessage(context, QStringLiteral("Link copied"));
}

// 3725 seconds split into 1 hour, 62 % 60 = 2 minutes and 5 seconds, giving "01:02:05". Hours do
// not wrap at a day: 360000 gives "100:00:00".
QString UIHelper::formatDuration(qint64 seconds, bool longForm) {
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds / 60) % 60;
    const qint64 rest = seconds % 60;
    if (longForm) {
        return padded(hours) + QStringLiteral(" Hours : ") + padded(minutes) + QStringLiteral(" Minutes : ") +
               padded(rest) + QStringLiteral(" Seconds");
    }
    return padded(hours) + QLatin1Char(':') + padded(minutes) + QLatin1Char(':') + padded(rest);
}

QString UIHelper::durationText(const QString& duration) {
    const QString text = duration.trimmed();
    bool isSeconds = false;
    // The conversion succeeds only if the whole text is a number, so "10:00", "5 min" and an empty
    // text fail and are returned trimmed. A negative number is treated the same way.
    const qint64 seconds = text.toLongLong(&isSeconds);
    if (!isSeconds || seconds < 0) return text;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds / 60) % 60;
    const QString rest = QLatin1Char(':') + padded(seconds % 60);
    // The leading unit is not padded and hours appear only when there are some: 3725 gives
    // "1:02:05", 600 gives "10:00" and 45 gives "0:45".
    if (hours > 0) return QString::number(hours) + QLatin1Char(':') + padded(minutes) + rest;
    return QString::number(minutes) + rest;
}

QDateTime UIHelper::parseDate(const QString& dateText) {
    const QDateTime date = json::parseDateTime(dateText);
    // Turns an invalid date into an exception, so getTimePassed, isDatePassed and isFuture never
    // compare with one. They do not catch it; their callers must be ready for it.
    if (!date.isValid()) throw std::invalid_argument("Invalid date format: " + dateText.toStdString());
    return date;
}

QString UIHelper::getTimePassed(const QString& dateText) {
    const qint64 ms = parseDate(dateText).msecsTo(Clock::nowUtc());
    const auto phrase = [](qint64 n, const char* one, const char* many) {
        return QString::number(n) + QLatin1String(n == 1 ? one : many);
    };
    // Units are tried from the largest down and each division drops the remainder: 47 hours give
    // "1 day ago", 23 hours fall through to hours.
    if (const qint64 days = ms / 86'400'000; days >= 1) return phrase(days, " day ago", " days ago");
    if (const qint64 hours = ms / 3'600'000; hours >= 1) return phrase(hours, " hour ago", " hours ago");
    if (const qint64 minutes = ms / 60'000; minutes >= 1) {
        return phrase(minutes, " minute ago", " minutes ago");
    }
    const qint64 seconds = ms / 1000;
    // A future date makes `ms` negative, so every test above fails and it ends here with an empty
    // text.
    if (seconds < 1) return {};
    return phrase(seconds, " sec ago", " seconds ago");
}

QString UIHelper::getFormattedDate(const QDateTime& date, const QString& pattern) {
    // The fixed English locale keeps month and day names independent of the system language.
    return QLocale(QLocale::English).toString(date, pattern);
}

QString UIHelper::capitalizeEachWord(const QString& text) {
    if (text.isEmpty()) return text;
    QStringList words = text.split(QLatin1Char(' '));
    for (auto& word : words) {
        // Consecutive spaces yield empty words, which are left alone so that the join restores the
        // same spacing. The rest of a word is lowered: "hELLO" becomes "Hello", "PDF" becomes
        // "Pdf".
        if (!word.isEmpty()) word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

// Numbers like spreadsheet columns: 1 is A, 26 is Z, 27 is AA. Zero and negative numbers give an
// empty text.
QString UIHelper::getAlphabetFromNumber(qint64 n) {
    QString letters;
    while (n > 0) {
        // There is no zero digit, so each round shifts 1..26 to 0..25. For 28: 27 % 26 = 1 gives B
        // and leaves 1, which becomes 0 and gives A, so the result is "AB".
        --n;
        letters.prepend(QChar(u'A' + static_cast<char16_t>(n % 26)));
        n /= 26;
    }
    return letters;
}

QString UIHelper::getNameFirsrLater(const std::optional<QString>& name) {
    // The blank test also guards the dereference below against a missing name.
    if (isStringNOE(name)) return {};
    return name->left(1).toUpper();
}

QString UIHelper::removeBrTag(const QString& text) {
    // Matches exactly "<br>", so "<BR>" and "<br/>" stay in the text.
    return QString(text).replace(QStringLiteral("<br>"), QStringLiteral("\n"));
}

QString UIHelper::replaceSpecialCharacters(const QString& text) {
    // Matches one character at a time, so each becomes its own space: "a--b" gives "a", two
    // spaces, "b". Accented and non-Latin letters are replaced too.
    static const QRegularExpression special(QStringLiteral("[^a-zA-Z0-9]"));
    return QString(text).replace(special, QStringLiteral(" "));
}

bool UIHelper::isHTML(const QString& text) {
    // Any "<" with a later ">" counts, so "a < b > c" is taken as HTML as well.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return tag.match(text).hasMatch();
}

// Takes the MRP first, while calculateDiscountPercentage and discountText take the price first.
// All are QStrings, so swapped arguments compile without a warning.
bool UIHelper::isDiscoutValid(const QString& mrp, const QString& price) {
    if (isBlank(mrp) || isBlank(price)) return false;
    const std::optional<Money> mrpValue = Money::parse(mrp.toStdString());
    const std::optional<Money> priceValue = Money::parse(price.toStdString());
    // The two optionals are tested before they are dereferenced, so this order must stay. Equal
    // amounts are no discount.
    return mrpValue && priceValue && *mrpValue > *priceValue && *mrpValue > Money() && *priceValue > Money();
}

QString UIHelper::calculateDiscountPercentage(const QString& price, const QString& mrp) {
    bool priceIsNumber = false;
    bool mrpIsNumber = false;
    const double priceValue = price.trimmed().toDouble(&priceIsNumber);
    const double mrpValue = mrp.trimmed().toDouble(&mrpIsNumber);
    // The zero test prevents a division by zero.
    if (!priceIsNumber || !mrpIsNumber || mrpValue == 0) return u"0"_qs;
    // std::round takes halves away from zero.
    return QString::number(static_cast<qint64>(std::round(100 - priceValue / mrpValue * 100)));
}

QString UIHelper::discountText(const QString& price, const QString& mrp) {
    // Validating first keeps "0% Off" for unreadable prices and negative percentages off the
    // cards.
    if (!isDiscoutValid(mrp, price)) return {};
    return calculateDiscountPercentage(price, mrp) + u"% Off"_qs;
}

// Strict comparison, as in isFuture: a date equal to the current instant is neither passed nor
// future.
bool UIHelper::isDatePassed(const QString& dateText) { return parseDate(dateText) < Clock::nowUtc(); }

bool UIHelper::isFuture(const QString& dateText) { return parseDate(dateText) > Clock::nowUtc(); }

bool UIHelper::isYoutubeUrl(const QString& text) {
    if (isStringNOE(text)) return false;
    static const QRegularExpression link(QStringLiteral(
        R"(^((http://)|(https://))?([a-zA-Z0-9]{3}\.)?(youtube|youtu\.be|youtube-nocookie)(\.com)?/.+)"));
    return link.match(text).hasMatch();
}

QString UIHelper::getVideoIdFromYoutubeUrl(const QString& url) {
    if (isStringNOE(url)) return {};
    // Video ids have 11 characters, so anything shorter than 12 is taken as an id and returned
    // unchecked.
    if (url.size() < 12) return url;
    // The capture stops at "&", "#", "?" or a line break. For "watch?v=abc123&t=5" the plain
    // "watch" branch fails because the capture cannot start at "?", so the "v=" branch matches and
    // yields "abc123".
    static const QRegularExpression link(QStringLiteral(
        R"(https?://(?:m\.)?(?:[a-zA-Z0-9]{3}\.)?(?:youtu\.be/|(?:youtube\.com|youtube-nocookie\.com)/)"
        R"((?:watch|live/|\w+\?(?:feature=\w+&)?v=|v/|e/|embed/|user/(?:[^/\s]+/)+)?)([^&#?\n]+))"));
    const auto match = link.match(url);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString UIHelper::getThumbnail(const QString& idOrUrl) {
    if (isStringNOE(idOrUrl)) return {};
    // A text with "http" anywhere in it counts as a finished picture address. Anything else is
    // used as a video id.
    if (idOrUrl.contains(QStringLiteral("http"))) return idOrUrl;
    return KitSettings::current().videoThumbnailHost + QStringLiteral("/vi/") + idOrUrl +
           QStringLiteral("/maxresdefault.jpg");
}

bool UIHelper::isLastItem(const QAbstractScrollArea* scrollArea) {
    if (!scrollArea) return false;
    const QScrollBar* bar = scrollArea->verticalScrollBar();
    // A list that fits without scrolling has value and maximum both 0, so it counts as being at
    // its end.
    return bar->value() == bar->maximum();
}

bool UIHelper::isTabletScreen() { return platform::Responsive::instance().isTablet(); }

Qt::Orientation UIHelper::getOrientation(const QWidget* context) {
    const QSize size =
        context && context->window() ? context->window()->size() : platform::Responsive::instance().size();
    // A square window counts as vertical.
    return size.width() > size.height() ? Qt::Horizontal : Qt::Vertical;
}

QMargins UIHelper::getCardMargin() {
    if (!isTabletScreen()) return {10, 15, 10, 0};
    // The side margin on a tablet is 2.5 % of the window height, so 800 pixels give 20.
    const int side = qRound(platform::Responsive::instance().heightPercent(2.5));
    return {side, 15, side, 0};
}

QColor UIHelper::listBgColor(int index) {
    // Odd rows get a light grey with alpha 0x59, about 35 % opaque. fromRgba is needed because
    // QColor's plain QRgb constructor ignores alpha.
    return index % 2 != 0 ? QColor::fromRgba(0x59EEEEEE) : QColor::fromRgba(0xFFFFFFFF);
}

void UIHelper::enterFullScreen(QWidget* context) {
    // Orientation preferences mean nothing on a desktop; the window alone goes full screen.
    if (context && context->window()) context->window()->showFullScreen();
}

void UIHelper::exitFullScreen(QWidget* context) {
    // showNormal also clears a maximised state, so a window maximised before full screen returns
    // at its normal size.
    if (context && context->window()) context->window()->showNormal();
}

void UIHelper::scrollToEnd(QAbstractScrollArea* scrollArea, int forcedScrollOffset, bool reverse) {
    if (!scrollArea) return;
    QScrollBar* bar = scrollArea->verticalScrollBar();
    // No start value is set, so the animation begins at the current position. The bar is its
    // parent, so it cannot outlive the bar.
    auto* animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(kScrollToEndMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    // The offset applies only when scrolling to the end, and the bar clamps values beyond its
    // maximum. The maximum is read now, so rows must be laid out before the call or the scroll
    // stops short of them.
    animation->setEndValue(reverse ? bar->minimum() : bar->maximum() + forcedScrollOffset);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void UIHelper::hideKeyboard() {
    // focusWidget() is null when nothing in the application has the focus.
    if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace app
