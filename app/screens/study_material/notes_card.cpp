/*
 * Draws a note as a card with a picture, a title and, where a type is given, a share button; a
 * note still to be bought also gets its price and a buy button. Both source models are first
 * turned into an Item, which the rest of the card reads. isOpen decides between opening and
 * buying, and shapeOf combines that with the thumbnail into a number. The recyclers give the
 * number to the lists as the card's kind, and bind checks it again before refilling a card.
 */
#include "app/screens/study_material/notes_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/strings.h"
#include "app/helpers/text_style.h"
#include "app/helpers/ui_helper.h"
#include "app/models/dynamic_notes_data_model.h"
#include "app/models/study_material_data.h"
#include "app/screens/study_material/study_material_routes.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "platform/ui/pressable.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {

QString noteText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

// Keeps a missing price apart from an empty one, which noteText would merge.
std::optional<QString> notePrice(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

// Shared by both recyclers, whose notes differ in type. A card of another class, or null, fails
// the cast and is refused, which matters in lists that mix cards.
template <typename Note>
bool bindNote(QWidget* card, const Note& note) {
    auto* notes = qobject_cast<NotesCard*>(card);
    return notes && notes->bind(NotesCard::Item::from(note));
}

}  // namespace

// The values go in by position, so their order must follow the fields of Item; two text fields
// swapped by mistake would still compile.
NotesCard::Item NotesCard::Item::from(const StudyMaterialData& item) {
    return {noteText(item.id),       noteText(item.title),          noteText(item.pdfLink),
            noteText(item.saveFlag), noteText(item.pdfSummaryLink), noteText(item.thumbnail),
            notePrice(item.price),   noteText(item.purchasedStatus)};
}

// This model holds the id, title, link and save flag as plain strings, so only the last four need
// the helpers for missing values.
NotesCard::Item NotesCard::Item::from(const DynamicNotesDataModel& item) {
    return {QString::fromStdString(item.id),
            QString::fromStdString(item.title),
            QString::fromStdString(item.pdfLink),
            QString::fromStdString(item.saveFlag),
            noteText(item.pdfSummaryLink),
            noteText(item.thumbnail),
            notePrice(item.price),
            noteText(item.purchasedStatus)};
}

// The price is compared as text: "0" and an empty one are open, "99" is not unless the note is
// bought. The test for a missing price must stay ahead of the two that dereference it.
bool NotesCard::isOpen(const Item& item) {
    return item.purchasedStatus == u"1"_qs || !item.price || item.price->isEmpty() || *item.price == u"0"_qs;
}

// Bit 1 stands for no thumbnail and bit 2 for an open note: a paid note with a thumbnail gives 0,
// a bought one without gives 1 | 2 = 3. Together they settle which picture the constructor makes
// and whether there is a price row. The share button is not covered, as it depends on the type
// given to the card.
int NotesCard::shapeOf(const Item& item) {
    return (item.thumbnail.trimmed().isEmpty() ? 1 : 0) | (isOpen(item) ? 2 : 0);
}

StudyMaterialList::CardRecycler NotesCard::recycler() {
    return {.kind = [](const StudyMaterialData& note) { return shapeOf(Item::from(note)); },
            .bind = [](QWidget* card, const StudyMaterialData& note) { return bindNote(card, note); }};
}

// Works on list positions instead of notes. The reference from `at` is needed only while
// Item::from copies its fields, so the card keeps no tie to the caller's data.
LazyListView::RowRecycler NotesCard::recycler(std::function<const DynamicNotesDataModel&(int position)> at) {
    return {.kind = [at](int position) { return shapeOf(Item::from(at(position))); },
            .bind = [at](QWidget* card, int position) { return bindNote(card, at(position)); }};
}

