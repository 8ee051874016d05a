/*
 * Generates a key-change question and keeps it in the object's fields, which the answer check, the
 * score builder and the question export then read. generateQuestion must therefore succeed before
 * the other methods give useful results. The level supplies the enabled question types,
 * modulations and key limits, while a stored file supplies the music. The student's answer comes
 * back as an index into choiceTexts, the same list that correctChoice indexes.
 */
#include "topics/z_mod/modulation_drill.h"

#include "content/drill_options.h"
#include "content/music/clef_type.h"
#include "content/music/grouping_pair.h"
#include "content/theory_reference/modulation.h"
#include "core/random/random.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_mod/modulation_assessor.h"
#include "topics/z_mod/modulation_level.h"
#include "topics/z_mod/modulation_logging.h"

#include <algorithm>

namespace {

// Passages are drawn by number, starting at 1, so this must match the files that TModulation::load
// can find for each modulation.
constexpr int FileCount = 24;
constexpr int DefaultTimeSig = 8;
constexpr int DefaultTempo = 90;
constexpr int LongScoreBars = 4;
constexpr int LongScoreZoom = 80;
constexpr int ScoreZoom = 100;

} // namespace

int TDrillModulation::scoreZoom(int barCount)
{
    // A score of 4 bars keeps zoom 100; one of 5 bars gets 80.
    return barCount > LongScoreBars ? LongScoreZoom : ScoreZoom;
}

