#pragma once

#include <QString>

#include "app/models/common_payment_model.h"

class QWidget;

namespace app {

struct AudioData;

// Where the study-material cards lead, each by route name so that the viewer, the purchase flow
// and the players come from their own features.
class StudyMaterialRoutes {
public:
    StudyMaterialRoutes() = delete;

    struct Pdf {
        QString title;
        QString id;
        QString url;
        QString saveFlag;
        QString summaryLink;
        // The catch-all download group's name: "Others", or empty where the card gives none.
        QString groupName;
    };
    // The PDF viewer on `pdf`, in the catch-all download group "others".
    static void openPdf(QWidget* context, const Pdf& pdf);
    // The store's purchase flow for `model`.
    static void purchase(QWidget* context, const CommonPaymentModel& model);
    // The in-app web page on `url`.
    static void openWebPage(QWidget* context, const QString& url);
    // The outside browser, for web links only: any other scheme would start whatever program
    // handles it. A link that does not open says so.
    static void openOutside(QWidget* context, const QString& url);
    // The recorded player on the audio class, its link deciphered.
    static void playAudio(QWidget* context, const AudioData& audio);
};

}  // namespace app
