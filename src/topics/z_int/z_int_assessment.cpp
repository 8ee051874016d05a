/*
 * Decides whether an interval answer is right, and fills in the interval, direction and notes to
 * show for it. assess sends notate questions to assessNotation, which derives the interval from
 * two entered notes, and other types to assessChoice, which builds notes from a chosen interval.
 * Both return an empty message for a right answer and write their findings into the caller's
 * Answer. The playback methods turn note lists into what is heard, working on copies.
 */
#include "topics/z_int/z_int_assessment.h"

#include "content/music/interval.h"

#include <utility>

using namespace TIntervalNameNS;

namespace {

constexpr int identifyQuestion = 0;
constexpr int notateQuestion = 1;
constexpr int down = 1;
// Arpeggio, then the notes together.
constexpr int ArpeggioBlockStyle = 2;

TMidiPlayList inPlayStyle(const TMidiPlayList &notes)
{
    TMidiPlayList styled = notes;
    styled.applyChordPlayStyle(ArpeggioBlockStyle);
    return styled;
}

// Written order: octave, then letter, then accidental.
bool writtenBelow(const TPitch &a, const TPitch &b)
{
    if (a.octave != b.octave)
        return a.octave < b.octave;
    return a.noteName < b.noteName;
}

QString appended(const QString &prefix, const QString &text)
{
    return prefix + QStringLiteral("  ") + text;
}

} // namespace

QString TZIntAssessment::assess(int questionType, int questionDirection, int questionInterval,
                                const TMidiPlayList &questionNotes, int correctInterval, const QString &prefix,
                                Answer &answer)
{
    Q_UNUSED(questionInterval)
    if (questionType == notateQuestion)
        return assessNotation(questionDirection, questionNotes, correctInterval, prefix, answer);
    return assessChoice(questionType, questionDirection, questionNotes, correctInterval, prefix, answer);
}

QString TZIntAssessment::assessChoice(int questionType, int questionDirection, const TMidiPlayList &questionNotes,
                                      int correctInterval, const QString &prefix, Answer &answer)
{
    if (answer.interval == intNone)
        return tr("Answer not selected.");
    answer.direction = questionDirection;
    // Returns before touching the notes, so they are built just for a wrong choice.
    if (answer.interval == correctInterval)
        return {};
    const QString message = appended(prefix, tr("You chose %1.").arg(intervalName(answer.interval)));

    // Identify answers stand on the first note in the question's direction; inverse
    // answers, like the inverse itself, run upward from the upper note.
    const TPitchList pitches = questionNotes.pitches();
    TPitch base;
    int direction = questionDirection;
    if (questionType == identifyQuestion) {
        if (!pitches.isEmpty())
            base = pitches.first();
    } else if (!pitches.isEmpty()) {
        base = pitches.first();
        // The upper note is found by sound, not by position in the list. For C4 and E4 the base is
        // E4, and a wrong choice of a perfect fifth is shown as E4 and B4.
        for (const TPitch &pitch : pitches) {
            if (pitch.midiNote() > base.midiNote())
                base = pitch;
        }
        direction = 0;
    }
    answer.notes.clear();
    // The notes may end up empty or with a single note, when there is no base or the interval
    // cannot be spelled from it. Callers must check for two notes before showing or playing them.
    if (!base.isNone()) {
        answer.notes.addPitch(base, 0);
        const TPitch other = spelledPitchAtInterval(base, answer.interval, direction);
        if (!other.isNone())
            answer.notes.addPitch(other, 1);
    }
    return message;
}

QString TZIntAssessment::assessNotation(int questionDirection, const TMidiPlayList &questionNotes,
                                        int correctInterval, const QString &prefix, Answer &answer)
{
    const TPitchList entered = answer.notes.pitches();
    if (entered.size() != 2)
        return tr("Your interval must have two notes!");
    TPitch lower = entered.at(0);
    TPitch upper = entered.at(1);
    if (writtenBelow(upper, lower))
        std::swap(lower, upper);

    const TPitchList asked = questionNotes.pitches();
    const TPitch first = asked.isEmpty() ? TPitch() : asked.first();
    const auto sameNote = [](const TPitch &a, const TPitch &b) {
        return a.noteName == b.noteName && a.octave == b.octave;
    };
    // The question's first note should be the answer's lower note going up and its upper note
    // going down. If C4 is asked upward and C4 with G3 is entered, the lower note is G3, not C4,
    // so the direction flips to 1 - 0 = 1, down.
    const TPitch &expectedStart = questionDirection == down ? upper : lower;
    answer.direction = sameNote(first, expectedStart) ? questionDirection : 1 - questionDirection;

    answer.interval = lower.intervalTo(upper, false);
    // Two notes on the same letter and octave differ by accidental alone. With C4 asked and C4 and
    // C flat 4 entered, the lower one is C flat 4, so the interval is measured again starting from
    // C4.
    if (intervalSteps(answer.interval) == 0 && !sameNote(first, lower)) {
        answer.interval = upper.intervalTo(lower, false);
        answer.direction = 0;
    }
    // A tritone has two spellings, and F to B or B to F must both count when the question asks for
    // a plain tritone. When it asks for an augmented fourth, a diminished fifth remains wrong.
    if ((correctInterval == intTritone && (answer.interval == intAug4 || answer.interval == intDim5))
        || (correctInterval == intCompTritone && (answer.interval == intAug11 || answer.interval == intDim12)))
        answer.interval = correctInterval;

    QString message;
    if (answer.interval != correctInterval) {
        QString word;
        // Unisons have no steps and get no direction word.
        if (intervalSteps(answer.interval) > 0)
            word = answer.direction == down ? tr(" descending") : tr(" ascending");
        message = appended(prefix, tr("You entered %1%2.").arg(intervalName(answer.interval), word));
    } else if (answer.direction != questionDirection) {
        message = appended(prefix, tr("You entered the correct interval but in the opposite direction."));
    }
    // Applies to right and wrong answers alike, so a caller who needs the notes in their entered
    // order must copy them beforehand.
    if (questionDirection == down) {
        answer.notes.reverse();
        answer.notes.makeBlockChord();
    }
    return message;
}

TMidiPlayList TZIntAssessment::questionPlayback(const TMidiPlayList &questionNotes, const TMidiPlayList &correctNotes,
                                                bool inverse)
{
    TMidiPlayList played = inPlayStyle(questionNotes);
    // correctNotes is read for inverse questions alone; for the other types its content does not
    // matter.
    if (inverse)
        played.appendList(inPlayStyle(correctNotes));
    return played;
}

TMidiPlayList TZIntAssessment::answerPlayback(const TMidiPlayList &answerNotes)
{
    return answerNotes.pitches().size() == 2 ? inPlayStyle(answerNotes) : TMidiPlayList();
}
