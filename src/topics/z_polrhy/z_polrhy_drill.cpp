/*
 * Builds a polyrhythm question, presents it and marks the taps. generateQuestion turns one pattern
 * into two parts, repeats them in questionParts, makes questionSMF from those and reads the
 * expected taps back from it, so playback and marking share one source. fillQuestion,
 * isAnswerCorrect and resultForm work from these members and so need a generated question. Part 0
 * is the right hand and part 1 the left; in the tapping question the plain fields hold the left
 * hand's taps and the fields ending in Right the right hand's.
 */
#include "topics/z_polrhy/z_polrhy_drill.h"

#include "content/drill_metronome.h"
#include "content/music/clef_type.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm/poly_rhythm.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_part.h"
#include "topics/drill/drill_question.h"
#include "topics/z_polrhy/z_polrhy_assessor.h"
#include "topics/z_polrhy/z_polrhy_level.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPolRhyDrill, "kd.topics.z_polrhy")

namespace {

constexpr int DrumChannel = 10;
constexpr int ResultSystemMarginTop = 30;

void setDrum(TMidiPlayPart &part, int drum)
{
    part.setChannel(DrumChannel);
    part.setInstrument(drum);
}

} // namespace

TZPolRhyDrill::TZPolRhyDrill(TTopic *topic, QObject *parent)
    : TTappingDrill(topic, parent)
{
    resetQuestion();
}

TZPolRhyDrill::~TZPolRhyDrill() = default;

TZPolRhyLevel *TZPolRhyDrill::level() const
{
    return qobject_cast<TZPolRhyLevel *>(currentLevel());
}

void TZPolRhyDrill::resetQuestion()
{
    // generateQuestion calls this ahead of its first early return, so a question that fails to
    // generate does not keep the parts, instructions or groupings of the previous one.
    patternParts = TMidiPlayParts();
    patternParts.tempo = 90;
    patternParts.timeSig = 8;
    instructions.clear();
    questionSMF.clear();
    questionType = QuestionSingle;
    beamGrouping.clear();
    beatGrouping.clear();
    questionParts = TMidiPlayParts();
    questionParts.tempo = 90;
    questionParts.timeSig = 8;
    repetitions = 1;
    clearTapping(true);
}

