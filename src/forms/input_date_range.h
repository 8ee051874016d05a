#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

class QDateEdit;

namespace Ui {
class InputDateRange;
}

// Asks for one custom date range; run it modally and read the two date edits once it is
// accepted. It refuses an end before the start.
class TInputDateRange : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TInputDateRange(QWidget *parent);
    ~TInputDateRange() override;

    QDateEdit *dateFrom() const;
    QDateEdit *dateTo() const;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::InputDateRange> ui;
};
