/*
 * Builds and runs one row of a course's contents as a single widget whose title, lines, marks and
 * buttons are layout items, not child widgets: Qt's box layouts place them, and the tile itself
 * paints them, finds the one under the pointer and moves the keyboard focus among them. The
 * constructor picks the parts from the item and records the same choices as a shape string; bind()
 * later puts another item into these parts if its shape is equal. Text parts hold functions that
 * read the tile's current item, so measureTexts() has to run after the item changes. Clicks and
 * key presses end in a part's action or in tap(), and these open a route, a sheet or the item
 * itself.
 */
#include "app/screens/course/content_tile.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <optional>

#include "app/blocs/course/course_content_steps.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/clock.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/screens/course/course_content_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/image_builder.h"
#include "app/ui/painting_cache.h"
#include "app/ui/static_text_label.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/navigator.h"
#include "platform/ui/pressable.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace app {
namespace {

using Rules = ContentTileRules;

constexpr int kTileThumbHeight = 72;
constexpr int kPictureMark = 28;
constexpr int kLineMark = 16;
const QSize kAssetSize(48, 48);
const QSize kDurationIconSize(14, 14);
const QSize kToolIconSize(18, 18);
// A label's most: it grows both ways.
constexpr QSize kAnySize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
// Has no text colour on purpose: FramedLabelModel::take() gives the red through the palette, while
// the border, corner and padding come from here and count in the label's size hint.
const QString kPremiereSheet =
    u"QLabel { border: 1px solid #D32F2F; border-radius: 4px; padding: 2px 6px; }"_qs;

// The marks laid over a picture or beside a line, drawn here so that no artwork is needed; drawn
// once per kind and size and then taken from the cache.
void drawMark(QPainter& painter, const QString& kind, const QRect& box, qreal ratio) {
    const QPixmap drawn = cachedPainting(u"contentMark:"_qs + kind, box.size(), ratio, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn from the origin, not at the box's own place, so that one cached picture serves a
        // mark wherever it lies. The pixel taken off each side leaves room for the smoothed edge:
        // a 28 px box gives a 26 px drawing from 1 to 27.
        const QRectF r = QRectF(QPointF(0, 0), QSizeF(box.size())).adjusted(1, 1, -1, -1);
        if (kind == u"play"_qs) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 90));
            p.drawEllipse(r);
            QPainterPath triangle;
            // The triangle spans 0.38 to 0.74 of the width, which looks shifted to the right, but
            // its centre of mass is (0.38 + 0.38 + 0.74) / 3 = 0.5, the middle of the circle. Move
            // one corner and the others must follow to keep that balance.
            triangle.moveTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.28);
            triangle.lineTo(r.left() + r.width() * 0.74, r.center().y());
            triangle.lineTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.72);
            triangle.closeSubpath();
            p.setBrush(Qt::white);
            p.drawPath(triangle);
        } else if (kind == u"lock"_qs) {
            const QColor grey(120, 120, 120);
            p.setPen(QPen(grey, r.width() * 0.1));
            p.setBrush(Qt::NoBrush);
            const QRectF shackle(r.left() + r.width() * 0.28, r.top() + r.height() * 0.1, r.width() * 0.44,
                                 r.height() * 0.5);
            // Qt counts arc angles in sixteenths of a degree from three o'clock, so this is the
            // upper half only. The arc ends at 0.1 + 0.5 / 2 = 0.35 of the height and the body
            // starts at 0.4; the pen's default square cap adds half of its 0.1 width, which closes
            // the gap in a square box.
            p.drawArc(shackle, 0, 180 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(grey);
            p.drawRoundedRect(QRectF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.4,
                                     r.width() * 0.64, r.height() * 0.5),
                              2, 2);
        } else if (kind == u"watched"_qs) {
            p.setPen(
                QPen(QColor(0xD3, 0x2F, 0x2F), r.width() * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath check;
            check.moveTo(r.left() + r.width() * 0.15, r.center().y());
            check.lineTo(r.left() + r.width() * 0.42, r.bottom() - r.height() * 0.2);
            check.lineTo(r.right() - r.width() * 0.12, r.top() + r.height() * 0.22);
            p.drawPath(check);
        }
    });
    painter.drawPixmap(box.topLeft(), drawn);
}

