#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

#include "app/screens/classic_course/card_frame.h"

class QHBoxLayout;
class QLabel;

namespace app {

class ImageBuilder;

// The card of one series in every series list: its logo, its title in bold and the share control;
// a test pass's series shows a tinted row with a forward arrow instead, without sharing. It shows
// no price and no counts. A tap runs the card's action, when it has one.
class TestSeriesCard : public CardFrame {
    Q_OBJECT

public:
    struct Params {
        QString id;
        QString logo;
        QString title;
        bool isTestPass = false;
    };

    explicit TestSeriesCard(Params params, std::function<void()> onTap = {}, QWidget* parent = nullptr);

    const Params& params() const { return m_params; }
    // Shows another series with its own tap, in place of a new card: refused (false, card
    // unchanged) for a series of the other look (a test pass's or not).
    bool bind(Params params, std::function<void()> onTap);

private:
    void makeShare();

    Params m_params;
    QHBoxLayout* m_row = nullptr;
    ImageBuilder* m_logo = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_share = nullptr;  // none on a test pass's card
};

// The card of one subject of a test pass's series: a rounded 40 logo, the name in bold (two lines
// at most) and a forward arrow; a tap anywhere runs the action.
class TestpassSubjectCard : public CardFrame {
    Q_OBJECT

public:
    TestpassSubjectCard(const QString& logo, const QString& name, std::function<void()> onTap,
                        QWidget* parent = nullptr);
    QString name() const { return m_name; }

private:
    QString m_name;
};

}  // namespace app
