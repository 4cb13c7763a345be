#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "app/models/test_paper/overview_entity.h"
#include "app/models/test_result/test_result_model.h"
#include "app/screens/test_result/analysis_rules.h"
#include "app/screens/test_result/result_card.h"

class QLabel;

namespace app {

// A horizontal ruler from 0 to its bound with a tick every 0.1, whole-number labels and a marker
// at the value; dragged, moved with the arrow keys, or wheeled once it has the focus (before that
// the wheel scrolls the page). It paints only the ticks in view.
class RulerPicker : public QWidget {
    Q_OBJECT

public:
    RulerPicker(double maximum, double value, QWidget* parent = nullptr);
    double value() const { return m_value; }
    double maximum() const { return m_maximum; }
    void setValue(double value);
    QSize sizeHint() const override { return {320, 84}; }

    // A whole-number label as painted: its text and its box, inside the ruler.
    struct Label {
        QString text;
        QRectF rect;
    };
    std::vector<Label> labelsInView() const;

    static constexpr double kStep = 0.1;
    static constexpr double kTickSpacing = 8;  // pixels between ticks

signals:
    void valueChanged(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont labelFont() const;

    double m_maximum = 100;
    double m_value = 0;
    double m_pressX = 0;
    double m_pressValue = 0;
};

// "Rank Predictor": the rank the server predicts for the marks on the ruler.
class RankPredictor : public ResultCard {
    Q_OBJECT

public:
    explicit RankPredictor(std::vector<RankPredictorModel> rows, QWidget* parent = nullptr);
    QString rankText() const;
    RulerPicker* ruler() const { return m_ruler; }

private:
    std::vector<RankPredictorModel> m_rows;
    QLabel* m_rank = nullptr;
    RulerPicker* m_ruler = nullptr;
};

// A cell of the comparison that paints its bar behind its centred text.
class CompareCell : public QWidget {
public:
    CompareCell(QString text, double bar, QColor tint, QWidget* parent = nullptr);
    const QString& text() const { return m_text; }
    double bar() const { return m_bar; }
    QSize sizeHint() const override { return {80, 34}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    double m_bar = 0;
    QColor m_tint;
};

// "Comparison": your figures beside the topper's and the average student's.
class CompareWithToppers : public ResultCard {
    Q_OBJECT

public:
    CompareWithToppers(const CompareModel& compare, const OverviewEntity& overview,
                       QWidget* parent = nullptr);
    const std::vector<analysis_rules::CompareRow>& rows() const { return m_rows; }

private:
    std::vector<analysis_rules::CompareRow> m_rows;
};

// A line through the bands' counts over the bands' marks, with the value at each point and a
// tooltip on hover.
class DistributionLine : public QWidget {
public:
    explicit DistributionLine(std::vector<analysis_rules::DistributionPoint> points,
                              QWidget* parent = nullptr);
    QSize sizeHint() const override { return {320, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointF pointAt(int index) const;
    std::vector<analysis_rules::DistributionPoint> m_points;
    double m_top = 1;
};

// "Mark Distribution".
class MarkDistribution : public ResultCard {
    Q_OBJECT

public:
    explicit MarkDistribution(const std::vector<MarksDistributionModel>& buckets, QWidget* parent = nullptr);
    const std::vector<analysis_rules::DistributionPoint>& points() const { return m_points; }

private:
    std::vector<analysis_rules::DistributionPoint> m_points;
};

}  // namespace app
