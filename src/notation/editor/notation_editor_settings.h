#pragma once

#include "core/int_text_list.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class QCloseEvent;
class TButtonGroup;
class TNotation;
class TNotationCreativeOptions;
class TNotationPart;

namespace Ui {
class NotationEditorSettings;
}

// The modal "Score Settings" dialog on the score of a notation widget: time signature,
// groupings, bars, anacrusis, tempo, key, note-text alignment and the list of parts with
// their instrument, clef, brace, name, MIDI sound and stems. Part edits reach the score
// while the dialog is open; the score-wide settings and the bar structure are written
// when it closes, by whatever means: there is no Cancel, and Escape does nothing. One use
// per dialog: construct, showSettings, exec, deleteLater.
class TNotationEditorSettings : public TKoldarForm
{
    Q_OBJECT

public:
    TNotationEditorSettings(TNotation *notation, QWidget *parent);
    ~TNotationEditorSettings() override;

    // Fills the dialog from the widget's score. options may be empty; textAlignment offers
    // the alignment group under options; parts shows the part list and panel; restriction
    // 0 lets everything change, 1 only the sound, tempo and alignments, 2 nothing.
    void showSettings(QSharedPointer<TNotationCreativeOptions> options, bool textAlignment, bool parts,
                      int restriction);

protected:
    // Applies every setting to the score, then accepts.
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnAddPart_clicked();
    void on_btnCopyPart_clicked();
    void on_btnDeletePart_clicked();
    void on_btnDownPart_clicked();
    void on_btnHelp_clicked();
    void on_btnUpPart_clicked();
    void on_BeatGrouping_currentIndexChanged(int index);
    void on_PartInstrument_currentIndexChanged(int);
    void on_PartName_textEdited(const QString &text);
    void on_Parts_currentRowChanged();
    void on_TimeSig_currentIndexChanged(int);
    void on_tonality_currentIndexChanged(int);
    void PitchedGroup_clicked();

private:
    // Construction and show.
    void alignListsFill();
    void stemListsFill();
    void rulesRestriction();
    void rulesOptions(bool textAlignment);
    void rulesChangeFlags();
    void keyChoicesRestrict();
    // The tonality the list shows for the score's own: melodic minor, which the list leaves
    // out, is shown as Minor, and stays melodic minor while Minor is chosen.
    int shownTonality() const;
    void anacrusisChoicesFill(int meter, int current);
    void beatGroupingChoicesFill(int meter, const QString &beat, const QString &beam);
    // Parts.
    void partListsFill();
    void partShow();
    void partSave();
    void partButtonsUpdate();
    void partRowAppend(const QString &name);
    void partRowShow(int row);
    void partNameEdited(const QString &text);
    void partMove(int delta);
    TNotationPart *part(int n) const;

    QPointer<TNotation> notation;
    QSharedPointer<TNotationCreativeOptions> options;
    int currentPart = -1;
    bool updating = true;
    bool clefChanges = false;
    bool keyChanges = false;
    bool timeSigChanges = false;
    int percussionMode = 0;
    TButtonGroup *pitchedGroup = nullptr;
    int restriction = 0;
    QSharedPointer<QMap<int, TIntTextList>> keyChoices;
    QString noNameText;
    std::unique_ptr<Ui::NotationEditorSettings> ui;
};
