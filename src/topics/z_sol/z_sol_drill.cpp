/*
 * Draws one degree from the level, finds its hand-sign record and asks for the matching syllable.
 * generateQuestion sets the degree and the record that the check, the question filler and the
 * result page read, so it has to run first. Degrees count from 1 here and turn into a 0-based
 * index only for an assessor.
 */
#include "topics/z_sol/z_sol_drill.h"

#include "content/solfege/solfege.h"
#include "content/solfege/solfege_enums.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_question.h"
#include "topics/z_sol/z_sol_hand_sign.h"
#include "topics/z_sol/z_sol_level.h"

TZSolDrill::TZSolDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZSolDrill::~TZSolDrill() = default;

QString TZSolDrill::syllable(int degree) const
{
    if (degree < 1 || degree > TZSolLevel::DegreeCount)
        return {};
    return options.solfege.syllable(degree, TSolfegeEnumNS::ssBase);
}

QString TZSolDrill::solfegeImageUrl(int degree)
{
    return QStringLiteral("/static/img/solfege/solfege_%1_1.png").arg(degree);
}

QString TZSolDrill::generateQuestion()
{
    const auto *level = qobject_cast<TZSolLevel *>(currentLevel());
    // Reset before the level is tested: without a level the degree stays 0 and the last message
    // below is returned.
    questionDegree = 0;
    handSign = nullptr;
    chosenDegree = 0;
    if (level)
        questionDegree = level->chooseDegree();
    // Rejects both 0 (no level) and -1 (no degree selected). An empty return means the question is
    // ready.
    if (questionDegree > 0) {
        handSign = TZSolHandSign::find(questionDegree);
        if (handSign)
            return {};
        return tr("TZSolDrill: Degree %1 not found in master list.").arg(questionDegree);
    }
    return tr("TZSolDrill: No degrees selected.");
}

QString TZSolDrill::drillInfo()
{
    return QStringLiteral("questionDegree = %1").arg(questionDegree);
}

QString TZSolDrill::isAnswerCorrect()
{
    // A chosenDegree of -1, nothing ticked, matches no valid degree and so counts as incorrect.
    return chosenDegree == questionDegree ? QString() : QStringLiteral("Incorrect.");
}

bool TZSolDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = tr("What scale degree does this hand sign represent?");
    TDrill::Image image;
    image.url = solfegeImageUrl(questionDegree);
    if (handSign)
        image.setSize(handSign->pictureSize);
    image.alignment = TDrill::Image::AlignCenter;
    image.zoom = PictureZoom;
    question.image = image;

    auto choices = QSharedPointer<TDrill::Choices>::create();
    for (int degree = 1; degree <= TZSolLevel::DegreeCount; ++degree)
        choices->addText(syllable(degree));
    question.choices = choices;
    if (assessor) {
        // The choices are added in degree order, so degree 5 is choice 4.
        assessor->setChoice(questionDegree - 1);
        assessor->setChoices(choices);
    }
    return true;
}
