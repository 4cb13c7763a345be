#include "app/screens/course/content_tile.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStaticText>
#include <QToolButton>
#include <QVBoxLayout>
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
#include "app/screens/screen_registry.h"
#include "app/storage/local_repo.h"
#include "app/ui/image_builder.h"
#include "app/ui/painting_cache.h"
#include "app/ui/static_text_label.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

using Rules = ContentTileRules;

constexpr int kTileThumbHeight = 72;

// The marks laid over a picture or beside a line, drawn here so that no artwork is needed.
class ContentMark : public QWidget {
public:
    ContentMark(QString kind, int size, QWidget* parent = nullptr)
        : QWidget(parent), m_kind(std::move(kind)) {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(m_kind);
    }

protected:
    // Drawn once per kind and size: a list paints its rows' marks at every frame of a scroll.
    void paintEvent(QPaintEvent*) override {
        const QPixmap drawn = cachedPainting(u"contentMark:"_qs + m_kind, size(), devicePixelRatioF(),
                                             [this](QPainter& p) { draw(p); });
        QPainter(this).drawPixmap(0, 0, drawn);
    }

private:
    void draw(QPainter& p) const {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_kind == u"play"_qs) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 90));
            p.drawEllipse(r);
            QPainterPath triangle;
            triangle.moveTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.28);
            triangle.lineTo(r.left() + r.width() * 0.74, r.center().y());
            triangle.lineTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.72);
            triangle.closeSubpath();
            p.setBrush(Qt::white);
            p.drawPath(triangle);
        } else if (m_kind == u"lock"_qs) {
            const QColor grey(120, 120, 120);
            p.setPen(QPen(grey, r.width() * 0.1));
            p.setBrush(Qt::NoBrush);
            const QRectF shackle(r.left() + r.width() * 0.28, r.top() + r.height() * 0.1, r.width() * 0.44,
                                 r.height() * 0.5);
            p.drawArc(shackle, 0, 180 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(grey);
            p.drawRoundedRect(QRectF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.4,
                                     r.width() * 0.64, r.height() * 0.5),
                              2, 2);
        } else if (m_kind == u"watched"_qs) {
            p.setPen(
                QPen(QColor(0xD3, 0x2F, 0x2F), r.width() * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath check;
            check.moveTo(r.left() + r.width() * 0.15, r.center().y());
            check.lineTo(r.left() + r.width() * 0.42, r.bottom() - r.height() * 0.2);
            check.lineTo(r.right() - r.width() * 0.12, r.top() + r.height() * 0.22);
            p.drawPath(check);
        }
    }

    QString m_kind;
};

