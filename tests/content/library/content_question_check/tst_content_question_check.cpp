#include "content/files/content_file_data.h"
#include "content/library/content_question.h"
#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_question.h"

#include <QtTest/QTest>

#include <functional>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using Setup = std::function<void(TContentQuestion &)>;

constexpr int dorianExtract = 9001;
constexpr int majorExtract = 9002;

void link(TContentQuestion &question, U::TExtractUsage usage, int extractNum = majorExtract)
{
    auto made = TQuestionExtractPtr::create();
    made->questionNum = question.questionNum;
    made->extractUsage = usage;
    made->extractNum = extractNum;
    question.extracts.insert(usage, made);
}

TQuestionChoicePtr addChoice(const TContentQuestionPtr &question, int row, int column, int seq, bool correct = false)
{
    auto choice = TQuestionChoicePtr::create();
    choice->owner = question;
    choice->questionNum = question->questionNum;
    choice->choiceNum = question->nextChoiceNum();
    choice->extendedRow = row;
    choice->extendedColumn = column;
    choice->choiceSeqNum = seq;
    choice->isCorrectAnswer = correct;
    choice->choiceText.setText(QStringLiteral("Choice %1").arg(choice->choiceNum));
    question->choices.append(choice);
    return choice;
}

// A usable multiple-choice question of this product with three text choices.
TContentQuestionPtr usableQuestion()
{
    auto question = TContentQuestionPtr::create();
    question->questionNum = 1000020;
    question->appNum = 2;
    question->questionType = Q::MultipleChoice;
    question->name.setText(QStringLiteral("Intervals"));
    question->instructions.setText(QStringLiteral("Name the interval."));
    for (int seq = 1; seq <= 3; ++seq)
        addChoice(question, 0, 0, seq, seq == 2);
    return question;
}

// Turns the question into an extended-choices question with one row of text.
void makeGrid(TContentQuestion &question)
{
    question.questionType = Q::ExtendedChoices;
    question.choices.clear();
}

const QString multipleChoice = QStringLiteral("You have selected question type 'Multiple choice'.  ");
const QString extendedChoices = QStringLiteral("You have selected question type 'Extended choices'.  ");

} // namespace

Q_DECLARE_METATYPE(Setup)

class TstContentQuestionCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void check_data();
    void check();
    void copyQuestion();

private:
    TPackagedTestDatabase mDatabases;
};

void TstContentQuestionCheck::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    // The notation extracts that the figured-chord check reads.
    auto file = TContentFilePtr::create();
    file->fileNum = 900;
    file->mediaType = 3;
    for (const auto &[number, tonality] : {std::pair{dorianExtract, 6}, std::pair{majorExtract, 1}}) {
        auto extract = TContentExtractPtr::create();
        extract->extractNum = number;
        extract->fileNum = file->fileNum;
        extract->startTonality = tonality;
        extract->file = file;
        file->extracts.append(extract);
    }
    TContentFileData::instance()->addFile(file);
}

