/*
 * Translates purchase kinds to wire codes and printable names, and codes back to kinds, all from
 * one constant table. Going out, the kind is an index into the table; coming in, the code is
 * searched for.
 */
#include "app/models/payment_item_type.h"

#include <stdexcept>

namespace app {
namespace {

struct PaymentKind {
    PaymentItemType type;
    int code;
    const char* name;
};

// Rows must stand in the enum's declared order, because paymentKindOf indexes by the enum value:
// workshop is value 11, so it must be the twelfth row although its code is 8.
constexpr PaymentKind kPaymentKinds[] = {
    {PaymentItemType::course, 1, "course"},
    {PaymentItemType::linkedCourse, 11, "linkedCourse"},
    {PaymentItemType::testSeries, 3, "testSeries"},
    {PaymentItemType::studyMaterial, 2, "studyMaterial"},
    {PaymentItemType::dynamicNotes, 4, "dynamicNotes"},
    {PaymentItemType::store, 5, "store"},
    {PaymentItemType::googleDriveCourse, 6, "googleDriveCourse"},
    {PaymentItemType::counselling, 7, "counselling"},
    {PaymentItemType::folderCourse, 10, "folderCourse"},
    {PaymentItemType::cart, 20, "cart"},
    {PaymentItemType::testpass, 25, "testpass"},
    {PaymentItemType::workshop, 8, "workshop"},
};

const PaymentKind& paymentKindOf(PaymentItemType type) { return kPaymentKinds[static_cast<int>(type)]; }

}  // namespace

int paymentItemTypeValue(PaymentItemType type) { return paymentKindOf(type).code; }

PaymentItemType paymentItemTypeFromJson(std::int64_t code) {
    if (code == -1) return PaymentItemType::course;
    // Code 25 matches the testpass row but is passed over, so it ends in the throw below.
    for (const PaymentKind& kind : kPaymentKinds)
        if (kind.code == code && kind.type != PaymentItemType::testpass) return kind.type;
    throw std::invalid_argument("Unknown value: " + std::to_string(code));
}

std::string paymentItemTypeText(PaymentItemType type) {
    return std::string("PaymentItemType.") + paymentKindOf(type).name;
}

}  // namespace app
