/*
 * Puts a TZMetRecDrill through one question and checks the page it builds for the result. Each row
 * picks a question type and a right or wrong answer; resultPage() generates the question, writes
 * the answer straight into the drill's fields, then calls checkAnswer() and createResultForm() in
 * that order. The page's message, part names, metre and bar counts are compared with the drill's
 * own fields, so the rows need no generated values. The rhythm data goes into a shared instance
 * once, in initTestCase(), before the first question is generated.
 */
#include "topics/z_metrec/z_metrec_drill.h"

#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "metre_level_text.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_time_signatures.h"
#include "topics/z_metrec/z_metrec_level.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

namespace {

// A missing label and a hidden one give the same marker text. isHidden() looks at the label's own
// state, so a label still counts as shown while the page itself is not on screen.
QString label(const QWidget *page, const char *name)
{
    const auto *widget = page->findChild<QLabel *>(QLatin1String(name));
    return widget && !widget->isHidden() ? widget->text() : QStringLiteral("(hidden)");
}

} // namespace

class TstZMetRecDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resultPage_data();
    void resultPage();

private:
    TPackagedTimeSignatures mSupplied;
};

void TstZMetRecDrillResult::initTestCase()
{
    // load() answers with an error text, and an empty one means success.
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
}

void TstZMetRecDrillResult::resultPage_data()
{
    // One digit for each question type, in the order time signature, metre type, bar lines; "001"
    // asks for bar lines only.
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("right");
    // %1 the correct choice, %2 the chosen one, %3 the time signature.
    QTest::addColumn<QString>("message");
    // Part names of the upper score from the top down. A list holding one empty string means a
    // single unnamed part, which is not the same as an empty list.
    QTest::addColumn<QStringList>("parts");
    // Base name of the picture to take; an empty one skips that step.
    QTest::addColumn<QString>("screenshot");

    QTest::newRow("time signature, right") << "100" << true << "The correct time signature was %1."
                                           << QStringList{""} << "";
    QTest::newRow("time signature, wrong") << "100" << false << "The correct time signature was %1.  You chose %2."
                                           << QStringList{""} << "";
    QTest::newRow("metre type, right") << "010" << true << "The correct answer for time signature %3 is %1."
                                       << QStringList{""} << "";
    QTest::newRow("metre type, wrong") << "010" << false
                                       << "The correct answer for time signature %3 is %1.  You chose %2."
                                       << QStringList{""} << "";
    QTest::newRow("bar lines, right") << "001" << true << "(hidden)" << QStringList{""} << "";
    QTest::newRow("bar lines, wrong") << "001" << false << "(hidden)" << QStringList{"Correct answer", "Your answer"}
                                      << "z_metrec_result_bar_lines";
}

// The page shows the question's score alone, with the Part's message under it; after wrong
// bar lines the correctly barred rhythm stands above the student's, both named.
void TstZMetRecDrillResult::resultPage()
{
    QFETCH(QString, questions);
    QFETCH(bool, right);
    QFETCH(QString, message);
    QFETCH(QStringList, parts);
    QFETCH(QString, screenshot);

    TZMetRecLevel level;
    setLevel(level, questions, QStringLiteral("6:4,8|2-2|90-90 7:4,8|2-2|90-90 20:8,4.|2-2|60-60"));
    TZMetRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Seeding has to come before generateQuestion(), so that the same question is drawn on every
    // run.
    TRandom::seed(8);
    QCOMPARE(drill.generateQuestion(), QString());
    if (drill.questionType == TZMetRecDrill::BarLineType) {
        QSharedPointer<TNotationScore> answer = drill.barredScore();
        // Taking out one bar line is enough to make the barring differ from the correct one.
        if (!right)
            answer->BarJoinPrevious(1);
        // userPart takes ownership of the clone, so the student's part does not depend on the
        // score it was made from.
        drill.userPart.reset(answer->Part(0)->Clone(true, false, true));
    } else {
        // The next choice, wrapping at the end: with three choices and the correct one at 2, (2 +
        // 1) % 3 picks 0. With a single choice this would land on the correct one again, so a
        // wrong answer needs at least two.
        drill.chosenIndex = right ? drill.correctIndex : (drill.correctIndex + 1) % int(drill.choiceTexts.size());
    }
    drill.checkAnswer();
    // Makes sure the prepared answer was judged as the row intends before the page is looked at.
    QCOMPARE(drill.correct, right);

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(drill.createResultForm(&host));
    QVERIFY(page);
    // Markers are replaced by name because arg() fills the lowest number left. In "time signature
    // %3 is %1" its second value, the chosen text, would land in %3. A message without markers,
    // such as "(hidden)", passes through unchanged.
    const QString expected = QString(message)
                                 .replace(QLatin1String("%1"), drill.choiceTexts.value(drill.correctIndex))
                                 .replace(QLatin1String("%2"), drill.choiceTexts.value(drill.chosenIndex))
                                 .replace(QLatin1String("%3"), TTimeSigData::timeSigName(drill.timeSigNum));
    QCOMPARE(label(page, "scoreTwoMessageBottom"), expected);
    QVERIFY(page->scoreTwoBottom()->isHidden());
    TNotation &top = *page->scoreTwoTop();
    QStringList names;
    for (int p = 0; p < top.PartCount(); ++p)
        names.append(top.Part(p)->partName);
    QCOMPARE(names, parts);
    QCOMPARE(top.defaultMeter, drill.timeSigNum);
    if (drill.questionType == TZMetRecDrill::MeterType) {
        // This question type has no rhythm to show, so the score has a fixed number of bars
        // instead of drill.numBars.
        QCOMPARE(top.BarCount(), TZMetRecDrill::EmptyBars);
    } else {
        QCOMPARE(top.Part(0)->MeasureCount(), drill.numBars);
        // The student's part is split where the correct bars end, to be marked bar by bar.
        if (!right && drill.questionType == TZMetRecDrill::BarLineType)
            QCOMPARE(top.Part(1)->MeasureCount(), drill.numBars);
    }

    if (!screenshot.isEmpty()) {
        page->resize(800, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        const QImage image = page->grab().toImage();
        QVERIFY(!image.isNull());
        // The picture is grabbed and checked for being non-null in either case, but is written
        // only when this variable is set. A suffix of "_a" gives z_metrec_result_bar_lines_a.png
        // beside the test program.
        const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
        if (!suffix.isEmpty())
            QVERIFY(image.save(
                QDir(QCoreApplication::applicationDirPath()).filePath(screenshot + suffix + QStringLiteral(".png"))));
        page->hide();
    }
}

// The page is made of widgets, which need the QApplication that QTEST_MAIN creates. The moc output
// is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstZMetRecDrillResult)
#include "tst_z_metrec_drill_result.moc"
