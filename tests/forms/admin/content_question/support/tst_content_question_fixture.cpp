/*
 * Checks the shared test data itself: that the questions load from the database as listed, that
 * their stored options texts survive a parse, that the usage helpers set the expected flags, and
 * that the questions generate. One open fixture and one session serve the whole run, while the
 * fixture is reset before each data row, so a row may add results or uses without affecting the
 * next. The data functions run once the fixture is open and take their rows from its lists. The
 * tests then read the records through the library's shared instance and compare them with those
 * rows.
 */
#include "content_question_fixture.h"

#include "application/session/app_session.h"
#include "content/files/content_file_data.h"
#include "content/topics/generic_drill.h"
#include "notation/model/notation_score.h"

#include <QtTest/QTest>

using namespace ContentQuestionFixture;

namespace {

using U = TQuestionExtract;

// Types that questionsReadBack() expects to have a NotationUpdate link, with 12 as the exception
// it tests separately. A type added here is compared with notationExtract() unless the chain there
// names another extract for it.
const QSet<int> notationModes{3, 4, 7, 8, 10, 11, 12, 13, 14, 17};

} // namespace

class TstContentQuestionFixture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void questionsReadBack_data();
    void questionsReadBack();
    void optionsParseWithTheScore_data();
    void optionsParseWithTheScore();
    void usageFlags_data();
    void usageFlags();
    void questionsGenerate_data();
    void questionsGenerate();

private:
    // Declared before the session and therefore destroyed after it, since members go in reverse
    // order of declaration.
    TContentQuestionFixture mFixture;
    TAppSession mSession;
};

// Qt Test runs no test function when this one fails, so the tests can count on an open fixture and
// a prepared session.
void TstContentQuestionFixture::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    mFixture.prepareSession(mSession);
}

void TstContentQuestionFixture::init()
{
    QString error;
    QVERIFY2(mFixture.reset(error), qPrintable(error));
}

void TstContentQuestionFixture::questionsReadBack_data()
{
    // The column names and types must match the QFETCH lines of the test, which looks the values
    // up by name at run time.
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("questionType");
    QTest::addColumn<bool>("supplied");
    for (const TFixtureQuestion &q : questions())
        QTest::newRow(q.label().constData()) << q.number << q.appNum << q.questionType << q.supplied;
}

// Each question is loaded with its application, type and lock, numbered on the side of
// 1,000,000 its kind says, with the links and choices its type needs.
void TstContentQuestionFixture::questionsReadBack()
{
    QFETCH(int, number);
    QFETCH(int, appNum);
    QFETCH(int, questionType);
    QFETCH(bool, supplied);
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(number);
    QVERIFY(question);
    QCOMPARE(question->appNum, appNum);
    QCOMPARE(question->questionType, questionType);
    QCOMPARE(question->editable, !supplied);
    QVERIFY(!TContentQuestionData::instance()->isModified());
    QCOMPARE(number >= CustomBase, !supplied);
    // The cast gives QCOMPARE two ints to compare, as count_if returns the iterator's difference
    // type.
    const int correct = int(std::count_if(question->choices.cbegin(), question->choices.cend(),
                                          [](const TQuestionChoicePtr &c) { return c->isCorrectAnswer; }));
    if (questionType == 0) {
        QCOMPARE(question->choices.size(), 3);
        QCOMPARE(correct, 1);
        QCOMPARE(question->ratings().size(), 2);
    } else if (questionType == 16) {
        QCOMPARE(correct, 1);
    } else {
        QVERIFY(question->choices.isEmpty());
    }
    if (notationModes.contains(questionType) && questionType != 12) {
        const TQuestionExtractPtr update = question->questionExtract(U::NotationUpdate);
        QVERIFY(update);
        // Types 7, 14, 10 and 17 have an extract of their own; 3, 4, 8, 11 and 13 reach the last
        // branch and share the notation extract.
        QCOMPARE(update->extractNum, questionType == 7                       ? mFixture.figuredExtract()
                                     : questionType == 14                 ? mFixture.fourPartExtract()
                                     : questionType == 10                 ? mFixture.eighthsExtract()
                                     : questionType == 17                 ? mFixture.counterpointExtract()
                                                                          : mFixture.notationExtract());
    }
    if (questionType == 12)
        QVERIFY(!question->questionExtract(U::NotationUpdate));
    if (questionType == 9)
        QCOMPARE(question->questionExtract(U::NotationCorrect)->extractNum, mFixture.notationExtract());
    // A played usage has its link, and the link's extract is in the media library.
    if (question->promptPlayType != 0) {
        // The play type doubles as the usage of the link that is played, so the stored number is
        // cast straight to the enum. 0 means no playback and has no link to look up.
        const TQuestionExtractPtr played = question->questionExtract(U::TExtractUsage(question->promptPlayType));
        QVERIFY(played);
        QVERIFY(TContentFileData::instance()->findExtract(played->extractNum));
    }
    // Only the sibling product plays, and its presentation question does not.
    QCOMPARE(question->promptPlayType != 0, appNum == 1 && questionType != 18);
}

