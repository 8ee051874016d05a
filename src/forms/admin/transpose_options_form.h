#pragma once

#include "notation/transpose/transpose_score_info.h"
#include "widget/forms/koldar_form.h"

#include <memory>

class TNotationScore;

namespace Ui {
class TransposeOptionsForm;
}

// The dialog in which a teacher transposes a score with a live preview: every change of
// the choice restores the score from the copy made when the dialog opened and applies the
// new transposition at once; OK keeps the result, Cancel restores the score.
class TransposeOptionsForm : public TKoldarForm
{
    Q_OBJECT

public:
    // Transposes score in place through the dialog, run modally over parent (the main
    // window or any other widget). True when the user accepted and the score now stands
    // changed; false otherwise, with the score as it was and its modified flag as before.
    // Tests answer the dialog through TScriptedAnswers (kind "TransposeOptionsForm"): the
    // script finds the dialog among parent's children and may change its frame first.
    static bool transposeNotation(TNotationScore &score, QWidget *parent);

    ~TransposeOptionsForm() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();
    void on_optionsFrame_changed();

private:
    TransposeOptionsForm(TNotationScore &score, QWidget *parent);
    // The score becomes the copy made when the dialog opened, unless it is already.
    void restoreScore();
    void applyTexts();

    std::unique_ptr<Ui::TransposeOptionsForm> ui;
    TNotationScore &score;
    std::unique_ptr<TNotationScore> savedCopy;
    Transpose::ScoreInfo summary;
};
