/*
 * Builds the body the test cards share as one vertical layout and lets the owning card fill it in
 * afterwards. The constructor fixes the order of the rows and leaves the message, start label and
 * footer hidden and the button row empty. The setters then show a label when its text is not
 * empty, and the add methods append to the button row and to a list of captions, which the lookups
 * at the end read. Taps run the callbacks handed in, so no rule about a test is decided here.
 */
#include "app/screens/test_series/test_card_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace app {
namespace {

// One cell of the figures row: an icon beside the value over its label.
QWidget* testFigureCell(const QString& icon, const QString& value, const QString& label, QWidget* parent) {
    // The cell owns the labels through Qt's parent chain. The value label's object name comes from
    // the caption, so "Minutes" gives "minutesValue"; changing a caption also changes the name by
    // which the label is found.
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);
    auto* picture = new QLabel(cell);
    picture->setPixmap(AssetHelper::pixmap(icon, {22, 22}));
    row->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* number = new QLabel(value, cell);
    number->setObjectName(label.toLower() + u"Value"_qs);
    number->setStyleSheet(u"font-weight: 600; font-size: 14px; color: #212121;"_qs);
    auto* caption = new QLabel(label, cell);
    caption->setStyleSheet(u"font-size: 11px; color: #757575;"_qs);
    texts->addWidget(number);
    texts->addWidget(caption);
    row->addLayout(texts);
    // Takes the spare width, so the icon and the texts stay together at the left of a widened
    // cell.
    row->addStretch();
    return cell;
}

}  // namespace

TestCardFrame::TestCardFrame(const QString& title, const Figures& figures, QWidget* parent) : QFrame(parent) {
    setObjectName(u"testCard"_qs);
    // The selector needs the object name set just above. It also keeps the border to the card
    // itself: QLabel is a QFrame too, and a rule without a selector would reach the children.
    setStyleSheet(u"#testCard { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    auto* heading = new QLabel(this);
    heading->setObjectName(u"testTitle"_qs);
    heading->setWordWrap(true);
    heading->setStyleSheet(u"font-size: 15px; font-weight: 600; color: #212121;"_qs);
    // Two lines at most, the rest cut with an ellipsis.
    const QString elided = fontMetrics().elidedText(title, Qt::ElideRight, 2 * 320);
    heading->setText(elided);
    // The tooltip carries the whole title, since the heading may show a shortened one.
    heading->setToolTip(title);
    // Caps the heading at two lines with 4 pixels to spare for each: a line spacing of 18 gives 2
    // * (18 + 4) = 44.
    heading->setMaximumHeight(2 * (heading->fontMetrics().lineSpacing() + 4));
    column->addWidget(heading);

    auto* cells = new QHBoxLayout;
    cells->setSpacing(0);
    const std::pair<QString, std::pair<QString, QString>> parts[] = {
        {AssetHelper::testMinutes(), {figures.minutes, u"Minutes"_qs}},
        {AssetHelper::testQuestions(), {figures.questions, u"Questions"_qs}},
        {AssetHelper::testMarks(), {figures.marks, u"Marks"_qs}},
    };
    bool first = true;
    for (const auto& [icon, cell] : parts) {
        // A separator goes before each cell but the first, so three cells get two lines and none
        // at the edges.
        if (!first && figures.separated) {
            auto* separator = new QFrame(this);
            separator->setFrameShape(QFrame::VLine);
            separator->setStyleSheet(u"color: #E0E0E0;"_qs);
            cells->addWidget(separator);
        }
        first = false;
        // The equal stretch of 1 shares the width evenly between the cells, whatever the length of
        // their values.
        cells->addWidget(testFigureCell(icon, cell.first, cell.second, this), 1);
    }
    column->addLayout(cells);

    m_message = line(column, u"windowMessage"_qs, u"color: #D32F2F; font-size: 13px;"_qs, true);
    m_liveLabel = line(column, u"liveLabel"_qs,
                       u"color: #D32F2F; font-size: 12px; border: 1px solid #D32F2F; border-radius: 6px;"
                       u" padding: 3px 8px;"_qs,
                       false);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(10);
    column->addLayout(m_buttonRow);
    m_footer = line(column, u"footer"_qs, u"color: #D32F2F; font-size: 12px;"_qs, true);
}

// The label is created without a parent; adding it to the column, which is already installed on
// the card, gives it one.
QLabel* TestCardFrame::line(QBoxLayout* column, const QString& name, const QString& css, bool wraps) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setStyleSheet(css);
    // An explicit hide outlasts the showing of the card, so the line takes no room until a setter
    // makes it visible.
    label->hide();
    if (wraps) {
        // The card's whole width: a wrapping label held to its own hint is laid out for one line
        // at the card's width and then drawn in two at its narrower hint, cut in half.
        label->setWordWrap(true);
        column->addWidget(label);
    } else {
        // A box around one line of text that keeps to the text's width.
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        column->addWidget(label, 0, Qt::AlignLeft);
    }
    return label;
}