// One line of text cut with an ellipsis at the tile's width.
class ElidedLabel : public StaticTextLabel {
public:
    explicit ElidedLabel(QString text, QWidget* parent = nullptr)
        : StaticTextLabel(parent), m_full(std::move(text)) {
        setMinimumWidth(10);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(m_full);
    }
    const QString& fullText() const { return m_full; }
    void setFullText(QString text) {
        m_full = std::move(text);
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        StaticTextLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

// The colours of the tile's lines, set through the palette: a style sheet per row would be
// parsed for every row that scrolls into view.
const QColor kGreyText(0x75, 0x75, 0x75);
// What is not released yet: its date, and a premiere's frame.
const QColor kLockedRed(0xD3, 0x2F, 0x2F);
const QColor kRedText(0xD3, 0x2F, 0x2F);

QLabel* line(const QString& text, QWidget* parent, std::optional<QColor> colour = std::nullopt,
             bool bold = false) {
    auto* label = new StaticTextLabel(text, parent);
    label->setObjectName(u"contentText"_qs);
    label->setProperty("fullText", text);
    if (colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A small filled button in the flavor's colour, drawn here.
class ContentActionButton : public QPushButton {
public:
    ContentActionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
        setObjectName(u"contentAction"_qs);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 6};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(FlavorConfig::instance().primaryColor));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.setPen(Qt::white);
        // The caption is laid out once: a scrolling list paints its rows' buttons at every frame.
        if (m_caption.text() != text() || m_captionFont != font()) {
            m_caption = QStaticText(text());
            m_caption.setTextFormat(Qt::PlainText);
            m_caption.prepare(QTransform(), font());
            m_captionFont = font();
        }
        p.setFont(font());
        const QRect box = rect().adjusted(8, 0, -8, 0);
        p.setClipRect(box);
        p.drawStaticText(QPointF(box.left(), box.top() + (box.height() - m_caption.size().height()) / 2),
                         m_caption);
    }

private:
    QStaticText m_caption;
    QFont m_captionFont;
};

QPushButton* actionButton(const QString& caption, QWidget* parent) {
    return new ContentActionButton(caption, parent);
}

// The sheet offering the item's PDFs; the choice opens its viewer.
QCoro::Task<> pdfOptionsSheet(QPointer<ContentTile> tile, bool first, bool second) {
    const BottomSheetHelper::Builder builder = [first, second](QWidget* sheet) {
        auto* body = new QWidget(sheet);
        auto* column = new QVBoxLayout(body);
        const auto option = [&](const QString& caption, int which) {
            auto* button = actionButton(caption, body);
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
    if (tile && choice.isValid()) tile->openPdf(choice.toInt());
}

}  // namespace

ContentTile::ContentTile(CourseRecordData item, AllCourseData course, std::vector<std::string> completedIds,
                         bool subFolder, QWidget* parent)
    : QFrame(parent),
      m_item(std::move(item)),
      m_course(std::move(course)),
      m_completedIds(std::move(completedIds)),
      m_subFolder(subFolder),
      m_released(Rules::isReleased(m_item, Clock::now())),
      m_locked(Rules::isLocked(m_item, m_course)),
      m_kind(Rules::kindText(m_item)) {
    setObjectName(u"contentTile"_qs);
    platform::Pressable::attach(this, [this] { tap(); });
    setCursor(Qt::PointingHandCursor);
    m_shape = shapeOf(m_item, m_course, m_completedIds, m_subFolder);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(10);
    row->addWidget(makeThumbnail(), 3);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    auto* title = new ElidedLabel(Rules::text(m_item.title), this);
    m_title = title;
    title->setObjectName(u"contentTitle"_qs);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    text->addWidget(title);
    if (QWidget* subTitle = makeSubTitle()) text->addWidget(subTitle);
    if (m_subFolder && Rules::isAttempted(m_item, m_completedIds)) {
        const QColor primary = QColor::fromRgba(FlavorConfig::instance().primaryColor);
        text->addWidget(textLine([] { return u"Attempted"_qs; }, this, primary));
    }
    text->addStretch(1);
    row->addLayout(text, 7);
}

QWidget* ContentTile::makeThumbnail() {
    auto* box = new QWidget(this);
    box->setFixedHeight(kTileThumbHeight);
    auto* stack = new QGridLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    const auto picture = [&](QWidget* widget) { stack->addWidget(widget, 0, 0); };
    const auto network = [&](std::function<QString()> link) {
        ImageBuilder::Params params;
        params.photo = link();
        params.height = kTileThumbHeight;
        m_picture = new ImageBuilder(params, box);
        m_pictureLink = std::move(link);
        picture(m_picture);
    };
    const auto asset = [&](const QString& path) {
        auto* label = new QLabel(box);
        label->setPixmap(AssetHelper::pixmap(path, QSize(48, 48)));
        label->setAlignment(Qt::AlignCenter);
        picture(label);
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
        return box;
    }
    const QString mark = m_locked ? u"lock"_qs : (playable ? u"play"_qs : QString());
    if (!mark.isEmpty()) {
        stack->addWidget(new ContentMark(mark, 28, box), 0, 0, Qt::AlignCenter);
        m_marks.append(mark);
    }
    return box;
}

void ContentTile::addMark(QWidget* row, const QString& mark) {
    m_marks.append(mark);
    row->layout()->addWidget(new ContentMark(mark, 16, row));
}

QWidget* ContentTile::makeSubTitle() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    if (m_kind == u"video"_qs) return makeVideoSubTitle();
    if (m_kind == u"pdf"_qs || m_kind == u"doc"_qs) {
        if (!m_released)
            return textLine([this] { return u"Accessible on : "_qs + Rules::text(m_item.dateAndTime); }, this,
                            kLockedRed, true);
        if (flavor.showDateTimeInCourseContent)
            return textLine([this] { return Rules::text(m_item.dateAndTime); }, this, kGreyText);
        return nullptr;
    }
    if (m_kind == u"folder"_qs) {
        const auto counts = [this] { return folderCounts(m_item); };
        return counts().isEmpty() ? nullptr : textLine(counts, this, kGreyText);
    }
    return nullptr;
}

QWidget* ContentTile::makeVideoSubTitle() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (Rules::hasText(m_item.maxTimeAllowed))
        layout->addWidget(
            textLine([this] { return u"Time Allowed: "_qs + Rules::text(m_item.maxTimeAllowed); }, column));
    auto* info = new QWidget(column);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(0, 0, 0, 0);
    infoRow->setSpacing(6);
    if (Rules::hasText(m_item.duration)) {
        auto* icon = new QLabel(info);
        icon->setPixmap(AssetHelper::pixmap(AssetHelper::duration(), QSize(14, 14)));
        infoRow->addWidget(icon);
        infoRow->addWidget(textLine([this] { return UIHelper::durationText(Rules::text(m_item.duration)); },
                                    info, kGreyText));
    }
    if (m_released && flavor.showDateTimeInCourseContent)
        infoRow->addWidget(textLine([this] { return Rules::text(m_item.dateAndTime); }, info, kGreyText));
    infoRow->addStretch(1);
    // The study-material and PDF marks follow the release rule, as the rest of the tile does.
    if (m_released && Rules::hasText(m_item.studyMaterialLink)) {
        auto* study = new QToolButton(info);
        study->setObjectName(u"studyMaterial"_qs);
        study->setIcon(QIcon(AssetHelper::pixmap(AssetHelper::contentStudyMaterial(), QSize(18, 18))));
        study->setAutoRaise(true);
        connect(study, &QToolButton::clicked, this, [this] { openStudyMaterial(); });
        infoRow->addWidget(study);
        m_marks.append(u"studyMaterial"_qs);
    }
    if (m_released && (Rules::hasText(m_item.pdfLink) || Rules::hasText(m_item.pdfLink2))) {
        auto* pdf = new QToolButton(info);
        pdf->setObjectName(u"pdf"_qs);
        pdf->setIcon(QIcon(AssetHelper::pixmap(AssetHelper::contentPdf(), QSize(18, 18))));
        pdf->setAutoRaise(true);
        connect(pdf, &QToolButton::clicked, this, [this] { openPdfOptions(); });
        infoRow->addWidget(pdf);
        m_marks.append(u"pdf"_qs);
    }
    if (Rules::isWatched(m_item, m_completedIds)) addMark(info, u"watched"_qs);
    layout->addWidget(info);
    if (!m_released) {
        auto* premiere = textLine([this] { return u"Premieres "_qs + Rules::text(m_item.dateAndTime); },
                                  column, kLockedRed);
        premiere->setStyleSheet(
            u"QLabel { border: 1px solid #D32F2F; border-radius: 4px; padding: 2px 6px; }"_qs);
        layout->addWidget(premiere, 0, Qt::AlignLeft);
        return column;
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    auto* watchButton = actionButton(u"Watch   "_qs, column);
    connect(watchButton, &QPushButton::clicked, this, [this] { watch(); });
    buttons->addWidget(watchButton);
    if (Rules::hasId(m_item.testTitleId)) {
        auto* test = actionButton(u"Attempt test"_qs, column);
        connect(test, &QPushButton::clicked, this, [this] { attemptTest(); });
        buttons->addWidget(test);
    }
    if (Rules::hasId(m_item.quizTitleId)) {
        auto* quiz = actionButton(u"Attempt quiz"_qs, column);
        connect(quiz, &QPushButton::clicked, this, [this] { attemptQuiz(); });
        buttons->addWidget(quiz);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return column;
}

QString ContentTile::folderCounts(const CourseRecordData& item) {
    ConfigurationHandle config;
    try {
        config = LocalRepo::getConfiguration();
    } catch (const std::exception&) {
    }
    return Rules::filesCountLine(item, config.get());
}

QLabel* ContentTile::textLine(std::function<QString()> text, QWidget* parent, std::optional<QColor> colour,
                              bool bold) {
    QLabel* label = line(text(), parent, colour, bold);
    m_texts.push_back({label, std::move(text)});
    return label;
}

QString ContentTile::shapeOf(const CourseRecordData& item, const AllCourseData& course,
                             const std::vector<std::string>& completedIds, bool subFolder) {
    // Every choice the tile's making takes from its item, in one word each.
    const QString kind = Rules::kindText(item);
    const bool released = Rules::isReleased(item, Clock::now());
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
        shape += flag(Rules::hasText(item.pdfLink) || Rules::hasText(item.pdfLink2));
        shape += flag(Rules::isWatched(item, completedIds));
        shape += flag(Rules::hasId(item.testTitleId));
        shape += flag(Rules::hasId(item.quizTitleId));
    } else if (kind == u"folder"_qs) {
        shape += flag(!folderCounts(item).isEmpty());
    }
    return shape;
}

bool ContentTile::bind(CourseRecordData item, std::vector<std::string> completedIds) {
    if (shapeOf(item, m_course, completedIds, m_subFolder) != m_shape) return false;
    m_item = std::move(item);
    m_completedIds = std::move(completedIds);
    m_released = Rules::isReleased(m_item, Clock::now());
    m_locked = Rules::isLocked(m_item, m_course);
    if (m_title) static_cast<ElidedLabel*>(m_title)->setFullText(Rules::text(m_item.title));
    for (const auto& [label, text] : m_texts) {
        const QString shown = text();
        label->setText(shown);
        label->setProperty("fullText", shown);
    }
    if (m_picture) m_picture->showNewPhoto(m_pictureLink());
    return true;
}

QStringList ContentTile::shownTexts() const {
    QStringList texts;
    for (const QLabel* label : findChildren<QLabel*>()) {
        if (label->objectName() == u"contentTitle"_qs)
            texts.append(static_cast<const ElidedLabel*>(label)->fullText());
        else if (label->objectName() == u"contentText"_qs)
            texts.append(label->property("fullText").toString());
    }
    return texts;
}

QPushButton* ContentTile::button(const QString& caption) const {
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->text() == caption) return button;
    return nullptr;
}