void TstContentQuestionFixture::optionsParseWithTheScore_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("usage");
    for (int type : questionTypes(2)) {
        for (int usage : {U::NotationBlank, U::NotationUpdate, U::NotationCorrect}) {
            // The options are read while the rows are built, so the fixture must be open by then.
            // A link without options text gives no row, as there would be nothing to parse.
            if (!mFixture.linkOptions(customNumber(2, type), usage).isEmpty())
                QTest::addRow("type %d usage %d", type, usage) << customNumber(2, type) << usage;
        }
    }
}

// The notation extract's score loads from the store with the fixture's part count, and
// every stored options text parses with it, token by token.
void TstContentQuestionFixture::optionsParseWithTheScore()
{
    QFETCH(int, number);
    QFETCH(int, usage);
    TNotationScore score;
    QString error;
    QVERIFY2(mFixture.loadNotationScore(score, error), qPrintable(error));
    QCOMPARE(score.PartCount(), TContentQuestionFixture::notationPartCount());
    const QString text = mFixture.linkOptions(number, usage);
    TNotationContentOptions options;
    // An empty return means that no token was left unrecognised. The toString() comparison that
    // follows also catches a token that was accepted but is lost or written differently.
    QCOMPARE(options.fromString(text, score.PartCount()), QString());
    QCOMPARE(options.toString(), text);
}

void TstContentQuestionFixture::usageFlags_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<bool>>("expected");
    // hasResults, hasPracticeResults, usedByCourses, usedByLevels
    QTest::newRow("course result") << 0 << QList<bool>{true, false, false, false};
    QTest::newRow("practice result") << 1 << QList<bool>{false, true, false, false};
    QTest::newRow("course") << 2 << QList<bool>{false, false, true, false};
    QTest::newRow("test") << 3 << QList<bool>{false, false, true, false};
    QTest::newRow("level") << 4 << QList<bool>{false, false, false, true};
}

// Each helper sets exactly its flag on the question it names, for both the question of
// this product and a supplied one of the sibling product; others stay clear.
void TstContentQuestionFixture::usageFlags()
{
    QFETCH(int, kind);
    QFETCH(QList<bool>, expected);
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    // Both numbers run within one data row, without a reset between them, so the second is checked
    // while the first still has its usage.
    for (int number : {customNumber(2, 0), suppliedNumber(1, 3)}) {
        QString error;
        bool added = false;
        switch (kind) {
        case 0:
            added = mFixture.addCourseResult(number, error);
            break;
        case 1:
            added = mFixture.addPracticeResult(number, error);
            break;
        case 2:
        case 3:
            // Kind 2 passes 0 for a course and kind 3 passes 1 for a test. Both rows expect
            // usedByCourses, as there is no separate flag for tests.
            added = mFixture.addCourseUse(number, kind - 2, error);
            break;
        default:
            added = mFixture.addLevelUse(number, error);
            break;
        }
        QVERIFY2(added, qPrintable(error));
        TTaskResult result;
        // The helper has only prepared the stored usage; the flags of the record are compared
        // after this query has run.
        QVERIFY2(library->getHasResults(result, mFixture.database(), 2, number), qPrintable(result.fullMessage()));
        const TContentQuestionPtr q = library->findQuestion(number);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE((QList<bool>{q->hasResults, q->hasPracticeResults, q->usedByCourses, q->usedByLevels}), expected);
    }
    TTaskResult result;
    // With 0, 0 the query names no single question, so the flags of one that no helper touched can
    // be checked too.
    QVERIFY2(library->getHasResults(result, mFixture.database(), 0, 0), qPrintable(result.fullMessage()));
    const TContentQuestionPtr other = library->findQuestion(customNumber(2, 1));
    QVERIFY(!other->hasResults && !other->hasPracticeResults && !other->usedByCourses && !other->usedByLevels);
    QString error;
    QVERIFY2(mFixture.clearUsage(error), qPrintable(error));
    // Repeating the query after clearUsage() shows that flags once set go back to false, and not
    // only that they can be set.
    QVERIFY2(library->getHasResults(result, mFixture.database(), 0, 0), qPrintable(result.fullMessage()));
    const TContentQuestionPtr used = library->findQuestion(customNumber(2, 0));
    QVERIFY(!used->hasResults && !used->hasPracticeResults && !used->usedByCourses && !used->usedByLevels);
}

void TstContentQuestionFixture::questionsGenerate_data()
{
    QTest::addColumn<int>("number");
    for (const TFixtureQuestion &q : questions()) {
        // Recording needs an input device, which the machine need not have.
        if (q.questionType != 15)
            QTest::newRow(q.label().constData()) << q.number;
    }
}

// Each question generates once as the library drill would, as it stands.
void TstContentQuestionFixture::questionsGenerate()
{
    QFETCH(int, number);
    TTaskResult result;
    QVERIFY2(TGenericDrill::testGenerate(result, mSession, number), qPrintable(result.fullMessage()));
}

// The class has Q_OBJECT in a .cpp file, so the generated .moc file must be included here for its
// meta-object code to be compiled.
QTEST_MAIN(TstContentQuestionFixture)
#include "tst_content_question_fixture.moc"
