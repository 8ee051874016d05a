/*
 * Builds a question in two stages. generateQuestion draws an instrument, a range type and a
 * position for the right range, then has chooseDistractors fill the other positions; a failure on
 * the way resets the state and returns a message, while success returns an empty string.
 * fillQuestion turns the finished choices into one score to select from and, for an assessor,
 * separate scores and sounds. The index into choices is also the bar index and the stored choice
 * index, so their order must stay the same throughout.
 */
#include "topics/z_insran/z_insran_drill.h"

#include "content/music/direction.h"
#include "content/music/interval.h"
#include "content/music/interval_name.h"
#include "core/random/random.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_select_mode.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_insran/z_insran_level.h"

#include <QtCore/QCoreApplication>

#include <random>

namespace {

constexpr int WholeNoteCode = 1;
constexpr int HalfNoteCode = 2;
constexpr int MiddleC = 60;

// How a wrong range is made: by shifting one end, or both by the same interval in the same
// direction.
enum Move { OneEnd, BothEnds };

TPitchRange noRange()
{
    return TPitchRange(TPitch(TNoteNameNS::nnNone, 0), TPitch(TNoteNameNS::nnNone, 0));
}

} // namespace

TZInsRanDrill::TZInsRanDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    resetQuestion();
}

TZInsRanDrill::~TZInsRanDrill() = default;

void TZInsRanDrill::resetQuestion()
{
    instrument.reset();
    keyRange.reset();
    questionText.clear();
    professional = false;
    correctIndex = -1;
    choices.fill(noRange());
    answerIndex = -1;
    rangeLabel.clear();
}

QString TZInsRanDrill::generateQuestion()
{
    // Resetting first means that an early return leaves nothing of the previous question behind.
    resetQuestion();
    const auto *level = qobject_cast<const TZInsRanLevel *>(currentLevel());
    if (!level)
        return QStringLiteral("TZInsRanDrill.generateQuestion: No level.");

    TInstrumentList available;
    level->instruments.instruments.withRanges(available);
    if (available.isEmpty())
        return QStringLiteral("TZInsRanDrill.generateQuestion: Available list is empty");
    instrument = available.randomInstrument();
    keyRange = instrument ? instrument->rangeKeyRange() : nullptr;
    // Covers both a missing instrument and an instrument without a key range.
    if (!keyRange) {
        resetQuestion();
        return QStringLiteral("TZInsRanDrill.generateQuestion: Unable to pick a key with range.");
    }

    const int type = randomEnabledIndexOf2(level->rangeTypes, TRandom::defaultGenerator());
    if (type < 0) {
        resetQuestion();
        return QStringLiteral("TZInsRanDrill.generateQuestion: Unable to choose a range type.");
    }
    // Index 1 of the level's range types is the professional range, index 0 the comfortable one.
    professional = type == 1;

    // Record texts fill rich-text templates: they are escaped so that they show as written.
    const QString name = instrument->name.text().toHtmlEscaped();
    // The tonic's text is itself the translation key, looked up at run time. Escaping comes last
    // so that it applies to the translated text.
    const QString tonic = tr(qPrintable(keyRange->key.tonicText())).toHtmlEscaped();
    // When both ranges are the same, naming a kind would suggest a difference that does not exist,
    // and either value of professional gives the same bar.
    if (keyRange->rangesEqual()) {
        questionText = tr("Select the bar that shows the range of the %1 in %2.").arg(name, tonic);
        rangeLabel = tr("range of the %1 in %2:").arg(name, tonic);
    } else if (professional) {
        questionText = tr("Select the bar that shows the PROFESSIONAL range of the %1 in %2.").arg(name, tonic);
        rangeLabel = tr("PROFESSIONAL range of the %1 in %2:").arg(name, tonic);
    } else {
        questionText = tr("Select the bar that shows the COMFORTABLE or NORMAL range of the %1 in %2.").arg(name, tonic);
        rangeLabel = tr("COMFORTABLE or NORMAL range of the %1 in %2:").arg(name, tonic);
    }

    // Both bounds are inclusive, so the position is 0 to 3.
    std::uniform_int_distribution<int> position(0, ChoiceCount - 1);
    correctIndex = position(TRandom::engine());
    choices[std::size_t(correctIndex)] = keyRange->pitchRange(professional);
    const QString rangeType = professional ? tr("professional") : tr("comfortable");
    // A range text that names no note gives no bar to show nor to move.
    if (!choices[std::size_t(correctIndex)].isValid()) {
        const QString text = tr("The %1 range of the %2 in %3 is not a valid range.").arg(rangeType, name, tonic);
        resetQuestion();
        return text;
    }
    // The right range must already be in place, because the wrong ones are derived from it and
    // compared with it.
    if (!chooseDistractors()) {
        const QString text =
            tr("Unable to make other ranges from the %1 range of the %2 in %3.").arg(rangeType, name, tonic);
        resetQuestion();
        return text;
    }
    return QString();
}