// The tile's card: a white box with rounded corners and a light grey border, inset from the
// tile's edges. Its corners are drawn once and taken from the cache; its straight edges and its
// inside, the most of it, are filled (a list paints every row at each frame of a scroll, and
// filling is cheaper than blending a picture of the whole row).
void paintCard(QPainter& painter, const QRect& tile, qreal ratio) {
    constexpr int kInsetX = 10;
    constexpr int kInsetY = 4;
    constexpr int kRadius = 8;
    const QColor border(0xE0, 0xE0, 0xE0);
    const auto draw = [](QPainter& p, const QSize& size) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
        p.setBrush(Qt::white);
        // The half pixel puts the 1 px pen on the middle of a pixel column, so the border fills
        // column 10 and row 4 sharply. The straight edges filled further down use the same column
        // and row; without the half pixel the corners would not line up with them.
        p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size))
                              .adjusted(kInsetX + 0.5, kInsetY + 0.5, -kInsetX - 0.5, -kInsetY - 0.5),
                          kRadius, kRadius);
    };
    // Past the corners' curve (and a pixel of its smoothing) the edges are straight.
    const int cornerW = kInsetX + kRadius + 2;
    // With the insets and radius above, a corner piece is 10 + 8 + 2 = 20 px wide and 4 + 8 + 2 =
    // 14 px high.
    const int cornerH = kInsetY + kRadius + 2;
    // Below 41 x 29 px the four corner pieces would overlap, so such a tile gets its card as one
    // picture, cached for its full size.
    if (tile.width() < 2 * cornerW + 1 || tile.height() < 2 * cornerH + 1) {
        painter.drawPixmap(tile.topLeft(), cachedPainting(u"contentTile"_qs, tile.size(), ratio,
                                                          [&](QPainter& p) { draw(p, tile.size()); }));
        return;
    }
    // The smallest card that holds all four corners, with one spare column and row between them:
    // 41 x 29 px. It doesn't depend on the tile's size, so tiles of different sizes share one
    // cached picture for each pixel ratio.
    const QSize small(2 * cornerW + 1, 2 * cornerH + 1);
    const QPixmap corners =
        cachedPainting(u"contentTileCorners"_qs, small, ratio, [&](QPainter& p) { draw(p, small); });
    const QRect t = tile;
    // Copies one corner from the small card to the tile. The target is in logical pixels, but a
    // pixmap's source rectangle is in its own device pixels, hence the ratio on the source alone.
    const auto corner = [&](int fromX, int fromY, int toX, int toY) {
        painter.drawPixmap(QRectF(toX, toY, cornerW, cornerH), corners,
                           QRectF(fromX * ratio, fromY * ratio, cornerW * ratio, cornerH * ratio));
    };
    corner(0, 0, t.left(), t.top());
    // QRect::right() is the last column inside the rectangle (left + width - 1), so one is added
    // before the piece's width is taken off; the same goes for bottom().
    corner(small.width() - cornerW, 0, t.right() + 1 - cornerW, t.top());
    corner(0, small.height() - cornerH, t.left(), t.bottom() + 1 - cornerH);
    corner(small.width() - cornerW, small.height() - cornerH, t.right() + 1 - cornerW,
           t.bottom() + 1 - cornerH);
    const int left = t.left() + kInsetX;
    const int right = t.right() - kInsetX;  // the border's column on the right
    const int top = t.top() + kInsetY;
    const int bottom = t.bottom() - kInsetY;
    // The edges between the corners: the border's line, white inside.
    painter.fillRect(QRect(t.left() + cornerW, top, t.width() - 2 * cornerW, 1), border);
    painter.fillRect(QRect(t.left() + cornerW, bottom, t.width() - 2 * cornerW, 1), border);
    painter.fillRect(QRect(left, t.top() + cornerH, 1, t.height() - 2 * cornerH), border);
    painter.fillRect(QRect(right, t.top() + cornerH, 1, t.height() - 2 * cornerH), border);
    // White between the two top corners, from under the border to the corners' lower end: 14 - 4 -
    // 1 = 9 rows. In a tile 96 px high the border is row 4, this strip rows 5 to 13, the middle
    // rows 14 to 81, the lower strip rows 82 to 90 and the lower border row 91, so no row is left
    // out or filled twice.
    painter.fillRect(QRect(t.left() + cornerW, top + 1, t.width() - 2 * cornerW, cornerH - kInsetY - 1),
                     Qt::white);
    painter.fillRect(
        QRect(t.left() + cornerW, t.bottom() + 1 - cornerH, t.width() - 2 * cornerW, cornerH - kInsetY - 1),
        Qt::white);
    painter.fillRect(QRect(left + 1, t.top() + cornerH, right - left - 1, t.height() - 2 * cornerH),
                     Qt::white);
}

// The colours of the tile's lines.
const QColor kGreyText(0x75, 0x75, 0x75);
// What is not released yet: its date, and a premiere's frame.
const QColor kLockedRed(0xD3, 0x2F, 0x2F);

// A small filled button in the flavor's colour, its caption laid out once in `layout`.
void paintActionButton(QPainter& p, const QRect& rect, const QString& caption, const QFont& font,
                       QStaticText& layout, QFont& layoutFont) {
    // The painter is shared with the parts painted after this one, so the smoothing, pen and brush
    // set here have to be undone at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(FlavorConfig::instance().primaryColor));
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(Qt::white);
    drawStaticLine(p, rect.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, caption, font, layout,
                   layoutFont);
    p.restore();
}

// The 16 px are the 8 px that paintActionButton() leaves on either side of the caption, and the 6
// px give 3 above and below it. Change the inset there and this sum together, or captions lose
// their room.
QSize actionButtonSize(const QString& caption, const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(caption) + 16, metrics.height() + 6};
}

// The button the PDF options sheet offers, drawn as a tile draws its buttons.
class ContentActionButton : public QPushButton {
public:
    ContentActionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
        setObjectName(u"contentAction"_qs);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return actionButtonSize(text(), font()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintActionButton(p, rect(), text(), font(), m_caption, m_captionFont);
    }

private:
    QStaticText m_caption;
    QFont m_captionFont;
};

QPushButton* actionButton(const QString& caption, QWidget* parent) {
    return new ContentActionButton(caption, parent);
}

// The small icon buttons beside a video's line take their size and look from the style's tool
// button: one kept, never shown, gives both.
class ToolButtonModel : public QToolButton {
public:
    static ToolButtonModel& instance() {
        // Kept by pointer and never deleted: a widget destroyed with the program's static objects
        // would go after the QApplication it depends on.
        static auto* model = new ToolButtonModel;
        return *model;
    }
    QStyleOptionToolButton option(const QWidget* tile, const QIcon& icon, const QRect& rect, bool hovered,
                                  bool down, bool focused) {
        // The icon and font have to be set before initStyleOption(), which copies them into the
        // option. The model is shared by all tiles, so whatever it held from the previous call is
        // replaced here.
        setIcon(icon);
        setFont(tile->font());
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.rect = rect;
        option.palette = tile->palette();
        option.direction = tile->layoutDirection();
        // initStyleOption() reports the model's own state, and the model is neither hovered,
        // pressed nor in the tile's window. Those flags are cleared and set again from the tile;
        // the others, such as the auto-raise look, stay as the model gave them.
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus |
                          QStyle::State_Active | QStyle::State_Raised);
        if (tile->isActiveWindow()) option.state |= QStyle::State_Active;
        if (hovered) option.state |= QStyle::State_MouseOver;
        if (focused) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        if (down) {
            option.state |= QStyle::State_Sunken;
            option.activeSubControls |= QStyle::SC_ToolButton;
        } else {
            option.state |= QStyle::State_Raised;
        }
        return option;
    }
    QSize hint(const QIcon& icon) {
        setIcon(icon);
        return sizeHint();
    }