void TestCardFrame::setMessage(const QString& message) {
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void TestCardFrame::setLiveLabel(const QString& text) {
    m_liveLabel->setText(text);
    m_liveLabel->setVisible(!text.isEmpty());
}

void TestCardFrame::setFooter(const QString& text) {
    m_footer->setText(text);
    m_footer->setVisible(!text.isEmpty());
}

// Buttons stand in the order of the add calls, primary, secondary and image buttons alike, because
// they share one row.
void TestCardFrame::addPrimary(const QString& text, std::function<void()> onTap) {
    PrimaryButton::Params params;
    params.text = text;
    params.onPressed = std::move(onTap);
    params.padding = QMargins(16, 0, 16, 0);
    auto* button = new PrimaryButton(std::move(params), this);
    m_buttonRow->addWidget(button);
    // Uses the text argument, as params has been moved from by now. The list holds plain pointers;
    // the card owns the button as its parent.
    m_buttons.emplace_back(text, button);
}

void TestCardFrame::addSecondary(const QString& text, std::function<void()> onTap) {
    SecondaryButton::Params params;
    params.text = text;
    params.onPressed = std::move(onTap);
    params.padding = QMargins(16, 0, 16, 0);
    auto* button = new SecondaryButton(std::move(params), this);
    m_buttonRow->addWidget(button);
    m_buttons.emplace_back(text, button);
}

void TestCardFrame::addImageButton(const QString& name, const QString& picture, int side,
                                   std::function<void()> onTap) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setAutoRaise(true);
    button->setIcon(QIcon(AssetHelper::pixmap(picture, {side, side})));
    button->setIconSize({side, side});
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    // With the card as context, the connection ends when the card is destroyed. The callback must
    // hold a function, since calling an empty std::function throws.
    connect(button, &QToolButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    // The stretch takes up free width in front of the image button and so pushes it to the right
    // of the buttons added earlier.
    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(button);
    m_buttons.emplace_back(name, button);
}

// Passing false changes nothing: it does not take away a lock set before. The buttons stay enabled
// either way.
void TestCardFrame::setLocked(bool locked, int lockSide) {
    if (!locked) return;
    m_lock = new QLabel(this);
    m_lock->setObjectName(u"lockIcon"_qs);
    m_lock->setPixmap(AssetHelper::pixmap(AssetHelper::lock(), QSize(lockSide, lockSide)));
    // Lets clicks on the picture reach the card beneath it.
    m_lock->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lock->setFixedSize(lockSide, lockSide);
    // In the middle of the card, in a line of its own above the buttons: drawn over them, it hid
    // the "Attempt" that says why the test is locked.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The cast relies on the QVBoxLayout the constructor installs, so a derived card must not
    // replace the layout. Looking up the button row's index keeps the place right if rows are
    // added above it; as built it is 4, after title, figures, message and start label.
    column->insertWidget(column->indexOf(m_buttonRow), m_lock, 0, Qt::AlignHCenter);
}

void TestCardFrame::openPdfViewer(const PdfViewing& pdf) {
    // An empty picture link is passed on as no value, while the other texts go through as they
    // are, even when empty.
    navigate(this, MyPDFViewerRoute{
                       .group = CourseWiseDownloadData{.thumbnail = pdf.groupThumbnail.toStdString(),
                                                       .type = pdf.groupType.toStdString(),
                                                       .name = pdf.groupName.toStdString()},
                       .title = pdf.title,
                       .id = pdf.id,
                       .url = pdf.url,
                       .saveFlag = pdf.saveFlag,
                       .imageLink = pdf.imageLink.isEmpty() ? std::nullopt : std::optional(pdf.imageLink)});
}

// The setters show a label exactly when its text is not empty, so an empty answer here also means
// that the line is hidden.
QString TestCardFrame::message() const { return m_message->text(); }
QString TestCardFrame::liveLabel() const { return m_liveLabel->text(); }
QString TestCardFrame::footer() const { return m_footer->text(); }

QStringList TestCardFrame::buttons() const {
    QStringList captions;
    for (const auto& [caption, button] : m_buttons) captions.append(caption);
    return captions;
}

// Compares the whole caption, case and blanks included: "Resume Test " is not found without its
// trailing blank. Of two buttons with the same caption the first added is returned, and nullptr
// when none matches.
QAbstractButton* TestCardFrame::button(const QString& caption) const {
    for (const auto& [text, button] : m_buttons)
        if (text == caption) return button;
    return nullptr;
}

}  // namespace app
