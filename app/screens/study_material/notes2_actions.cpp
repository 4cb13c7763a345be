/*
 * Builds the buttons for one notes PDF and does what they ask: open the PDF, open its demo or
 * start a purchase. shapeOf works out from the item which buttons it gets, and the constructor
 * lays them out once. bind swaps in another item only when its shape is the same, so no button has
 * to be added or removed later.
 */
#include "app/screens/study_material/notes2_actions.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/helpers/strings.h"
#include "app/screens/study_material/notes2_pdf_tile.h"
#include "app/screens/study_material/study_material_routes.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"

namespace app {
namespace {

QString actionText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

}  // namespace

// Status goes before price: "1" in either status gives the view button at any price. Otherwise "0"
// gives it and "1" does not, while a missing price, or one that is not a whole number, comes back
// as none and gives it too.
bool Notes2Actions::offersView(const Notes2Pdfdata& item) {
    if (item.freeStatus == "1" || item.purchasedStatus == "1") return true;
    const auto price = Notes2PdfTile::priceOf(item);
    return !price || *price < 1;
}

// An empty demo link counts as no demo. A PDF that can be viewed gets no demo button even when it
// has a demo.
Notes2Actions::Shape Notes2Actions::shapeOf(const Notes2Pdfdata& item) {
    if (offersView(item)) return Shape::view;
    return actionText(item.demoPdf).isEmpty() ? Shape::buy : Shape::demoAndBuy;
}

bool Notes2Actions::bind(Notes2Pdfdata item) {
    if (shapeOf(item) != shapeOf(m_item)) return false;
    // The buttons read the item when pressed.
    m_item = std::move(item);
    return true;
}

Notes2Actions::Notes2Actions(Notes2Pdfdata item, QWidget* parent) : QWidget(parent), m_item(std::move(item)) {
    setObjectName(u"Notes2Actions"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const Shape shape = shapeOf(m_item);
    if (shape == Shape::view) {
        row->addWidget(new PrimaryButton(
            {.onPressed = [this] { openPdf(m_item.pdfLink); }, .text = u"View PDF"_qs, .isFullWidth = true},
            this));
        // The view button stands alone, so the demo and buy buttons below are skipped.
        return;
    }
    if (shape == Shape::demoAndBuy)
        row->addWidget(new SecondaryButton(
            {.onPressed = [this] { openPdf(m_item.demoPdf); }, .text = u"View Demo"_qs, .isFullWidth = true},
            this));
    row->addWidget(new PrimaryButton(
        {.onPressed = [this] { buy(); }, .text = Strings::buy(), .isFullWidth = true}, this));
}

// Searches direct children only, so a button must keep this widget as its parent to be found.
QList<QPushButton*> Notes2Actions::buttons() const {
    return findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Serves both the full PDF and the demo: only the link differs, and the title, id, save flag and
// summary link come from the item either way.
void Notes2Actions::openPdf(const std::optional<std::string>& link) {
    StudyMaterialRoutes::openPdf(
        this, {actionText(m_item.title), actionText(m_item.id), actionText(link), actionText(m_item.saveFlag),
               actionText(m_item.pdfSummaryLink), u"Others"_qs});
}

void Notes2Actions::buy() {
    CommonPaymentModel model;
    model.itemId = actionText(m_item.id).toStdString();
    model.itemType = PaymentItemType::dynamicNotes;
    model.title = actionText(m_item.title).toStdString();
    model.amount = actionText(m_item.price).toStdString();
    model.image = m_item.image;
    model.kicker = m_item.priceKicker.value_or(std::string());
    StudyMaterialRoutes::purchase(this, model);
}

}  // namespace app
