/*
 * Builds, presents and checks the questions of the scale home key topic. generateQuestion clears
 * the old state, picks an enabled question type and one of the level's modes, and for type 1 goes
 * on to fill the six answer slots. fillQuestion then copies that state into a question and its
 * assessor, while isAnswerCorrect compares the written-back answer fields with the same state.
 * choiceTexts, choiceTonics and choiceScales run in parallel: one index means the same slot in all
 * three, and correctIndex points into them. Methods that return a QString for success or failure
 * use an empty string for success.
 */
#include "topics/z_scahomkey/z_scahomkey_drill.h"

#include "content/music/direction.h"
#include "content/music/interval.h"
#include "content/music/note_desc.h"
#include "content/music/sca_deg.h"
#include "core/random/random.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_scahomkey/z_scahomkey_assessor.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"

namespace {

// The source scale with this number gets its tonic from a major key; those with the numbers 2 and
// 3 get theirs from a harmonic minor key.
constexpr int MajorScaleNum = 1;
// A draw of a tonic or a distractor that fails this often in a row gives up: with the
// supplied intervals and scales a draw fails far less than one time in two.
constexpr int MaxDraws = 1000;
constexpr int OrdinalStyle = 3;

QString tonicText(TNoteName noteName)
{
    return TNoteDesc::name(noteName);
}

} // namespace

// The reset gives the lists their six slots and looks up the source scales, so the object can be
// read by index before the first question is generated.
TZScaHomKeyDrill::TZScaHomKeyDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    resetQuestion();
}

TZScaHomKeyDrill::~TZScaHomKeyDrill() = default;

// The slots are filled with placeholders because generateHomeScaleChoices assigns them by index
// and out of order: the right answer goes first, at a random position. The lists must already have
// six entries then.
void TZScaHomKeyDrill::clearChoices()
{
    choiceTexts.clear();
    choiceTonics.clear();
    choiceScales.clear();
    for (int i = 0; i < ChoiceCount; ++i) {
        choiceTexts.append(QString());
        choiceTonics.append(TNoteNameNS::nnNone);
        choiceScales.append(QSharedPointer<TScale>());
    }
    correctIndex = 0;
}

void TZScaHomKeyDrill::resetQuestion()
{
    questionType = 0;
    mode.reset();
    questionText.clear();
    correctStatement.clear();
    sourceKey = TKey();
    modeTonic = TNoteNameNS::nnNone;
    clearChoices();
    sourceScales.clear();
    const QSharedPointer<TScaleData> scales = TScaleData::instance();
    for (int num = 1; num <= SourceScaleCount; ++num) {
        // A scale that is not found is left out instead of being stored as null. Entries can
        // therefore be used without a null test, and a list shorter than three tells
        // generateQuestion that a scale is missing.
        if (const QSharedPointer<TScale> scale = scales->findScale(num))
            sourceScales.append(scale);
    }
    answer = 0;
    answerDegree = 0;
    answerScale = 0;
}

QString TZScaHomKeyDrill::degreeChoiceText(int index)
{
    static const char *const texts[DegreeCount] = {
        QT_TRANSLATE_NOOP("TZScaHomKeyDrill", "1st Degree"), QT_TRANSLATE_NOOP("TZScaHomKeyDrill", "2nd Degree"),
        QT_TRANSLATE_NOOP("TZScaHomKeyDrill", "3rd Degree"), QT_TRANSLATE_NOOP("TZScaHomKeyDrill", "4th Degree"),
        QT_TRANSLATE_NOOP("TZScaHomKeyDrill", "5th Degree"), QT_TRANSLATE_NOOP("TZScaHomKeyDrill", "6th Degree"),
        QT_TRANSLATE_NOOP("TZScaHomKeyDrill", "7th Degree")};
    // An index outside 0 to 6 gives an empty text instead of reading past the table. The table
    // holds the untranslated texts; tr looks them up at each call, so they follow the current
    // language.
    return index >= 0 && index < DegreeCount ? tr(texts[index]) : QString();
}

QString TZScaHomKeyDrill::modeName() const
{
    return mode && mode->scale ? mode->scale->displayName() : QString();
}

// Scales are matched by number, not by pointer. With all three scales loaded, a source scale
// numbered 2 gives position 1, which is also the position of its text in the second choice list.
int TZScaHomKeyDrill::sourceScaleIndex() const
{
    if (!mode || !mode->sourceScale)
        return -1;
    for (int i = 0; i < sourceScales.size(); ++i) {
        if (sourceScales.at(i)->scaleNum == mode->sourceScale->scaleNum)
            return i;
    }
    return -1;
}