QString TZPolRhyDrill::generateQuestion()
{
    TZPolRhyLevel *current = level();
    resetQuestion();
    if (!current)
        return QStringLiteral("TZPolRhyDrill.generateQuestion: No level.");
    questionType = current->chooseQuestionType();
    const TZPolRhyLevel::Pattern *record = current->choosePattern();
    if (!record)
        return QStringLiteral("TZPolRhyDrill.generateQuestion: No patterns to choose from.");
    const TPolyRhythmPattern *reference = TZPolRhyLevel::referencePattern(record->patternNum);
    if (!reference)
        return QStringLiteral("TZPolRhyDrill.generateQuestion: Unknown pattern %1.").arg(record->patternNum);

    TNotationScore score;
    const QString loadError = score.LoadData(reference->notation);
    if (!loadError.isEmpty())
        return loadError;
    // Checked here because parts 0 and 1 are indexed just below, and again after SMFBuild because
    // patternParts is a separate list that is indexed in the same way.
    if (score.PartCount() != 2)
        return tr("Polyrhythm number %1 does not have 2 parts.").arg(record->patternNum);
    score.Part(0)->partName = tr("Right Hand");
    score.Part(1)->partName = tr("Left Hand");
    for (int p = 0; p < 2; ++p)
        score.Part(p)->partNameFont = TNotationFontRoleNS::FontPartLabel;
    score.SMFBuild(patternParts, -1, true);
    if (patternParts.size() != 2)
        return tr("Polyrhythm number %1 does not have 2 parts.").arg(record->patternNum);
    // The hands are drawn as the pattern is, each on a one-line drum staff.
    for (TMidiPlayPart &part : patternParts)
        part.setClef(TClefTypeNS::ctPercussion);

    // Kept in members so that the window, the stored scores and the result page all group beats
    // and beams alike.
    const TGroupingPair grouping = options.chooseGrouping(patternParts.timeSig);
    beamGrouping = grouping.beam;
    beatGrouping = grouping.beat;
    // Drawn once per question and set before patternParts is copied, so the single statement and
    // the repeated one carry the same tempo.
    patternParts.tempo = TRandom::randomRange(record->tempoMin, record->tempoMax);

    repetitions = std::max(1, record->repetitions);
    questionParts = patternParts;
    // Starts at 1 because the copy already holds one statement. Notes are taken from patternParts,
    // which does not grow: with 3 repetitions of a 4-note part the result is 4 + 4 + 4 = 12 notes,
    // whereas appending questionParts to itself would give 16. A repetition count of zero or less
    // has been raised to 1, so nothing is appended then.
    for (int i = 1; i < repetitions; ++i) {
        questionParts[0].notes().appendList(patternParts.at(0).notes());
        questionParts[1].notes().appendList(patternParts.at(1).notes());
    }

    // The default is written into the drill options themselves, because the same values are passed
    // to prepare below as well as to the parts. resetQuestion does not undo it, so later questions
    // find it already set.
    if (options.drumNumberTapLeft == 0)
        options.drumNumberTapLeft = DefaultLeftDrum;
    if (options.drumNumberTapRight == 0)
        options.drumNumberTapRight = DefaultRightDrum;
    // Only questionParts gets the drums here; patternParts keeps its own channels and instruments.
    // The drums and channels have to be in place before setParts hands the parts to questionSMF.
    setDrum(questionParts[0], options.drumNumberTapRight);
    setDrum(questionParts[1], options.drumNumberTapLeft);
    questionParts.applyChannels();
    questionSMF.setParts(questionParts);

    const int rightTrack = questionParts.at(0).partNumber();
    const int leftTrack = questionParts.at(1).partNumber();
    // The taps of either hand are loaded into expectedTaps, so the order matters: the right hand
    // is loaded first and copied to expectedTapsRight, then the left hand replaces it. For a
    // one-hand question expectedTaps must be cleared, or the right hand's taps would also count as
    // the left's.
    tapping->loadExpectedFromSMF(questionSMF, rightTrack, Tapping::tkRight);
    tapping->expectedTapsRight = tapping->expectedTaps;
    if (questionType == QuestionBoth)
        tapping->loadExpectedFromSMF(questionSMF, leftTrack, Tapping::tkLeft);
    else
        tapping->expectedTaps.clear();

    instructions = repetitions == 1 ? tr("Tap this rhythm once.") : tr("Tap this rhythm %1 times.").arg(repetitions);

    const TTimeSigItem &timeSig = TTimeSigData::timeSig(patternParts.timeSig);
    // The length of a beat with 1024 ticks to the whole note: beatType 4 gives 256 and 8 gives
    // 128. A beatType of zero or less, which cannot be used as a divisor, gives 256.
    const int beatUnit = timeSig.beatType > 0 ? 1024 / timeSig.beatType : 256;
    const TMidiPlayPart &right = patternParts.at(0);
    tapping->options.saveRightSeparate = true;
    tapping->options.tempo = patternParts.tempo;
    // The note lengths come from the right-hand part alone, also when both hands tap. The first is
    // capped at one beat: a shortest tied length of 512 with a beat of 256 passes 256. The longest
    // note gets 512 ticks added, so 256 becomes 768. Any text prepare returns becomes this
    // method's own result.
    return tapping->prepare(patternParts.timeSig, false, record->accuracy,
                            std::min(right.shortestTiedLength(), beatUnit), right.longestNoteLength() + 512, 0,
                            options.drumNumberTapLeft, questionType == QuestionBoth, 0, options.drumNumberTapRight,
                            right.shortestNoteLength());
}

void TZPolRhyDrill::fitToQuestionType(TNotationScore &score, int questionType)
{
    if (questionType == QuestionSingle) {
        if (score.PartCount() > 0)
            score.Part(0)->partName.clear();
        // Deleting from the end keeps part 0, the right hand. Its caption is cleared above because
        // a single part needs no telling apart. Callers lay the score out afterwards.
        while (score.PartCount() > 1)
            score.PartDelete(score.PartCount() - 1);
    } else if (score.PartCount() >= 2) {
        for (int p = 0; p < score.PartCount(); ++p)
            score.Part(p)->partNameFont = TNotationFontRoleNS::FontPartLabel;
    }
}

QSharedPointer<TNotationScore> TZPolRhyDrill::scoreOf(const TMidiPlayParts &parts, int justification) const
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->SMFLoad(parts);
    score->defaultBeatGrouping = beatGrouping;
    score->defaultBeamGrouping = beamGrouping;
    fitToQuestionType(*score, questionType);
    score->minimumBelowDefault = 0;
    score->justified = justification;
    return score;
}

bool TZPolRhyDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructions;
    question.instructions2 = questionType == QuestionBoth ? tapHintKeyboard() : tapHint();
    question.tapping = tapping->options;
    // The student's score shows one statement of the pattern, while the assessor's score below
    // holds every repetition, since the taps of all of them are marked on it.
    const QSharedPointer<TNotationScore> score = scoreOf(patternParts, TNotationJustifyNS::JustifySingle);
    score->Relayout();
    question.notation = score;

    question.metronomeSMF = metronomeBar(patternParts.timeSig, patternParts.tempo, metronomeOptionsOf(options),
                                         beatGrouping, patternParts.timeSig, patternParts.tempo);

    // With an assessor of another class the question is still filled and the method still
    // succeeds, but no marking data is stored.
    if (auto *tapAssessor = qobject_cast<TZPolRhyAssessor *>(assessor)) {
        const QSharedPointer<TNotationScore> marked = scoreOf(questionParts, TNotationJustifyNS::JustifySingle);
        marked->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
        marked->BarSpacingSet(float(tapping->options.shortestNoteTicks), float(tapping->options.ticksPerBar));
        marked->Relayout();
        fillAssessor(*tapAssessor, marked, questionSMF);
        // Set apart from fillAssessor because this property belongs to the polyrhythm assessor.
        // Without it the right hand would have no expected taps when the stored question is
        // marked.
        tapAssessor->setCorrectTimesRight(tapping->expectedTapsRight);
    }
    return true;
}

