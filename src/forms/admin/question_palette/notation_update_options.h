#pragma once

#include "content/library/content_question.h"
#include "content/library/question_extract.h"
#include "notation/options/notation_content_options.h"
#include "notation/palette/note_palette_flags.h"
#include "widget/forms/koldar_form.h"

#include <memory>

class QCloseEvent;

namespace Ui {
class FormNotationUpdateOptions;
}

// The modal dialog in which a teacher picks the note-palette buttons that a student gets
// when entering or changing the notation of a library question and, for a creative
// question, the text areas the student may use. It edits the content options held in the
// options text of the question's entry link and stores them itself when it closes, for an
// editable question only; the host saves the link with the question.
class TFormNotationUpdateOptions : public TKoldarForm
{
    Q_OBJECT

public:
    TFormNotationUpdateOptions(const TContentQuestionPtr &question, QWidget *parent);
    ~TFormNotationUpdateOptions() override;

    // Runs the dialog modally on the question with parent as its parent and releases it;
    // nothing opens for a question without an entry link. True when closing it wrote new
    // options into the link.
    static bool editQuestion(const TContentQuestionPtr &question, QWidget *parent);

    // The buttons the question type and selections action allow.
    TNotePaletteFlags offeredButtons() const { return mOffered; }
    // The working copy of the link's options.
    const TNotationContentOptions &contentOptions() const { return mOptions; }
    // Whether closing wrote new options into the link.
    bool stored() const { return mStored; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private slots:
    void on_btnHelp_clicked();
    void selectionChanged(int voice, int notePressed, int dots, bool restPressed, int accPressed, int tupletLeft,
                          int tupletRight, bool tied, int phrasePressed, bool eraserPressed, bool textPressed);

private:
    void showOptions();
    void storeOptions();
    bool isCreative() const;

    std::unique_ptr<Ui::FormNotationUpdateOptions> ui;
    TContentQuestionPtr mQuestion;
    TQuestionExtractPtr mLink;
    TNotationContentOptions mOptions;
    TNotePaletteFlags mOffered;
    bool mStored = false;
};