private:
    ToolButtonModel() {
        setAutoRaise(true);
        setAttribute(Qt::WA_DontShowOnScreen);
    }
};

// A premiere's framed date takes its size and look from a label under the frame's style sheet:
// one kept, never shown, measures it and draws it once per text.
class FramedLabelModel : public QLabel {
public:
    static FramedLabelModel& instance() {
        static auto* model = new FramedLabelModel;
        return *model;
    }
    // Measures with the model's current palette, since colours don't change the size. The hint
    // includes the style sheet's border and padding around the text.
    QSize hint(const QString& text, const QFont& font) {
        take(text, font, palette());
        return sizeHint();
    }
    // Expects a size in logical pixels and returns a pixmap of size * ratio device pixels, so the
    // frame and text stay sharp on a scaled screen.
    QPixmap draw(const QString& text, const QFont& font, const QPalette& palette, QSize size, qreal ratio) {
        take(text, font, palette);
        resize(size);
        QPixmap drawn(size * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves out the window's background, so the
        // pixmap stays transparent outside the frame and the card's white shows through.
        render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        return drawn;
    }

private:
    FramedLabelModel() {
        setAttribute(Qt::WA_DontShowOnScreen);
        setStyleSheet(kPremiereSheet);
    }
    // Loads everything that affects the label's look before it is measured or drawn. A widget is
    // otherwise polished when first shown, and this one never is, so ensurePolished() applies the
    // style sheet here.
    void take(const QString& text, const QFont& font, QPalette colours) {
        colours.setColor(QPalette::WindowText, kLockedRed);
        setPalette(colours);
        setFont(font);
        setText(text);
        ensurePolished();
    }
};

// The sheet offering the item's PDFs; the choice opens its viewer.
QCoro::Task<> pdfOptionsSheet(QPointer<ContentTile> tile, bool first, bool second) {
    // Takes both flags by value because the builder is handed over to code that runs it as part of
    // showing the sheet.
    const BottomSheetHelper::Builder builder = [first, second](QWidget* sheet) {
        auto* body = new QWidget(sheet);
        auto* column = new QVBoxLayout(body);
        const auto option = [&](const QString& caption, int which) {
            auto* button = actionButton(caption, body);
            // Runs long after the builder has returned, so it holds only copies: the body pointer
            // and the number. Body is also the connection's context, which ends the connection
            // when the sheet's content is destroyed. The number popped is the choice awaited
            // below.
            QObject::connect(button, &QPushButton::clicked, body, [body, which] {
                if (auto* navigator = platform::Navigator::of(body)) navigator->pop(which);
            });
            column->addWidget(button);
        };
        if (first) option(u"View PDF 1"_qs, 1);
        if (second) option(u"View PDF 2"_qs, 2);
        return body;
    };
    BottomSheetHelper helper;
    const QVariant choice = co_await helper.showCustomBottomSheet(tile, false, builder);
    // The tile may have been destroyed while the sheet was open, for instance when the list was
    // rebuilt; the QPointer is then null and the choice is dropped. An invalid choice means that
    // neither button was used.
    if (tile && choice.isValid()) tile->openPdf(choice.toInt());
}

}  // namespace

// A piece of the tile that the tile paints itself. The layout places it as it would a widget of
// the same size hints (a label, a button, a fixed mark), within the row and columns the tile's
// widgets used to make.
struct ContentTile::Part : QLayoutItem {
    enum class Kind { title, text, thumbnail, icon, mark, toolButton, button, premiere };

    Part(Kind kind, QSize hint, QSize minimum, QSize maximum)
        : kind(kind), hint(hint), minimum(minimum), maximum(maximum) {}

