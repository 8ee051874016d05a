/*
 * Supplies a drill topic with predictable questions and answers, so that a runner can be driven
 * without a user. The topic object is the factory for the assessor, drill, form and level, and
 * counts the forms it makes. A question is generated, then shown; submitAnswer keeps the wanted
 * outcome in the form, scrapeDrill copies it into the drill, and isAnswerCorrect reports it. One
 * instance serves the whole program, so its flags and counters last until reset.
 */
#include "runner_test_topic.h"

#include "database/sql/sql_query.h"
#include "topics/drill/drill_dummy_assessor.h"
#include "topics/drill/drill_question.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// Made before main() starts, as the supplied topics' instances are, so that every topic
// manager of the test finds it in the registry.
TRunnerTestTopic topicInstance;

} // namespace

TRunnerTestTopic &runnerTestTopic()
{
    return topicInstance;
}

// --- TRunnerTestLevel -----------------------------------------------------------------

QString TRunnerTestLevel::check() const
{
    // An empty string means the level is usable; a count of 0 or less gives the message.
    return noteCount > 0 ? QString() : QStringLiteral("Choose how many notes to name.");
}

void TRunnerTestLevel::bindValues(TSqlQuery &query) const
{
    query.bindValue(QStringLiteral("NOTE_COUNT"), noteCount);
}

void TRunnerTestLevel::initDefaults()
{
    // Differs from the member's initial 1 and from the 3 that the fixture stores, so the value
    // shows which source filled it.
    noteCount = 2;
}

void TRunnerTestLevel::readValues(TSqlQuery &query)
{
    noteCount = query.valueInt(QStringLiteral("NOTE_COUNT"));
}

// --- TRunnerTestDrill -----------------------------------------------------------------

QString TRunnerTestDrill::generateQuestion()
{
    // Incremented before use, so a new drill starts at 1.
    questionText = QStringLiteral("Generated question %1").arg(++generated);
    // A new question counts as wrong until scrapeDrill copies an answer over this.
    answerCorrect = false;
    return QString();
}

QString TRunnerTestDrill::isAnswerCorrect()
{
    return answerCorrect ? QString() : wrongAnswerFeedback();
}

bool TRunnerTestDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *)
{
    question.instructions = questionText;
    return true;
}

QString TRunnerTestDrill::wrongAnswerFeedback()
{
    return QStringLiteral("That is not the right answer.");
}

// --- TRunnerTestDrillForm -------------------------------------------------------------

TRunnerTestDrillForm::TRunnerTestDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , mQuestion(new QLabel(this))
{
    mQuestion->setObjectName(QStringLiteral("question"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mQuestion);
}

TRunnerTestDrillForm::~TRunnerTestDrillForm() = default;

void TRunnerTestDrillForm::submitAnswer(bool correct, TCourseEnumsNS::TCourseDrillAction action)
{
    // Must be stored before the Submit handler runs, because scrapeDrill reads it from there.
    mAnswerCorrect = correct;
    // For cdaContinue resultCode stays untouched, so a code already stored in it survives.
    if (action != TCourseEnumsNS::cdaContinue)
        resultCode = action;
    submit_clicked();
}

void TRunnerTestDrillForm::closeByUser()
{
    close();
}

QString TRunnerTestDrillForm::shownQuestion() const
{
    return mQuestion->text();
}

QString TRunnerTestDrillForm::isAnswerComplete()
{
    return incompleteReason;
}

void TRunnerTestDrillForm::scrapeDrill()
{
    ++mScraped;
    if (auto *own = dynamic_cast<TRunnerTestDrill *>(drill))
        own->answerCorrect = mAnswerCorrect;
}

void TRunnerTestDrillForm::showDrill()
{
    ++mShown;
    // Forgets the previous answer, so a question closed without submitting reads as wrong.
    mAnswerCorrect = false;
    const auto *own = dynamic_cast<const TRunnerTestDrill *>(drill);
    mQuestion->setText(own ? own->questionText : QString());
}

void TRunnerTestDrillForm::retranslateUi()
{
}

// --- TRunnerTestTopic -----------------------------------------------------------------

TRunnerTestTopic::TRunnerTestTopic()
    : TRegisteredTopic(RunnerTestTopicNum, "Z_RUNNERTEST")
{
    databaseName = QStringLiteral("Z_RUNNER_LEVEL");
    name.setText(QStringLiteral("Runner Test"));
    nameFormatted.setText(QStringLiteral("Runner^Test"));
}

TDrillAssessor *TRunnerTestTopic::createAssessor()
{
    return new TDrillDummyAssessor;
}

TDrill *TRunnerTestTopic::createDrill(QObject *parent)
{
    return new TRunnerTestDrill(this, parent);
}

TDrillForm *TRunnerTestTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    // Leaves before the counter and lastForm change, so a refused form is not counted.
    if (!makesForms)
        return nullptr;
    ++formsCreated;
    // lastForm is a QPointer: it does not own the form and turns null when the form is deleted.
    lastForm = new TRunnerTestDrillForm(drill, parent);
    return lastForm;
}

TTopicLevel *TRunnerTestTopic::createLevel()
{
    return new TRunnerTestLevel;
}

TLevelEditor *TRunnerTestTopic::createLevelEditor(QWidget *)
{
    return nullptr;
}

void TRunnerTestTopic::reset()
{
    makesForms = true;
    formsCreated = 0;
    lastForm.clear();
}