TDrillModulation::TDrillModulation(bool played, TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
    , mPlayed(played)
{
}

TDrillModulation::~TDrillModulation() = default;

// Runs before each question. The choice texts are appended later, so without the clearing here the
// previous question's choices would stay in the list and shift the indexes.
void TDrillModulation::reset()
{
    questionType = ModulationTypeQuestion;
    startKey = TKey();
    finalKey = TKey();
    modulation = nullptr;
    startKeyCount = 0;
    fileNumber = 0;
    questionSMF.reset();
    upperNotes.clear();
    lowerNotes.clear();
    timeSig = DefaultTimeSig;
    beamGrouping.clear();
    beatGrouping.clear();
    choiceTexts.clear();
    correctAnswerMessage.clear();
    instructions.clear();
    correctChoice = -1;
    studentChoice = -1;
}

// Returns an empty string on success and an error text otherwise. The reset comes before the level
// check, so a failed call does not leave the previous question in place.
QString TDrillModulation::generateQuestion()
{
    auto *level = qobject_cast<TLevelModulation *>(currentLevel());
    reset();
    if (!level)
        return QStringLiteral("TDrillModulation.generateQuestion: No level.");

    questionType = randomEnabledIndexOf2(level->questionTypes, mQuestionTypeGenerator);
    const int type = randomEnabledIndexOf9(level->modulationTypes, mModulationGenerator);
    if (questionType < 0 || type < 0) {
        // The failed pick may have left a negative type here, so a valid one is put back before
        // returning.
        questionType = ModulationTypeQuestion;
        return QStringLiteral("TDrillModulation.generateQuestion: Unable to choose question or modulation type");
    }
    const QList<TModulation> &modulations = TModulation::modulationNames();
    // Points into the list that modulationNames returns by reference; the drill does not own it.
    modulation = &modulations.at(type);

    fileNumber = TRandom::randomRange(1, FileCount);
    const QString error = modulation->load(questionSMF, database, fileNumber);
    if (!error.isEmpty())
        return error;

    // The defaults can only be applied after loading, when it is known whether the file has a time
    // signature and tempo of its own. The grouping is then chosen from the final time signature.
    if (questionSMF.timeSig() == TSMF::NoTimeSig)
        questionSMF.setTimeSig(DefaultTimeSig);
    timeSig = questionSMF.timeSig();
    const TGroupingPair grouping = options.chooseGrouping(timeSig);
    beamGrouping = grouping.beam;
    beatGrouping = grouping.beat;
    if (questionSMF.tempo() == 0)
        questionSMF.setTempo(DefaultTempo);

    // Key counts are negative for flats and positive for sharps, and the range is the overlap of
    // the modulation's limits and the level's. With limits of -5 to 4 and a level of 3 flats and 6
    // sharps, the count is drawn from -3 to 4.
    startKeyCount = TRandom::randomRange(std::max(modulation->lowestStartKey, -level->flats),
                                         std::min(modulation->highestStartKey, level->sharps));
    qCDebug(lcDrillModulation) << "qtype" << questionType << "modID" << type << "fileNum" << fileNumber << "keyID"
                               << startKeyCount;

    // The order matters: the target key is derived from the start key, and both are needed to
    // build the notes of the two staves.
    startKey = modulation->startKey(startKeyCount);
    finalKey = modulation->targetKey(startKey);
    modulation->buildPlayLists(questionSMF, startKey, finalKey, upperNotes, lowerNotes);

    // The wrong choices for this type are the keys that the level's other enabled modulations
    // would reach from the same start key.
    if (questionType == FinalKeyQuestion) {
        for (int i = 0; i < TLevelModulation::ModulationTypeCount; ++i) {
            if (!level->modulationTypes[std::size_t(i)])
                continue;
            const TKey reached = modulations.at(i).targetKey(startKey);
            if (!reached.isValid())
                continue;
            const QString name = reached.name();
            qCDebug(lcDrillModulation) << "modulation choice" << i << name;
            // Two modulations can reach the same key, and a key listed twice would give two right
            // answers of which only one counted.
            if (!choiceTexts.contains(name))
                choiceTexts.append(name);
            // The index is looked up by name because the key may already be listed. If the picked
            // modulation is the third enabled one but reaches the key of the first, the list has
            // two entries and the correct index is 0.
            if (i == type)
                correctChoice = int(choiceTexts.indexOf(name));
        }
        correctAnswerMessage = tr("Correct answer - key change from %1 to %2.").arg(startKey.name(), finalKey.name());
        instructions = mPlayed ? tr("The played melody starts in the key of %1. To which key does it modulate?")
                               : tr("The melody shown starts in the key of %1. To which key does it modulate?");
        instructions = instructions.arg(startKey.name());
    } else {
        for (int i = 0; i < TLevelModulation::ModulationTypeCount; ++i) {
            if (!level->modulationTypes[std::size_t(i)])
                continue;
            // Taken before the append, so the current size is the index the text is about to get:
            // with two texts listed, it becomes 2.
            if (i == type)
                correctChoice = int(choiceTexts.size());
            choiceTexts.append(TModulation::tr(modulations.at(i).name));
        }
        correctAnswerMessage = tr("Correct answer - %1").arg(choiceTexts.value(correctChoice));
        instructions = mPlayed ? tr("Which of the following describes the modulation of the played passage?")
                               : tr("Which of the following describes the modulation of the passage shown?");
    }
    return {};
}

QString TDrillModulation::drillInfo()
{
    return choiceTexts.value(correctChoice);
}

// An empty result means the answer is right. Otherwise the text describes the problem or the wrong
// choice, and the result page puts it after its own caption.
QString TDrillModulation::isAnswerCorrect()
{
    if (studentChoice < 0 || studentChoice >= choiceTexts.size())
        return tr("Answer not selected.");
    if (studentChoice == correctChoice)
        return {};
    const QString chosen = choiceTexts.at(studentChoice);
    return questionType == FinalKeyQuestion ? tr("%1 to %2").arg(startKey.name(), chosen) : chosen;
}

// The meter, groupings and key are set on the score before the parts are added and their notes
// loaded. The treble part is added first, so it is part 0.
void TDrillModulation::fillScore(TNotationScore &score, int justification) const
{
    score.justified = justification;
    score.defaultMeter = timeSig;
    score.defaultBeatGrouping = beatGrouping;
    score.defaultBeamGrouping = beamGrouping;
    score.KeySet(startKey);
    const TMidiPlayList *notes[2] = {&upperNotes, &lowerNotes};
    const int clefs[2] = {TClefTypeNS::ctTreble, TClefTypeNS::ctBass};
    for (int i = 0; i < 2; ++i) {
        TNotationPart *part = score.PartAdd(-1);
        part->ClefSet(clefs[i]);
        part->KeySigSet(startKey.keySignature);
        part->PlayNotesLoadMeter(*notes[i], timeSig, 0, TNotationStemDirectionNS::StemEither, true);
    }
    // The zoom depends on the number of bars, which is known only once the notes are loaded; the
    // layout then follows the final zoom.
    score.ZoomSet(scoreZoom(score.BarCount()));
    score.Relayout();
}

// Copies the generated question into the form used outside the drill window. The question and the
// assessor are given the same choice list, so the index the student sends back means the same to
// both.
bool TDrillModulation::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructions;
    question.submitEnabled = true;
    question.replayEnabled = mPlayed;

    auto list = QSharedPointer<TDrill::Choices>::create();
    for (const QString &text : std::as_const(choiceTexts))
        list->list.append(TDrill::Choice(text));
    list->fixed = 1;
    list->answerIndex = correctChoice;
    question.choices = list;

    auto score = QSharedPointer<TNotationScore>::create();
    fillScore(*score, TNotationJustifyNS::JustifySingle);
    // A separate copy of the MIDI data, so that the next generateQuestion can reset the drill's
    // own file without changing this question.
    auto smf = QSharedPointer<TSMF>::create(questionSMF);

    // The assessor is optional; without one the question is still filled.
    if (assessor) {
        assessor->setChoices(list);
        assessor->setQuestionType(questionType);
        assessor->setChoice(correctChoice);
        assessor->setNotation(score);
    }
    // The cast gives null for a missing assessor as well as for one of another class, so no
    // separate check is needed.
    if (auto *modulationAssessor = qobject_cast<TModulationAssessor *>(assessor)) {
        modulationAssessor->setStartKeyDesc(startKey.name());
        modulationAssessor->setCorrectMessage(questionType == FinalKeyQuestion
                                                  ? tr("The key changed from %1 to %2.").arg(startKey.name(), finalKey.name())
                                                  : tr("The modulation was %1.").arg(choiceTexts.value(correctChoice)));
        modulationAssessor->setQuestionSMF(smf);
    }
    // Only one form of the passage goes into the question. The assessor holds both, so a played
    // question can still show its score in the feedback.
    if (mPlayed)
        question.playSMF = smf;
    else
        question.notation = score;
    return true;
}
