/*
 * Makes, shows and marks one transposition question. generateQuestion draws in a fixed order, each
 * step using the one before: question type, instrument, key range, keys, concert part, clef,
 * written part and options. fillQuestion then turns that state into scores for the screen and,
 * when an assessor is given, stores what is needed to mark the question later. The form sets
 * answerIndex or answerPart before isAnswerCorrect compares them with the state. The music is
 * always composed at concert pitch, and the question type only decides which of the two parts is
 * shown and which is asked for.
 */
#include "topics/z_instra/z_instra_drill.h"

#include "content/melody/mel_generator.h"
#include "content/melody/mel_params.h"
#include "content/music/grouping_pair.h"
#include "content/music/interval.h"
#include "core/random/random.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_written_staff.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_instra/z_instra_assessor.h"
#include "topics/z_instra/z_instra_level.h"
#include "topics/z_instra/z_instra_transposition.h"

#include <QtCore/QList>

namespace {

constexpr int NoClef = 4;
constexpr int MelodyNoteSet = 35;
constexpr int MelodyPatternSetting = 3;
constexpr int SingleNoteOctave = 5;
constexpr int WholeNote = 1;
constexpr int SpacingNotate = 50;
constexpr int MarginTopNotate = 10;
// Ways to make a wrong option: the instrument's own interval taken downwards, another instrument's
// interval up or down, or a random interval.
constexpr int KindOwnDown = 0;
constexpr int KindOtherUp = 1;
constexpr int KindOtherDown = 2;
constexpr int KindRandom = 3;

} // namespace

TZInsTraDrill::TZInsTraDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZInsTraDrill::~TZInsTraDrill() = default;

void TZInsTraDrill::resetQuestion()
{
    questionType = 0;
    instrument.reset();
    keyRange.reset();
    displayName.clear();
    concertKey = TKey();
    writtenKey = TKey();
    concertPart.clear();
    writtenPart.clear();
    timeSig = TTimeSigNS::ts44;
    groupingLabel.clear();
    grouping.clear();
    clef = NoClef;
    melody = false;
    revealKey = false;
    showQuestionKeySig = false;
    answerKeySig = false;
    // Emptied because a writing question fills just one option, and the others would otherwise
    // keep parts of the previous question.
    for (TMidiPlayList &option : optionParts)
        option.clear();
    correctIndex = -1;
    answerIndex = -1;
    answerPart.Clear();
}

QString TZInsTraDrill::caption() const
{
    // displayName includes the key and is set only once a key range is drawn; before an instrument
    // is drawn the caption is empty.
    if (revealKey)
        return displayName;
    return instrument ? instrument->name.text() : QString();
}

const TMidiPlayList &TZInsTraDrill::questionPart() const
{
    // Types 1 and 3 start from the written part. questionKey, answerKey and correctPart repeat
    // this test, so a new question type has to be added to all four.
    return questionType == ChooseConcert || questionType == NotateConcert ? writtenPart : concertPart;
}

const TKey &TZInsTraDrill::questionKey() const
{
    return questionType == ChooseConcert || questionType == NotateConcert ? writtenKey : concertKey;
}

const TKey &TZInsTraDrill::answerKey() const
{
    return questionType == ChooseConcert || questionType == NotateConcert ? concertKey : writtenKey;
}

const TMidiPlayList &TZInsTraDrill::correctPart() const
{
    return questionType == ChooseConcert || questionType == NotateConcert ? concertPart : writtenPart;
}