bool ContentTile::showsMark(const QString& mark) const { return m_marks.contains(mark); }

bool ContentTile::guardLock() {
    if (!m_locked) return false;
    UIHelper::showMessage(this, FlavorConfig::instance().purchaseCourseMessage);
    return true;
}

void ContentTile::tap() {
    if (!m_released || guardLock()) return;
    CourseContentHelper::open(m_item, this, m_course, m_subFolder, !m_subFolder);
}

void ContentTile::paintEvent(QPaintEvent*) {
    // The card is drawn once per size and taken from the cache at every frame of a scroll.
    const QRectF card = QRectF(rect()).adjusted(10.5, 4.5, -10.5, -4.5);
    const QPixmap drawn = cachedPainting(u"contentTile"_qs, size(), devicePixelRatioF(), [card](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 8, 8);
    });
    QPainter(this).drawPixmap(0, 0, drawn);
}

void ContentTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void ContentTile::watch() {
    if (!m_released || guardLock()) return;
    CourseContentHelper::open(m_item, this, m_course, false, true);
}

void ContentTile::attemptTest() {
    if (guardLock()) return;
    ScreenRegistry::open(this, u"TestHelper.openTest"_qs,
                         {{u"purchased"_qs, Rules::text(m_item.isPurchased) == u"1"_qs},
                          {u"testId"_qs, Rules::text(m_item.testTitleId)},
                          {u"image"_qs, Rules::text(m_item.thumbnail)}});
}

