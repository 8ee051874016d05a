/*
 * Draws, presents, checks and reports one interval question at a time. A draw picks question type,
 * clef, interval and start note in turn, then derives the written notes, the right answer, the
 * texts and the solfege ladder from them. That state stays in public members, so filling the
 * question, checking it and building the result all need a successful draw first, and the result
 * also needs the check to have run. The interval as asked and its written spelling are kept apart,
 * because a tritone can be written in two ways.
 */
#include "topics/z_int/z_int_drill.h"

#include "content/music/clef_type.h"
#include "content/music/direction.h"
#include "content/music/interval.h"
#include "content/music/interval_inverse.h"
#include "content/topics/class.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_int/z_int_assessment.h"
#include "topics/z_int/z_int_level.h"
#include "topics/z_int/z_int_logging.h"

#include <QtCore/QVariant>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

using namespace TIntervalNameNS;

namespace {

// The value that both the instrument's clef and the level's clef choice give when there is no clef
// to use.
constexpr int NoClef = 4;
// A provisional octave for spelling the notes; fitting them to the clef later settles the real
// one.
constexpr int StartOctave = 5;
constexpr int ChordMemberCode = 0; // a chord member that the next note's length closes
constexpr int WholeNoteCode = 1;
constexpr int NotationMinimumSpacing = 60;

// Note names run in groups of five spellings per letter, so the integer division drops the
// accidental. E flat and E sharp of one octave share a position, which is what staff range checks
// need.
int letterOf(const TPitch &pitch)
{
    return pitch.octave * 7 + pitch.noteName / 5;
}

// The written range of a clef as lowest and highest letter positions; none for a clef
// without one.
std::optional<std::pair<int, int>> writtenRange(int clef)
{
    const auto range = [](TNoteName low, int lowOctave, TNoteName high, int highOctave) {
        return std::make_pair(letterOf(TPitch(low, lowOctave)), letterOf(TPitch(high, highOctave)));
    };
    switch (clef) {
    case TClefTypeNS::ctTreble:
        return range(TNoteNameNS::nnF, 4, TNoteNameNS::nnE, 7);
    case TClefTypeNS::ctBass:
        return range(TNoteNameNS::nnA, 2, TNoteNameNS::nnG, 5);
    case TClefTypeNS::ctAlto:
        return range(TNoteNameNS::nnG, 3, TNoteNameNS::nnF, 6);
    case TClefTypeNS::ctTenor:
        return range(TNoteNameNS::nnE, 3, TNoteNameNS::nnD, 6);
    default:
        // With no range the caller skips its octave correction and keeps the notes as fitted to
        // the clef.
        return std::nullopt;
    }
}

// Compares by sound, not by letter. The first pitch is taken because the start value is none, and
// of two equal pitches the earlier one stays; an empty list gives back the default pitch.
TPitch highestPitch(const TMidiPlayList &notes)
{
    TPitch high;
    for (const TPitch &pitch : notes.pitches()) {
        if (high.isNone() || pitch.midiNote() > high.midiNote())
            high = pitch;
    }
    return high;
}

// The five spellings of a letter have the double accidentals at both ends, remainders 0 and 4;
// remainders 1 to 3 are the plain note and the single accidentals.
bool isDoubleAccidental(int noteName)
{
    const int spelling = noteName % 5;
    return spelling == 0 || spelling == 4;
}

// The order of the arguments matters: the first note becomes the start pitch later on, and the
// second one carries the length for both.
TMidiPlayList chordOf(const TPitch &first, const TPitch &second)
{
    TMidiPlayList notes;
    notes.addPitch(first, ChordMemberCode);
    notes.addPitch(second, WholeNoteCode);
    return notes;
}

} // namespace

TZIntDrill::TZIntDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZIntDrill::~TZIntDrill() = default;

