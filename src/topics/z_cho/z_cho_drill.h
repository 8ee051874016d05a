#pragma once

#include "content/music/key.h"
#include "content/theory_reference/chord_list.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TNotationScore;
class TZChoLevel;
struct TChordContext;

// The drill of both chord topics: 124 names its chords in the classical style and writes
// them stacked on one staff; 127 uses the jazz names and, when its level asks for voiced
// chords, shows the chords it names as a voicing on a grand staff. Question type 0 names
// the chord shown (by choice among up to six chords), type 1 writes the named chord above
// its given first note. The drill form reads the question state from here and writes the
// student's answer back (userChoice for a choice, userNotes for entered notes).
class TZChoDrill : public TDrill
{
    Q_OBJECT

public:
    enum QuestionType {
        IdentifyQuestion = 0,
        EnterQuestion = 1
    };
    // No more chords are offered as answers than this.
    static constexpr int ChoiceLimit = 6;
    static constexpr int JazzChordTopic = 127;

    // What comparing entered notes with the chord's notes found: the feedback text (empty
    // when every note is right), whether the entry sounds right though spelled otherwise,
    // and the counts that score it (the given first note left out).
    struct EnteredChordCheck
    {
        QString text;
        bool wouldSoundCorrect = false;
        int expected = 0;
        int right = 0;
        int incorrect = 0;
    };

    TZChoDrill(TTopic *topic, QObject *parent);
    ~TZChoDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;

    // The display name of offered chord i in the drill's naming style.
    QString choiceText(int i) const;
    // Compares the entered notes with the correct ones note by note, in order.
    static EnteredChordCheck checkEnteredChord(const TMidiPlayList &correct, const TMidiPlayList &entered,
                                               const QString &chordName);
    // The naming style of a chord topic: 2 (jazz) for topic 127, else 1 (classical).
    static int chordStyleOf(int topicNum);

    // The state of the current question; generateQuestion resets it.
    int questionType = IdentifyQuestion;
    int chordStyle = 1;
    int clef = 0; // 0 treble, 1 bass, 2 alto, 3 tenor
    TKey key;
    bool showKeySignature = false;
    bool voiced = false;
    // The offered chords in display order, the right one's index, the chord asked and the
    // context it was placed in (keys mode only).
    TChordList choices;
    int correctIndex = -1;
    QSharedPointer<TChord> questionChord;
    QSharedPointer<TChordContext> context;
    // The chord's notes and their parts above MIDI 59 and below MIDI 60.
    TMidiPlayList correctNotes;
    TMidiPlayList correctUpper;
    TMidiPlayList correctLower;
    QString instruction;
    QString chordName;
    // Naming questions show the chord on the on-screen controller only.
    bool hideNotation = false;

    // The answer: the form sets userChoice (-1 none) or userNotes; the check fills the
    // chosen chord's notes for the result.
    int userChoice = -1;
    TMidiPlayList userNotes;
    TMidiPlayList userUpper;
    TMidiPlayList userLower;
    bool wouldSoundCorrect = false;

private:
    using Generator = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;

    // The topic the drill runs, else its level's: 127 names and voices as jazz chords.
    int drillTopicNum() const;
    void resetQuestion();
    // The chord's notes written from C, as a block chord: a random enabled voicing when
    // voiced, else the stacked notes.
    TMidiPlayList chordNotes(const TChord &chord) const;
    // The notes moved so that their first note is the first correct note.
    TMidiPlayList onCorrectStart(TMidiPlayList notes) const;
    // A one-bar score of the question: a grand staff for voiced notes with both parts,
    // else one staff in the question's clef.
    QSharedPointer<TNotationScore> questionScore() const;

    Generator mQuestionTypeGenerator;
    TZChoLevel *mLevel = nullptr;
};