QString TZScaHomKeyDrill::generateQuestion()
{
    auto *level = qobject_cast<TZScaHomKeyLevel *>(currentLevel());
    // The reset comes before all the checks, so an error return leaves no earlier question behind.
    // It also reloads sourceScales, whose size is tested below.
    resetQuestion();
    if (!level)
        return QStringLiteral("TZScaHomKeyDrill.generateQuestion: No level.");
    if (!level->questionTypes[0] && !level->questionTypes[1])
        return QStringLiteral("TZScaHomKeyDrill.generateQuestion: No question type selected.");
    if (level->modes.isEmpty())
        return QStringLiteral("TZScaHomKeyDrill.generateQuestion: No scales selected.");
    if (sourceScales.size() != SourceScaleCount)
        return QStringLiteral("TZScaHomKeyDrill.generateQuestion: The scales 1 to 3 are missing from the scale data.");

    // Draws again until the type is enabled. With only type 2 selected, a draw of 0 is repeated
    // until 1 comes up; the check above that at least one type is on is what lets this loop end.
    int p = TRandom::randomInt(2);
    while (!level->questionTypes[p])
        p = TRandom::randomInt(2);
    const QSharedPointer<TScaleHomeKey> chosen = level->modes.at(int(TRandom::randomInt64(level->modes.size())));
    // The type and the mode are stored only after this test, so a mode with an unloaded scale
    // leaves questionType at 0 and mode null.
    if (!chosen || !chosen->scale || !chosen->sourceScale)
        return QStringLiteral("TZScaHomKeyDrill.generateQuestion: A scale of the home key is not loaded.");
    questionType = p + 1;
    mode = chosen;

    if (questionType == HomeScaleType)
        return generateHomeScaleChoices();
    questionText = tr("Which degree of which scale does the %1 scale originate from?").arg(modeName());
    return {};
}

// Needs mode to be set. Works from the source to the mode: a random key supplies the source tonic,
// and the mode's tonic follows from it by interval. The right answer is placed next and the five
// distractors are drawn around it. On an error return the slots may be partly filled.
QString TZScaHomKeyDrill::generateHomeScaleChoices()
{
    clearChoices();
    if (!mode || !mode->scale || !mode->sourceScale)
        return QStringLiteral("TZScaHomKeyDrill.generateHomeScaleChoices: No scale chosen.");

    const TIntervalName interval = mode->transposeInterval();
    int draws = 0;
    // The key is drawn again when the mode's tonic comes out as no note or would need a double
    // accidental. sourceKey and modeTonic are set in the same pass, so they belong together when
    // the loop ends.
    do {
        if (++draws > MaxDraws)
            return QStringLiteral("TZScaHomKeyDrill.generateHomeScaleChoices: Unable to choose a tonic.");
        sourceKey.randomise();
        modeTonic = NoteTransposeInterval(sourceKey.tonicNoteName(), interval, TDirectionNS::dirDown);
    } while (modeTonic == TNoteNameNS::nnNone || noteNameIsDoubleAccidental(modeTonic));

    const TNoteName sourceTonic = sourceKey.tonicNoteName();
    const int sourceNum = mode->sourceScale->scaleNum;
    // The right answer takes its slot before any distractor is drawn, so that each distractor can
    // be compared with it.
    correctIndex = TRandom::randomInt(ChoiceCount);
    // This slot stores the mode's own scale, while its text names the source scale. The test for
    // taken scales below therefore looks at the mode's number here, and the right answer needs a
    // comparison of its own through sourceTonic and sourceNum.
    choiceScales[correctIndex] = mode->scale;
    choiceTonics[correctIndex] = sourceTonic;
    choiceTexts[correctIndex] = tonicText(sourceTonic) + QLatin1Char(' ') + mode->sourceScale->displayName();
    questionText = tr("What scale does the %1 scale originate from?")
                       .arg(tonicText(modeTonic) + QLatin1Char(' ') + modeName());

    for (int k = 0; k < ChoiceCount; ++k) {
        if (k == correctIndex)
            continue;
        // The count starts again for each slot, so every distractor has its own 1000 draws.
        for (draws = 0;; ++draws) {
            if (draws >= MaxDraws)
                return QStringLiteral("TZScaHomKeyDrill.generateHomeScaleChoices: Unable to choose the answers.");
            const QSharedPointer<TScale> w = sourceScales.at(int(TRandom::randomInt64(sourceScales.size())));
            TKey other;
            other.randomise();
            // The tonality is set after randomise and before the tonic is read, so that the tonic
            // is taken from a key of the kind that suits the drawn scale.
            other.keyTonality = w->scaleNum == MajorScaleNum ? TTonalityNS::tonMajor : TTonalityNS::tonHarmonicMinor;
            const TNoteName f = other.tonicNoteName();
            const bool tonicTaken = choiceTonics.contains(f);
            // Slots not yet filled hold a null scale and are passed over.
            const bool scaleTaken = std::any_of(choiceScales.begin(), choiceScales.end(), [&w](const auto &scale) {
                return scale && scale->scaleNum == w->scaleNum;
            });
            // The tonic and the scale may be taken in different slots, which is stricter than
            // barring equal pairs. With C on scale 1 and A on scale 2 already among the
            // distractors, C on scale 2 is refused too. An equal pair is always caught, and the
            // second half refuses the right answer itself, so no scale on its tonic is offered
            // twice.
            if ((tonicTaken && scaleTaken) || (f == sourceTonic && w->scaleNum == sourceNum))
                continue;
            choiceScales[k] = w;
            choiceTonics[k] = f;
            choiceTexts[k] = tonicText(f) + QLatin1Char(' ') + w->displayName();
            break;
        }
    }
    return {};
}

