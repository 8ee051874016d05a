#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

class QCheckBox;

namespace Ui {
class TfrmChoProClear;
}

// Asks which parts of a chord progression answer to clear: a box for each voice and one for
// the chord symbols, all ticked at first. OK accepts, Cancel rejects.
class TfrmChoProClear : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TfrmChoProClear(QWidget *parent = nullptr);
    ~TfrmChoProClear() override;

    // The box of an answer row (0 Bass .. 3 Soprano, 4 the chord symbols); null outside them.
    QCheckBox *rowBox(int row) const;

public Q_SLOTS:
    void on_buttonBox_accepted();

protected:
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::TfrmChoProClear> ui;
};
