/*
 * Makes, hands over and marks a question about which scale suits a chord. generateQuestion picks a
 * relation and a key, builds the chord symbol, then mixes one related scale with scales taken from
 * the level's other relations. fillQuestion passes on the texts and answer index produced there,
 * so it has to come after a successful generation. A non-empty string from generateQuestion or
 * isAnswerCorrect is a message about what went wrong.
 */
#include "topics/z_choscarel/z_choscarel_drill.h"

#include "content/theory_reference/jazz_chord.h"
#include "core/random/random.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_choscarel/z_choscarel_level.h"

TZChoScaRelDrill::TZChoScaRelDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZChoScaRelDrill::~TZChoScaRelDrill() = default;

void TZChoScaRelDrill::resetQuestion()
{
    relation.reset();
    key = TKey();
    choiceScales.clear();
    choiceTexts.clear();
    chordText.clear();
    instructions.clear();
    answerIndex = 0;
    userChoice = 0;
}

QString TZChoScaRelDrill::choiceText(const TScale &scale) const
{
    // Depends on the key, which must therefore be drawn before the choice texts are built.
    return key.tonicText() + QLatin1Char(' ') + scale.displayName();
}

QString TZChoScaRelDrill::generateQuestion()
{
    const auto *level = qobject_cast<TZChoScaRelLevel *>(currentLevel());
    // Done before the level is tested, so a failed generation does not leave the choices of the
    // previous question behind.
    resetQuestion();
    if (!level || level->relations.isEmpty())
        return tr("No chord scale relations selected in level.");

    relation = level->relations.at(int(TRandom::randomInt64(level->relations.size())));
    key.randomise();
    instructions = tr("Which scale would most commonly be used when improvising on the given chord?");

    const TChord &chord = *relation->chord;
    if (!chord.hasSymbols())
        return tr("No chord symbols for chord %1.").arg(chord.displayName(0));
    TJazzChord named;
    named.chord = relation->chord;
    // Scale degree 1 puts the chord's root on the tonic of the random key, the same tonic that
    // starts each choice text.
    named.root = TScaDeg(1);
    const QString symbol = chord.symbols.at(int(TRandom::randomInt64(chord.symbols.size())))->symbol;
    chordText = named.symbolText(key, {{chord.chordNum, symbol}}, false);

    // Tested before the random pick below, which needs at least one scale to index.
    if (relation->scales.isEmpty())
        return QStringLiteral("TZChoScaRelDrill.generateQuestion: No scales related to chord %1.")
            .arg(chord.displayName(0));

    TScaleList pool;
    for (const auto &other : level->relations) {
        if (other == relation)
            continue;
        for (const auto &scale : other->scales) {
            // Keeps the pool free of duplicates and of scales that also suit the chord asked
            // about. A scale shared by two other relations enters once, and one shared with this
            // relation is left out, as it would be a second right answer.
            if (!pool.findScale(scale->scaleNum) && !relation->scales.findScale(scale->scaleNum))
                pool.append(scale);
        }
    }

    const QSharedPointer<TScale> correct =
        relation->scales.at(int(TRandom::randomInt64(relation->scales.size())));
    // The pool supplies the wrong answers and the added one is the correct scale. Three wrong
    // scales give 4 choices; nine would give 10, which is cut to 6.
    const int count = std::min(int(pool.size()) + 1, MaxChoices);
    answerIndex = int(TRandom::randomInt64(count));
    for (int i = 0; i < count; ++i) {
        // takeAt removes the scale it returns, so no wrong answer appears twice. At most count - 1
        // scales are taken and the pool holds at least that many, so it is not drawn from when
        // empty.
        const QSharedPointer<TScale> scale =
            i == answerIndex ? correct : pool.takeAt(int(TRandom::randomInt64(pool.size())));
        choiceScales.append(scale);
        choiceTexts.append(choiceText(*scale));
    }
    return {};
}

bool TZChoScaRelDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructions;
    auto choices = QSharedPointer<TDrill::Choices>::create();
    choices->addTexts(choiceTexts);
    question.choices = choices;
    auto shown = QSharedPointer<TNotationScore>::create();
    shown->jazzSymbolSingle = chordText;
    question.notationShow = shown;
    if (assessor) {
        // The assessor gets the same choices object as the question, which keeps the stored index
        // in step with the order shown.
        assessor->setChoices(choices);
        assessor->setChoice(answerIndex);
    }
    return true;
}

QString TZChoScaRelDrill::isAnswerCorrect()
{
    // Catches the -1 of an unticked form and keeps the index valid for the lookup in the message
    // below.
    if (userChoice < 0 || userChoice >= choiceTexts.size())
        return tr("Answer not selected.");
    if (userChoice == answerIndex)
        return {};
    return tr("The correct answer was <i>%1</i>.  Your answer was <i>%2</i>.")
        .arg(choiceTexts.value(answerIndex).toHtmlEscaped(), choiceTexts.at(userChoice).toHtmlEscaped());
}