QString TZScaHomKeyDrill::homeScaleStatement() const
{
    const QString scale = tonicText(modeTonic) + QLatin1Char(' ') + modeName();
    // "an" before the vowel sounds of the note names A, E and F.
    const QChar first = scale.isEmpty() ? QChar() : scale.at(0).toUpper();
    const bool an = first == u'A' || first == u'E' || first == u'F';
    // Both texts go to arg in one call, so a percent sign with a digit in the first text is not
    // taken for a place marker. value gives an empty text if correctIndex is outside the list.
    return (an ? tr("The home scale of an %1 scale is %2.") : tr("The home scale of a %1 scale is %2."))
        .arg(scale, choiceTexts.value(correctIndex));
}

QString TZScaHomKeyDrill::degreeStatement() const
{
    if (!mode)
        return {};
    return tr("The %1 scale originates from the %2 degree of the %3 scale.")
        .arg(modeName(), TScaDeg::degreeText(mode->degree, OrdinalStyle),
             mode->sourceScale ? mode->sourceScale->displayName() : QString());
}

// The question and the assessor share the same choice lists, and the right positions refer to the
// order in which the texts are added here. The assessor may be null, in which case only the
// question is filled. For a question type other than 1 and 2 the choices stay empty.
bool TZScaHomKeyDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    // The cast gives null for a null assessor and for one of another class; either way the correct
    // message is not set.
    auto *homeKeyAssessor = qobject_cast<TZScaHomKeyAssessor *>(assessor);
    if (assessor)
        assessor->setQuestionType(questionType);
    question.instructions = questionText;
    auto choices = QSharedPointer<TDrill::Choices>::create();
    question.choices = choices;
    if (questionType == HomeScaleType) {
        choices->addTexts(choiceTexts);
        if (assessor) {
            assessor->setChoices(choices);
            assessor->setChoice(correctIndex);
        }
        if (homeKeyAssessor)
            homeKeyAssessor->setCorrectMessage(homeScaleStatement());
    } else if (questionType == DegreeType) {
        for (int i = 0; i < DegreeCount; ++i)
            choices->addText(degreeChoiceText(i));
        auto scales = QSharedPointer<TDrill::Choices>::create();
        for (const auto &scale : std::as_const(sourceScales))
            scales->addText(scale->displayName());
        question.choices2 = scales;
        if (assessor) {
            assessor->setChoices(choices);
            // Degrees count from 1 and choices from 0: the 5th degree is choice 4. Without a mode
            // the choice is -1.
            assessor->setChoice(mode ? mode->degree - 1 : -1);
            assessor->setChoices2(scales);
            assessor->setChoice2(sourceScaleIndex());
        }
        if (homeKeyAssessor)
            homeKeyAssessor->setCorrectMessage(degreeStatement());
    }
    return true;
}

// Returns an empty text for a right answer and otherwise the feedback to show. The range tests
// come first because the answer fields may hold -1 and are used as list indexes further down.
QString TZScaHomKeyDrill::isAnswerCorrect()
{
    if (questionType == HomeScaleType) {
        if (answer < 0 || answer >= ChoiceCount)
            return tr("Answer not selected.");
        // Set before the comparison because the result page shows this statement for a right
        // answer, while a wrong answer's feedback begins with it.
        correctStatement = homeScaleStatement();
        if (answer == correctIndex)
            return {};
        return correctStatement + QStringLiteral("\n\n") + tr("You chose %1.").arg(choiceTexts.at(answer));
    }
    if (questionType != DegreeType || !mode)
        return tr("Answer not selected.");
    // A runner's submission may leave either box empty.
    if (answerDegree < 0 || answerDegree >= DegreeCount || answerScale < 0 || answerScale >= sourceScales.size())
        return tr("Answer not selected.");
    correctStatement = degreeStatement();
    const bool degreeRight = mode->degree == answerDegree + 1;
    const bool scaleRight = mode->sourceScale && sourceScales.at(answerScale)->scaleNum == mode->sourceScale->scaleNum;
    // Degree and scale count as two separate parts. The right degree with the wrong scale gives 2
    // parts, 1 wrong and 1 right. An incomplete answer has returned above and does not reach this
    // call.
    setComplexResult(2, 2 - (int(degreeRight) + int(scaleRight)), int(degreeRight) + int(scaleRight));
    if (degreeRight && scaleRight)
        return {};
    return correctStatement + QStringLiteral("\n\n")
        + tr("You chose the %1 degree of the %2 scale.")
              .arg(TScaDeg::degreeText(answerDegree + 1, OrdinalStyle), sourceScales.at(answerScale)->displayName());
}
