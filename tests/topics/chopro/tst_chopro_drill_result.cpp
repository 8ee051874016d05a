/*
 * Generates a chord progression question, answers it in code and inspects the result page the
 * drill builds for that answer. Each data row names the rows the student enters and what goes
 * wrong in them. The test builds the question and expected scores, writes the answer into a score
 * of its own, hands it to the drill, has it checked and only then asks for the page. The tonality,
 * time signature and harmony tables are shared by the process, so they are loaded before the first
 * test and the harmony data is cleared after the last.
 */
#include "topics/chopro/chopro_drill.h"

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "progression_answers.h"
#include "topics/chopro/chopro_level.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

class TstChoProDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pages_data();
    void pages();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("chopro-result")};
};

// A failed check here keeps Qt Test from running the tests, so none of them meets half-loaded
// tables.
void TstChoProDrillResult::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false"));
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

void TstChoProDrillResult::cleanupTestCase()
{
    THarData::instance().clear();
}

void TstChoProDrillResult::pages_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("wrongRow");
    QTest::addColumn<bool>("wrongChords");
    QTest::addColumn<bool>("twoScores");

    // Five letters from the bass up with the chord symbols last: SESSS enters the tenor alone. A
    // wrongRow of -1 leaves each voice right.
    QTest::newRow("chords wrong") << "SSSSE" << -1 << true << false;
    QTest::newRow("soprano right") << "HHHEH" << -1 << false << false;
    QTest::newRow("soprano wrong over hidden voices") << "HHHEH" << int(vrSoprano) << false << true;
    QTest::newRow("tenor wrong, chords shown") << "SESSS" << int(vrTenor) << false << true;
    QTest::newRow("soprano right, chords wrong") << "HHHEE" << -1 << true << false;
}

// The result page shows the expected progression alone unless entered voices were wrong;
// then the student's answer goes below it on both staves, the hidden voices put back as
// generated beside the student's own.
void TstChoProDrillResult::pages()
{
    QFETCH(QString, rows);
    QFETCH(int, wrongRow);
    QFETCH(bool, wrongChords);
    QFETCH(bool, twoScores);
    TChoProLevel level;
    level.topicNum = TChoProLevel::BasicTopic;
    level.initDefaults();
    setRows(level, rows);
    level.harmony.clearTonalities();
    TLevelHarmonyTonality *major = level.harmony.tonality(1);
    major->chords = {1, 10, 13};
    major->vocabGroups = {10001};
    major->finalCadences = {1, 3};
    TChoProDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The fixed seed must come before generateQuestion(), so that each run gets the same
    // progression.
    TRandom::seed(5);
    QCOMPARE(drill.generateQuestion(), QString());

    TNotationScore question;
    drill.buildNotations(question, *drill.expectedScore);
    // With chord symbols to enter, the answer comes from answered(), which is told whether to get
    // them wrong; otherwise a clone of the question is enough. The shared pointer owns the clone.
    QSharedPointer<TNotationScore> answer = drill.chordsEnter
        ? answered(question, *drill.expectedScore, wrongChords)
        : QSharedPointer<TNotationScore>(question.Clone(true, false, true));
    enterVoices(drill, *answer, wrongRow);
    drill.answerScore = answer;
    drill.checkAnswer();
    // Wrong chords alone make the answer incorrect yet still leave one score on the page, as in
    // the last data row.
    QCOMPARE(drill.correct, wrongRow < 0 && !wrongChords);

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(drill.createResultForm(&host));
    QVERIFY(page);
    QCOMPARE(page->isPageOneScore(), !twoScores);
    TNotation *upper = twoScores ? page->scoreTwoTop() : page->scoreOne();
    QCOMPARE(upper->PartCount(), 2);
    if (!twoScores)
        return;
    TNotation *lower = page->scoreTwoBottom();
    QCOMPARE(lower->PartCount(), 2);
    for (int row = vrBass; row <= vrSoprano; ++row) {
        const TChoProDrill::StaffPosition place = TChoProDrill::voiceStaffPosition(row);
        TMidiPlayList shown;
        lower->Part(place.staff)->PlayNotesGet(shown, place.voice);
        // Just the row equal to wrongRow is expected with its error; for HHHEH with a wrong
        // soprano, the lower three voices must match the generated notes.
        QCOMPARE(pitches(shown), pitches(enteredNotes(drill, row, row == wrongRow)));
    }
    // Chord symbols the question only showed are not part of the answer shown.
    QCOMPARE(lower->BarChordList(false, -1).size(), 0);
}

QTEST_MAIN(TstChoProDrillResult)
#include "tst_chopro_drill_result.moc"