    QSize sizeHint() const override { return hint; }
    QSize minimumSize() const override { return minimum; }
    // An aligned item reports no upper limit, so the layout may give it a cell of any size;
    // setGeometry() then cuts it back to its hint and puts it at the aligned side. Without an
    // alignment the real maximum holds.
    QSize maximumSize() const override {
        QSize most = maximum;
        if (alignment() & Qt::AlignHorizontal_Mask) most.setWidth(QLAYOUTSIZE_MAX);
        if (alignment() & Qt::AlignVertical_Mask) most.setHeight(QLAYOUTSIZE_MAX);
        return most;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Box layouts skip empty items along with their spacing, so even a line with no text has to
    // say that it takes up room.
    bool isEmpty() const override { return false; }
    QRect geometry() const override { return rect; }
    // Within its cell as a widget would be: no larger than it may be (or, aligned, than it wants),
    // centred unless aligned.
    void setGeometry(const QRect& cell) override {
        // A thumbnail, at most 72 px high and not aligned, gets a 100 px cell: its height becomes
        // 72 and it moves down by (100 - 72) / 2 = 14. A premiere frame aligned left with a hint
        // 150 px wide keeps 150 px in a 400 px cell and stays at its left edge.
        QSize size = cell.size().boundedTo(maximumSize());
        const Qt::Alignment align = alignment();
        if (align & Qt::AlignHorizontal_Mask) size.setWidth(std::min(size.width(), hint.width()));
        if (align & Qt::AlignVertical_Mask) size.setHeight(std::min(size.height(), hint.height()));
        int x = cell.x();
        int y = cell.y();
        if (align & Qt::AlignRight)
            x += cell.width() - size.width();
        else if (!(align & Qt::AlignLeft))
            x += (cell.width() - size.width()) / 2;
        if (align & Qt::AlignBottom)
            y += cell.height() - size.height();
        else if (!(align & Qt::AlignTop))
            y += (cell.height() - size.height()) / 2;
        rect = QRect(QPoint(x, y), size);
    }

    bool clickable() const { return static_cast<bool>(action); }

    Kind kind;
    QSize hint;
    QSize minimum;
    QSize maximum;
    // In the tile's coordinates, written by the layout through setGeometry(). Painting, hit
    // testing and the focus mark all read it, so it means nothing until the layout has placed the
    // part.
    QRect rect;
    QString name;                     // a button's caption, a mark's kind
    QString text;                     // what a line shows; the title's whole text
    // Set for the title, text and premiere parts, and left empty for the rest. It must read the
    // item through the tile and not hold a copy, because measureTexts() calls it again after
    // bind() has replaced the item.
    std::function<QString()> source;  // a line's text from the tile's item
    QColor colour;                    // invalid: the palette's
    QFont font;
    bool ownFont = false;
    QPixmap pixmap;  // an icon, a thumbnail's asset
    QIcon icon;
    QString mark;  // over a thumbnail
    // Having an action is what makes a part a button: clickable() tests for it, and through that
    // hit testing, buttonRect() and the Tab order.
    std::function<void()> action;
    // What was laid out and drawn for the text shown.
    QStaticText layout;
    QFont layoutFont;
    QString elided;
    // The width that elided was cut for. No real width is -1, so setting -1 forces the next paint
    // to cut the title again.
    int elidedWidth = -1;
    QPixmap framed;
};

// The release, lock and kind members are computed from m_item and m_course, not from the
// moved-from parameters, so in the class those two must be declared before them. The course and
// the folder level stay the same for the tile's life; bind() changes only the item and the
// completed ids.
ContentTile::ContentTile(CourseRecordData item, AllCourseData course, std::vector<std::string> completedIds,
                         bool subFolder, QWidget* parent)
    : QFrame(parent),
      m_item(std::move(item)),
      m_course(std::move(course)),
      m_completedIds(std::move(completedIds)),
      m_subFolder(subFolder),
      m_released(Rules::isReleased(m_item, Clock::nowUtc())),
      m_locked(Rules::isLocked(m_item, m_course)),
      m_kind(Rules::kindText(m_item)) {
    setObjectName(u"contentTile"_qs);
    platform::Pressable::attach(this, [this] { activate(); });
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events come only while a mouse button is held, and mouseMoveEvent()
    // could not follow which button is hovered.
    setMouseTracking(true);
    // Recorded from the same inputs that choose the parts below, as the yardstick for later bind()
    // calls.
    m_shape = shapeOf(m_item, m_course, m_completedIds, m_subFolder);
    auto* row = new QHBoxLayout(this);
    // The card's border lies 10 px in from the sides and 4 px from the top and bottom, so these
    // margins put the content 18 - 10 = 8 and 12 - 4 = 8 px in from the border's outer edge.
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(10);
    makeThumbnail(row);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    auto title = std::make_unique<Part>(Part::Kind::title, QSize(), QSize(), kAnySize);
    title->font = font();
    title->font.setWeight(QFont::DemiBold);
    title->ownFont = true;
    title->source = [this] { return Rules::text(m_item.title); };
    addPart(text, std::move(title));
    makeSubTitle(text);
    if (m_subFolder && Rules::isAttempted(m_item, m_completedIds)) {
        const QColor primary = QColor::fromRgba(FlavorConfig::instance().primaryColor);
        textLine(
            text, [] { return u"Attempted"_qs; }, primary);
    }
    text->addStretch(1);
    // The text column gets 7 shares against the 3 that makeThumbnail() gives the picture. A 400 px
    // tile has 400 - 36 - 10 = 354 px to divide, so about 106 for the picture and 248 for the
    // text, as far as the parts' minimum widths allow.
    row->addLayout(text, 7);
    // Comes last because the text parts were added without a size; this gives each its hint before
    // the layout first places them.
    measureTexts();
}

ContentTile::~ContentTile() = default;

// The layout takes ownership of the part and deletes it, while m_parts only points to it. The
// order of the calls matters: it is the order of painting, of shownTexts() and of the Tab stops.
ContentTile::Part* ContentTile::addPart(QBoxLayout* into, std::unique_ptr<Part> part, Qt::Alignment align) {
    Part* added = part.release();
    added->setAlignment(align);
    into->addItem(added);
    m_parts.push_back(added);
    return added;
}

// An explicit thumbnail wins, then the picture derived from the video id, then whatever the kind
// offers. A PDF with a thumbnail therefore shows that picture and not the document icon, and has
// no play mark. Every condition tested here has to be in shapeOf() too.
void ContentTile::makeThumbnail(QBoxLayout* row) {
    // As high as a picture, as wide as its share of the row; an asset keeps its own width.
    auto box = std::make_unique<Part>(Part::Kind::thumbnail, QSize(100, kTileThumbHeight),
                                      QSize(0, kTileThumbHeight), QSize(QWIDGETSIZE_MAX, kTileThumbHeight));
    const auto network = [&](std::function<QString()> link) {
        // The function is kept, not just its result, so that bind() can ask it for the next item's
        // link. A network picture means m_picture is set, an asset leaves it null, and
        // paintEvent() tells the two apart by that.
        m_pictureLink = std::move(link);
        m_picture = std::make_unique<RoundedPicture>(QSize(0, kTileThumbHeight), this, [this] {
            for (const Part* part : m_parts)
                if (part->kind == Part::Kind::thumbnail) update(part->rect);
        });
        m_picture->setPhoto(m_pictureLink());
    };
    const auto asset = [&](const QString& path) {
        box->pixmap = AssetHelper::pixmap(path, kAssetSize);
        // A pixmap's size() is in device pixels, so it is divided by the ratio: 96 x 96 at ratio 2
        // gives a 48 x 48 hint.
        const QSize size = (QSizeF(box->pixmap.size()) / box->pixmap.devicePixelRatio()).toSize();
        box->hint = QSize(size.width(), kTileThumbHeight);
        box->minimum.setWidth(size.width());
    };
    bool playable = false;
    if (Rules::hasText(m_item.thumbnail)) {
        network([this] { return Rules::text(m_item.thumbnail); });
        playable = m_kind == u"video"_qs;
    } else if (Rules::text(m_item.ytFlag) == u"1"_qs) {
        // Deciphered once, for this tile's picture only.
        network([this] { return UIHelper::getThumbnail(CourseContentSteps::decipher(m_item.videoId)); });
        playable = true;
    } else if (m_kind == u"pdf"_qs || m_kind == u"doc"_qs) {
        asset(AssetHelper::folderDocIcon());
    } else if (m_kind == u"video"_qs) {
        network([] { return QString(); });
        playable = true;
    } else if (m_kind == u"folder"_qs) {
        asset(AssetHelper::folderIcon());
    } else {
        network([] { return QString(); });
        addPart(row, std::move(box));
        row->setStretch(0, 3);
        return;
    }
    // The lock takes the place of the play mark, so a locked video shows only the lock.
    const QString mark = m_locked ? u"lock"_qs : (playable ? u"play"_qs : QString());
    if (!mark.isEmpty()) {
        box->mark = mark;
        // Keeps the picture at least 28 px wide however narrow the row gets, so that the mark laid
        // over it isn't wider than its part.
        box->minimum.setWidth(std::max(box->minimum.width(), kPictureMark));
        m_marks.append(mark);
    }
    addPart(row, std::move(box));
    row->setStretch(0, 3);
}

void ContentTile::makeSubTitle(QBoxLayout* column) {
    const FlavorConfig& flavor = FlavorConfig::instance();
    if (m_kind == u"video"_qs) {
        makeVideoSubTitle(column);
        return;
    }
    if (m_kind == u"pdf"_qs || m_kind == u"doc"_qs) {
        // An unreleased document shows its date whatever the flavor says, since the line tells
        // when it opens; after release the same date is shown only if the flavor wants dates.
        if (!m_released)
            textLine(
                column, [this] { return u"Accessible on : "_qs + Rules::text(m_item.dateAndTime); },
                kLockedRed, true);
        else if (flavor.showDateTimeInCourseContent)
            textLine(
                column, [this] { return Rules::text(m_item.dateAndTime); }, kGreyText);
        return;
    }
    if (m_kind == u"folder"_qs) {
        const auto counts = [this] { return folderCounts(m_item); };
        // The line is added only when there is something to count, and shapeOf() carries the same
        // test as a flag. The function is handed over too, so a later folder bound to this tile
        // gets its own counts.
        if (!counts().isEmpty()) textLine(column, counts, kGreyText);
    }
}

void ContentTile::makeVideoSubTitle(QBoxLayout* text) {
    const FlavorConfig& flavor = FlavorConfig::instance();
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    text->addLayout(column);
    if (Rules::hasText(m_item.maxTimeAllowed))
        textLine(column, [this] { return u"Time Allowed: "_qs + Rules::text(m_item.maxTimeAllowed); });
    auto* info = new QHBoxLayout;
    info->setSpacing(6);
    column->addLayout(info);
    if (Rules::hasText(m_item.duration)) {
        auto icon = std::make_unique<Part>(Part::Kind::icon, kDurationIconSize, kDurationIconSize, kAnySize);
        icon->pixmap = AssetHelper::pixmap(AssetHelper::duration(), kDurationIconSize);
        const QSize size = (QSizeF(icon->pixmap.size()) / icon->pixmap.devicePixelRatio()).toSize();
        icon->hint = icon->minimum = size;
        addPart(info, std::move(icon));
        textLine(
            info, [this] { return UIHelper::durationText(Rules::text(m_item.duration)); }, kGreyText);
    }
    if (m_released && flavor.showDateTimeInCourseContent)
        textLine(
            info, [this] { return Rules::text(m_item.dateAndTime); }, kGreyText);
    // Takes up the free width, so the tool buttons and the watched mark added after it sit at the
    // row's right end.
    info->addStretch(1);
    // The study-material and PDF marks follow the release rule, as the rest of the tile does.
    if (m_released && Rules::hasText(m_item.studyMaterialLink))
        addToolButton(info, u"studyMaterial"_qs, AssetHelper::contentStudyMaterial(),
                      [this] { openStudyMaterial(); });
    if (m_released && (Rules::hasText(m_item.pdfLink) || Rules::hasText(m_item.pdfLink2)))
        addToolButton(info, u"pdf"_qs, AssetHelper::contentPdf(), [this] { openPdfOptions(); });
    if (Rules::isWatched(m_item, m_completedIds)) {
        const QSize size(kLineMark, kLineMark);
        auto mark = std::make_unique<Part>(Part::Kind::mark, size, size, size);
        mark->name = u"watched"_qs;
        addPart(info, std::move(mark));
        m_marks.append(u"watched"_qs);
    }
    if (!m_released) {
        auto premiere = std::make_unique<Part>(Part::Kind::premiere, QSize(), QSize(), kAnySize);
        premiere->source = [this] { return u"Premieres "_qs + Rules::text(m_item.dateAndTime); };
        premiere->colour = kLockedRed;
        // The alignment keeps the frame as wide as its text; without it the part could fill the
        // column and the border would run across the tile. The return that follows means an
        // unreleased video has no Watch, test or quiz button at all.
        addPart(column, std::move(premiere), Qt::AlignLeft);
        return;
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    column->addLayout(buttons);
    // The trailing spaces belong to the caption: they widen the button on its right and are part
    // of the name that buttonRect() and focusedButton() work with.
    addButton(buttons, u"Watch   "_qs, [this] { watch(); });
    if (Rules::hasId(m_item.testTitleId)) addButton(buttons, u"Attempt test"_qs, [this] { attemptTest(); });
    if (Rules::hasId(m_item.quizTitleId)) addButton(buttons, u"Attempt quiz"_qs, [this] { attemptQuiz(); });
    buttons->addStretch(1);
}

void ContentTile::addButton(QBoxLayout* into, const QString& caption, std::function<void()> action) {
    // A push button's sizes: as wide as it wants or wider, exactly as high.
    const QSize size = actionButtonSize(caption, font());
    auto button =
        std::make_unique<Part>(Part::Kind::button, size, size, QSize(QWIDGETSIZE_MAX, size.height()));
    // The caption is both the text painted and the key for finding the button. Tool buttons have
    // no caption, so addToolButton() uses a fixed word such as "pdf" for the same purpose.
    button->name = caption;
    button->action = std::move(action);
    addPart(into, std::move(button));
}

void ContentTile::addToolButton(QBoxLayout* into, const QString& name, const QString& icon,
                                std::function<void()> action) {
    QIcon shown(AssetHelper::pixmap(icon, kToolIconSize));
    const QSize size = ToolButtonModel::instance().hint(shown);
    auto button = std::make_unique<Part>(Part::Kind::toolButton, size, size, size);
    button->name = name;
    button->icon = std::move(shown);
    button->action = std::move(action);
    addPart(into, std::move(button));
    m_marks.append(name);
}

// Takes the item as a parameter so that shapeOf() can ask about one the tile doesn't hold yet. If
// reading the configuration throws, the line is made from the handle as it was first constructed,
// and the tile is still built.
QString ContentTile::folderCounts(const CourseRecordData& item) {
    ConfigurationHandle config;
    try {
        config = LocalRepo::getConfiguration();
    } catch (const std::exception&) {
    }
    return Rules::filesCountLine(item, config.get());
}

void ContentTile::textLine(QBoxLayout* into, std::function<QString()> text, std::optional<QColor> colour,
                           bool bold) {
    auto line = std::make_unique<Part>(Part::Kind::text, QSize(), QSize(), kAnySize);
    line->source = std::move(text);
    if (colour) line->colour = *colour;
    if (bold) {
        line->font = font();
        line->font.setBold(true);
        line->ownFont = true;
    }
    addPart(into, std::move(line));
}

// Reads each text from the current item again and derives the part's sizes from it. Parts without
// a font of their own take the tile's present font; the title and bold lines keep the one made for
// them.
void ContentTile::measureTexts() {
    for (Part* part : m_parts) {
        if (!part->source) continue;
        part->text = part->source();
        if (!part->ownFont) part->font = font();
        if (part->kind == Part::Kind::premiere) {
            part->hint = part->minimum = FramedLabelModel::instance().hint(part->text, part->font);
            // paintEvent() draws the frame again only when it is null or of another size, so a new
            // date of the same width would keep the old picture if this weren't cleared.
            part->framed = QPixmap();
            continue;
        }
        // A label's sizes: its line's, the title's wanting no width but at least 10 pixels.
        const QFontMetrics metrics(part->font);
        // No word wrap is asked for, so the 2000 px box only gives room to measure a single line.
        // An empty text still gets one character's width and a line's height, which keeps the
        // lines under it in place.
        const QSize line =
            part->text.isEmpty()
                ? QSize(metrics.averageCharWidth(), metrics.height())
                : metrics.boundingRect(0, 0, 2000, 2000, Qt::AlignLeft | Qt::AlignVCenter, part->text).size();
        if (part->kind == Part::Kind::title) {
            // A width of 0 stops a long title from claiming room in the row: it gets what the
            // column has, and paintEvent() elides the rest.
            part->hint = QSize(0, line.height());
            part->minimum = QSize(10, line.height());
            part->elidedWidth = -1;
        } else {
            part->hint = part->minimum = line;
        }
    }
    // The layouts cache the parts' hints, so they have to be told that these changed before they
    // place the parts anew.
    if (layout()) layout()->invalidate();
}

// A released, unlocked video with a thumbnail, a duration and a test, and nothing else, gives
// "video:101000100010": five general flags, 10100, then seven for videos, 0100010. A new condition
// in the constructor or the make functions needs a flag here, or bind() would put an item into
// parts that don't suit it.
QString ContentTile::shapeOf(const CourseRecordData& item, const AllCourseData& course,
                             const std::vector<std::string>& completedIds, bool subFolder) {
    // Every choice the tile's making takes from its item, in one word each.
    const QString kind = Rules::kindText(item);
    // Depends on the clock, so one item can change shape with time: a tile made before the release
    // refuses the same item afterwards, and a new tile with the right buttons is needed.
    const bool released = Rules::isReleased(item, Clock::nowUtc());
    const auto flag = [](bool on) { return on ? u'1' : u'0'; };
    QString shape = kind + u':';
    shape += flag(released);
    shape += flag(Rules::isLocked(item, course));
    shape += flag(Rules::hasText(item.thumbnail));
    shape += flag(Rules::text(item.ytFlag) == u"1"_qs);
    shape += flag(subFolder && Rules::isAttempted(item, completedIds));
    if (kind == u"video"_qs) {
        shape += flag(Rules::hasText(item.maxTimeAllowed));
        shape += flag(Rules::hasText(item.duration));
        shape += flag(Rules::hasText(item.studyMaterialLink));
        // One flag is enough for both links, as either gives the same single icon; which of them
        // the sheet offers is read from the item at the click.
        shape += flag(Rules::hasText(item.pdfLink) || Rules::hasText(item.pdfLink2));
        shape += flag(Rules::isWatched(item, completedIds));
        shape += flag(Rules::hasId(item.testTitleId));
        shape += flag(Rules::hasId(item.quizTitleId));
    } else if (kind == u"folder"_qs) {
        shape += flag(!folderCounts(item).isEmpty());
    }
    return shape;
}

// The shape is compared before anything is moved in, so after false the tile still shows its old
// item unchanged. After true the parts and marks are the same ones as before, and only their
// texts, picture and state have been renewed.
bool ContentTile::bind(CourseRecordData item, std::vector<std::string> completedIds) {
    if (shapeOf(item, m_course, completedIds, m_subFolder) != m_shape) return false;
    m_item = std::move(item);
    m_completedIds = std::move(completedIds);
    m_released = Rules::isReleased(m_item, Clock::nowUtc());
    m_locked = Rules::isLocked(m_item, m_course);
    measureTexts();
    if (m_picture) m_picture->showNewPhoto(m_pictureLink());
    // Hover, press and focus belonged to the previous item. Leaving m_pressed set would let a
    // press begun on one item act on another at release.
    m_hovered = m_pressed = nullptr;
    setFocusStop(-1);
    update();
    return true;
}

QStringList ContentTile::shownTexts() const {
    QStringList texts;
    for (const Part* part : m_parts)
        if (part->source) texts.append(part->text);
    return texts;
}

QRect ContentTile::buttonRect(const QString& caption) const {
    for (const Part* part : m_parts)
        if (part->clickable() && part->name == caption) return part->rect;
    return {};
}

bool ContentTile::showsMark(const QString& mark) const { return m_marks.contains(mark); }

// Empty when the tile itself has the focus, which is a stop of -1, or when it has no buttons.
QString ContentTile::focusedButton() const {
    const std::vector<Part*> stops = focusStops();
    return m_focusStop >= 0 && m_focusStop < static_cast<int>(stops.size())
               ? stops[static_cast<std::size_t>(m_focusStop)]->name
               : QString();
}

ContentTile::Part* ContentTile::buttonAt(const QPoint& point) const {
    for (Part* part : m_parts)
        if (part->clickable() && part->rect.contains(point)) return part;
    return nullptr;
}

// The focus stop is an index into this list, which follows the order in which the parts were
// added: for a video with everything, study material, PDF, Watch, test, quiz.
std::vector<ContentTile::Part*> ContentTile::focusStops() const {
    std::vector<Part*> stops;
    for (Part* part : m_parts)
        if (part->clickable()) stops.push_back(part);
    return stops;
}

// A stop of -1 stands for the tile as a whole. The old and new buttons are both repainted, and the
// property with the focused rectangle is set before the keyboard navigation is told, so that it
// finds the new place.
void ContentTile::setFocusStop(int stop) {
    if (stop == m_focusStop) return;
    const std::vector<Part*> stops = focusStops();
    for (int shown : {m_focusStop, stop})
        if (shown >= 0 && shown < static_cast<int>(stops.size()))
            update(stops[static_cast<std::size_t>(shown)]->rect);
    m_focusStop = stop;
    // The focus mark goes round the button in focus, or round the tile.
    setProperty(platform::KeyboardNavigation::kFocusPart,
                stop >= 0 && stop < static_cast<int>(stops.size())
                    ? QVariant(stops[static_cast<std::size_t>(stop)]->rect)
                    : QVariant());
    if (hasFocus()) platform::KeyboardNavigation::focusPartMoved(this);
}

void ContentTile::activate() {
    const std::vector<Part*> stops = focusStops();
    if (m_focusStop >= 0 && m_focusStop < static_cast<int>(stops.size())) {
        // The action may close the screen and the tile with it.
        const std::function<void()> action = stops[static_cast<std::size_t>(m_focusStop)]->action;
        action();
        return;
    }
    tap();
}

// With two buttons, Tab goes from the tile (-1) to 0, then 1; the next step, 2, is out of range,
// so the stop returns to -1 and the focus leaves for the next widget. Backwards from -1 it leaves
// at once. Returning true keeps the focus on this tile.
bool ContentTile::focusNextPrevChild(bool next) {
    const int count = static_cast<int>(focusStops().size());
    if (hasFocus()) {
        const int stop = m_focusStop + (next ? 1 : -1);
        if (stop >= -1 && stop < count) {
            setFocusStop(stop);
            return true;
        }
        setFocusStop(-1);
    }
    return QFrame::focusNextPrevChild(next);
}

void ContentTile::focusInEvent(QFocusEvent* event) {
    // Shift+Tab from the row below comes to the tile's last button.
    setFocusStop(event->reason() == Qt::BacktabFocusReason ? static_cast<int>(focusStops().size()) - 1 : -1);
    QFrame::focusInEvent(event);
}

void ContentTile::focusOutEvent(QFocusEvent* event) {
    setFocusStop(-1);
    QFrame::focusOutEvent(event);
}

// True means blocked: the purchase message has been shown and the caller must stop. The actions
// call it before they open anything.
bool ContentTile::guardLock() {
    if (!m_locked) return false;
    UIHelper::showMessage(this, FlavorConfig::instance().purchaseCourseMessage);
    return true;
}

void ContentTile::tap() {
    // The release test comes first, so tapping a tile that is both unreleased and locked does
    // nothing, without the purchase message.
    if (!m_released || guardLock()) return;
    CourseContentHelper::open(m_item, this, m_course, m_subFolder, !m_subFolder);
}

void ContentTile::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    paintCard(painter, rect(), ratio);
    const QRect dirty = event->rect();
    const QColor textColour = palette().color(
        isEnabled() ? palette().currentColorGroup() : QPalette::Disabled, QPalette::WindowText);
    for (Part* part : m_parts) {
        const QRect box = part->rect;
        // Skips parts the layout has given no room and those outside the area to repaint, so a
        // hover change that updates one button doesn't paint every text again.
        if (box.isEmpty() || !box.intersects(dirty)) continue;
        switch (part->kind) {
            case Part::Kind::thumbnail:
                if (m_picture) {
                    m_picture->paint(painter, box, ratio, BoxFit::cover, BoxFit::contain, 7);
                } else {
                    const QSize size =
                        (QSizeF(part->pixmap.size()) / part->pixmap.devicePixelRatio()).toSize();
                    painter.drawPixmap(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, box),
                                       part->pixmap);
                }
                if (!part->mark.isEmpty())
                    drawMark(painter, part->mark,
                             QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                                 QSize(kPictureMark, kPictureMark), box),
                             ratio);
                break;
            case Part::Kind::title:
                // Eliding is repeated only when the width changes; a new text gets here through
                // the -1 that measureTexts() sets.
                if (part->elidedWidth != box.width()) {
                    part->elided =
                        QFontMetrics(part->font).elidedText(part->text, Qt::ElideRight, box.width());
                    part->elidedWidth = box.width();
                }
                painter.setPen(textColour);
                drawStaticLine(painter, box, Qt::AlignLeft | Qt::AlignVCenter, part->elided, part->font,
                               part->layout, part->layoutFont);
                break;
            case Part::Kind::text:
                painter.setPen(part->colour.isValid() ? part->colour : textColour);
                drawStaticLine(painter, box, Qt::AlignLeft | Qt::AlignVCenter, part->text, part->font,
                               part->layout, part->layoutFont);
                break;
            case Part::Kind::icon: {
                const QSize size = (QSizeF(part->pixmap.size()) / part->pixmap.devicePixelRatio()).toSize();
                painter.drawPixmap(
                    QStyle::alignedRect(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, size, box),
                    part->pixmap);
                break;
            }
            case Part::Kind::mark:
                drawMark(painter, part->name, box, ratio);
                break;
            case Part::Kind::toolButton: {
                // While a button is held down no other one lights up under the pointer, and the
                // held one looks pressed only as long as the pointer is over it, as with a real
                // button.
                const QStyleOptionToolButton option = ToolButtonModel::instance().option(
                    this, part->icon, box, part == m_hovered && (!m_pressed || m_pressed == part),
                    part == m_pressed && m_pressedInside, hasFocus() && focusedButton() == part->name);
                style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter,
                                            &ToolButtonModel::instance());
                break;
            }
            case Part::Kind::button:
                paintActionButton(painter, box, part->name, font(), part->layout, part->layoutFont);
                break;
            case Part::Kind::premiere:
                // Compared in device pixels, so the frame is drawn again when the tile gets
                // another size and also when it moves to a screen with another pixel ratio.
                if (part->framed.isNull() || part->framed.size() != box.size() * ratio)
                    part->framed = FramedLabelModel::instance().draw(part->text, part->font, palette(),
                                                                     box.size(), ratio);
                painter.drawPixmap(box.topLeft(), part->framed);
                break;
        }
    }
}