// Returns an empty string on success, else the error text. After an error the state is only partly
// filled, for example without a key range, so it must not be shown.
QString TZInsTraDrill::generateQuestion()
{
    resetQuestion();
    mLevel = qobject_cast<TZInsTraLevel *>(currentLevel());
    if (!mLevel)
        return QStringLiteral("TZInsTraDrill.generateQuestion: No level.");

    questionType = randomEnabledIndexOf4(mLevel->questionTypes, mUniform);
    if (questionType < 0) {
        // The negative result is replaced so that questionType holds a valid value even after the
        // error.
        questionType = 0;
        return QStringLiteral("TZInsTraTopic.generateQuestion: No question types selected.");
    }

    TInstrumentList available;
    // Only transposing instruments are drawn, so a level whose instruments are all at concert
    // pitch ends with the error below.
    mLevel->instruments.instruments.transposing(available);
    if (available.isEmpty())
        return QStringLiteral("TZInsTraDrill.generateQuestion: Available list is empty.");
    instrument = available.randomInstrument();

    // One of all the instrument's key ranges is drawn when the level allows the extended keys or
    // the instrument has no common one; otherwise the common range is used. keyRange stays null if
    // the list to draw from is empty.
    if (mLevel->keyExtended || !instrument->commonKeyRange()) {
        if (!instrument->keyRanges.isEmpty())
            keyRange = instrument->keyRanges.at(TRandom::randomInt(int(instrument->keyRanges.size())));
    } else {
        keyRange = instrument->commonKeyRange();
    }
    if (!keyRange)
        return QStringLiteral("TZInsTraDrill.generateQuestion: Unable to pick a key.");

    displayName = instrument->keyRangeNameKeyFirst(keyRange);
    answerKeySig = mLevel->answerKeySig;
    showQuestionKeySig = mLevel->keySigs.showKeySignature;
    // The key is also revealed when the range was drawn from the whole list, since the
    // instrument's plain name would not tell which key is meant.
    revealKey = mLevel->keyReveal || mLevel->keyExtended || !instrument->commonKeyRange();

    concertKey = TKey(TRandom::randomBool() ? TTonalityNS::tonMajor : TTonalityNS::tonMinor,
                      mLevel->keySigs.chooseKeySig());
    // Derived from the concert key, so the two keys always differ by the transposition of the
    // chosen range.
    writtenKey = keyRange->transposeKey(concertKey);

    melody = mLevel->melody;
    if (melody) {
        TMel_Params parameters;
        // The same metre that resetQuestion puts in timeSig. The groupings and the comparison of
        // answers use timeSig, so the two must be changed together.
        parameters.timeSig = TTimeSigNS::ts44;
        parameters.key = concertKey;
        parameters.noteSetNum = MelodyNoteSet;
        parameters.maxInterval = TIntervalNameNS::intPer5;
        parameters.rhythmLevel = MelodyPatternSetting;
        parameters.numBars = mLevel->melodyBars;
        parameters.clef = NoClef;
        parameters.anacrusis = false;
        parameters.allowRests = false;
        parameters.allowTriplets = false;
        const QString error = TMel_Generator::generateMelody(parameters);
        if (!error.isEmpty())
            return error;
        TMel_Generator::appendMelodyNotes(parameters, concertPart, 0);
        const TGroupingPair pair = options.chooseGrouping(timeSig);
        groupingLabel = pair.beam;
        grouping = pair.beat;
    } else {
        // Without a melody the part is a single whole note on one of the seven degrees of the
        // concert key.
        const int degree = TRandom::randomRange(1, 7);
        concertPart.addNote(concertKey.degreeNoteName(degree), SingleNoteOctave, WholeNote);
    }

    const int low = keyRange->rangeMidiNote(false, true);
    const int high = keyRange->rangeMidiNote(false, false);
    // Fitting is skipped when the range has no usable limits, such as a low of 0, or a low of 60
    // with a high of 55. It must happen before the clef and the written part are worked out,
    // because both depend on the final octave.
    if (low > 0 && high >= low)
        concertPart.fitToNoteRange(low, high);
    // Chosen from the concert part and then used for every staff of the question, the written part
    // included.
    clef = concertPart.bestClef(keyRange->clefBass, keyRange->clefTenor, keyRange->clefAlto, keyRange->clefTreble);
    writtenPart = insTraWrittenPart(concertPart, *keyRange, concertKey, writtenKey);

    correctIndex = TRandom::randomInt(OptionCount);
    // correctPart needs both parts, so this follows their creation. Writing types get the correct
    // option too, but no wrong ones.
    optionParts[std::size_t(correctIndex)] = correctPart();
    if (isChoiceType())
        return buildDistractors();
    return {};
}

