/*
 * Puts a question on the library drill form, then replays it or closes the form, and checks which
 * of the form's virtual steps ran. A recording subclass counts those calls in place of the real
 * work, so nothing is played or retried.
 */
#include "core/task_result.h"
#include "test_drill_form.h"
#include "topics/generic_drill/generic_drill_form.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace {

// Records what the base asks of the library form. It declares no meta-object of its own,
// so the base still sees the library form's class name.
class TRecordingGenericForm : public TGenericDrillForm
{
public:
    explicit TRecordingGenericForm(TDrill *drill)
        : TGenericDrillForm(drill, nullptr, Qt::Window)
    {
    }

    void playQuestion() override { ++played; }
    void retry() override { retryModes.append(retryMode); }
    void scrapeDrill() override { ++scraped; }

    using TDrillForm::replay_clicked;

    int played = 0;
    int scraped = 0;
    QList<int> retryModes;
};

} // namespace

class tst_GenericDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replayAsksTheQuestionAgain();
    void closeKeepsWhatWasEntered();
};

void tst_GenericDrillForm::replayAsksTheQuestionAgain()
{
    TTestDrill drill;
    TRecordingGenericForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    form.replay_clicked();
    // The count covers nextQuestion and the replay together: neither one reaches playQuestion, and
    // the replay arrives as one retry.
    QCOMPARE(form.played, 0);
    QCOMPARE(form.retryModes, QList<int>{3});
    QVERIFY(form.isVisible());
    QVERIFY(form.active);
}

void tst_GenericDrillForm::closeKeepsWhatWasEntered()
{
    TTestDrill drill;
    TRecordingGenericForm form(&drill);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));
    // The spy starts after nextQuestion, so it counts only what close() emits.
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    form.close();
    QCOMPARE(form.scraped, 1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 3);
}

QTEST_MAIN(tst_GenericDrillForm)
#include "tst_generic_drill_form.moc"