void TstContentQuestionCheck::check_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");

    QTest::newRow("usable") << Setup([](TContentQuestion &) {}) << QString();
    QTest::newRow("no name: nothing else") << Setup([](TContentQuestion &q) {
        q.name.setText(QString());
        q.instructions.setText(QString());
        q.choices.clear();
    }) << "You must provide a name for the question.";
    QTest::newRow("no instructions") << Setup([](TContentQuestion &q) { q.instructions.setText(QString()); })
                                     << "You must provide some instructions that will be displayed in the drill.";
    QTest::newRow("notation extract missing") << Setup([](TContentQuestion &q) { q.questionType = Q::EnterBarLines; })
                                              << "You must select a question notation extract to be used in the drill.";
    QTest::newRow("notation extract not loaded") << Setup([](TContentQuestion &q) {
        q.questionType = Q::Counterpoint;
        link(q, U::NotationUpdate, 123456);
    }) << "You must select a question notation extract to be used in the drill.";
    QTest::newRow("figured chords need major or minor")
        << Setup([](TContentQuestion &q) {
               q.questionType = Q::EnterChordSymbols;
               q.enterChordSymbolType = TContentQuestion::EnterChordFigured;
               link(q, U::NotationUpdate, dorianExtract);
           })
        << "You have selected question type 'Enter Roman numeral chord symbols', you must choose a notation extract "
           "with Major or Minor tonality in the details.  The selected extract has tonality 'Dorian'.";
    QTest::newRow("figured chords in major") << Setup([](TContentQuestion &q) {
        q.questionType = Q::UpdateNotation;
        q.enterChordSymbolType = TContentQuestion::EnterChordFigured;
        link(q, U::NotationUpdate, majorExtract);
    }) << QString();
    QTest::newRow("tapping: piece to show") << Setup([](TContentQuestion &q) {
        q.questionType = Q::Tap;
        q.tapDrillType = 1;
    }) << "You must select a notation piece to be shown in the drill.";
    QTest::newRow("tapping: piece to play") << Setup([](TContentQuestion &q) {
        q.questionType = Q::Tap;
        q.tapDrillType = 1;
        link(q, U::NotationShow);
    }) << "You must select a notation piece to be played in the drill.";
    QTest::newRow("compare needs its notation") << Setup([](TContentQuestion &q) {
        q.questionType = Q::EnterNotation;
        q.assessType = TContentQuestion::AssessCompareNotation;
    }) << "You must select the notation piece to compare against.";
    QTest::newRow("prompt to play: none chosen") << Setup([](TContentQuestion &q) {
        q.appNum = 1;
        q.questionType = Q::EnterText;
    }) << "You must select an extract to be played in this Yarvela drill.";
    QTest::newRow("prompt to play: not linked") << Setup([](TContentQuestion &q) {
        q.appNum = 1;
        q.choiceExtractType = U::ChoiceDrillImage;
        q.promptPlayType = U::DrillAudio;
    }) << "You must select an extract to be played in this Yarvela drill.";
    QTest::newRow("prompt to play: tapping after play") << Setup([](TContentQuestion &q) {
        q.questionType = Q::Tap;
        q.tapDrillType = 2;
        link(q, U::NotationPlay);
    }) << "You must select an extract to be played in this Zentoria drill.";
    QTest::newRow("starting notation") << Setup([](TContentQuestion &q) {
        q.promptPlayType = U::DrillAudio;
        link(q, U::DrillAudio);
        q.startingType = TContentQuestion::StartingNotation;
    }) << "You must select the notation piece to play as your 'starting pitch'.";
    QTest::newRow("starting audio") << Setup([](TContentQuestion &q) {
        q.promptPlayType = U::DrillMidi;
        link(q, U::DrillMidi);
        q.startingType = TContentQuestion::StartingAudio;
    }) << "You must select the audio extract to play as your 'starting pitch'.";
    QTest::newRow("starting MIDI") << Setup([](TContentQuestion &q) {
        q.promptPlayType = U::NotationPlay;
        link(q, U::DrillVideo);
        q.startingType = TContentQuestion::StartingMidi;
    }) << "You must select a MIDI file to play as your 'starting pitch'.";
    QTest::newRow("starting with nothing played") << Setup([](TContentQuestion &q) {
        q.promptPlayType = U::NotationShow;
        link(q, U::NotationShow);
        q.startingType = TContentQuestion::StartingNotation;
    }) << QString();
    QTest::newRow("starting note needs no link") << Setup([](TContentQuestion &q) {
        q.promptPlayType = U::DrillAudio;
        link(q, U::DrillAudio);
        q.startingType = TContentQuestion::StartingNote;
    }) << QString();
    QTest::newRow("one choice") << Setup([](TContentQuestion &q) { q.choices.resize(1); })
                                << multipleChoice + "Please specify 2 or more choices, with at least one correct choice.";
    QTest::newRow("all correct") << Setup([](TContentQuestion &q) {
        for (const TQuestionChoicePtr &choice : q.choices)
            choice->isCorrectAnswer = true;
    }) << multipleChoice + "You cannot have all choices marked as correct.";
    QTest::newRow("sequence 1 and 3") << Setup([](TContentQuestion &q) {
        q.choices.removeAt(2);
        q.choices.at(1)->choiceSeqNum = 3;
    }) << multipleChoice + "Internal error.  ContentQuestion 1000020, unexpected choice sequence 3, for choice 2.";
    QTest::newRow("grid without rows") << Setup(makeGrid)
                                       << extendedChoices + "Please add at least one question in the choices.";
    QTest::newRow("row without answers") << Setup([](TContentQuestion &q) {
        makeGrid(q);
        const TContentQuestionPtr self(&q, [](TContentQuestion *) {});
        addChoice(self, 1, 0, 0)->feedbackText.setText(QStringLiteral("<p>Which clef?</p>"));
    }) << extendedChoices + "Please add at least one answer for question 0.";
    QTest::newRow("second row without text") << Setup([](TContentQuestion &q) {
        makeGrid(q);
        const TContentQuestionPtr self(&q, [](TContentQuestion *) {});
        addChoice(self, 1, 0, 0)->feedbackText.setText(QStringLiteral("<p>Which clef?</p>"));
        addChoice(self, 1, 1, 0);
        addChoice(self, 1, 1, 1, true);
        addChoice(self, 1, 1, 2);
        addChoice(self, 2, 0, 0);
    }) << extendedChoices + "Please specify the text for question 1.";
    QTest::newRow("answer with one choice") << Setup([](TContentQuestion &q) {
        makeGrid(q);
        const TContentQuestionPtr self(&q, [](TContentQuestion *) {});
        addChoice(self, 1, 0, 0)->feedbackText.setText(QStringLiteral("<p>Which clef?</p>"));
        addChoice(self, 1, 1, 0);
        addChoice(self, 1, 1, 1, true);
    }) << extendedChoices +
              "Please specify 2 or more choices, with at least one correct choice, for question 0 and answer 0.";
}

