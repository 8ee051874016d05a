/*
 * Builds one metre recognition question from the current level, offers it to the form through
 * public fields or as a Question with a matching assessor, and marks the answer. generateQuestion
 * fills the shared state (type, time signature, groupings, notes, choices) that the other methods
 * read, so it has to run first. Scores are built afresh from that state on request: emptyScore is
 * the common base, and barredScore and loadUnbarred are two ways to lay the rhythm out. The answer
 * comes back in chosenIndex or userPart, which isAnswerCorrect then judges.
 */
#include "topics/z_metrec/z_metrec_drill.h"

#include "application/settings/program_settings.h"
#include "content/drill_metronome.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "content/topics/generic_drill_info.h"
#include "core/random/random.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_metrec/z_metrec_assessor.h"
#include "topics/z_metrec/z_metrec_level.h"

#include <algorithm>

namespace {

constexpr int NoClef = 4;
constexpr int TrebleClef = 0;
constexpr int MaxChoiceColumns = 3;

} // namespace

TZMetRecDrill::TZMetRecDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    reset();
}

TZMetRecDrill::~TZMetRecDrill() = default;

// Leaves no rhythm, no time signature and no answer. The two parts become new empty ones rather
// than null, because generateQuestion and compareBarLines dereference them without a check.
void TZMetRecDrill::reset()
{
    numBars = 0;
    clefKind = NoClef;
    keySig = TKey();
    rhythmNotes.clear();
    questionSmf.clear();
    timeSigNum = TSMF::NoTimeSig;
    questionType = TimeSigType;
    choiceTexts.clear();
    // Stays at -1 for a bar-line question, which has no choices.
    correctIndex = -1;
    correctPart = std::make_unique<TNotationPart>();
    chosenIndex = -1;
    userPart = std::make_unique<TNotationPart>();
}

// Returns an empty string on success and a message on failure. The reset comes first, so a failure
// leaves no notes or choices of the previous question behind.
QString TZMetRecDrill::generateQuestion()
{
    reset();
    const auto *level = qobject_cast<TZMetRecLevel *>(currentLevel());
    const int type = level ? randomEnabledIndexOf3(level->questionTypes, TRandom::defaultGenerator()) : -1;
    // A null record covers both a missing level and a level with no time signature to offer, which
    // is why level is used unchecked after the test below.
    const TLevelRhythmTimeSig *record = level ? level->rhythm.chooseTimeSig() : nullptr;
    if (!record)
        return QStringLiteral("TZMetRecTopic.generateQuestion: No time sigs to choose from.");
    questionType = type;
    timeSigNum = record->timeSig;
    const TGroupingPair grouping = options.chooseGrouping(timeSigNum);
    beamGrouping = grouping.beam;
    beatGrouping = grouping.beat;

    // The metre-type question shows empty bars, so it skips generation and keeps the empty notes,
    // cleared SMF and zero bar count left by reset.
    if (type != MeterType) {
        TRhy_Generator generator;
        record->fillRhythmOptions(generator, true);
        if (!generator.generate())
            return QStringLiteral("TZMetRecTopic.generateQuestion: Unable to generate rhythm. ") + generator.log;
        numBars = generator.numBars;
        // The SMF is built in layers: the rhythm, then its accents, then the metronome. The
        // accents are added before the metronome, whose own emphasis is a separate argument. Both
        // emphases fall back to 0 without program settings.
        generator.renderToPlayList(questionSmf, options.drumNumber);
        const TProgramSettings *settings = TProgramSettings::instance();
        questionSmf.addBeatAccents(1, settings ? settings->emphasisRhythm() : 0, timeSigNum, beatGrouping);
        questionSmf.addMetronome(numBars, 0, metronomeOptionsOf(options), beatGrouping, TSMF::NoTimeSig, 0,
                                 settings ? settings->emphasisMetronome() : 0);
        questionSmf.setTempo(record->chooseTempo());
        generator.appendResultNotes(rhythmNotes, RhythmNote);
        keySig = TKey();
        correctPart->PlayNotesLoadMeter(rhythmNotes, timeSigNum, 0, TNotationStemDirectionNS::StemEither, true);
    }

    QString instruction;
    switch (type) {
    case TimeSigType:
        clefKind = TrebleClef;
        // The returned index is the place of the right text in choiceTexts. Marking compares
        // indexes, not texts, so the list must keep its order from here on.
        correctIndex = level->rhythm.chooseTimeSigChoices(choiceTexts, WrongChoiceCount, timeSigNum);
        instruction = tr("Identify the time signature.");
        break;
    case MeterType:
        clefKind = NoClef;
        correctIndex = level->rhythm.chooseMeterTypeChoices(choiceTexts, WrongChoiceCount, timeSigNum);
        instruction = tr("Select the definition of the metre.");
        break;
    case BarLineType:
        clefKind = TrebleClef;
        instruction = tr("Enter the missing barlines.");
        break;
    default:
        return tr("TZMetRecTopic.generateQuestion: Unhandled question type %1.").arg(type);
    }
    instructionText = instruction;
    return {};
}

