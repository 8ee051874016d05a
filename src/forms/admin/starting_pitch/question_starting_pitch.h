#pragma once

#include "content/library/content_question.h"
#include "core/int_text_list.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QSharedPointer>

#include <memory>

class QCloseEvent;
class TAppSession;
class TButtonGroup;
class TContentExtract;

namespace Ui {
class QuestionStartingPitch;
}

// The modal dialog in which a teacher sets what a library question plays before the
// student answers: the starting pitch (nothing, a notation, audio or MIDI extract, or a
// generated note, chord or cadence), the count-in with its time signature and tempo, the
// metronome and the playback tempo. It edits the question record in memory when it closes
// (only the fields that differ, marking the question modified); the opener saves it.
class TQuestionStartingPitch : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TQuestionStartingPitch(QWidget *parent);
    ~TQuestionStartingPitch() override;

    void showQuestion(TAppSession *session, const TContentQuestionPtr &question);

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();
    void on_startingExtract_extractSelected();
    void countinFromClicked();
    void setCountinEnabled();
    void startingType_clicked();
    void tempoFromClicked();

private:
    bool isRecordQuestion() const;
    // The cadence, tonality, tonic and instrument lists in the present language.
    void retranslateLists();
    // Writes the controls into the question, each field only when it differs.
    void storeQuestion();

    TIntTextList cadenceList;
    TIntTextList tonalityList;
    TButtonGroup *countinGroup = nullptr;
    TButtonGroup *countinFromGroup = nullptr;
    TButtonGroup *startingTypeGroup = nullptr;
    TButtonGroup *playbackTempoGroup = nullptr;
    QSharedPointer<TContentExtract> playbackExtract;
    TContentQuestionPtr question;
    bool editable = false;
    TAppSession *session = nullptr;
    bool updating = false;
    std::unique_ptr<Ui::QuestionStartingPitch> ui;
};
