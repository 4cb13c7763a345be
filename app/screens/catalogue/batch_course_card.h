#pragma once

#include <QFrame>
#include <QString>

#include "app/models/all_course_data.h"

class QLabel;
class QPushButton;

namespace app {

// What a client batch card draws of its record, worked out when it is drawn.
struct BatchCardFacts {
    QString priceText;  // the price before tax unless missing, blank or "-1", else the price
    QString currencySign;
    bool bought = false;    // `is_paid` reads "1"
    bool offline = false;   // `offline_flag` reads "1", for the cards that know classroom batches
    bool discount = false;  // a list price above a positive price, both numbers
    QString discountPercent;

    static BatchCardFacts of(const AllCourseData& course, bool knowsOffline);
    bool operator==(const BatchCardFacts&) const = default;
};

// The full-width batch card of the client flavors' folder lists: the picture on top, the title,
// the price row while not bought, the buttons and the share control. A tap on the card opens the
// item through FolderCourseHelper.openCourse; the buttons open a course the same way, through
// its document gate, and do nothing for a folder. OrvallisFolderLevelCourseTile and
// LumcrestFolderLevelCourseTile choose the look.
class BatchCourseCard : public QFrame {
    Q_OBJECT

public:
    struct Params {
        AllCourseData course;
        QString initialParentId = u"-1"_qs;
        // The label and two switches the picker sets ("Explore", off); they change nothing here.
        QString label = u"Explore"_qs;
        bool firstFlag = false;
        bool secondFlag = false;
    };

    const BatchCardFacts& facts() const { return m_facts; }
    // Null where the card does not show them.
    QLabel* priceLabel() const { return m_price; }
    QLabel* mrpLabel() const { return m_mrp; }
    QLabel* discountChip() const { return m_chip; }
    QLabel* registrationChip() const { return m_registration; }
    // The buttons, in row order, by their captions ("→" for the arrow).
    QStringList buttonTexts() const;
    QPushButton* button(const QString& text) const;

protected:
    struct Look {
        int cardRadius = 12;
        int pictureRadius = 7;
        bool knowsOffline = false;
        // Beside "Buy Now", "Explore" takes 3 parts of 9 (else equal halves).
        bool narrowExplore = false;
    };
    BatchCourseCard(Params params, Look look, QWidget* parent);

    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildBatchCard();
    QWidget* buildPriceRow();
    QWidget* buildButtonRow();
    QPushButton* addButton(const QString& text, const QString& sheet, void (BatchCourseCard::*action)());
    void openCoursePage();
    void bookSeat();

    Params m_params;
    Look m_look;
    BatchCardFacts m_facts;
    QLabel* m_price = nullptr;
    QLabel* m_mrp = nullptr;
    QLabel* m_chip = nullptr;
    QLabel* m_registration = nullptr;
    QList<QPushButton*> m_buttons;
};

}  // namespace app