// Fills the positions other than correctIndex, which must already hold the correct part. With
// correctIndex 1, position 0 is drawn first and has to differ from option 1; position 2 then has
// to differ from both option 1 and option 0.
QString TZInsTraDrill::buildDistractors()
{
    const QSharedPointer<TInstrumentKeyRange> other = mLevel->instruments.chooseOtherInstrument(*keyRange);
    // Shared by both wrong positions, so each kind in it is taken at most once per question. A
    // kind whose result is rejected is not put back.
    QList<int> bag{KindRandom};
    // Up and down by a unison are the same, so this kind would give nothing new.
    if (keyRange->transposeInterval != TIntervalNameNS::intUnison)
        bag.append(KindOwnDown);
    // These two kinds enter the bag only when another instrument was found, which is why the
    // switch below can use it without a test.
    if (other) {
        bag.append(KindOtherUp);
        bag.append(KindOtherDown);
    }
    // The reference stays valid while other options are assigned, because the array has a fixed
    // size and this position is skipped.
    const TMidiPlayList &right = optionParts[std::size_t(correctIndex)];
    int firstWrong = -1;
    for (int position = 0; position < OptionCount; ++position) {
        if (position == correctIndex)
            continue;
        bool accepted = false;
        for (int attempt = 0; attempt < MaxDistractorTries && !accepted; ++attempt) {
            // Once the bag is empty every further try is random. With all four kinds in it, at
            // most four draws come from the bag.
            const int kind = bag.isEmpty() ? KindRandom : bag.takeAt(TRandom::randomInt(int(bag.size())));
            int interval = TIntervalNameNS::intUnison;
            int direction = TDirectionNS::dirUp;
            int octaves = keyRange->octave;
            switch (kind) {
            case KindOwnDown:
                interval = keyRange->transposeInterval;
                direction = TDirectionNS::dirDown;
                break;
            case KindOtherUp:
            case KindOtherDown:
                interval = other->transposeInterval;
                direction = kind == KindOtherUp ? TDirectionNS::dirUp : TDirectionNS::dirDown;
                octaves = other->octave;
                break;
            default:
                // 1 to 11 semitones leaves out the unison and the full octave, which would keep
                // the note names.
                interval = intervalFromSemitones(TRandom::randomRange(1, 11));
                direction = TRandom::randomBool() ? TDirectionNS::dirUp : TDirectionNS::dirDown;
                break;
            }
            // Each try starts again from the concert part, whichever part is asked for, so shifts
            // do not add up over the tries.
            TMidiPlayList wrong = concertPart;
            wrong.transposeByInterval(TIntervalName(interval), direction);
            wrong.shiftOctaves(octaves);
            if (wrong.equals(right, true))
                continue;
            // Comparing with the first wrong option is enough for three options; a larger
            // OptionCount would need a comparison with every earlier one.
            if (firstWrong >= 0 && wrong.equals(optionParts[std::size_t(firstWrong)], true))
                continue;
            optionParts[std::size_t(position)] = wrong;
            accepted = true;
        }
        // One position without a usable part fails the whole question, so the form does not get an
        // empty option.
        if (!accepted)
            return QStringLiteral("TZInsTraDrill.generateQuestion: Unable to find distinct wrong answers.");
        if (firstWrong < 0)
            firstWrong = position;
    }
    return {};
}

QString TZInsTraDrill::drillInfo()
{
    return QStringLiteral("correctMP = ") + correctPart().toNoteString(false);
}

QSharedPointer<TNotationScore> TZInsTraDrill::questionScore(bool withPart) const
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->justified = melody ? TNotationJustifyNS::JustifySingle : TNotationJustifyNS::JustifySingleMiddle;
    score->defaultMeter = timeSig;
    score->defaultBeatGrouping = grouping;
    score->defaultBeamGrouping = groupingLabel;
    score->defaultClefValue = clef;
    // The settings above are made in both cases; the part, its key signature and the layout come
    // only on request.
    if (withPart) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(clef);
        part->PlayNotesLoad(questionPart(), score.data(), 0, TNotationStemDirectionNS::StemEither, true);
        if (showQuestionKeySig)
            part->KeySigApply(questionKey().keySignature, -1);
        score->Relayout();
    }
    return score;
}

namespace {

// A score with the settings of the given one holding one part in the clef with the notes,
// with the key signature when one is given, laid out.
QSharedPointer<TNotationScore> partScore(const TNotationScore &settings, int clef, const TMidiPlayList &notes,
                                         const TKeySignature *keySignature)
{
    // The clone carries the metre, groupings and spacing over, so an option is laid out like the
    // question.
    QSharedPointer<TNotationScore> score(settings.Clone(false, false, false));
    TNotationPart *part = score->PartAdd(-1);
    part->ClefSet(clef);
    part->PlayNotesLoad(notes, score.data(), 0, TNotationStemDirectionNS::StemEither, true);
    if (keySignature)
        part->KeySigApply(*keySignature, -1);
    score->Relayout();
    return score;
}

} // namespace

