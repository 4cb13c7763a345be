/*
 * Builds the whole overview page once, in the constructor, from the overview, the optional rank
 * and the test's JSON. result_rules decides which rows, links and buttons there are, and this code
 * turns them into widgets inside one scroll area. On the way, statRow appends to m_rowTexts and
 * the button code appends to m_buttons; the accessors later read those two lists, so their order
 * is the order of creation.
 */
#include "app/screens/test_result/test_overview_tab.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/screens/test_result/question_attempt_column_graph.h"
#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/result_openers.h"
#include "app/screens/test_result/result_rules.h"
#include "app/screens/test_result/section_stats_card.h"
#include "app/screens/test_result/semi_doughnut_chart.h"
#include "app/ui/image_builder.h"
#include "app/ui/no_data.h"
#include "app/ui/vertical_scroll_area.h"

namespace app {

namespace {

QPushButton* overviewButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(caption);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        u"QPushButton { background: #1E1E1E; color: white; border-radius: 8px; padding: 8px 16px; "
        "font-size: 13px; } QPushButton:focus { border: 2px solid #088EFF; }"_qs);
    return button;
}

}  // namespace

// The app's result icons, the ones the one-page analysis shows for the same statistics.
QString TestOverviewTab::statPicture(const QString& key) {
    // The table is built on the first call and holds functions, not paths, so each lookup asks
    // AssetHelper for the picture.
    static const QHash<QString, const QString& (*)()> pictures{
        {u"score"_qs, &AssetHelper::resultScore},
        {u"rank"_qs, &AssetHelper::resultRank},
        {u"percentile"_qs, &AssetHelper::resultPercentile},
        {u"correct"_qs, &AssetHelper::resultCorrectQues},
        {u"incorrect"_qs, &AssetHelper::resultIncorrectQues},
        {u"unattempted"_qs, &AssetHelper::resultUnattemptedQues},
        {u"accuracy"_qs, &AssetHelper::resultAccuracy},
    };
    const auto found = pictures.constFind(key);
    // A key outside the table falls back to a file of the same name: "time" would ask for
    // "time.png".
    return found != pictures.cend() ? (*found)() : AssetHelper::fixedPath(key + u".png"_qs);
}

TestOverviewTab::TestOverviewTab(OverviewEntity overview, std::optional<RankData> rank,
                                 nlohmann::ordered_json test, QWidget* parent)
    : QWidget(parent), m_overview(std::move(overview)), m_rank(std::move(rank)), m_test(std::move(test)) {
    // From here on the members are read, not the parameters, which have been moved from.
    setObjectName(u"TestOverviewTab"_qs);
    auto* content = new QWidget;
    content->setObjectName(u"overviewContent"_qs);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(12, 12, 12, 16);
    page->setSpacing(14);

    auto* stats = new ResultCard(content);
    stats->column()->addWidget(ResultCard::heading(u"Question Stats"_qs, stats));
    // Rows appear in the order overviewRows returns them, and rowTexts() repeats that order.
    for (const result_rules::StatRow& row : result_rules::overviewRows(m_overview, m_rank, m_test))
        stats->column()->addWidget(statRow(row.key, row.label, row.value, stats));

    // Sharing has no destination on this platform: the button is there and does nothing.
    auto* share = overviewButton(u"Share"_qs, stats);
    share->setIcon(QIcon(AssetHelper::pixmap(AssetHelper::fixedPath(u"share.png"_qs), {16, 16})));
    stats->column()->addWidget(share, 0, Qt::AlignLeft);

    // The picture is shown only when the switch reads as the text "1"; any other value leaves it
    // out.
    if (result_rules::testSwitch(m_test, "show_solutions_image") == "1") {
        ImageBuilder::Params image;
        const QString link = result_rules::testLink(m_test, "test_solutions_image");
        // An empty link leaves photo at its default instead of setting it to an empty string. The
        // image widget is added either way.
        if (!link.isEmpty()) image.photo = link;
        image.aspectRatio = 16.0 / 9.0;
        auto* picture = new ImageBuilder(image, stats);
        picture->setObjectName(u"solutionImage"_qs);
        stats->column()->addWidget(picture);
    }

    // The stretches before and after the buttons keep them centred, however many there are.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The video button, if there is one, comes before the PDF buttons both on screen and in
    // m_buttons, so solutionButtons() lists the captions from left to right.
    if (const auto video = result_rules::solutionVideoButton(m_test)) {
        auto* button = overviewButton(video->label, stats);
        // The link is copied into the lambda because the video value ends with this if block, long
        // before a click.
        connect(button, &QPushButton::clicked, this,
                [this, link = video->link] { result_openers::openVideo(this, link); });
        buttons->addWidget(button);
        m_buttons << button;
    }
    for (const result_rules::LinkButton& pdf : result_rules::solutionPdfButtons(m_test)) {
        auto* button = overviewButton(pdf.label, stats);
        // The link is also kept as a property, so it can be read from the button without clicking
        // it.
        button->setProperty("link", pdf.link);
        connect(button, &QPushButton::clicked, this,
                [this, link = pdf.link] { result_openers::openPdf(this, link, {}, {}, QString()); });
        buttons->addWidget(button);
        m_buttons << button;
    }
    buttons->addStretch();
    stats->column()->addLayout(buttons);
    m_columns = new QuestionAttemptColumnGraph(m_overview, stats);
    stats->column()->addWidget(m_columns);
    page->addWidget(stats);

    m_time = new SemiDoughnutChart(m_overview, content);
    page->addWidget(m_time);
    page->addWidget(ResultCard::heading(u"Section Stats"_qs, content));
    // With no sections the notice takes the place of the cards, and the loop below adds nothing.
    if (m_overview.sectionOverviewEntityList.empty())
        page->addWidget(new NoData(u"No Section data available"_qs, NoDataScreenType::defaultType, content));
    for (const SectionOverviewEntity& section : m_overview.sectionOverviewEntityList)
        page->addWidget(new SectionStatsCard(section, content));
    // The stretch takes up spare height, so a short page keeps its cards at the top.
    page->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new VerticalScrollArea(content, this));
}

// Besides building the row, this records its text in m_rowTexts, so each call adds an entry and it
// should run once per row shown.
QWidget* TestOverviewTab::statRow(const QString& key, const QString& label, const QString& value,
                                  QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(u"stat_"_qs + key);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* badge = new QLabel(row);
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    // The radius is half of the 36 pixel side, which makes the badge a circle. The 20 pixel
    // picture sits in its middle with 8 pixels to spare on each side.
    badge->setStyleSheet(u"background: #EEF5FF; border-radius: 18px; border: none;"_qs);
    badge->setObjectName(u"statIcon"_qs);
    badge->setPixmap(AssetHelper::pixmap(statPicture(key), {20, 20}));
    layout->addWidget(badge);
    // The label "Score" and the value "45" give "Score : 45", and the same string is both recorded
    // and displayed.
    const QString text = label + u" : "_qs + value;
    m_rowTexts << text;
    layout->addWidget(ResultCard::text(text, row, 15), 1);
    return row;
}

QStringList TestOverviewTab::rowTexts() const { return m_rowTexts; }

QStringList TestOverviewTab::solutionButtons() const {
    QStringList captions;
    for (const QPushButton* button : m_buttons) captions << button->text();
    return captions;
}

// Captions are compared exactly. If two buttons share one, the first created is returned; if none
// matches, the result is null.
QPushButton* TestOverviewTab::solutionButton(const QString& caption) const {
    for (QPushButton* button : m_buttons)
        if (button->text() == caption) return button;
    return nullptr;
}

}  // namespace app
