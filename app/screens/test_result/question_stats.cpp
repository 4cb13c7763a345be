/*
 * Builds one result card from top to bottom in a single constructor: stat tiles, a doughnut with
 * its legend, then the solution picture and buttons. The counts and score come from the overview,
 * the rank figures from the optional RankData, and the switches and links in the test JSON decide
 * which optional parts appear. While adding widgets it records the tile texts and button captions,
 * so the accessors report them in the order of creation. The buttons do their work through
 * UIHelper and result_openers.
 */
#include "app/screens/test_result/question_stats.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/test_result/result_chart.h"
#include "app/screens/test_result/result_chart_specs.h"
#include "app/screens/test_result/result_openers.h"
#include "app/screens/test_result/result_rules.h"
#include "app/ui/image_builder.h"

namespace app {

namespace {

// Stacks icon, value and label in one column. The child widgets are parented to the tile, so
// deleting the tile deletes them too.
QWidget* statTile(const QString& picture, const QString& value, const QString& label, const QColor& tint,
                  QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(u"statTile"_qs);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(6, 6, 6, 6);
    auto* icon = new QLabel(tile);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    // The icon's backdrop is the tint at alpha 40 of 255, about 16 percent. HexArgb is needed
    // because the default colour name drops the alpha: #166bf5 becomes #28166bf5 here.
    QColor light = tint;
    light.setAlpha(40);
    icon->setStyleSheet(
        u"background: %1; border-radius: 8px; border: none;"_qs.arg(light.name(QColor::HexArgb)));
    icon->setPixmap(AssetHelper::pixmap(AssetHelper::fixedPath(picture), {24, 24}));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* number = ResultCard::text(value, tile, 15, true);
    number->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    auto* name = ResultCard::text(label, tile, 12, false, QColor(0x55, 0x55, 0x55));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    return tile;
}

// The caption doubles as the object name, so changing a caption also changes the name by which the
// button can be found.
QPushButton* statsButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(caption);
    button->setStyleSheet(
        u"QPushButton { background: #1E1E1E; color: white; border-radius: 8px; padding: 8px 14px; }"
        "QPushButton:focus { border: 2px solid #088EFF; }"_qs);
    return button;
}

}  // namespace