// Runs at the start of each draw, before the level is checked, so that a failed draw cannot leave
// the previous question's notes or answer behind. The level pointer and the controller settings
// are not touched here.
void TZIntDrill::resetQuestion()
{
    questionType = IdentifyQuestion;
    clef = 0;
    direction = false;
    key = TKey();
    showKeySignature = false;
    interval = -1;
    spelledInterval = -1;
    alternativeInterval = -1;
    questionNotes = TMidiPlayList();
    questionFeedbackNotes = TMidiPlayList();
    startPitch = TPitch(TNoteNameNS::nnNone, StartOctave);
    questionText.clear();
    shortLabel.clear();
    questionFeedback.clear();
    correctInterval = -1;
    correctSpelledInterval = -1;
    correctNotes = TMidiPlayList();
    choices.clear();
    hideNotation = false;
    compound = false;
    answerDirection = 0;
    answerInterval = -1;
    answerNotes = TMidiPlayList();
}

QString TZIntDrill::generateQuestion()
{
    // An error from a draw ends the loop at once; a new draw is made just when the question is
    // good but the ladder lacks one of its notes. Other levels leave on the first pass, since the
    // ladder check applies to notate questions with the ladder as sole input.
    for (int attempt = 0; attempt < LadderAttempts; ++attempt) {
        const QString error = drawQuestion();
        if (!error.isEmpty() || !ladderOnly() || ladderHoldsAnswer())
            return error;
    }
    // Clears the last draw, which was complete but cannot be entered, before the level is refused.
    resetQuestion();
    return tr("TZIntTopic.generateQuestion: The solfege ladder, the only input of this level, has no rung for the "
              "notes of its intervals.");
}

bool TZIntDrill::ladderOnly() const
{
    return questionType == NotateQuestion && controllers.enabled && controllers.disableOtherEntry
        && controllers.count() == 1 && controllers.controllers[TLevelControllers::SolfegeLadder];
}

// Every note the student enters has a rung: its name stands in the ladder's degree table
// (a ladder on C has no rung for E sharp or C flat).
bool TZIntDrill::ladderHoldsAnswer() const
{
    const TSolfegeOptions &ladder = options.solfege;
    for (const TPitch &pitch : correctNotes.pitches()) {
        // Compares the spelled name without the octave, so F sharp does not match a rung for G
        // flat. One note without a rung is enough to reject the draw.
        if (std::find(ladder.degreeTable.cbegin(), ladder.degreeTable.cend(), pitch.noteName) == ladder.degreeTable.cend())
            return false;
    }
    return true;
}