// Without an assessor only the question is filled. With one, the same data is stored for later
// marking: the type, the question score and the choices, and for this topic's own assessor the two
// captions as well.
bool TZInsTraDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    auto *own = qobject_cast<TZInsTraAssessor *>(assessor);
    if (assessor)
        assessor->setQuestionType(questionType);
    const QString name = caption();
    const bool writtenShown = questionType == ChooseConcert || questionType == NotateConcert;
    const QString questionCaption = writtenShown ? name : tr("Concert Pitch");
    const QString correctCaption = writtenShown ? tr("Concert Pitch") : name;
    const QSharedPointer<TNotationScore> score = questionScore(true);
    // This score is stored without a part name or entry staff. The changes for display below are
    // made on clones of it.
    if (assessor)
        assessor->setNotation(score);
    if (own) {
        own->correctCaption = correctCaption;
        own->questionCaption = questionCaption;
    }
    // The escaped name is for the instructions only; the staff labels take the name as it is.
    const QString escapedName = name.toHtmlEscaped();

    if (!isChoiceType()) {
        QSharedPointer<TNotationScore> shown(score->Clone(false, false, true));
        shown->minimumAboveDefault = SpacingNotate;
        shown->minimumBelowDefault = SpacingNotate;
        shown->measureMarginTop = MarginTopNotate;
        if (shown->PartCount() > 0) {
            shown->Part(0)->partName = questionCaption;
            shown->Part(0)->partNameFont = TNotationFontRoleNS::FontPartLabel;
        }
        TNotationPart *entry = shown->PartAdd(-1);
        entry->ClefSet(clef);
        // A copy, so the question part keeps its notes when setNoteNum overwrites them for the
        // entry staff.
        TMidiPlayList rhythm = questionPart();
        rhythm.setNoteNum(0, true);
        entry->PlayNotesLoad(rhythm, shown.data(), 0, TNotationStemDirectionNS::StemEither, true);
        // For writing types the level's answerKeySig decides whether the student gets the key
        // signature; revealKey has no part in it.
        if (answerKeySig)
            entry->KeySigApply(answerKey().keySignature, -1);
        entry->partName = correctCaption;
        entry->partNameFont = TNotationFontRoleNS::FontPartLabel;
        entry->editable = true;
        // Only the second staff is opened for editing; the question staff above it gets no such
        // call.
        entry->EditableSet(true);
        shown->promptFollowsDurations = melody;
        shown->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        shown->Relayout();
        question.notation = shown;
        question.submitEnabled = true;
        question.clearLabel = tr("Clear My Answer");
        question.instructions = questionType == NotateWritten
            ? tr("Transpose the concert pitch part for the %1.").arg(escapedName)
            : tr("Rewrite the %1 part in concert pitch.").arg(escapedName);
        if (assessor) {
            auto list = QSharedPointer<TDrill::Choices>::create();
            TDrill::Choice choice;
            const TKeySignature key = answerKey().keySignature;
            // The expected part becomes the only choice, which the assessor reads as the first of
            // its list. It has a key signature exactly when the entry staff has one.
            choice.notation = partScore(*score, clef, correctPart(), answerKeySig ? &key : nullptr);
            list->list.append(choice);
            assessor->setChoices(list);
        }
        return true;
    }

    QSharedPointer<TNotationScore> shown(score->Clone(false, false, true));
    if (shown->PartCount() > 0) {
        shown->Part(0)->partName = questionCaption;
        shown->Part(0)->partNameFont = TNotationFontRoleNS::FontPartLabel;
    }
    shown->Relayout();
    question.notationShow = shown;
    auto list = QSharedPointer<TDrill::Choices>::create();
    list->fixed = 1;
    const TKeySignature key = answerKey().keySignature;
    for (const TMidiPlayList &option : optionParts) {
        TDrill::Choice choice;
        // Options show the answer's key signature when the key is revealed. All three get the same
        // one, so it does not point to the correct option.
        choice.notation = partScore(*score, clef, option, revealKey ? &key : nullptr);
        list->list.append(choice);
    }
    question.choices = list;
    question.instructions = questionType == ChooseConcert
        ? tr("Which of these shows the %1 part in concert pitch?").arg(escapedName)
        : tr("Which of these is correctly transposed for %1?").arg(escapedName);
    if (assessor) {
        // The question and the assessor share one list, so a later change to it would reach both.
        // The correct index is given only to the assessor.
        assessor->setChoices(list);
        assessor->setChoice(correctIndex);
    }
    return true;
}

// An empty string means correct; otherwise the text is either the prompt to select an option or
// the mark for a wrong answer.
QString TZInsTraDrill::isAnswerCorrect()
{
    if (isChoiceType()) {
        // resetQuestion leaves -1 here, so a question without a selection ends at this test and
        // answerPart stays unchanged.
        if (answerIndex < 0 || answerIndex >= OptionCount)
            return tr("Answer not selected.");
        // The chosen option is copied into answerPart, so that it holds the student's part for
        // choosing types as it does for writing types.
        answerPart.Clear();
        answerPart.PlayNotesLoadMeter(optionParts[std::size_t(answerIndex)], timeSig, 0,
                                      TNotationStemDirectionNS::StemEither, true);
        return answerIndex == correctIndex ? QString() : QStringLiteral("Incorrect.");
    }
    TNotationCompareContext context;
    // The entered staff is compared with the notes of the correct part in the question's metre;
    // the context collects the details of the comparison.
    const bool same = writtenStaffMatches(answerPart, correctPart(), timeSig, context);
    // The detailed counts are passed on for melodies only; a single note is simply right or wrong.
    if (melody)
        setComplexCounts(*this, context);
    return same ? QString() : QStringLiteral("Incorrect.");
}
