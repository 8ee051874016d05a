#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/harmony/har_db_chord.h"
#include "content/music/key.h"
#include "core/random/range_generator_impl.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <random>

class TNotationScore;
class TNoteCompareResult;
class TZDiaChoLevel;

// The drill of the diatonic chord topic. In a key drawn from the level, one harmony chord
// of a tonality's list is asked: question type 0 shows it and offers up to six chords of
// the same key by their labels, type 1 names it and takes its notes on a staff. Labels
// name a chord by its name and inversion, by the scale degree of its root or by its Roman
// numeral. The drill form reads the question state from here and writes the student's
// answer back (chosenIndex for a choice, answerNotes for written notes).
class TZDiaChoDrill : public TDrill
{
    Q_OBJECT

public:
    enum QuestionType { IdentifyQuestion = 0, NotateQuestion = 1 };
    static constexpr int ChoiceLimit = 6;

    // What comparing written notes with the chord's notes found: the verdict, whether the
    // notes would sound right though spelled otherwise, the octave the whole chord was
    // written in against the expected one, and the counts that score it.
    struct NotationCheck
    {
        bool correct = false;
        bool wouldSoundCorrect = false;
        int octaveOffset = 0;
        int expected = 0;
        int right = 0;
        int incorrect = 0;
    };

    TZDiaChoDrill(TTopic *topic, QObject *parent);
    ~TZDiaChoDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;

    // The label of choice chord i in the drill's naming options; empty outside the list.
    QString choiceLabel(int i, bool withFontSize, bool withoutChordWord) const;
    // The question chord's label with the chord word.
    QString questionLabel() const;
    int choiceCount() const { return int(choices.size()); }

    // The chord's notes in the key: ascending from middle C, one block chord of a whole
    // note, moved by octaves into the clef's range.
    static TMidiPlayList chordNotes(const THar_DBChord &chord, const TKey &key, int clef);
    // Compares written notes with the expected ones: with the first note given it is
    // skipped and every other note must match in name and octave; otherwise the names
    // must match with one octave offset for the whole chord. Trailing rests of the written
    // notes are ignored.
    static NotationCheck checkNotation(const TMidiPlayList &expected, TMidiPlayList written, bool firstNoteGiven);
    // The notes without the rests at their end.
    static TMidiPlayList withoutTrailingRests(TMidiPlayList notes);

    // The state of the current question; generateQuestion resets it.
    int questionType = IdentifyQuestion;
    TChordLabelOptions labelOptions;
    int clef = 0; // 0 treble, 1 bass, 2 alto, 3 tenor; 4 none chosen
    TKey key;
    bool showKeySignature = false;
    bool displayFirstNote = true;
    // The offered chords in display order (records of the harmony data, not owned), the
    // question chord's index among them and the chord itself.
    THar_DBChordList choices;
    int questionIndex = 0;
    const THar_DBChord *questionChord = nullptr;
    TMidiPlayList questionNotes;
    // The answer: the form sets chosenIndex (-1 none) or answerNotes; the check fills the
    // chosen chord's notes for the result.
    int chosenIndex = 0;
    TMidiPlayList answerNotes;
    bool wouldSoundCorrect = false;
    int octaveOffset = 0;
    QString instructions;

private:
    void resetQuestion();
    // A one-bar score of the notes in the question's clef and key.
    QSharedPointer<TNotationScore> scoreOf(const TMidiPlayList &notes) const;

    TRandom::RangeGeneratorImpl<std::uniform_int_distribution<int>> mQuestionTypeGenerator;
    TRandom::RangeGeneratorImpl<std::uniform_int_distribution<int>> mTerminologyGenerator;
    TZDiaChoLevel *mLevel = nullptr;
};