void ContentTile::mousePressEvent(QMouseEvent* event) {
    Part* button = event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : nullptr;
    if (!button) {
        QFrame::mousePressEvent(event);
        return;
    }
    // A press on a button is the button's: the row under it does not see it.
    m_pressed = button;
    m_pressedInside = true;
    update(button->rect);
    event->accept();
}

void ContentTile::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Qt keeps sending moves to the widget where the press began, even from outside it, so
    // dragging off the button and back switches its pressed look off and on.
    if (m_pressed) {
        const bool inside = m_pressed->rect.contains(at);
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            update(m_pressed->rect);
        }
    }
    Part* hovered = buttonAt(at);
    if (hovered != m_hovered) {
        if (m_hovered) update(m_hovered->rect);
        if (hovered) update(hovered->rect);
        m_hovered = hovered;
    }
    QFrame::mouseMoveEvent(event);
}

void ContentTile::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressed && event->button() == Qt::LeftButton) {
        Part* pressed = m_pressed;
        // The press is cleared and the repaint asked for before the action runs, since no member
        // may be touched after it. A release away from the button only cancels the press: the
        // return below keeps it from counting as a tap on the row.
        m_pressed = nullptr;
        update(pressed->rect);
        event->accept();
        if (pressed->rect.contains(event->position().toPoint())) {
            // The action may close the screen and the tile with it.
            const std::function<void()> action = pressed->action;
            action();
        }
        return;
    }
    // The base class goes first because tap() may open another screen and end this tile; nothing
    // follows it.
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void ContentTile::leaveEvent(QEvent* event) {
    // No move event comes once the pointer has left, so the last hovered button has to be cleared
    // here or it would stay lit.
    if (m_hovered) update(m_hovered->rect);
    m_hovered = nullptr;
    QFrame::leaveEvent(event);
}