QString TZIntDrill::drawQuestion()
{
    // The cast gives null for a level of another topic as well as for no level, and both end in
    // the error below.
    mLevel = qobject_cast<TZIntLevel *>(currentLevel());
    resetQuestion();
    if (!mLevel)
        return QStringLiteral("TZIntDrill.generateQuestion: No level.");

    // The position in this array becomes the question type, so its order must match the
    // QuestionType values. A negative result means that no type is enabled, and the type is then
    // put back to a valid value before the error is returned.
    questionType = randomEnabledIndexOf3(
        std::array<bool, 3>{mLevel->identifyQuestion, mLevel->notateQuestion, mLevel->inverseQuestion},
        mQuestionTypeGenerator);
    if (questionType < 0) {
        questionType = IdentifyQuestion;
        return QStringLiteral("TZIntDrill.generateQuestion: Unable to choose question type");
    }

    // The instrument's own clef comes first; the level's clefs are a fallback for when it has
    // none.
    clef = instrumentClef();
    if (clef == NoClef)
        clef = mLevel->clefs.chooseClef();
    if (clef == NoClef)
        return QStringLiteral("TZIntDrill.generateQuestion: Unable to choose clef type");

    QString instruction;
    // Must come before the reads of the controllers below, and before the ladder test in
    // generateQuestion, as it sets them up for this question. The instruction it fills in is used
    // later in the notate text.
    TLevelControllers::prepareQuestion(controllers, instruction, schoolClass.get(), mLevel->controllers, false);
    options.solfege.visible = controllers.controllers[TLevelControllers::SolfegeLadder];
    // The ladder puts do on the tonic in minor keys too, further down, which does not suit a style
    // that calls a minor tonic la.
    if (options.solfege.doStyle == TSolfegeEnumNS::movableDoLa)
        options.solfege.doStyle = TSolfegeEnumNS::movableDo;

    const bool notate = questionType == NotateQuestion;
    const bool inverse = questionType == InverseQuestion;
    TPitch first(TNoteNameNS::nnNone, StartOctave);
    TLevelIntervalGroup::Selection selection;
    if (mLevel->startRandom) {
        mLevel->intervals.chooseInterval(selection, TZIntLevel::RandomAscending, TZIntLevel::RandomDescending, choices,
                                         ChoiceLimit, inverse, !notate);
        if (selection.interval == intNone)
            return tr("TZIntTopic.generateQuestion: No start random interval found.");
        interval = selection.interval;
        // A unison has no direction to ask.
        if (selection.group == TZIntLevel::RandomDescending && intervalSteps(interval) == 0)
            selection.group = TZIntLevel::RandomAscending;
        direction = selection.group == TZIntLevel::RandomDescending;
        compound = mLevel->intervals.countIntervals(TZIntLevel::RandomAscending, TZIntLevel::RandomDescending) > 0;

        // Offset 0 leaves out start notes with double accidentals, offset 1 admits them in about
        // half of the draws, and any other offset admits them each time.
        const int quality = intervalQualityOffset(interval);
        const bool doubleAccidentals = quality == 0 ? false : quality == 1 ? TRandom::randomPercent(50) : true;
        QList<TNoteName> candidates;
        for (int name = 0; name < TNoteNameNS::nnNone; ++name) {
            if (!doubleAccidentals && isDoubleAccidental(name))
                continue;
            const TPitch start(TNoteName(name), StartOctave);
            // Keeps a start name if the interval can be spelled from it in the drawn direction, so
            // the random pick below is made among usable names.
            if (!spelledPitchAtInterval(start, interval, direction ? 1 : 0).isNone())
                candidates.append(TNoteName(name));
        }
        if (candidates.isEmpty())
            return tr("TZIntTopic.generateQuestion: No start note found for interval %1")
                .arg(intervalName(interval));
        first.noteName = candidates.at(TRandom::randomInt(int(candidates.size())));
        // Marks the question as having no key; the ladder then takes its do from the start note.
        key.keyTonality = TTonalityNS::tonNone;
    } else {
        const TKeyList &keys = mLevel->keys.keys;
        if (keys.isEmpty())
            return tr("TZIntTopic.generateQuestion: No keys selected.");
        // Both bounds are inclusive, hence the minus one. The list is known not to be empty here.
        key = keys.at(mKeyGenerator.generate(0, int(keys.size()) - 1));
        first.noteName = key.tonicNoteName();
        // A tonality other than major takes the minor groups, and the group the interval came from
        // then tells the direction.
        const bool major = key.keyTonality == TTonalityNS::tonMajor;
        const int ascending = major ? TZIntLevel::MajorAscending : TZIntLevel::MinorAscending;
        const int descending = major ? TZIntLevel::MajorDescending : TZIntLevel::MinorDescending;
        mLevel->intervals.chooseInterval(selection, ascending, descending, choices, ChoiceLimit, inverse, !notate);
        if (selection.interval == intNone)
            return tr("TZIntTopic.generateQuestion: No major/minor intervals selected.");
        interval = selection.interval;
        direction = selection.group == descending;
        compound = mLevel->intervals.countIntervals(ascending, descending) > 0;
        showKeySignature = mLevel->showKeySignature;
    }

    // For a tritone, the interval itself stays unresolved and is what the texts and the answer
    // use, while one spelling is drawn for the notes. From C, a tritone may be written C to F
    // sharp, with C to G flat as the alternative. For other intervals all three values are equal.
    spelledInterval = interval;
    alternativeInterval = interval;
    if (interval == intTritone || interval == intCompTritone) {
        const bool tritone = interval == intTritone;
        const int augmented = tritone ? intAug4 : intAug11;
        const int diminished = tritone ? intDim5 : intDim12;
        const bool augmentedFirst = TRandom::randomBool();
        spelledInterval = augmentedFirst ? augmented : diminished;
        alternativeInterval = augmentedFirst ? diminished : augmented;
    }

    const int way = direction ? TDirectionNS::dirDown : TDirectionNS::dirUp;
    // The spelling can fail in a tonic start, where the tonic was not tested beforehand, and a
    // random start was tested with the unresolved interval, not with the spelling drawn for a
    // tritone. The check below covers both.
    const TPitch second = spelledPitchAtInterval(first, spelledInterval, way);
    TMidiPlayList firstNote;
    firstNote.addPitch(first, WholeNoteCode);
    qCDebug(lcZIntDrill) << "start" << firstNote.toPitchString(false) << "interval"
                         << intervalName(spelledInterval) << "direction" << (direction ? "down" : "up") << "end"
                         << second.toString();
    // The key's tonic may lie where the interval cannot be spelled from it.
    if (second.isNone())
        return tr("TZIntTopic.generateQuestion: No start note found for interval %1")
            .arg(intervalName(interval));

    questionNotes = chordOf(first, second);
    qCDebug(lcZIntDrill) << "questionMP " << questionNotes.toPitchString(false);
    questionNotes.fitToClef(clef);
    qCDebug(lcZIntDrill) << "...adjusted " << questionNotes.toPitchString(false);
    // Corrects the fitted notes by one octave at most, and a note that is too high takes
    // precedence over one that is too low. In treble clef a top note of F7 lies one letter above
    // the limit E7, so both notes go down and it becomes F6. E sharp 7 still fits, as accidentals
    // do not count.
    if (const auto range = writtenRange(clef)) {
        int low = range->second;
        int high = range->first;
        for (const TPitch &pitch : questionNotes.pitches()) {
            low = std::min(low, letterOf(pitch));
            high = std::max(high, letterOf(pitch));
        }
        if (high > range->second)
            questionNotes.shiftOctaves(-1);
        else if (low < range->first)
            questionNotes.shiftOctaves(1);
    }

    // A descending interval that is merely to be named is shown from its lower note: G down to C
    // becomes C up to G, the same interval. A notate question keeps its direction, because the
    // student has to follow it.
    if (!notate && direction) {
        direction = false;
        questionNotes.reverse();
        questionNotes.makeBlockChord();
    }
    const TPitchList pitches = questionNotes.pitches();
    // Read after the fitting and the turning round, so it holds the final octave and, for a turned
    // interval, the lower note instead of the one drawn.
    startPitch = pitches.value(0, startPitch);
    first = startPitch;

    questionFeedbackNotes = questionNotes;
    // True for a notated tritone alone. Both chords start on the same note, and the augmented
    // spelling goes first whichever was drawn: a question of C to G flat gives C to F sharp, then
    // C to G flat.
    if (notate && spelledInterval != interval) {
        const TMidiPlayList other = chordOf(
            startPitch, spelledPitchAtInterval(startPitch, alternativeInterval, direction ? 1 : 0));
        questionFeedbackNotes.clear();
        if (spelledInterval == intDim5 || spelledInterval == intDim12) {
            questionFeedbackNotes.appendList(other);
            questionFeedbackNotes.appendList(questionNotes);
        } else {
            questionFeedbackNotes.appendList(questionNotes);
            questionFeedbackNotes.appendList(other);
        }
    }

    if (notate) {
        controllers.entryEnabled = true;
        controllers.stickyKeys = true;
        correctInterval = interval;
        correctSpelledInterval = spelledInterval;
        correctNotes = questionNotes;
        // A unison gets no direction word. The words carry their own leading space, so they can be
        // joined directly to the interval's name.
        const QString word = intervalSteps(interval) == 0 ? QString()
            : direction                                  ? tr(" DESCENDING")
                                                         : tr(" ASCENDING");
        const QString label = QStringLiteral("%1%2").arg(intervalName(interval), word);
        questionText = tr("Enter this interval: %1").arg(label);
        answerText = questionText;
        correctAnswerText = questionText;
        shortLabel = intervalShortName(interval) + word;
        // Changed after the two answer texts were copied, so the name of the input stays out of
        // them.
        if (!instruction.isEmpty() && controllers.disableOtherEntry)
            questionText = tr("Enter this interval on the %1: %2").arg(instruction, label);
        questionFeedback = tr("The interval was %1%2.").arg(intervalName(interval), word.toLower());
    } else {
        controllers.entryEnabled = false;
        controllers.stickyKeys = false;
        hideNotation = mLevel->identifyHideNotation && controllers.enabled;
        if (inverse) {
            // The inverse is that of the simple form, and it is written upward from the
            // upper note: a major 9th inverts to a minor 7th.
            correctInterval = intervalSimpleInversion(interval);
            // The spelling is inverted separately so that the notes match what is on the staff: a
            // written augmented 4th gives a diminished 5th.
            correctSpelledInterval = intervalSimpleInversion(spelledInterval);
            first = highestPitch(questionNotes);
            // For C to E, a major 3rd, the inverse starts on E and goes up a minor 6th to the next
            // C.
            correctNotes = chordOf(first, spelledPitchAtInterval(first, correctSpelledInterval, TDirectionNS::dirUp));
            questionText = tr("What is the INVERSE of this interval?");
            questionFeedback = tr("The inverse of %1 is %2.").arg(intervalName(interval), intervalName(correctInterval));
        } else {
            correctInterval = interval;
            correctSpelledInterval = spelledInterval;
            correctNotes = questionNotes;
            questionText = tr("What interval is this?");
            questionFeedback = tr("The interval was %1.").arg(intervalName(correctInterval));
        }
    }

    // The ladder starts from the question's first note, which for an inverse question is
    // its lower note, so that the ladder shows both notes of the question; its octaves
    // also hold the inverse written above the upper note.
    TSolfegeOptions &solfege = options.solfege;
    solfege.degreeBase = 1;
    // Fixed do stays on C. Movable do takes the tonic if there is a key, otherwise the question's
    // first note.
    if (solfege.doStyle == TSolfegeEnumNS::fixedDo)
        solfege.doNoteName = TNoteNameNS::nnC;
    else if (key.keyTonality != TTonalityNS::tonNone)
        solfege.doNoteName = key.tonicNoteName();
    else
        solfege.doNoteName = startPitch.noteName;
    // The ladder has to begin at the do at or below the start note. With do on G and a start on
    // C5, C sorts before G, so the base octave is 4.
    solfege.octaveBase = startPitch.octave - (startPitch.noteName < solfege.doNoteName ? 1 : 0);
    solfege.octaveCount = compound ? 3 : 2;
    solfege.ascending = !direction;
    // A descending question has its second note below the start, so the base moves down by the
    // span of the notes.
    if (direction)
        solfege.octaveBase -= correctNotes.octaveSpan();
    solfege.updateNoteNames();
    return {};
}