QString TZMetRecDrill::drillInfo()
{
    return TTimeSigData::timeSigName(timeSigNum);
}

QSharedPointer<TNotationScore> TZMetRecDrill::emptyScore() const
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->defaultClefValue = clefKind;
    score->defaultClefKind = clefKind;
    score->KeySigSet(keySig.keySignature);
    score->snapToEvents = true;
    score->defaultMeter = timeSigNum;
    score->defaultBeatGrouping = beatGrouping;
    score->defaultBeamGrouping = beamGrouping;
    TNotationPart *part = score->PartAdd(-1);
    part->ClefSet(clefKind);
    part->KeySigSet(keySig.keySignature);
    return score;
}

// The bar lines come from loading the notes against a score whose default metre is the question's;
// loadUnbarred passes neither a score nor a metre.
QSharedPointer<TNotationScore> TZMetRecDrill::barredScore() const
{
    QSharedPointer<TNotationScore> score = emptyScore();
    score->Part(0)->PlayNotesLoad(rhythmNotes, score.data(), 0, TNotationStemDirectionNS::StemEither, true);
    score->MouseModeSet(TNotationMouseModeNS::Nothing, false);
    score->Relayout();
    return score;
}

void TZMetRecDrill::loadUnbarred(TNotationPart &part) const
{
    // The range is inclusive: nine notes give 0 to 8.
    part.PlayNotesLoadRange(rhythmNotes, 0, int(rhythmNotes.size()) - 1, nullptr, TNotationPart::PlayMeterNone, 0,
                            TNotationStemDirectionNS::StemEither, true, QString(), QString(), true);
}