void ContentTile::attemptQuiz() {
    if (guardLock()) return;
    ScreenRegistry::open(
        this, u"QuizHelper.openQuiz"_qs,
        {{u"quizId"_qs, Rules::text(m_item.quizTitleId)}, {u"title"_qs, Rules::text(m_item.title)}});
}

void ContentTile::openStudyMaterial() {
    if (guardLock()) return;
    const QString link = CourseContentSteps::decipher(m_item.studyMaterialLink);
    if (!CourseContentHelper::isOpenableLink(link)) {
        UIHelper::showMessage(this, u"Could not open "_qs + link);
        return;
    }
    ScreenRegistry::open(this, u"MyWebView"_qs,
                         {{u"url"_qs, link}, {u"showAppBar"_qs, true}, {u"horizontalPadding"_qs, 0.0}});
}

void ContentTile::openPdfOptions() {
    if (guardLock()) return;
    platform::fireAndForget(
        pdfOptionsSheet(this, Rules::hasText(m_item.pdfLink), Rules::hasText(m_item.pdfLink2)),
        u"content PDF options"_qs);
}

void ContentTile::openPdf(int which) {
    const bool second = which == 2;
    ScreenRegistry::open(
        this, u"MyPDFViewer"_qs,
        {{u"course"_qs, QVariant::fromValue(m_course)},
         {u"title"_qs, Rules::text(m_item.title)},
         {u"id"_qs, Rules::text(m_item.id)},
         {u"url"_qs, CourseContentSteps::decipher(second ? m_item.pdfLink2 : m_item.pdfLink)},
         {u"saveFlag"_qs, Rules::text(m_item.saveFlag)},
         {u"summaryLink"_qs, Rules::text(second ? m_item.pdf2SummaryLink : m_item.pdfSummaryLink)}});
}

FolderCourseContentTile::FolderCourseContentTile(CourseRecordData item, AllCourseData course,
                                                 std::vector<std::string> completedIds, QWidget* parent)
    : ContentTile(std::move(item), std::move(course), std::move(completedIds), false, parent) {}

SubFolderContentTile::SubFolderContentTile(CourseRecordData item, AllCourseData course,
                                           std::vector<std::string> completedIds, QWidget* parent)
    : ContentTile(std::move(item), std::move(course), std::move(completedIds), true, parent) {}

}  // namespace app
