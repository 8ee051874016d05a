/*
 * Generates a drum sticking question and turns it into a score, a metronome, stored data for the
 * assessor and a result page. generateQuestion must succeed first, as it fills the members the
 * rest reads: oneNotes for the score the student sees, allNotes for the marked score, and
 * questionSMF for the sound and the expected taps. Those taps carry the hand of each stroke, and
 * addStickingLabels reads the hands back to letter the notes.
 */
#include "topics/z_drusti/z_drusti_drill.h"

#include "content/drill_metronome.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"
#include "topics/z_drusti/z_drusti_assessor.h"
#include "topics/z_drusti/z_drusti_level.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcDruStiDrill, "kd.topics.z_drusti")

namespace {

constexpr int ShownNote = 60;
constexpr int CombinedTimeSig = 8;

} // namespace

TZDruStiDrill::TZDruStiDrill(TTopic *topic, QObject *parent)
    : TTappingDrill(topic, parent)
{
    resetQuestion();
}

TZDruStiDrill::~TZDruStiDrill() = default;

TZDruStiLevel *TZDruStiDrill::level() const
{
    return qobject_cast<TZDruStiLevel *>(currentLevel());
}

// Clears the previous question's notes, groupings, tempo and taps. pattern and single are left
// alone here and keep their values until generateQuestion sets them.
void TZDruStiDrill::resetQuestion()
{
    clef = 5;
    keySignature = TKeySignature();
    staffLines = 1;
    patternTimeSig = 42;
    repetitions = 1;
    tempo = 90;
    timeSig = 8;
    beamGrouping.clear();
    beatGrouping.clear();
    instructions.clear();
    oneNotes.clear();
    allNotes.clear();
    questionSMF = TSMF();
    clearTapping(false);
}

