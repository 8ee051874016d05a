#pragma once

#include "content/harmony/prepare_figured_params.h"
#include "content/music/note_name.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_tapping.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtWidgets/QAbstractSlider>

class QLabel;
class QPushButton;
class QRegularExpressionValidator;
class TButtonGroup;
class TContentImageProperties;
class TGenericDrillInfo;
class TLabelWidget;
class TMediaSource;
class TMidiMixerWidget;
class TNotation;
class TNotationController;
class TNotationScore;
class TPhoneticKeyFilter;
class TReadOnlyFilter;
class TWebVideoPlayer;
struct TPreparedExtract;

namespace Ui {
class GenericDrillForm;
}

// The library drill form's log.
Q_DECLARE_LOGGING_CATEGORY(lcGenericTopicForm)

// The drill window of a question from the content library, for every question type: it
// shows the question's texts, images, notations and video, builds the answer page of the
// question type, takes the answer, plays the question, takes taps and records. Replay asks
// the question again from the start, and closing the window keeps what was entered so far.
// What it shows comes from the drill's library engine; the answer goes into the engine's
// answer record.
class TGenericDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    // What the form is playing.
    enum class PlayState {
        Idle = 0,
        // The start media (count-in, pitch reference or starting extract).
        Start = 1,
        // Waiting for the delayed play of the question after the start media.
        DelayAfterStart = 2,
        // The question media, or the tapping music.
        Question = 3,
        // A playback of the record page: starting pitch, tempo or a recording.
        Recording = 4
    };
    Q_ENUM(PlayState)

    // What the playback tells the recording.
    enum class PlayEvent {
        // The question media ended, or there was nothing to play.
        QuestionFinished = 0,
        // The recording-start mark of the played file was reached.
        RecordStartEvent = 1
    };
    Q_ENUM(PlayEvent)

    enum class RecordingState {
        Idle = 0,
        PlayingPreview = 1,
        PlayingPrerecord = 2,
        Recording = 3,
        Reviewing = 4
    };
    Q_ENUM(RecordingState)

    // The drill may be null: a grading editor builds the form first and sets it later.
    TGenericDrillForm(TDrill *drill, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TGenericDrillForm() override;

    // Points the form, and its base, at another drill.
    void setDrill(TDrill *newDrill);
    // Non-zero shows a stored answer for grading: nothing takes input and the palettes and
    // the bottom buttons are hidden.
    void setGradingMode(int mode);
    // A grading editor scrolls two forms side by side.
    void scrollBy(bool vertical, QAbstractSlider::SliderAction action);
    void replayShortcut() override;
    bool canPlayAnswer() const override;
    bool canReplay() const override;

    QSize sizeHint() const override;

    // The drill services.
    QString isAnswerComplete() override;
    void playQuestion() override;
    void showDrill() override;
    void retry() override;
    void scrapeDrill() override;
    void stopPlaying() override;
    void setQuestionTempo(int tempo) override;

    // The name of the dynamic property that holds an extended-choice combo's index among
    // all combos of the question.
    static constexpr const char *extendedAnswerIndexProperty = "extendedAnswerIndex";

public Q_SLOTS:
    void on_btnHelp_clicked() override;

    void on_lineEdit_textChanged(const QString &text);
    void on_textEdit_textChanged();
    void on_phoneticPalette_backspace();
    void on_phoneticPalette_insertText(const QString &text);
    void choiceImageClicked();
    void choiceNotationClicked();
    void choiceRadioClicked(int indexId);
    void extendedComboIndexChanged(int index);
    void noteOn(TNoteNameNS::TNoteName noteName, int octave);
    void playStopped(bool aborted, bool midi);
    void tapDelayedStop();
    void midiCallback(int ticks, int value);
    void videoReady();
    void midiPlayStopped(bool aborted);
    void wavePlayStopped(bool aborted);
    void videoPlayStopped();
    void on_btnChordDeleteAll_clicked();
    void on_btnInsertBar_clicked();
    void on_btnDeleteBar_clicked();
    void on_btnSettings_clicked();
    void on_notationEnter_Clicked();
    void mouseModeChanged();
    void on_btnRecordStart_clicked();
    void on_btnRecordStop_clicked();
    void on_btnRecordPlayAnswer_clicked();
    void on_btnRecordStopAnswer_clicked();
    void on_btnRecordPlayStartingPitch_clicked();
    void on_btnRecordPlayTempo_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;
    void replay_clicked() override;
    void submit_clicked() override;
    void playAnswer_clicked() override;
    void clearAnswer_clicked() override;
    void checkAnswer_clicked() override;
    void aboutToSubmit() override;
    void connectMidiHub() override;
    void disconnectMidiHub() override;

    // The Submit label of the current state: "Continue" for a stored question under
    // review, "Start" or "Tap" on a tapping question that can be tapped, else "Submit".
    void updateSubmitLabel();

    Ui::GenericDrillForm *ui = nullptr;
    // The available geometry of the form's screen at construction.
    QSize screenSize;
    // The choice notations of the current multiple-choice question, in choice order.
    QList<TNotation *> choiceNotations;
    // The choice buttons; a button's id is its choice index.
    TButtonGroup *choiceGroup = nullptr;
    // The container of the current choice grid or extended-choice rows.
    QPointer<QWidget> choiceContainer;
    // The row count of the entry notation before a rule check added rows; -1 when none.
    int savedRowCount = -1;
    // A tempo was chosen for the current question (setQuestionTempo).
    bool questionTempoSet = false;
    // The text edit's font as the Designer form set it.
    QFont textEditFont;
    bool ignoreStoredAnswers = false;
    // Taken from the drill at every showDrill.
    QSharedPointer<TGenericDrillInfo> engine;
    // The height of the current answer page, also its stretch factor.
    int inputHeight = 0;
    QRegularExpressionValidator *lineValidator = nullptr;
    QPointer<TMidiMixerWidget> mixer;
    TNotationController *notationController = nullptr;
    // The line edit's placeholder as the Designer form set it.
    QString linePlaceholder;
    // The entry mode to return to after a rule check (3: editing notes).
    int savedMouseMode = 3;
    int preferredHeight = 0;
    int preferredWidth = 0;
    // Whether the PlayAnswer and Replay buttons are offered for the current question.
    bool answerPlayable = false;
    bool replayPermitted = false;
    TPhoneticKeyFilter *phoneticKeyFilter = nullptr;
    // The line or text edit that the phonetic palette writes into; null when none.
    QPointer<QWidget> phoneticTarget;
    int gradingMode = 0;
    TReadOnlyFilter *readOnlyFilter = nullptr;
    // The answer of the attempt under review; null for a fresh question.
    QSharedPointer<TDrill::UserAnswer> priorAnswer;
    bool tappingEnabled = false;
    bool tapIgnore = true;
    TDrillTapping tapping;
    // Made for the first video question and placed anew for each.
    QPointer<TWebVideoPlayer> videoPlayer;
    // The size class the player was last placed for; -1 before.
    int videoPlacedSize = -1;
    // The video plays as soon as it is ready.
    bool videoAutoPlay = false;
    // Where instructions2 was last placed (0 before the second image and notation, 1 just
    // above the answer page).
    int instructions2Position = 0;
    // Handed to the notation controller for chord-symbol entry.
    PrepareFiguredParams chordEntryOptions;
    // The question audio prepared while the start media plays.
    QSharedPointer<TPreparedExtract> preparedExtract;
    bool preparedExtractMidi = false;
    PlayState playState = PlayState::Idle;
    RecordingState recordingState = RecordingState::Idle;
    // A recording was made in this attempt.
    bool newRecording = false;
    bool recordingUploaded = false;
    qint64 recordingMsecs = 0;
    // Why nothing can be recorded here (no microphone); empty while a microphone opens.
    QString noMicrophone;
    // Where the recording of the answer is stored; the course runner gives it.
    QString recordingAttachment;
    // When the recording started, on the audio system's clock.
    qint64 recordingStartNsecs = 0;
    QTimer recordingTimer;
    // The recording of an earlier attempt, as downloaded, a read buffer over it and a
    // playable source of it; the buffer and the source belong to the form.
    QByteArray recordingData;
    QPointer<QBuffer> downloadedRecordingBuffer;
    QPointer<TMediaSource> downloadedRecording;

private:
    // Presentation helpers
    // Shows a question text in its label; false (label cleared and hidden) when empty.
    bool showInstructions(QLabel *label, const QString &text);
    // Shows an image with its properties; false (label cleared and hidden) without data.
    bool showImage(TLabelWidget *label, const QByteArray &data, const TContentImageProperties &properties);
    // Shows a copy of the notation; false (score reset and hidden) without parts.
    bool showNotation(TNotation *widget, const QSharedPointer<TNotationScore> &score);
    void placeVideo();
    void placeInstructions2();
    void clearAnswerWidgets();
    void setupTempo(int questionType);
    void showNoQuestion();
    // Whether the question's sound, played as its question, cannot be heard on this
    // computer; false for a question of a type that is not answered from it alone.
    bool onlyHeardSoundUnheard(int questionType) const;

    // Answer pages
    void buildChoices();
    void buildExtendedChoices();
    void prepareTextPage();
    void prepareNotationPage();

    // Answer entry
    void updateBarButtons();
    void updateCheckAnswerButton();
    void checkPartWriting();
    void checkCounterpoint();
    void showPartWritingResults(bool show);
    void showCounterpointResults(bool show);

    // Playback and tapping
    void setupTapping();

    // Answer page helpers
    // Chord-symbol entry on the entry notation for the question type; returns the extra
    // height the chord palettes take.
    int chordEntrySetup(int questionType, bool restored);
    // The form's read-only filter, made on first use.
    TReadOnlyFilter *readOnlyInput();

    // Playback and tapping helpers
    // One tap of a tapping question, from the Submit button, the question notation, the
    // space bar or a MIDI note.
    void tap(Tapping::TapKey key);
    void playQuestionMedia();
    void showPlaying();
    void retryTapping();
    void startTapMetronome();
    void setSubmitText(const QString &text);
    QPushButton *submitButton() const;
    int currentQuestionType() const;
    int currentTapDrillType() const;

    // Answer entry helpers
    // The word and character counts of a text answer; empty for an empty text.
    QString countText(const QString &text) const;
    bool singleLineAnswer() const;
    // The line or text edit that the phonetic palette writes into, or none.
    void setPhoneticTarget(QWidget *target);
    // CHOICE_MUST_SELECT_ALL_CORRECT: the choices are ticked, not picked.
    bool severalChoices() const;
    bool ruleChecked() const;
    bool chordRowsEntered() const;
    // A highlighting question whose answer is the selected bars.
    bool highlightsBars() const;
    // The entry score gets back what was checked, after the check's marks.
    void restoreCheckedAnswer();
    void copyEntryScore(TNotationScore &target) const;
    // The entry score into the answer and into the engine's answer notation.
    void copyNotationAnswer();
    // The rows above the staves before a rule check added rows; -1 when none.
    int savedRowCountAbove = -1;

protected:
    // Recording
    // The record page of a new question: the states, the earlier attempt's recording, the
    // buttons and the duration.
    void setupRecording();
    void recordPlayStateChanged(PlayEvent event);
    void startRecording();
    void stopRecording();
    void startRecordingMetronome();
    void recordingTimerTick();
    void updateRecordingDuration();
    void updateRecordButtons();
    // The recording into the answer, uploaded first when it is new.
    void scrapeRecording(TDrill::UserAnswer &answer);
    // Converts the new recording to MP3 and posts it to the course runner's attachment
    // store; false with the reason in result.
    bool uploadRecording(TTaskResult &result);
    // Fetches and decodes the earlier attempt's recording into downloadedRecording; false
    // with the reason in result.
    bool downloadPriorRecording(TTaskResult &result);
    // The milliseconds recorded so far.
    qint64 recordingElapsedMsecs() const;
};