QString TZPolRhyDrill::assessTaps(Tapping::Question &question, int &expected, int &incorrect, int &correct)
{
    // Starts from the worst case, so that each early return reports every expected tap as wrong: 6
    // right-hand and 4 left-hand taps give expected 10, incorrect 10, correct 0. Old counts and
    // results are cleared so that none survive such a return.
    expected = int(question.expectedTapsRight.size() + question.expectedTaps.size());
    incorrect = expected;
    correct = 0;
    question.counts.clear();
    question.results.clear();
    question.resultsRight.clear();
    if (question.recordedTaps.isEmpty() && question.recordedTapsRight.isEmpty())
        return Tapping::noTapsText();

    // A scratch question takes one hand at a time in its plain fields, which lets the same assess
    // routine serve both hands. Only the error tolerance and the bar ticks are carried over from
    // the real question.
    Tapping::Question hand;
    hand.options.allowedErrorTicks = question.options.allowedErrorTicks;
    hand.barTicks = question.barTicks;
    hand.expectedTaps = question.expectedTapsRight;
    hand.recordedTaps = question.recordedTapsRight;
    int handExpected = 0;
    int handErrors = 0;
    int handOnTime = 0;
    bool handCorrect = false;
    hand.assess(handExpected, handErrors, handOnTime, handCorrect);
    // An empty result list, or one with an item still at Tap_Unknown, means the matching did not
    // finish. That is reported as an internal error and not as a mistake of the student.
    const auto unmatched = [](const Tapping::TapList &items) {
        return items.isEmpty() || std::any_of(items.cbegin(), items.cend(), [](const Tapping::TapItem &item) {
                   return item.result == Tapping::Tap_Unknown;
               });
    };
    if (unmatched(hand.results))
        return question.options.bothHands ? tr("Internal error occurred during right hand analysis.")
                                          : tr("Internal error occurred during tapping analysis.");
    // Saved before the scratch question is used again, because assessing the left hand replaces
    // its results.
    question.counts = hand.counts;
    question.resultsRight = hand.results;

    if (question.options.bothHands) {
        hand.recordedTaps = question.recordedTaps;
        hand.expectedTaps = question.expectedTaps;
        if (!hand.assess(handExpected, handErrors, handOnTime, handCorrect).isEmpty())
            return tr("Internal error occurred during left hand analysis.");
        question.counts.add(hand.counts);
        question.results = hand.results;
    }

    // The totals cover both hands: 5 right-hand and 3 left-hand taps on time give correct 8. For
    // one hand the counts are the right hand's alone.
    correct = question.counts.count(Tapping::Tap_OnTime);
    incorrect = question.counts.errorCount();
    return incorrect <= 0 ? QString() : QStringLiteral("Incorrect.");
}

QString TZPolRhyDrill::isAnswerCorrect()
{
    int expected = 0;
    int incorrect = 0;
    int correct = 0;
    // The drill's own tapping question is passed by reference, so the counts and per-tap results
    // stay in it. resultForm draws them, and therefore needs this call first.
    QString text = assessTaps(*tapping, expected, incorrect, correct);
    if (text.isEmpty() && incorrect > 0)
        text = QStringLiteral("Incorrect.");
    setComplexResult(expected, incorrect, correct);
    return text;
}

QWidget *TZPolRhyDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreOnePage(patternParts.timeSig, 0, beatGrouping, beamGrouping);
    TNotation *view = page->scoreOne();
    // Loads every repetition, not the single statement shown while tapping, because the recorded
    // taps run through all of them.
    view->SMFLoad(questionParts);
    view->justified = TNotationJustifyNS::JustifySingle;
    view->defaultBeatGrouping = beatGrouping;
    view->defaultBeamGrouping = beamGrouping;
    view->BarSpacingSet(float(tapping->options.shortestNoteTicks), float(tapping->options.ticksPerBar));
    fitToQuestionType(*view, questionType);
    // A one-hand question has its results in resultsRight only; the left hand's list is empty
    // then.
    if (questionType == QuestionSingle)
        page->setScoreOneNotes(tapping->resultsRight, tapping->counts);
    else
        page->setScoreOneNotations(tapping->results, tapping->resultsRight, tapping->counts);
    view->systemMarginTop = ResultSystemMarginTop;
    view->Relayout();
    page->setPlaySources(nullptr, &questionSMF, nullptr, true);
    page->setQuestionPlayback(view, -1);
    return page;
}
