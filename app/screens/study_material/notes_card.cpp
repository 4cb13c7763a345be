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

namespace app {
namespace {

QString noteText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

std::optional<QString> notePrice(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

}  // namespace

NotesCard::Item NotesCard::Item::from(const StudyMaterialData& item) {
    return {noteText(item.id),       noteText(item.title),          noteText(item.pdfLink),
            noteText(item.saveFlag), noteText(item.pdfSummaryLink), noteText(item.thumbnail),
            notePrice(item.price),   noteText(item.purchasedStatus)};
}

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

bool NotesCard::isOpen(const Item& item) {
    return item.purchasedStatus == u"1"_qs || !item.price || item.price->isEmpty() || *item.price == u"0"_qs;
}

NotesCard::NotesCard(Item item, std::optional<NoteCardType> type, QWidget* parent)
    : QWidget(parent), m_item(std::move(item)) {
    setObjectName(u"NotesCard"_qs);
    if (isOpen()) platform::Pressable::attach(this, [this] { open(); });
    setCursor(isOpen() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    QWidget* picture = nullptr;
    if (m_item.thumbnail.trimmed().isEmpty()) {
        auto* builtIn = new QLabel(this);
        builtIn->setObjectName(u"notesCardBuiltInPicture"_qs);
        builtIn->setAlignment(Qt::AlignCenter);
        builtIn->setPixmap(AssetHelper::pixmap(AssetHelper::contentPdf(), QSize(64, 64)));
        picture = builtIn;
    } else {
        picture = new ImageBuilder({.photo = m_item.thumbnail, .aspectRatio = 16.0 / 9.0}, this);
    }
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(picture, 2, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(m_item.title, this);
    title->setObjectName(u"notesCardTitle"_qs);
    title->setWordWrap(true);
    title->setFont(TextStyle{Qt::black, 14, 600}.font());
    title->setMaximumHeight(2 * QFontMetrics(title->font()).lineSpacing());  // two lines at most
    heading->addWidget(title, 1);
    if (type) {
        QWidget* share = UIHelper::buildShareWidget(false, m_item.pdfLink);
        share->setObjectName(u"notesCardShare"_qs);
        share->setProperty("shareType", shareTypeCode(*type));
        heading->addWidget(share, 0, Qt::AlignTop);
    }
    column->addLayout(heading);
    if (!isOpen()) {
        auto* priceRow = new QHBoxLayout;
        auto* price = new QLabel(Strings::rupeeSymbol() + m_item.price.value_or(QString()), this);
        price->setObjectName(u"notesCardPrice"_qs);
        price->setFont(TextStyle{Qt::black, 14, 700}.font());
        priceRow->addWidget(price, 1);
        m_buy = new PrimaryButton({.onPressed =
                                       [this] {
                                           CommonPaymentModel model;
                                           model.itemId = m_item.id.toStdString();
                                           model.itemType = PaymentItemType::dynamicNotes;
                                           model.title = m_item.title.toStdString();
                                           model.amount = m_item.price.value_or(QString()).toStdString();
                                           StudyMaterialRoutes::purchase(this, model);
                                       },
                                   .text = Strings::buy(u" Now"_qs)},
                                  this);
        priceRow->addWidget(m_buy);
        column->addLayout(priceRow);
    }
    column->addStretch();
    row->addLayout(column, 5);
}

void NotesCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}

void NotesCard::open() {
    if (!isOpen()) return;
    StudyMaterialRoutes::openPdf(
        this, {m_item.title, m_item.id, m_item.pdfLink, m_item.saveFlag, m_item.summaryLink, QString()});
}

}  // namespace app
