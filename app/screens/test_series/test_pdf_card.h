#pragma once

#include <QString>
#include <optional>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/test_pdf_data.h"
#include "app/models/test_series_data.h"
#include "app/screens/test_series/test_card_frame.h"
#include "app/screens/test_series/test_card_rules.h"

namespace app {

// The card of a PDF test (read in the PDF viewer) or an OMR test (answered on a sheet beside the
// paper, resumed from the attempt stored on this device): TestCardRules::pdfCard decides.
class TestPdfCard : public TestCardFrame {
    Q_OBJECT

public:
    struct Params {
        TestPDFData test;
        std::optional<TestOmrModel> attempt;
        QString seriesLogo;
        TestSeriesData series;
    };

    explicit TestPdfCard(Params params, QWidget* parent = nullptr);

    const TestPdfCardView& view() const { return m_view; }

    void openMain();
    void reattempt();

private:
    void openOmr(bool reattempt);

    Params m_params;
    TestPdfCardView m_view;
};

}  // namespace app
