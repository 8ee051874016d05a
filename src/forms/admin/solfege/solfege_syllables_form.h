#pragma once

#include "content/solfege/solfege_options.h"
#include "widget/forms/koldar_form.h"

#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class SolfegeSyllablesForm;
}

// The modal form in which a teacher renames the solfege syllables of one block: the fixed-do
// block, or the block the two movable-do styles share, whichever the options' do style uses.
// It works on a copy of the options and leaves only through its close button, which refuses
// while a box is empty.
class TSolfegeSyllablesForm : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TSolfegeSyllablesForm(QWidget *parent);
    ~TSolfegeSyllablesForm() override;

    // Runs the form on a copy of the options; true when the syllables of their block changed,
    // in which case the whole edited copy has replaced the options.
    static bool editSyllables(TSolfegeOptions &options, QWidget *parent);

    void showSyllables();

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnRestoreDefaults_clicked();

private:
    static constexpr int DegreeCount = 7;

    // The box of a degree (1 to 7) and accidental column; null where the degree has none.
    QLineEdit *box(int degree, int column) const { return mBoxes[degree - 1][column]; }
    static int slot(int block, int degree, int column);

    TSolfegeOptions mOptions;
    std::unique_ptr<Ui::SolfegeSyllablesForm> ui;
    std::array<std::array<QLineEdit *, TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE>, DegreeCount> mBoxes{};
};