void TstContentQuestionCheck::check()
{
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    const TContentQuestionPtr question = usableQuestion();
    setup(*question);
    QCOMPARE(question->check(), message);
}

void TstContentQuestionCheck::copyQuestion()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, UUID) "
                        "VALUES (500, 2, 'Cadences', 'a1b2c3d4-0000-4000-8000-000000000500')"),
         QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT) "
                        "VALUES (500, 1, 1, 'Perfect')"),
         QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT) "
                        "VALUES (500, 2, 2, 'Plagal')")});
    QVERIFY(database.isValid());
    TTaskResult result;
    const int copy = TContentQuestion::copyQuestion(500, result, database);
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
    QVERIFY(copy >= 1000000);
    const auto value = [&](const QString &sql) { return TPackagedTestDatabase::value(database, sql.arg(copy)); };
    QCOMPARE(value(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")).toString(),
             QStringLiteral("Cadences"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1")).toInt(), 2);
    const QString uuid = value(QStringLiteral("SELECT UUID FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")).toString();
    QVERIFY(!QUuid(uuid).isNull());
    QVERIFY(uuid != QStringLiteral("a1b2c3d4-0000-4000-8000-000000000500"));

    // A question that is not there is not reported as copied.
    TTaskResult missing;
    QCOMPARE(TContentQuestion::copyQuestion(777, missing, database), -1);
    QVERIFY(!missing.isOk());
    QVERIFY(missing.fullMessage().contains(QStringLiteral("777")));

    // A failing call reports the database's error.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP PROCEDURE PROC_CONTENT_QUESTION_COPY")));
    TTaskResult failed;
    QCOMPARE(TContentQuestion::copyQuestion(500, failed, database), -1);
    QCOMPARE(failed.errorType(), TErrorTypeNS::etDatabaseError);
}

QTEST_GUILESS_MAIN(TstContentQuestionCheck)
#include "tst_content_question_check.moc"