// Returns an error text when no pattern can be chosen or combined or the taps do not match, and
// otherwise whatever tapping->prepare reports. The steps build on one another: the pattern, its
// notes, the SMF, the expected taps, then their hands.
QString TZDruStiDrill::generateQuestion()
{
    resetQuestion();
    TZDruStiLevel *current = level();
    QList<const TDrumStickingData *> candidates;
    if (current) {
        for (const TDrumStickingData &block : current->blocks) {
            // The draw is made among blocks, not patterns, so a note value with two patterns is as
            // likely as one with twenty. The pointers refer into the level's own blocks and are
            // used only during this call.
            if (block.noteValue > 0 && !block.isEmpty())
                candidates.append(&block);
        }
    }
    if (candidates.isEmpty())
        return QStringLiteral("TZDruStiTopic.generateQuestion: No note value to choose from.");
    const TDrumStickingData &block = *candidates.at(qsizetype(TRandom::randomInt64(candidates.size())));
    if (block.isEmpty())
        return QStringLiteral("TZDruStiTopic.generateQuestion: No patterns for note value ")
            + QString::number(block.noteValue);

    // With only one kind enabled, patternSingle alone decides; the random choice is made only when
    // both are enabled.
    single = current->patternSingle;
    if (current->patternSingle && current->patternCombine)
        single = TRandom::randomBool();

    if (single) {
        const TDruStiPattern *chosen = block.at(qsizetype(TRandom::randomInt64(block.size())));
        pattern = *chosen;
        patternTimeSig = chosen->timeSig;
        // 42 marks a pattern without a metre of its own, and timeSig then stays at the 8 that
        // resetQuestion gave it. drawsTimeSig tests the same value.
        if (patternTimeSig != 42)
            timeSig = patternTimeSig;
    } else {
        timeSig = CombinedTimeSig;
        const TGroupingPair grouping = options.chooseGrouping(timeSig);
        beamGrouping = grouping.beam;
        beatGrouping = grouping.beat;
        pattern = TDruStiPattern();
        pattern.noteValue = block.noteValue;
        if (!block.combinePatterns(pattern, timeSig, current->patternCombineBars))
            return QStringLiteral("TZDruStiTopic: Unable to combine petterns for note value %1; bars = %2")
                .arg(block.noteValue)
                .arg(current->patternCombineBars);
        // The joined pattern is no longer one of the reference patterns, so it carries number 0
        // and no name, and a mismatch message below would report pattern 0.
        pattern.number = 0;
        pattern.name.clear();
        pattern.noteValue = block.noteValue;
    }
    repetitions = current->repetitions;
    // The written notes all share one pitch because the staff has a single line. The playback list
    // below is made from the same pattern but with a drum for each hand.
    pattern.playList(allNotes, repetitions, ShownNote, ShownNote);

    // Zero means that no drum was chosen. The default is written into options itself, so whatever
    // reads options afterwards sees it as well.
    if (options.drumNumberTapLeft == 0)
        options.drumNumberTapLeft = DefaultLeftDrum;
    if (options.drumNumberTapRight == 0)
        options.drumNumberTapRight = DefaultRightDrum;
    TMidiPlayList playback;
    pattern.playList(playback, repetitions, options.drumNumberTapLeft, options.drumNumberTapRight);

    tempo = block.tempo;
    questionSMF.setTempo(tempo);
    questionSMF.setTimeSig(timeSig);
    questionSMF.setPlayList(playback, 0);

    // The taps are loaded with the left hand for all of them; setTapKeys below gives them their
    // real hands.
    tapping->loadExpectedFromSMF(questionSMF, 0, Tapping::tkLeft);
    // One tap is expected for each stroke of each pass: a pattern of 8 strokes tapped 4 times
    // needs 32. The letters are matched to taps by position, so with another count they would land
    // on the wrong notes.
    const qsizetype expected = qsizetype(repetitions) * pattern.pattern.size();
    if (tapping->expectedTaps.size() != expected)
        return QStringLiteral("TZDruStiTopic: Mismatching taps for pattern %1, expected %2 got %3.")
            .arg(pattern.number)
            .arg(expected)
            .arg(tapping->expectedTaps.size());
    pattern.setTapKeys(tapping->expectedTaps, repetitions);

    pattern.playList(oneNotes, 1, ShownNote, ShownNote);
    instructions = repetitions == 1 ? tr("Tap this rhythm once.") : tr("Tap this rhythm %1 times.").arg(repetitions);

    tapping->options.tempo = tempo;
    const QString error = tapping->prepare(timeSig, drawsTimeSig(), current->accuracy, shortestTiedLength(oneNotes),
                                           longestNoteLength(oneNotes) + 512, 0, options.drumNumberTap, true, 0,
                                           options.drumNumberTap);
    tapping->options.firstTapTicksAdjust = 0;
    tapping->options.usingMetronome = true;
    return error;
}

TMetronomeOptions TZDruStiDrill::metronomeOptions() const
{
    TMetronomeOptions metronome = metronomeOptionsOf(options);
    if (!drawsTimeSig())
        metronome.start = metronome.beat;
    return metronome;
}

TTappingStaff TZDruStiDrill::staff() const
{
    return TTappingStaff{ clef, keySignature, staffLines, timeSig, beatGrouping, beamGrouping, std::nullopt, 0,
                          drawsTimeSig() };
}

QSharedPointer<TNotationScore> TZDruStiDrill::scoreOf(const TMidiPlayList &notes) const
{
    auto score = QSharedPointer<TNotationScore>::create();
    staff().load(*score, notes);
    score->playTempo = tempo;
    score->tempoFromScore = true;
    return score;
}