void ContentTile::watch() {
    if (!m_released || guardLock()) return;
    // Unlike tap(), passes false and true at every level, so in a sub folder the Watch button and
    // the row itself open the item with different arguments.
    CourseContentHelper::open(m_item, this, m_course, false, true);
}

void ContentTile::attemptTest() {
    if (guardLock()) return;
    navigate(this, OpenTestRoute{.testId = Rules::text(m_item.testTitleId),
                                 .image = Rules::text(m_item.thumbnail),
                                 .purchased = Rules::text(m_item.isPurchased) == u"1"_qs});
}

void ContentTile::attemptQuiz() {
    if (guardLock()) return;
    navigate(this, OpenQuizRoute{Rules::text(m_item.quizTitleId), Rules::text(m_item.title)});
}

void ContentTile::openStudyMaterial() {
    if (guardLock()) return;
    const QString link = CourseContentSteps::decipher(m_item.studyMaterialLink);
    // The link is checked after deciphering, as only the plain form can be judged; one that can't
    // be opened ends in a message, not in an empty web page.
    if (!CourseContentHelper::isOpenableLink(link)) {
        UIHelper::showMessage(this, u"Could not open "_qs + link);
        return;
    }
    navigate(this, MyWebViewRoute{.url = link, .showAppBar = true, .horizontalPadding = 0.0});
}