bool TZInsRanDrill::chooseDistractors()
{
    const TPitchRange correctRange = choices[std::size_t(correctIndex)];
    QList<int> intervals;
    // Moves are drawn without replacement, and a rejected attempt uses one up as well. After four
    // draws only OneEnd is left.
    QList<int> moves{OneEnd, OneEnd, BothEnds, BothEnds};
    for (int i = 0; i < ChoiceCount; ++i) {
        if (i == correctIndex)
            continue;
        bool placed = false;
        for (int attempt = 0; attempt < MaxDistractorTries && !placed; ++attempt) {
            // The intervals are refilled only when all three are used, so if no attempt is
            // rejected, the three wrong bars use a fourth, a fifth and an octave once each.
            if (intervals.isEmpty())
                intervals = {TIntervalNameNS::intPer4, TIntervalNameNS::intPer5, TIntervalNameNS::intPer8};
            const int interval = intervals.takeAt(qsizetype(TRandom::randomInt64(intervals.size())));
            const int direction = TRandom::randomBool() ? TDirectionNS::dirUp : TDirectionNS::dirDown;
            const int move = moves.isEmpty() ? OneEnd : moves.takeAt(qsizetype(TRandom::randomInt64(moves.size())));
            TPitchRange range = correctRange;
            // Moving both ends keeps the width: C4 to C6 up a fifth becomes G4 to G6. Moving one
            // end changes it: with the high end down an octave, the same range becomes C4 to C5.
            if (move == BothEnds) {
                range.high = pitchAtInterval(range.high, interval, direction);
                range.low = pitchAtInterval(range.low, interval, direction);
            } else if (TRandom::randomBool()) {
                range.high = pitchAtInterval(range.high, interval, direction);
            } else {
                range.low = pitchAtInterval(range.low, interval, direction);
            }
            // A range equal to the correct one would give the question two right bars.
            if (!range.isValid() || range == correctRange)
                continue;
            bool repeated = false;
            // Only positions before i hold new ranges. With correctIndex 1 and i 3, this compares
            // with 0 and 2; the correct range was ruled out above.
            for (int j = 0; j < i && !repeated; ++j)
                repeated = j != correctIndex && choices[std::size_t(j)] == range;
            if (repeated)
                continue;
            choices[std::size_t(i)] = range;
            placed = true;
        }
        // One position without a range fails the whole question, so no placeholder range reaches
        // the score.
        if (!placed)
            return false;
    }
    return true;
}

QString TZInsRanDrill::drillInfo()
{
    // Counts from 1, so index 2 is reported as 3.
    return QStringLiteral("correct answer = %1").arg(correctIndex + 1);
}

void TZInsRanDrill::addRangeBar(TNotationPart &part, const TPitch &pitch)
{
    TNotationMeasure *measure = part.MeasureAdd(-1);
    measure->clefCopyPrev = false;
    // The clef is chosen for each note by itself, so the two staves of a bar can differ: note 59
    // takes the bass clef, note 60 the treble.
    measure->clefType = pitch.midiNote() < MiddleC ? TClefTypeNS::ctBass : TClefTypeNS::ctTreble;
    TMidiPlayList note;
    note.addPitch(pitch, WholeNoteCode);
    measure->VoicePlayNotesLoad(note, 0, TNotationStemDirectionNS::StemEither);
}

void TZInsRanDrill::addRange(TNotationScore &score, const TPitchRange &range)
{
    // Both parts must exist before they are dereferenced, so setUpRangeScore has to run first.
    if (score.PartCount() < 2)
        return;
    addRangeBar(*score.Part(0), range.high);
    addRangeBar(*score.Part(1), range.low);
    // Each part has just gained a measure; the score's own bar count is brought up to match.
    while (score.BarCount() < score.Part(0)->MeasureCount())
        score.BarAdd(-1);
}

void TZInsRanDrill::setUpRangeScore(TNotationScore &score)
{
    score.justified = TNotationJustifyNS::JustifySingleMiddle;
    score.timeSigDraw = false;
    // The order matters: addRange puts the high note into part 0, which is the one labelled Top.
    const QStringList names{QCoreApplication::translate("TZInsRanDrill", "Top"),
                            QCoreApplication::translate("TZInsRanDrill", "Bottom")};
    for (const QString &name : names) {
        TNotationPart *part = score.PartAdd(-1);
        part->partName = name;
        part->partNameFont = TNotationFontRoleNS::FontPartLabel;
    }
}

QSharedPointer<TSMF> TZInsRanDrill::rangeSMF(const TPitchRange &range)
{
    TMidiPlayList notes;
    notes.addPitch(range.low, HalfNoteCode);
    notes.addPitch(range.high, HalfNoteCode);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setPlayList(notes, 0);
    return smf;
}

bool TZInsRanDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = questionText;
    question.submitEnabled = true;
    auto score = QSharedPointer<TNotationScore>::create();
    setUpRangeScore(*score);
    score->MouseModeSet(TNotationMouseModeNS::HighlightEventBG, true);
    score->selectShowMode = TNotationSelectModeNS::SelectModeHighlightBars;
    score->selectModeExclusive = true;

    // Each range is drawn twice: as a bar of the shared score that the student selects from, and
    // as a score of its own with its sound, which an assessor can later give as feedback.
    auto stored = QSharedPointer<TDrill::Choices>::create();
    for (const TPitchRange &range : choices) {
        addRange(*score, range);
        TDrill::Choice choice;
        auto bar = QSharedPointer<TNotationScore>::create();
        setUpRangeScore(*bar);
        addRange(*bar, range);
        bar->Relayout();
        choice.notation = bar;
        choice.smf = rangeSMF(range);
        stored->list.append(choice);
    }
    // Without an assessor the question is still filled; only the stored choices are dropped.
    if (assessor) {
        assessor->setChoice(correctIndex);
        assessor->setChoices(stored);
    }
    // The layout is made once all four ranges are in the score.
    score->Relayout();
    question.notation = score;
    return true;
}

QString TZInsRanDrill::isAnswerCorrect()
{
    // An empty text means correct. Otherwise the label that introduces the right range is
    // returned, also when no bar was chosen and answerIndex is still -1 against a drawn position
    // of 0 to 3.
    return answerIndex == correctIndex ? QString() : rangeLabel;
}