// Needs a score that already holds its notes. The second layout at the end is needed because the
// repeat bar line, the justification and the labels are set after the first.
void TZDruStiDrill::finishScore(TNotationScore &score, int singleJustify, int multiJustify) const
{
    // The bars exist once the part has been laid out.
    score.Relayout();
    // An empty score counts as one bar, so bars - 1 cannot become negative.
    const int bars = std::max(1, score.BarCount());
    score.justified = bars == 1 ? singleJustify : multiJustify;
    if (repetitions > 1 && score.BarCount() >= 1) {
        // With 2 bars the repeat goes on index 1, both on the score's bar and on that measure of
        // each part.
        score.Bar(bars - 1)->repeatRight = true;
        for (int p = 0; p < score.PartCount(); ++p) {
            if (TNotationMeasure *measure = score.Part(p)->MeasureAt(bars - 1))
                measure->repeatRight = true;
        }
    }
    if (score.PartCount() > 0)
        addStickingLabels(*score.Part(0));
    score.Relayout();
}

void TZDruStiDrill::addStickingLabels(TNotationPart &part) const
{
    // k runs on across measures, and rests do not advance it: if the first bar holds 8 notes, the
    // first note of the second bar reads tap 8. A score of one pass uses only the first pass of
    // the taps. A note beyond the last tap is labelled L.
    qsizetype k = 0;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        TNotationMeasure *measure = part.MeasureAt(m);
        TNotationVoice *voice = measure ? measure->VoiceAt(0) : nullptr;
        if (!voice)
            continue;
        for (int e = 0; e < voice->Count(); ++e) {
            const TNotationEvent *event = voice->Event(e);
            if (!event || event->IsRest())
                continue;
            const bool right = k < tapping->expectedTaps.size() && tapping->expectedTaps.at(k).key == Tapping::tkRight;
            measure->LabelAdd(right ? QStringLiteral("R") : QStringLiteral("L"), 1)->bold = true;
            ++k;
        }
    }
}

// The student's score holds one pass, while the assessor's holds every pass, so that each tap has
// a note of its own to be marked on.
bool TZDruStiDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructions;
    question.instructions2 = tapHintKeyboard();
    question.submitLabel = tr("Tap");
    question.submitEnabled = true;
    question.tapping = tapping->options;

    const QSharedPointer<TNotationScore> score = scoreOf(oneNotes);
    finishScore(*score, TNotationJustifyNS::JustifySingleMiddle, TNotationJustifyNS::JustifySingle);
    question.notation = score;

    question.metronomeSMF = metronomeBar(timeSig, tempo, metronomeOptions(), beatGrouping);

    // Skipped when the assessor is null or of another type; the question is still filled and the
    // method still returns true.
    if (auto *tapAssessor = qobject_cast<TZDruStiAssessor *>(assessor)) {
        const QSharedPointer<TNotationScore> marked = scoreOf(allNotes);
        marked->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
        // Set before finishScore, so that the layout done there can use the spacing.
        marked->BarSpacingSet(float(tapping->options.shortestNoteTicks), float(tapping->options.ticksPerBar));
        finishScore(*marked, TNotationJustifyNS::JustifySingle, TNotationJustifyNS::JustifySingle);
        fillAssessor(*tapAssessor, marked, questionSMF);
    }
    return true;
}

// Expects the taps to have been matched already, since it shows the results and counts held by
// tapping.
QWidget *TZDruStiDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreOnePage(timeSig, 0, beatGrouping, beamGrouping);
    TNotation *view = page->scoreOne();
    view->BarSpacingSet(float(tapping->options.shortestNoteTicks), float(tapping->options.ticksPerBar));
    view->minimumBelowDefault = 0;
    view->timeSigDraw = drawsTimeSig();
    page->setScoreOneScore(QString(), allNotes, clef, keySignature, staffLines);
    page->setScoreOneNotes(tapping->results, tapping->counts);
    // The page loads allNotes itself and finishScore is not used here, so the letters are added
    // separately and need the layout that follows.
    if (view->PartCount() > 0)
        addStickingLabels(*view->Part(0));
    view->Relayout();
    page->setPlaySources(nullptr, &questionSMF, nullptr, true);
    page->setQuestionPlayback(view, -1);
    return page;
}
