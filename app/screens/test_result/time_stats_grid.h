#pragma once

#include <QWidget>
#include <cstdint>

namespace app {

// The four time sums of an attempt or a section in two columns: "Total Time Consumed",
// "Correct Answers", "Incorrect Answers", "Unattempted Answers", each over its duration.
class TimeStatsGrid : public QWidget {
    Q_OBJECT

public:
    struct Times {
        std::int64_t total = 0, correct = 0, wrong = 0, unattempted = 0;
    };
    explicit TimeStatsGrid(Times times, QWidget* parent = nullptr);
};

}  // namespace app
