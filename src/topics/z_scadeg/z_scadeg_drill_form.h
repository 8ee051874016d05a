#pragma once

#include "content/music/note_name.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QList>
#include <QtCore/QSize>

#include <memory>

class QButtonGroup;
class QLineEdit;
class TSolfegeWidget;
class TZScaDegDrill;

namespace Ui {
class TZScaDegDrillForm;
}

// The window of a scale-degree question. The note question shows one note in its key and
// offers the level's degrees as radio buttons in two columns; the melody question puts a
// small box under every note, into which the student types the degree's digit or, in the
// solfege terminology, clicks the syllable on the solfege ladder beside the form. Every
// entry moves on to the next box. It plays nothing and takes no MIDI input.
class TZScaDegDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZScaDegDrillForm(TDrill *drill, QWidget *parent);
    ~TZScaDegDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;
    void playQuestion() override;
    void retry() override;

    // The boxes under the melody's notes, in note order; empty for a note question.
    const QList<QLineEdit *> &degreeBoxes() const { return mBoxes; }
    // The box that takes the next entry; -1 none.
    int currentBox() const { return mCurrentBox; }
    TSolfegeWidget *solfegeLadder() const { return mLadder; }
    // The radio buttons of the note question, with their degrees as ids.
    QButtonGroup *degreeButtons() const { return mDegreeButtons; }

public Q_SLOTS:
    void lineEdit_textEdited();
    void solfegeEvent(TNoteNameNS::TNoteName noteName, int octave, bool noteOn);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;
    void connectMidiHub() override;
    void disconnectMidiHub() override;

private:
    void showNotePage();
    void showMelodyPage();
    // The box after the current one (the first after the last) becomes current.
    void advance();
    bool solfegeEntry() const;

    std::unique_ptr<Ui::TZScaDegDrillForm> ui;
    QButtonGroup *mDegreeButtons = nullptr;
    QList<QLineEdit *> mBoxes;
    int mCurrentBox = -1;
    TSolfegeWidget *mLadder = nullptr;
    QSize mNoteSize;
    QSize mMelodySize;
    TZScaDegDrill *mDrill = nullptr;
};