// Serves the stored or displayed question and its assessor from the same state. An unknown type
// returns false before the notation is assigned or the assessor is touched.
bool TZMetRecDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructionText;
    question.submitEnabled = true;
    // Remains null for the bar-line type, and the assessor is then given that null.
    QSharedPointer<TDrill::Choices> choices;
    if (questionType == TimeSigType || questionType == MeterType) {
        choices = QSharedPointer<TDrill::Choices>::create();
        for (const QString &text : std::as_const(choiceTexts))
            choices->list.append(TDrill::Choice(text));
        // Two choices give 2 and six give 3, so the value never exceeds the number of choices.
        choices->fixed = std::min<qlonglong>(choiceTexts.size(), MaxChoiceColumns);
        question.choices = choices;
    }

    QSharedPointer<TNotationScore> score = emptyScore();
    TNotationPart *part = score->Part(0);
    QSharedPointer<TNotationScore> assessed;
    switch (questionType) {
    case TimeSigType:
        part->PlayNotesLoad(rhythmNotes, score.data(), 0, TNotationStemDirectionNS::StemEither, true);
        part->timeSigDraw = false;
        score->timeSigDraw = false;
        score->justified = TNotationJustifyNS::JustifyMulti;
        score->MouseModeSet(TNotationMouseModeNS::Nothing, false);
        // The assessor needs its own copy because its score draws the time signature, which is the
        // very answer the question's score has to hide.
        assessed = QSharedPointer<TNotationScore>(score->Clone(false, false, true));
        assessed->timeSigDraw = true;
        assessed->Part(0)->timeSigDraw = true;
        break;
    case MeterType:
        for (int i = 0; i < TZMetRecDrill::EmptyBars; ++i)
            score->BarAdd(-1);
        part->timeSigDraw = true;
        score->timeSigDraw = true;
        score->justified = TNotationJustifyNS::JustifySingle;
        score->MouseModeSet(TNotationMouseModeNS::Nothing, false);
        // Nothing is hidden in this type, so the question and the assessor share one score object,
        // and the Relayout below serves both.
        assessed = score;
        break;
    case BarLineType:
        loadUnbarred(*part);
        score->sizeBarsToEvents = true;
        // This layout runs before automatic beams and tuplets are switched off; the one after the
        // switch runs with both off.
        score->Relayout();
        part->beamAuto = false;
        part->tupletAuto = false;
        part->editable = true;
        part->EditableSet(true);
        part->timeSigDraw = true;
        score->timeSigDraw = true;
        score->justified = TNotationJustifyNS::JustifySingle;
        score->MouseModeSet(TNotationMouseModeNS::EditingBarLines, false);
        question.clearLabel = tr("Clear My Answer");
        assessed = barredScore();
        break;
    default:
        return false;
    }
    score->Relayout();
    question.notation = score;

    if (assessor) {
        assessor->setQuestionType(questionType);
        assessor->setChoice(correctIndex);
        assessor->setChoices(choices);
        assessor->setNotation(assessed);
        // Only this topic's assessor takes the rhythm file. It receives a copy, so a later reset
        // of the drill does not empty it.
        if (auto *metre = qobject_cast<TZMetRecAssessor *>(assessor))
            metre->setQuestionSMFMetro(QSharedPointer<TSMF>::create(questionSmf));
    }
    return true;
}

// The student's part replaces the empty one, so both sides are compared under the same metre and
// groupings. Cloning keeps userPart for the second comparison made by the result page.
QString TZMetRecDrill::compareBarLines(const QSharedPointer<TNotationScore> &compareScore, int &expected,
                                       int &incorrect, int &correct) const
{
    QSharedPointer<TNotationScore> answer = emptyScore();
    answer->PartDelete(0);
    answer->PartAppend(userPart->Clone(true, false, true));
    return TGenericDrillInfo::compareBarLines(barredScore(), answer, compareScore, expected, incorrect, correct);
}

// An empty string means the answer is right; anything else is the text to show.
QString TZMetRecDrill::isAnswerCorrect()
{
    switch (questionType) {
    case TimeSigType:
    case MeterType: {
        // With four choices, 0 to 3 pass. The test also protects the at() call below, which must
        // not get an index out of range.
        if (chosenIndex < 0 || chosenIndex >= choiceTexts.size())
            return tr("Answer not selected.");
        if (chosenIndex == correctIndex)
            return {};
        const QString right = choiceTexts.value(correctIndex);
        const QString chosen = choiceTexts.at(chosenIndex);
        if (questionType == TimeSigType)
            return tr("The correct time signature was %1.  You chose %2.").arg(right, chosen);
        return tr("The correct answer for time signature %1 is %2.  You chose %3.")
            .arg(TTimeSigData::timeSigName(timeSigNum), right, chosen);
    }
    case BarLineType: {
        int expected = 0;
        int incorrect = 0;
        int right = 0;
        // The score of the two parts is thrown away here; marking needs just the text and the
        // counts.
        const QString text = compareBarLines(QSharedPointer<TNotationScore>::create(), expected, incorrect, right);
        // Any other text ends the marking before setComplexResult, so no counts are recorded for
        // it. A right answer and a plain wrong one both go on to record theirs.
        if (!text.isEmpty() && text != QLatin1String("Incorrect."))
            return text;
        setComplexResult(expected, incorrect, right);
        return text;
    }
    default:
        return tr("TYMetRecTopic.isAnswerCorrect: Unhandled question type %1.").arg(questionType);
    }
}