QString TZIntDrill::drillInfo()
{
    return QStringLiteral("correctInterval: %1,  correctMP: %2")
        .arg(intervalName(correctInterval), correctNotes.toNoteString(false));
}

QString TZIntDrill::isAnswerCorrect()
{
    TZIntAssessment::Answer answer;
    answer.interval = answerInterval;
    answer.notes = answerNotes;
    // The answer goes in with the student's choice or notes and comes back with direction,
    // interval and notes filled in. They are copied back because the result form shows them.
    const QString message = TZIntAssessment::assess(questionType, direction ? TDirectionNS::dirDown : TDirectionNS::dirUp,
                                                    interval, questionNotes, correctInterval, questionFeedback, answer);
    answerDirection = answer.direction;
    answerInterval = answer.interval;
    answerNotes = answer.notes;
    return message;
}

QWidget *TZIntDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    const bool inverse = questionType == InverseQuestion;
    const QString top = inverse ? tr("%1 & %2 (inverse)").arg(intervalName(interval), intervalName(correctInterval))
                                : tr("Correct answer - %1").arg(intervalName(interval));
    page->setScoreTwoCaptions(top, tr("Your answer - %1").arg(intervalName(answerInterval)));

    // Without a shown signature both staves get an empty one, so the result looks like the
    // question did.
    const TKeySignature signature = showKeySignature ? key.keySignature : TKeySignature();
    // Works on a copy, so adding the inverse after the question does not alter the stored feedback
    // notes.
    TMidiPlayList shown = questionFeedbackNotes;
    if (inverse)
        shown.appendList(correctNotes);
    page->setScoreTwoPartNotes(true, shown, clef, signature, TNotationJustifyNS::JustifySingleMiddle);
    page->setScoreTwoPartNotes(false, answerNotes, clef, signature, TNotationJustifyNS::JustifySingleMiddle);

    const TMidiPlayList questionPlay = TZIntAssessment::questionPlayback(questionNotes, correctNotes, inverse);
    // A right answer gets an empty list, which leaves the lower staff without playback and, below,
    // without marks.
    const TMidiPlayList answerPlay = correct ? TMidiPlayList() : TZIntAssessment::answerPlayback(answerNotes);
    const bool answerPlays = !answerPlay.isEmpty();
    page->setPlayNotes(&answerPlay, &questionPlay, nullptr);
    page->setQuestionPlayback(page->scoreTwoTop(), 0);
    page->setUserAnswerPlayback(answerPlays ? page->scoreTwoBottom() : nullptr, 0);
    if (correct)
        page->setScoreTwoBottomMarks(false, false);
    return page;
}