void ContentTile::openPdfOptions() {
    if (guardLock()) return;
    platform::fireAndForget(
        pdfOptionsSheet(this, Rules::hasText(m_item.pdfLink), Rules::hasText(m_item.pdfLink2)),
        u"content PDF options"_qs);
}

void ContentTile::openPdf(int which) {
    // Only 2 picks the second PDF; any other number means the first. The link and the summary are
    // chosen by the same flag, so they belong to the same document.
    const bool second = which == 2;
    navigate(this, MyPDFViewerRoute{
                       .group = CourseWiseDownloadData::fromCourse(m_course),
                       .title = Rules::text(m_item.title),
                       .id = Rules::text(m_item.id),
                       .url = CourseContentSteps::decipher(second ? m_item.pdfLink2 : m_item.pdfLink),
                       .saveFlag = Rules::text(m_item.saveFlag),
                       .summaryLink = Rules::text(second ? m_item.pdf2SummaryLink : m_item.pdfSummaryLink)});
}

FolderCourseContentTile::FolderCourseContentTile(CourseRecordData item, AllCourseData course,
                                                 std::vector<std::string> completedIds, QWidget* parent)
    : ContentTile(std::move(item), std::move(course), std::move(completedIds), false, parent) {}

// Differs from the folder tile only in the flag passed as true, which allows the "Attempted" line
// and swaps the last two arguments tap() opens the item with.
SubFolderContentTile::SubFolderContentTile(CourseRecordData item, AllCourseData course,
                                           std::vector<std::string> completedIds, QWidget* parent)
    : ContentTile(std::move(item), std::move(course), std::move(completedIds), true, parent) {}

}  // namespace app
