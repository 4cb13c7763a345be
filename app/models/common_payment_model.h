#pragma once

#include <optional>
#include <string>

#include <QMetaType>

namespace app {

// What is being bought, as the store's purchase flow tells the kinds apart.
enum class PaymentItemType { dynamicNotes, studyMaterial };

// One item handed to the store's purchase flow. Study material bought from its own lists is sold
// alone: no bundled study material or book, no coupon, no counts.
struct CommonPaymentModel {
    std::string id;
    PaymentItemType itemType = PaymentItemType::studyMaterial;
    std::string title;
    std::string price;
    std::optional<std::string> image;
    std::optional<std::string> kicker;
    bool isStudyMaterialSelected = false;
    bool isBookSelected = false;
    bool allowCouponInput = false;

    bool operator==(const CommonPaymentModel&) const = default;
};

}  // namespace app

Q_DECLARE_METATYPE(app::CommonPaymentModel)
