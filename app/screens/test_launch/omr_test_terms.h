#pragma once

#include <QWidget>

#include "app/blocs/test_launch/test_launch.h"

class QCheckBox;
class QVBoxLayout;

namespace app {

class PrimaryButton;

// The instructions of an OMR test and the declaration the student ticks before "Attempt Test".
// A test without an instructions page goes straight to its question paper.
class OMRTestTerms : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kDeclaration =
        "I have read and understood the instruction.I agree that in case of not adhering to the "
        "instructions. I Shall be liable to debarried from this test and/or disciplinary action which may "
        "include ban from future tests.";

    explicit OMRTestTerms(OmrTestTermsRoute route, QWidget* parent = nullptr);

    bool isAgreed() const { return m_isAgreed; }
    QCheckBox* declaration() const { return m_declaration; }
    PrimaryButton* attemptButton() const { return m_attempt; }
    // "Attempt Test": opens the question paper in this screen's place once the box is ticked.
    void attemptTest();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setAgreed(bool agreed);
    void openPaper();

    OmrTestTermsRoute m_route;
    bool m_isAgreed = false;
    bool m_skip = false;
    bool m_left = false;
    QCheckBox* m_declaration = nullptr;
    PrimaryButton* m_attempt = nullptr;
    QVBoxLayout* m_column = nullptr;
};

}  // namespace app
