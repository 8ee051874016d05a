#pragma once

#include "content/drumming/drum_sticking.h"
#include "content/music/key_signature.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/tapping_drill.h"
#include "topics/drill/tapping_staff.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TNotationPart;
class TNotationScore;
class TZDruStiLevel;

// The drill of the drum sticking topic. A question is one reference pattern of a level's
// note value (single) or random patterns of it joined to fill PATTERN_COMBINE_BAR bars of
// 4/4 (combined), tapped REPETITIONS times in a row with two hands while a metronome runs:
// "L" letters with the left hand, every other letter with the right. The form records the
// taps into the drill's tapping question; isAnswerCorrect matches them.
class TZDruStiDrill : public TTappingDrill
{
    Q_OBJECT

public:
    // The drums of the two hands when the drill options give none.
    static constexpr int DefaultLeftDrum = 56;
    static constexpr int DefaultRightDrum = 39;

    TZDruStiDrill(TTopic *topic, QObject *parent);
    ~TZDruStiDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QWidget *resultForm(QWidget *parent) override;

    // Labels the notes of the part, bar by bar, with "R" or "L" from the hands of the
    // expected taps, counting on across bars.
    void addStickingLabels(TNotationPart &part) const;
    void resetQuestion();
    // The time signature is drawn except for a single pattern without a metre of its own.
    bool drawsTimeSig() const { return !(single && patternTimeSig == 42); }
    // The metronome of the question: the drill options, the start sound the beat sound for
    // a pattern without a metre of its own.
    TMetronomeOptions metronomeOptions() const;
    // The staff of the question, as the drill and the form draw it.
    TTappingStaff staff() const;
    // The score of the notes set up as the question shows them, unlaid.
    QSharedPointer<TNotationScore> scoreOf(const TMidiPlayList &notes) const;
    // Lays out a score of scoreOf: repeat bar line, justification, labels.
    void finishScore(TNotationScore &score, int singleJustify, int multiJustify) const;

    int clef = 5;
    TKeySignature keySignature;
    int staffLines = 1;
    TDruStiPattern pattern;
    int patternTimeSig = 42;
    bool single = true;
    int repetitions = 1;
    int tempo = 90;
    int timeSig = 8;
    QString beamGrouping;
    QString beatGrouping;
    QString instructions;
    TMidiPlayList oneNotes; // one pass, every note on MIDI note 60
    TMidiPlayList allNotes; // every pass, every note on MIDI note 60
    TSMF questionSMF;

private:
    TZDruStiLevel *level() const;
};