// Serves the full question as well as the entry staff with just the start note, so both have the
// same clef, signature and layout.
QSharedPointer<TNotationScore> TZIntDrill::questionScore(const TMidiPlayList &notes) const
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->defaultClefValue = clef;
    score->timeSigDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    TNotationPart *part = score->PartAdd(0);
    part->ClefSet(clef);
    part->MeasureAdd(0);
    if (showKeySignature)
        part->KeySigApply(key.keySignature, -1);
    score->BarAdd(0);
    part->PlayNotesLoad(notes, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    score->Relayout();
    return score;
}

// Reads the state left by the draw and changes none of it. The assessor may be null, so each use
// of it is guarded.
bool TZIntDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    const bool notate = questionType == NotateQuestion;
    if (assessor)
        assessor->setQuestionType(questionType);
    question.instructions = questionText;
    // Appears when a tritone is among the offered names, even if it is not the answer, so it gives
    // nothing away.
    if (choices.contains(intTritone) || choices.contains(intCompTritone))
        question.instructions2 = tr("Note: a tritone is an augmented 4th or diminished 5th. A compound tritone is an "
                                    "augmented 11th or diminished 12th.");

    if (controllers.usesScreenControllers()) {
        TDrill::ControllerParams params;
        // A copy is handed over, which keeps the question's own notes out of reach of the call.
        TMidiPlayList notes = questionNotes;
        buildControllerParams(params, notes, key.keySignature.sharps, notate);
        params.duplicates = TDrill::ControllerParams::Duplicates::CheckFirst;
        question.controllerParams = params;
    }

    // The assessor gets the complete question even for a notate question, where the student sees a
    // different score with the start note alone.
    const QSharedPointer<TNotationScore> score = questionScore(questionNotes);
    if (assessor)
        assessor->setNotation(score);

    if (notate) {
        TMidiPlayList given;
        given.addPitch(startPitch, WholeNoteCode);
        const QSharedPointer<TNotationScore> entry = questionScore(given);
        TNotationPart *part = entry->Part(0);
        if (TNotationVoice *voice = part->MeasureAt(0)->VoiceAt(0); voice && voice->Count() > 0) {
            // Locks the given note, so that the student can add the second note but not change the
            // one the interval is measured from.
            if (TNotationNote *note = voice->Event(0)->NoteAt(0))
                note->editable = false;
        }
        part->editable = true;
        part->EditableSet(true);
        // When the on-screen controller is the sole way to enter notes, the staff must not accept
        // the mouse. Otherwise notes are added to the chord on the staff, with extra room above
        // and below it.
        if (question.controllerParams && controllers.disableOtherEntry) {
            question.controllerParams->hideNotation = true;
            entry->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        } else {
            entry->EditOptionSet(TNotationEditOptionNS::ChordSingleNote, true);
            entry->MouseModeSet(TNotationMouseModeNS::EditingChords, true);
            entry->minimumAboveDefault = NotationMinimumSpacing;
            entry->minimumBelowDefault = NotationMinimumSpacing;
        }
        entry->Relayout();
        question.notation = entry;
        question.submitEnabled = true;
        question.clearLabel = tr("Clear My Answer");
    } else {
        // The staff is left out just when a controller is there to show the interval; without one,
        // the student would have nothing to look at.
        if (!(question.controllerParams && hideNotation))
            question.notation = score;
        auto list = QSharedPointer<TDrill::Choices>::create();
        QList<int> values;
        int correctIndex = -1;
        // Names and values are filled in step, so one index serves both. If the offers are a 3rd,
        // a 5th and a 6th and the 5th is right, the index is 1; it stays -1 if the right interval
        // is not offered.
        for (const int offered : std::as_const(choices)) {
            if (offered == correctInterval)
                correctIndex = int(values.size());
            list->list.append(TDrill::Choice(intervalShortName(offered)));
            values.append(offered);
        }
        question.choices = list;
        if (assessor) {
            // The index is cleared before the lists are replaced and set again afterwards, so it
            // never refers to a list it was not made for.
            assessor->setChoice(-1);
            assessor->setChoices(list);
            assessor->setValues(values);
            assessor->setChoice(correctIndex);
        }
    }

    if (assessor)
        storeQuestion(*assessor);
    return true;
}

// Setting an undeclared name on a QObject creates a dynamic property without an error, so a name
// here must match the assessor's declaration exactly. The plain integers are cast to the enum
// types that the properties have.
void TZIntDrill::storeQuestion(QObject &assessor) const
{
    // The interval assessor keeps these as properties of these names, stored with a result.
    assessor.setProperty("questionClef", QVariant::fromValue(TClefType(clef)));
    assessor.setProperty("questionDirection",
                         QVariant::fromValue(direction ? TDirectionNS::dirDown : TDirectionNS::dirUp));
    assessor.setProperty("questionInterval", QVariant::fromValue(TIntervalName(interval)));
    assessor.setProperty("questionKey", QVariant::fromValue(key));
    assessor.setProperty("questionMP", questionNotes.toNoteString(false));
    assessor.setProperty("questionMPFeedback", questionFeedbackNotes.toNoteString(false));
    assessor.setProperty("questionShowKeySig", showKeySignature);
    assessor.setProperty("correctInterval", QVariant::fromValue(TIntervalName(correctInterval)));
    // The spelling of the right answer is kept by these notes alone; the stored interval still
    // says tritone.
    assessor.setProperty("correctMP", correctNotes.toNoteString(false));
}
