/*
 * Checks the page shown after a question has been marked. The test draws questions until kind 0
 * comes up, sets the student's choice, lets checkAnswer record the verdict, and then has the drill
 * build a result form whose captions and two scores are compared. The marking has to come before
 * createResultForm, because the page differs between a right and a wrong answer.
 */
#include "topics/z_mod/z_mod_drill.h"

#include "content/music/time_sig_data.h"
#include "content/theory_reference/modulation.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "modulation_level_text.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/z_mod/z_mod_level.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <memory>

namespace {

QString label(const QWidget *page, const char *name)
{
    const auto *widget = page->findChild<QLabel *>(QLatin1String(name));
    // A label that is missing and one that is hidden give the same text. The host window is never
    // shown, so isVisible would be false for every label; isHidden tells whether the label itself
    // was hidden.
    return widget && !widget->isHidden() ? widget->text() : QStringLiteral("(hidden)");
}

} // namespace

class TstZModDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void captionsAndPassage_data();
    void captionsAndPassage();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("z_mod_result")};
    QSqlDatabase mDatabase;
};

void TstZModDrillResult::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void TstZModDrillResult::captionsAndPassage_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    // From C major, the passage goes to F major; the wrong answer is the dominant.
    QTest::newRow("kind, right") << "10" << true << "Correct answer - Major Tonic to Major Subdominant" << "(hidden)";
    QTest::newRow("kind, wrong") << "10" << false << "Correct answer - Major Tonic to Major Subdominant"
                                 << "Your answer - Major Tonic to Major Dominant";
    QTest::newRow("key, right") << "01" << true << "Correct answer - key change from C Major to F Major." << "(hidden)";
    QTest::newRow("key, wrong") << "01" << false << "Correct answer - key change from C Major to F Major."
                                << "Your answer - C Major to G Major";
}

// The result page shows the passage above, on a treble and a bass staff in the start key,
// under the correct answer; after a wrong answer the view below is marked and names it.
void TstZModDrillResult::captionsAndPassage()
{
    QFETCH(QString, questions);
    QFETCH(bool, right);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    // The level stands before the drill, which keeps its address, so it is destroyed after it. Its
    // sharps and flats stay as constructed, and the expected C major start rests on them.
    TZModLevel level;
    setFlags(level, questions, QStringLiteral("110000000"));
    TZModDrill drill(nullptr, nullptr);
    drill.database = mDatabase;
    drill.setSingleLevel(&level, {});
    bool seen = false;
    for (int seed = 1; seed <= 200 && !seen; ++seed) {
        TRandom::seed(unsigned(seed));
        QCOMPARE(drill.generateQuestion(), QString());
        // The loop ends as soon as this is true, so the drill still holds the wanted question
        // afterwards.
        seen = drill.modulation->index == 0;
    }
    QVERIFY(seen);
    // Two enabled kinds give two choices, so 1 - correctChoice picks the wrong one.
    drill.studentChoice = right ? drill.correctChoice : 1 - drill.correctChoice;
    drill.checkAnswer();
    QCOMPARE(drill.correct, right);

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(drill.createResultForm(&host));
    QVERIFY(page);
    QCOMPARE(label(page, "scoreTwoTopCaption"), upper);
    QCOMPARE(label(page, "scoreTwoBottomCaption"), lower);
    TNotation &top = *page->scoreTwoTop();
    TNotation &bottom = *page->scoreTwoBottom();
    QCOMPARE(top.PartCount(), 2);
    QCOMPARE(top.Part(0)->clefType, int(TClefTypeNS::ctTreble));
    QCOMPARE(top.Part(1)->clefType, int(TClefTypeNS::ctBass));
    QCOMPARE(top.KeyGet().name(), QStringLiteral("C Major"));
    // The score takes its meter from the drawn passage, so it is compared with the drill and not
    // with a fixed value.
    QCOMPARE(top.defaultMeter, drill.timeSig);
    QVERIFY(top.BarCount() > 1);
    QCOMPARE(top.mouseMode, int(TNotationMouseModeNS::SelectToPlay));
    // The lower view has no staves in either case: after a wrong answer it is visible but empty,
    // and after a right one it is hidden.
    QCOMPARE(bottom.PartCount(), 0);
    QCOMPARE(!bottom.isHidden(), !right);
}

QTEST_MAIN(TstZModDrillResult)
#include "tst_z_mod_drill_result.moc"