NotesCard::NotesCard(Item item, std::optional<NoteCardType> type, QWidget* parent)
    : QWidget(parent), m_item(std::move(item)), m_type(type) {
    setObjectName(u"NotesCard"_qs);
    // Settled once here, which stays right for later notes because bind accepts only a note with
    // the same open state.
    if (isOpen()) platform::Pressable::attach(this, [this] { open(); });
    setCursor(isOpen() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    QWidget* picture = nullptr;
    // Trimmed as in shapeOf, so a thumbnail of blanks gets the built-in picture and the matching
    // kind. m_picture then stays null.
    if (m_item.thumbnail.trimmed().isEmpty()) {
        auto* builtIn = new QLabel(this);
        builtIn->setObjectName(u"notesCardBuiltInPicture"_qs);
        builtIn->setAlignment(Qt::AlignCenter);
        builtIn->setPixmap(AssetHelper::pixmap(AssetHelper::contentPdf(), QSize(64, 64)));
        picture = builtIn;
    } else {
        m_picture = new ImageBuilder({.photo = m_item.thumbnail, .aspectRatio = 16.0 / 9.0}, this);
        picture = m_picture;
    }
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The picture and the text share the width 2 to 5: of 350 pixels, about 100 and 250 where
    // their size limits allow it.
    row->addWidget(picture, 2, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    m_heading = new QHBoxLayout;
    m_title = new QLabel(m_item.title, this);
    m_title->setObjectName(u"notesCardTitle"_qs);
    m_title->setWordWrap(true);
    m_title->setFont(TextStyle{Qt::black, 14, 600}.font());
    m_title->setMaximumHeight(2 * QFontMetrics(m_title->font()).lineSpacing());  // two lines at most
    m_heading->addWidget(m_title, 1);
    makeShare();
    column->addLayout(m_heading);
    if (!isOpen()) {
        auto* priceRow = new QHBoxLayout;
        m_price = new QLabel(Strings::rupeeSymbol() + m_item.price.value_or(QString()), this);
        m_price->setObjectName(u"notesCardPrice"_qs);
        m_price->setFont(TextStyle{Qt::black, 14, 700}.font());
        // A phone's row puts "Buy Now" at its end; a wider one keeps it beside the price, under
        // the title, where the eye already is.
        const bool wide = !platform::Responsive::instance().isPhone();
        // On a phone the price takes the spare width and pushes the button to the end. Otherwise
        // the price keeps its own width, 16 pixels follow it, and the stretch after the button
        // takes up the rest.
        priceRow->addWidget(m_price, wide ? 0 : 1);
        m_buy = new PrimaryButton({.onPressed =
                                       [this] {
                                           // Built at the moment of the press, so a card that has
                                           // been refilled sells the note it shows now. A missing
                                           // field is sent as empty text.
                                           CommonPaymentModel model;
                                           model.itemId = m_item.id.toStdString();
                                           model.itemType = PaymentItemType::dynamicNotes;
                                           model.title = m_item.title.toStdString();
                                           model.amount = m_item.price.value_or(QString()).toStdString();
                                           StudyMaterialRoutes::purchase(this, model);
                                       },
                                   .text = Strings::buy(u" Now"_qs)},
                                  this);
        priceRow->addSpacing(wide ? 16 : 0);
        priceRow->addWidget(m_buy);
        if (wide) priceRow->addStretch(1);
        column->addLayout(priceRow);
    }
    column->addStretch();
    row->addLayout(column, 5);
}

// A card without a type gets no share button. The link is given when the widget is built, so a
// refilled card needs a new one.
void NotesCard::makeShare() {
    if (!m_type) return;
    QWidget* share = UIHelper::buildShareWidget(false, m_item.pdfLink);
    share->setObjectName(u"notesCardShare"_qs);
    share->setProperty("shareType", shareTypeCode(*m_type));
    UIHelper::placeShareWidget(m_heading, m_share, share, Qt::AlignTop);
}

// The shapes are compared before the item is moved in, so a refused card still shows its old note.
// Equal shapes also mean that m_picture and m_price exist exactly when the new note needs them,
// and only the share button has to be made again.
bool NotesCard::bind(Item item) {
    if (shapeOf(item) != shapeOf(m_item)) return false;
    m_item = std::move(item);
    m_title->setText(m_item.title);
    if (m_picture) m_picture->showNewPhoto(m_item.thumbnail);
    if (m_price) m_price->setText(Strings::rupeeSymbol() + m_item.price.value_or(QString()));
    if (m_share) makeShare();
    return true;
}

void NotesCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A release outside the card is ignored, so dragging off it cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}

void NotesCard::open() {
    // Needed because the release handler calls this for paid cards too, where a tap beside the buy
    // button must do nothing.
    if (!isOpen()) return;
    StudyMaterialRoutes::openPdf(
        this, {m_item.title, m_item.id, m_item.pdfLink, m_item.saveFlag, m_item.summaryLink, QString()});
}

}  // namespace app
