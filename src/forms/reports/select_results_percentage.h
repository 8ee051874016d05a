#pragma once

#include <QtWidgets/QGroupBox>

#include <memory>

class TReportParams;

namespace Ui {
class select_results_percentage;
}

// Whether a report shows all results or only those above or below a percentage, and
// whether that percentage is the detailed score or the share of correct questions.
class TSelectResultsPercentage : public QGroupBox
{
    Q_OBJECT

public:
    explicit TSelectResultsPercentage(QWidget *parent = nullptr);
    ~TSelectResultsPercentage() override;

    // Copies the choice into the parameters: percent positive above, negative below, 0 for
    // all results; a threshold also sets the parameters' percentage warning.
    void fillParams(TReportParams &params) const;
    void retranslate();
    void showAllResults();

public Q_SLOTS:
    void percentageTypeClicked();

private:
    std::unique_ptr<Ui::select_results_percentage> ui;
};
