#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/test_pdf_data.h"
#include "app/models/test_series_data.h"

namespace app {

class TestPdfCard;

// The PDF and OMR tests of a series, one card each, with the OMR attempt this device stored for
// it (read again whenever the page is made); "No Test PDFs" for none.
class TestPdf : public QWidget {
    Q_OBJECT

public:
    TestPdf(QString seriesLogo, TestSeriesData series, std::vector<TestPDFData> tests,
            QWidget* parent = nullptr);

    // The first stored attempt of the test `testId`, from `stored` (TestOmrModel maps); one that
    // does not read is passed over.
    static std::optional<TestOmrModel> storedAttempt(const std::vector<nlohmann::ordered_json>& stored,
                                                     const std::string& testId);

    const std::vector<TestPdfCard*>& cards() const { return m_cards; }

private:
    std::vector<TestPdfCard*> m_cards;
};

}  // namespace app
