#pragma once

#include "content/music/key.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"
#include "topics/z_jazchosym/z_jazchosym_choice.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TNotationScore;
class TSMF;
class TZJazChoSymLevel;
struct TChordContext;

// The drill of the jazz chord symbol topic. Type 0 shows a symbol and offers up to four
// chords on the staff, type 1 shows a symbol and the chord's lowest note for the student to
// write the rest, type 2 shows a chord and offers up to four symbols. Every choice is named
// after the root of the question chord: the note that C reaches when the chord is moved
// onto its start note or into its key. The drill form writes the student's answer into
// userChoice (types 0 and 2) or userNotes (type 1).
class TZJazChoSymDrill : public TDrill
{
    Q_OBJECT

public:
    enum QuestionType {
        ChordFromSymbol = 0,
        EnterChord = 1,
        SymbolFromChord = 2
    };
    static constexpr int ChoiceLimit = 4;

    TZJazChoSymDrill(TTopic *topic, QObject *parent);
    ~TZJazChoSymDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;

    void resetQuestion();
    // An empty score showing only the choice's symbol, after four spaces when prefixed.
    static QSharedPointer<TNotationScore> symbolScore(const TZJazChoSymChoice &choice, bool prefix);
    // One bar holding the choice's chord (a grand staff when voiced notes lie on both
    // sides of middle C), with its symbol above when asked.
    QSharedPointer<TNotationScore> choiceScore(const TZJazChoSymChoice &choice, bool withSymbol) const;
    // The notes played as block chord, arpeggio, block chord.
    static QSharedPointer<TSMF> chordSMF(const TMidiPlayList &notes);

    // The state of the current question; generateQuestion resets it.
    QString instructions;
    int clef = 0; // 0 treble, 1 bass, 2 alto, 3 tenor, 4 none
    TKey key;
    QSharedPointer<TNotationScore> score;
    TMidiPlayList allChoiceNotes;
    int questionType = SymbolFromChord;
    bool voiced = false;
    QList<TZJazChoSymChoice> choices;
    QSharedPointer<TChord> chord;
    QSharedPointer<TChordContext> context;
    int answerIndex = 0;
    TMidiPlayList answerNotes;
    TMidiPlayList answerTreble;
    TMidiPlayList answerBass;
    // The answer as the form leaves it.
    int userChoice = -1;
    TMidiPlayList userNotes;
    TMidiPlayList userTreble;
    TMidiPlayList userBass;

private:
    TMidiPlayList chordNotes(const TChord &chord) const;
    // Fills an empty one-bar score with the notes: two braced staves when both lists are
    // given, else one staff in the drill's clef.
    void loadNotes(TNotationScore &target, const TMidiPlayList &all, const TMidiPlayList &treble,
                   const TMidiPlayList &bass, bool grandStaff) const;

    // A chord symbol of the choice in the score's chord row above (index row): the root
    // in the score's jazz key, its text from the score's symbol map.
    static void symbolAdd(TNotationScore &target, int row, const TZJazChoSymChoice &choice, bool markedCorrect);
    TZJazChoSymLevel *mLevel = nullptr;
};
