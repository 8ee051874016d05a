#pragma once

#include "content/library/content_question.h"
#include "notation/options/notation_creative_options.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QString>

#include <memory>

class QCloseEvent;
class QShowEvent;
class TAppSession;

namespace Ui {
class NotationCreativeOptionsForm;
}

// The modal dialog in which a teacher sets what a student may change when answering a
// creative library question: the entry modes offered, whether key, time signature, length,
// tempo, parts and clefs may change and to what, and the chord palette. It edits one
// creative options record and the three chord palette values the question editor holds
// beside it, and opens the notation palette and the figured-chord selection.
//
// The dialog leaves only through a close that passes the validation. Hosts run showOptions,
// exec, scrapeOptions (for an editable question) and deleteLater; editQuestion does so for
// a question's entry link.
class TNotationCreativeOptionsForm : public TKoldarForm
{
    Q_OBJECT

public:
    // The chord palette's selection modes, the values of comboFiguredChords.
    enum ChordSelectionMode { AllChords = 0, RequiredChords = 1, CustomChords = 2 };

    TNotationCreativeOptionsForm(const TContentQuestionPtr &question, TAppSession *session, QWidget *parent);
    ~TNotationCreativeOptionsForm() override;

    // Opens the dialog with parent as its parent on a creative question's entry link:
    // shows the creative options and chord palette values of the link's options, runs it
    // and, for an editable question whose values changed, writes them back into the link
    // (marked modified). Nothing opens for another question type or without the link.
    // True when the link was written.
    static bool editQuestion(const TContentQuestionPtr &question, TAppSession *session, QWidget *parent);

    void showOptions(const TNotationCreativeOptions &options, int chordSelectionMode, bool directAllowed,
                     bool pivotAllowed);
    // Writes the controls into options, setting its changed flag when a value differs, and
    // hands the chord palette values back. Lists under disabled controls come back empty,
    // the bar limits 0 when their panel is disabled.
    void scrapeOptions(TNotationCreativeOptions &options, int &chordSelectionMode, bool &directAllowed,
                       bool &pivotAllowed);
    // The first validation message that applies, empty when the dialog may close.
    QString validationMessage() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private slots:
    void on_btnHelp_clicked();
    void on_btnFiguredChords_clicked();
    void on_btnNotationPalette_clicked();
    void on_comboFiguredChords_currentIndexChangedInt(int index);
    void setEnabledDisabled();

private:
    void retranslate();

    std::unique_ptr<Ui::NotationCreativeOptionsForm> ui;
    TContentQuestionPtr mQuestion;
    TAppSession *mSession;
    bool updating = true;
};