QuestionStats::QuestionStats(const OverviewEntity& overview, const std::optional<RankData>& rank,
                             const nlohmann::ordered_json& test, QWidget* parent)
    : ResultCard(parent) {
    setObjectName(u"QuestionStats"_qs);
    column()->addWidget(heading(u"Question Stats"_qs, this));
    struct Tile {
        QString picture, label, value;
        QColor tint;
    };
    std::vector<Tile> tiles{{u"result_score.png"_qs, u"Your Score"_qs,
                             result_rules::scoreText(overview.score, overview.total),
                             QColor(0x16, 0x6B, 0xF5)}};
    // Without rank data both the rank and the percentile tile are left out, whereas overviewRows
    // keeps its rows with blank figures. The rank tile also needs show_rank to read exactly "1",
    // so a missing key hides it; the percentile tile does not depend on that switch.
    if (rank) {
        if (result_rules::testSwitch(test, "show_rank") == "1")
            tiles.push_back(
                {u"result_rank.png"_qs, u"Rank"_qs,
                 result_rules::valueText(rank->rank) + u" / "_qs + result_rules::valueText(rank->total),
                 QColor(0xF5, 0xB4, 0x00)});
        tiles.push_back({u"result_percentile.png"_qs, u"Percentile"_qs,
                         result_rules::valueText(rank->percentile), QColor(0x8E, 0x44, 0xAD)});
    }
    tiles.push_back({u"result_correct_ques.png"_qs, u"Correct"_qs, QString::number(overview.correct),
                     result_rules::kCorrectBright});
    tiles.push_back({u"result_incorrect_ques.png"_qs, u"Incorrect"_qs, QString::number(overview.incorrect),
                     result_rules::kIncorrectBright});
    tiles.push_back({u"result_unattempted_ques.png"_qs, u"Unattempted"_qs,
                     QString::number(overview.unattempted), result_rules::kUnattemptedCyan});
    // Accuracy is taken over answered questions only, so the unattempted count plays no part in
    // it.
    tiles.push_back({u"result_accuracy.png"_qs, u"Accuracy"_qs,
                     result_rules::accuracyText(overview.correct, overview.incorrect),
                     QColor(0x16, 0x6B, 0xF5)});
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Recorded in the same pass that places the tile, so the texts keep the grid's order, for
        // example "Correct: 4".
        m_tiles << tiles[i].label + u": "_qs + tiles[i].value;
        // Three tiles a row: index 4 lands in row 1, column 1, and with all seven tiles the last
        // one, index 6, stands alone in row 2.
        grid->addWidget(statTile(tiles[i].picture, tiles[i].value, tiles[i].label, tiles[i].tint, this),
                        static_cast<int>(i / 3), static_cast<int>(i % 3));
    }
    column()->addLayout(grid);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    column()->addWidget(line);
    m_chart = new ResultChart(result_chart_specs::questionStats(overview), 220, this);
    column()->addWidget(m_chart);
    // These colours repeat the ones questionStats gives its slices, so a change to one place must
    // be made in the other for the legend to match the chart.
    column()->addWidget(legend({{u"Correct"_qs, result_rules::kCorrectBright},
                                {u"Incorrect"_qs, result_rules::kIncorrectBright},
                                {u"Unattempted"_qs, result_rules::kUnattemptedCyan}},
                               this));
    // The switch alone decides whether the picture is added; an empty link just leaves photo
    // unset.
    if (result_rules::testSwitch(test, "show_solutions_image") == "1") {
        ImageBuilder::Params image;
        const QString link = result_rules::testLink(test, "test_solutions_image");
        if (!link.isEmpty()) image.photo = link;
        image.aspectRatio = 16.0 / 9.0;
        column()->addWidget(new ImageBuilder(image, this));
    }
    // No switch guards this button: a non-empty link is enough to show it.
    const QString solutionsLink = result_rules::testLink(test, "test_solutions_link");
    if (!solutionsLink.isEmpty()) {
        auto* open = statsButton(u"View Solution"_qs, this);
        // The link is captured by value because the local string is gone once the constructor
        // returns.
        connect(open, &QPushButton::clicked, this,
                [this, solutionsLink] { UIHelper::openLinks(this, solutionsLink); });
        column()->addWidget(open, 0, Qt::AlignHCenter);
        // This button is added before the row below, so when present its caption comes first in
        // m_buttons.
        m_buttons << open->text();
    }
    auto* row = new QHBoxLayout;
    // The stretch here and the one after the buttons keep them centred, however many there are.
    row->addStretch();
    // The rule returns nothing unless its switch is on and a link exists, so neither is tested
    // again here.
    if (const auto video = result_rules::solutionVideoButton(test)) {
        auto* button = statsButton(video->label, this);
        connect(button, &QPushButton::clicked, this,
                [this, link = video->link] { result_openers::openVideo(this, link); });
        row->addWidget(button);
        m_buttons << button->text();
    }
    // Passed on as a plain QString, so openPdf's optional saveFlag always holds a value from here,
    // even if that is empty text.
    const QString saveFlag = result_rules::testLink(test, "save_flag");
    for (const result_rules::LinkButton& pdf : result_rules::solutionPdfButtons(test)) {
        auto* button = statsButton(pdf.label, this);
        // The link is copied out of the loop variable, which ends with the loop. Title and id are
        // passed empty, and othersGroup keeps its default of true.
        connect(button, &QPushButton::clicked, this,
                [this, link = pdf.link, saveFlag] { result_openers::openPdf(this, link, {}, {}, saveFlag); });
        row->addWidget(button);
        m_buttons << button->text();
    }
    row->addStretch();
    column()->addLayout(row);
}

}  // namespace app
