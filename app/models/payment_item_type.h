#pragma once

#include <cstdint>
#include <string>

namespace app {

// The kinds of purchasable items, in their declared order; each has its wire code.
enum class PaymentItemType {
    course,             // 1 (and -1 on reading)
    linkedCourse,       // 11
    testSeries,         // 3
    studyMaterial,      // 2
    dynamicNotes,       // 4
    store,              // 5
    googleDriveCourse,  // 6
    counselling,        // 7
    folderCourse,       // 10
    cart,               // 20
    testpass,           // 25; never read back
    workshop,           // 8
};

// The wire code of a kind.
int paymentItemTypeValue(PaymentItemType type);
// The kind of a wire code; any code outside the table (25 included) throws std::invalid_argument
// "Unknown value: <code>".
PaymentItemType paymentItemTypeFromJson(std::int64_t code);
// "PaymentItemType.course" ...
std::string paymentItemTypeText(PaymentItemType type);

}  // namespace app
