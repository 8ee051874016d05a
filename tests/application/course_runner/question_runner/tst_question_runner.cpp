/*
 * Tests the question runner from starting a question to showing its result. Each test gets a new
 * runner from init, and cleanup fails it if the answer queue saw an unexpected or unanswered ask.
 * The usual path is startQuestion, then an end of the question by the form or by the runner, then
 * deliverPosted, since the runner emits questionEnded only from posted work. The result tests go
 * on to showResult, either with a scripted answer or with the real dialog operated from a timer.
 */
#include "question_runner_test_base.h"

#include "core/task_result.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_form.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using namespace TCourseEnumsNS;

namespace {

// A drill of the runner test topic whose questions have a result page, as the drills of
// the supplied topics have.
class TResultPageDrill : public TRunnerTestDrill
{
public:
    using TRunnerTestDrill::TRunnerTestDrill;

    // Supplying a page is what makes showResult ask at all; with the plain test drill it returns
    // true without asking, as resultWithoutPage expects.
    QWidget *resultForm(QWidget *parent) override { return TResultForm::getForDrill(this, parent); }
};

// Runs what the forms and the runner posted: the form's delayed close and the relayed end
// of a question.
void deliverPosted()
{
    // Handling one posted step can queue the next, so one pass may not reach the end of the chain.
    // Deferred deletions are not covered: tests that depend on them send DeferredDelete events
    // themselves.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A missing label yields a text with its name instead of a null access, so the failed comparison
// tells which label was absent.
QString labelText(const QWidget *page, const char *name)
{
    const auto *label = page->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QLatin1String(name));
}

} // namespace

// The question runner of the runners, with the runner test topic's form for generated
// questions and the library form for library questions of the same level.
class TstQuestionRunner : public TQuestionRunnerTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void mixedLevelUsesEachFormOnce();
    void questionEndedAfterTheFormsHandler_data();
    void questionEndedAfterTheFormsHandler();
    void sameQuestionAgain_data();
    void sameQuestionAgain();
    void formFailures_data();
    void formFailures();
    void withoutCurrentForm();
    void newDrillDropsFormsLater();
    void resultWithoutPage();
    void resultBandAndScore_data();
    void resultBandAndScore();
    void resultDialogHostsThePage_data();
    void resultDialogHostsThePage();
};

void TstQuestionRunner::initTestCase()
{
    QString error;
    QVERIFY2(openFixture(error), qPrintable(error));
}

void TstQuestionRunner::init()
{
    startRunner();
}

void TstQuestionRunner::cleanup()
{
    // The runner is torn down before the verdict, so a test with queue problems still leaves
    // nothing behind for the next one.
    const QString problems = finishRunner();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TstQuestionRunner::mixedLevelUsesEachFormOnce()
{
    const int first = TRunnerTopicFixture::FirstQuestionNum;
    const int second = TRunnerTopicFixture::SecondQuestionNum;
    // Alternating the kinds makes both forms come back after the other was shown: the topic form
    // at positions 0 and 2, the library form at 1 and 3.
    const QList<int> order{0, first, 0, second};
    TRunnerTestDrill drill(&runnerTestTopic(), nullptr);
    TTaskResult result;
    QVERIFY2(loadDrill(result, drill, order), qPrintable(result.fullMessage()));
    mRunner->setDrill(&drill);
    QSignalSpy ended(mRunner.get(), &TQuestionRunnerBase::questionEnded);

    QPointer<TDrillForm> topicForm;
    QPointer<TDrillForm> libraryForm;
    for (int i = 0; i < order.size(); ++i) {
        const bool library = order.at(i) > 0;
        QVERIFY2(mRunner->startQuestion(result), qPrintable(result.fullMessage()));
        TDrillForm *form = mRunner->currentForm();
        QVERIFY(form);
        // The first question of a kind stores its form and the later one must get the same object.
        // If a form were destroyed in between, the QPointer would be null and simply take the new
        // one; for the topic form, the formsCreated check after the loop catches that.
        QPointer<TDrillForm> &kept = library ? libraryForm : topicForm;
        if (!kept)
            kept = form;
        QCOMPARE(form, kept.data());
        QCOMPARE(qobject_cast<TGenericDrillForm *>(form) != nullptr, library);
        QCOMPARE(form->parentWidget(), mHost.get());
        QVERIFY(form->isVisible());
        if (TDrillForm *other = library ? topicForm.data() : libraryForm.data())
            QVERIFY(other->isHidden());
        if (!library) {
            auto *own = qobject_cast<TRunnerTestDrillForm *>(form);
            QVERIFY(own);
            // Only generated questions count here: position 0 gives question 1 and position 2
            // gives question 2, although a library question came between them.
            QCOMPARE(own->shownQuestion(), QStringLiteral("Generated question %1").arg(i / 2 + 1));
        }

        // Ended as the runners end it: the student answers the generated question, the
        // runner ends the library question when its time runs out.
        if (library)
            QVERIFY(mRunner->submitCurrentForm(cdaEntryExpired));
        else
            qobject_cast<TRunnerTestDrillForm *>(form)->submitAnswer(true);
        deliverPosted();
        // One end per question and no more: after the pass with i = 2 the spy must hold exactly
        // three.
        QCOMPARE(ended.size(), i + 1);
        QCOMPARE(ended.last().at(0).toInt(), int(library ? cdaEntryExpired : cdaContinue));
        // The test advances the question counter itself, because it uses the question runner
        // without a course runner around it.
        ++drill.counters.que;
    }
    QCOMPARE(runnerTestTopic().formsCreated, 1);
    QVERIFY(topicForm);
    QVERIFY(libraryForm);

    // Between questions the runner hides both forms; they stay for the drill.
    QVERIFY2(mRunner->startQuestion(result), qPrintable(result.fullMessage()));
    QSignalSpy mixer(mRunner.get(), &TQuestionRunnerBase::hideMidiMixer);
    mRunner->hideForms();
    QCOMPARE(mixer.size(), 1);
    QVERIFY(topicForm->isHidden());
    QVERIFY(libraryForm->isHidden());
    // Hiding does not change which form is current. This fifth start, beyond the four entries of
    // the order, is expected to land on the topic form again.
    QCOMPARE(mRunner->currentForm(), topicForm.data());
}

void TstQuestionRunner::questionEndedAfterTheFormsHandler_data()
{
    QTest::addColumn<QString>("end"); // "submit", "close" or "runner"
    QTest::addColumn<int>("expected");

    QTest::newRow("answer submitted") << "submit" << int(cdaContinue);
    QTest::newRow("window closed") << "close" << int(cdaUserQuit);
    QTest::newRow("ended by the runner") << "runner" << int(cdaCourseNavigation);
    // The runner dropped the drill before the form's delayed close.
    QTest::newRow("drill dropped") << "dropped" << -1;
}

void TstQuestionRunner::questionEndedAfterTheFormsHandler()
{
    QFETCH(QString, end);
    QFETCH(int, expected);

    TTaskResult result;
    QVERIFY2(startGenerated(result), qPrintable(result.fullMessage()));
    auto *form = qobject_cast<TRunnerTestDrillForm *>(mRunner->currentForm());
    QVERIFY(form);
    QSignalSpy ended(mRunner.get(), &TQuestionRunnerBase::questionEnded);
    QSignalSpy formEnded(form, &TDrillForm::questionEnded);

    if (end == QLatin1String("submit"))
        form->submitAnswer(false);
    else if (end == QLatin1String("close"))
        form->closeByUser();
    else
        QVERIFY(mRunner->submitCurrentForm(expected == -1 ? int(cdaCourseNavigation) : expected));
    // Nothing reaches the runner while the form handles its own end of the question.
    QCOMPARE(ended.size(), 0);
    if (expected == -1) {
        // Called while the end is still pending. The form must nevertheless emit its own
        // questionEnded once, so it has to outlive this call, while the runner must no longer
        // relay the signal.
        mRunner->clearForms();
        deliverPosted();
        QCOMPARE(formEnded.size(), 1);
        QCOMPARE(ended.size(), 0);
        return;
    }

    deliverPosted();
    QCOMPARE(formEnded.size(), 1);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), expected);
    // All three ways of ending leave the question wrong: a submitted wrong answer, a closed window
    // and an end by the runner. The verdict is a feedback text, which is empty for a correct
    // answer.
    QCOMPARE(mDrill->isAnswerCorrect(), TRunnerTestDrill::wrongAnswerFeedback());
    // The question is over: the runner can end it no more.
    QVERIFY(!mRunner->submitCurrentForm(cdaEntryExpired));
    deliverPosted();
    QCOMPARE(ended.size(), 1);
}

void TstQuestionRunner::sameQuestionAgain_data()
{
    QTest::addColumn<bool>("restart"); // else the runner decided not to end the question
    QTest::addColumn<int>("attempts");

    QTest::newRow("another try") << true << 1;
    QTest::newRow("question not ended") << false << 0;
}

// Both calls reopen the same question in the same form; they differ in that a restart counts an
// attempt and a retry does not. The second submission then has to reach the runner like the first.
void TstQuestionRunner::sameQuestionAgain()
{
    QFETCH(bool, restart);
    QFETCH(int, attempts);

    TTaskResult result;
    QVERIFY2(startGenerated(result), qPrintable(result.fullMessage()));
    auto *form = qobject_cast<TRunnerTestDrillForm *>(mRunner->currentForm());
    QVERIFY(form);
    QSignalSpy ended(mRunner.get(), &TQuestionRunnerBase::questionEnded);
    form->submitAnswer(false);
    deliverPosted();
    QCOMPARE(ended.size(), 1);
    QVERIFY(!form->active);

    if (restart)
        mRunner->restartCurrentForm();
    else
        mRunner->retryCurrentForm();
    QVERIFY(form->active);
    QVERIFY(form->isVisible());
    QCOMPARE(mDrill->attempts, attempts);
    // Still 1, so the question was shown again and not generated anew.
    QCOMPARE(mDrill->generated, 1);
    QCOMPARE(form->shownQuestion(), QStringLiteral("Generated question 1"));
    QCOMPARE(ended.size(), 1);

    form->submitAnswer(true);
    deliverPosted();
    QCOMPARE(ended.size(), 2);
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
}

void TstQuestionRunner::formFailures_data()
{
    QTest::addColumn<bool>("withTopic");
    QTest::addColumn<QString>("message");

    QTest::newRow("topic without a form") << true
                                          << "Unimplemented drill form for topic Runner Test (number 197).";
    QTest::newRow("drill without a topic") << false << "Topic number not set.";
}

void TstQuestionRunner::formFailures()
{
    QFETCH(bool, withTopic);
    QFETCH(QString, message);

    // The topic object is shared by the tests; startRunner and finishRunner both call reset on it,
    // so the flag is set here, after init.
    runnerTestTopic().makesForms = false;
    TRunnerTestDrill drill(withTopic ? &runnerTestTopic() : nullptr, nullptr);
    TTaskResult result;
    // A drill without a topic skips loading, so its failure has to come from startQuestion itself.
    if (withTopic)
        QVERIFY2(loadDrill(result, drill, {0}), qPrintable(result.fullMessage()));
    mRunner->setDrill(&drill);

    QVERIFY(!mRunner->startQuestion(result));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.detail(), QString());
    QCOMPARE(result.code(), 0);
    QVERIFY(!mRunner->currentForm());
    // The failure must come before a question is generated, and no half-made form may remain under
    // the host.
    QCOMPARE(drill.generated, 0);
    QVERIFY(mHost->findChildren<TDrillForm *>().isEmpty());
    // Asking again fails the same way and still holds no form.
    TTaskResult again;
    // A new result object is used, so the message can only come from this second call and not be
    // left over from the first.
    QVERIFY(!mRunner->startQuestion(again));
    QCOMPARE(again.message(), message);
    QVERIFY(!mRunner->currentForm());
}

void TstQuestionRunner::withoutCurrentForm()
{
    QSignalSpy mixer(mRunner.get(), &TQuestionRunnerBase::hideMidiMixer);
    QVERIFY(!mRunner->currentForm());
    QVERIFY(!mRunner->submitCurrentForm(cdaEntryExpired));
    QVERIFY(!mRunner->showMessage(QStringLiteral("Time"), QStringLiteral("The time is up.")));
    // The mixer is told to hide even when there is no form whose controllers could be hidden.
    mRunner->hideControllers();
    QCOMPARE(mixer.size(), 1);
    // Nothing to show a result in or of.
    QVERIFY(mRunner->showResult(QStringLiteral("Continue"), false, false, true, QStringLiteral("1 / 1"), 100));
    QVERIFY(TScriptedAnswers::asked().isEmpty());

    // A form whose question is over takes no message either; one taking input does.
    TTaskResult result;
    QVERIFY2(startGenerated(result), qPrintable(result.fullMessage()));
    // The entry holds the kind of box, the answer to give, and the title and text expected. Just
    // one is queued, for the single call made while the form takes input.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, QStringLiteral("Time"),
                               QStringLiteral("The time is up.")});
    QVERIFY(mRunner->showMessage(QStringLiteral("Time"), QStringLiteral("The time is up.")));
    qobject_cast<TRunnerTestDrillForm *>(mRunner->currentForm())->submitAnswer(true);
    deliverPosted();
    QVERIFY(!mRunner->showMessage(QStringLiteral("Time"), QStringLiteral("The time is up.")));
    // One ask in total proves that the refused calls returned false without opening a box.
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
}

void TstQuestionRunner::newDrillDropsFormsLater()
{
    TTaskResult result;
    QVERIFY2(startGenerated(result), qPrintable(result.fullMessage()));
    QPointer<TDrillForm> old = mRunner->currentForm();
    QVERIFY(old);

    TRunnerTestDrill next(&runnerTestTopic(), nullptr);
    QVERIFY2(loadDrill(result, next, {0}), qPrintable(result.fullMessage()));
    mRunner->setDrill(&next);
    // The old form may still be handling an event of its own.
    QVERIFY(old);
    QVERIFY(!mRunner->currentForm());
    // Carries out the pending deletion. The QPointer is still set before this and null after it,
    // which shows that setDrill schedules the deletion instead of destroying the form at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);

    QVERIFY2(mRunner->startQuestion(result), qPrintable(result.fullMessage()));
    // One form for each drill: the first belonged to the drill from startGenerated, and the second
    // was made for next.
    QCOMPARE(runnerTestTopic().formsCreated, 2);
    auto *form = qobject_cast<TRunnerTestDrillForm *>(mRunner->currentForm());
    QVERIFY(form);
    QCOMPARE(form->drill, &next);
    // The new form's end of question reaches the runner, once.
    QSignalSpy ended(mRunner.get(), &TQuestionRunnerBase::questionEnded);
    form->submitAnswer(true);
    deliverPosted();
    QCOMPARE(ended.size(), 1);
}

void TstQuestionRunner::resultWithoutPage()
{
    TTaskResult result;
    QVERIFY2(startGenerated(result), qPrintable(result.fullMessage()));
    QSignalSpy mixer(mRunner.get(), &TQuestionRunnerBase::hideMidiMixer);
    QVERIFY(mRunner->showResult(QStringLiteral("Continue course"), false, false, true, QStringLiteral("1 / 1"), 100));
    // The mixer is hidden even though no page is shown, and the true result lets the course
    // continue.
    QCOMPARE(mixer.size(), 1);
    QVERIFY(TScriptedAnswers::asked().isEmpty());
}

void TstQuestionRunner::resultBandAndScore_data()
{
    QTest::addColumn<bool>("withBands");
    QTest::addColumn<bool>("showBand");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("bandText");
    QTest::addColumn<QString>("message");

    const QString score = QStringLiteral("3 / 5 = 60");
    QTest::newRow("percent in a band") << true << true << 60 << int(QDialog::Accepted) << "Good work" << score;
    // 50 lies in both 50-79 and 50-89, and the band added first wins. It is also the lower limit
    // of both, so limits are inclusive.
    QTest::newRow("first of two bands") << true << true << 50 << int(QDialog::Accepted) << "Good work" << score;
    // 95 is above the highest limit, 89, so no band text is expected. The score text is passed in
    // ready-made and stays "3 / 5 = 60" whatever the percent.
    QTest::newRow("percent outside every band") << true << true << 95 << int(QDialog::Accepted) << "" << score;
    QTest::newRow("no bands") << false << true << 60 << int(QDialog::Accepted) << "" << score;
    // Turning the band off also drops the score, so both texts are empty although 60 lies in a
    // band.
    QTest::newRow("band not shown") << true << false << 60 << int(QDialog::Accepted) << "" << "";
    QTest::newRow("dialog closed") << true << true << 10 << int(QDialog::Rejected) << "Keep practising" << score;
}

void TstQuestionRunner::resultBandAndScore()
{
    QFETCH(bool, withBands);
    QFETCH(bool, showBand);
    QFETCH(int, percent);
    QFETCH(int, answer);
    QFETCH(QString, bandText);
    QFETCH(QString, message);

    if (withBands) {
        mSession->addBand(0, 49, QStringLiteral("Keep practising"));
        mSession->addBand(50, 79, QStringLiteral("Good work"));
        mSession->addBand(50, 89, QStringLiteral("Overlapping band"));
    }
    TResultPageDrill drill(&runnerTestTopic(), nullptr);
    TTaskResult result;
    QVERIFY2(loadDrill(result, drill, {0}), qPrintable(result.fullMessage()));
    mRunner->setDrill(&drill);
    QVERIFY2(mRunner->startQuestion(result), qPrintable(result.fullMessage()));
    qobject_cast<TRunnerTestDrillForm *>(mRunner->currentForm())->submitAnswer(true);
    deliverPosted();
    // The answer is checked here before the result is shown; rows without a band text then expect
    // the page to say "Correct!".
    drill.checkAnswer();

    // The scripted answer replaces the dialog: Accepted makes showResult return true, Rejected
    // false. The expected title is a single space, and the expected text is the band's.
    TScriptedAnswers::enqueue({QStringLiteral("TResultDesktopForm"), answer, QStringLiteral(" "), bandText});
    const bool continued = mRunner->showResult(QStringLiteral("Continue course"), false, false, showBand,
                                               QStringLiteral("3 / 5 = 60"), percent);
    QCOMPARE(continued, answer == QDialog::Accepted);

    TResultForm *page = TResultForm::shared();
    QVERIFY(page);
    QCOMPARE(page->yesButton()->text(), QStringLiteral("Continue course"));
    QVERIFY(!page->playAnswerSound());
    // Without a band the page names the verdict.
    QCOMPARE(labelText(page, "correctText"), bandText.isEmpty() ? QStringLiteral("Correct!") : bandText);
    const auto *marks = page->findChild<QLabel *>(QStringLiteral("scoreMarks"));
    QVERIFY(marks);
    QCOMPARE(marks->text(), message);
    // The page is not on screen when the answer is scripted, so isVisible would be false in any
    // case. isVisibleTo asks whether the label would show together with the page.
    QCOMPARE(marks->isVisibleTo(page), !message.isEmpty());
}

void TstQuestionRunner::resultDialogHostsThePage_data()
{
    QTest::addColumn<bool>("withCloseButton");
    QTest::addColumn<bool>("continued");

    QTest::newRow("continued") << false << true;
    QTest::newRow("closable, closed") << true << false;
}

void TstQuestionRunner::resultDialogHostsThePage()
{
    QFETCH(bool, withCloseButton);
    QFETCH(bool, continued);

    TScriptedAnswers::clear(); // the real dialog this time
    TResultPageDrill drill(&runnerTestTopic(), nullptr);
    TTaskResult result;
    QVERIFY2(loadDrill(result, drill, {0}), qPrintable(result.fullMessage()));
    mRunner->setDrill(&drill);
    QVERIFY2(mRunner->startQuestion(result), qPrintable(result.fullMessage()));
    TDrillForm *form = mRunner->currentForm();
    qobject_cast<TRunnerTestDrillForm *>(form)->submitAnswer(true);
    deliverPosted();
    drill.checkAnswer();

    QPointer<QDialog> dialog;
    QWidget *dialogParent = nullptr;
    QString title;
    Qt::WindowFlags flags;
    bool pageInside = false;
    // Queued before showResult, which blocks until the dialog ends. What the checks need is copied
    // out while the dialog is open, because the page's parent is different by the time showResult
    // returns.
    QTimer::singleShot(0, this, [&] {
        dialog = qobject_cast<TResultDesktopForm *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogParent = dialog->parentWidget();
        title = dialog->windowTitle();
        flags = dialog->windowFlags();
        TResultForm *page = TResultForm::shared();
        pageInside = page && page->parentWidget() == dialog;
        if (continued)
            page->yesButton()->click();
        else
            dialog->close();
    });
    QCOMPARE(mRunner->showResult(QStringLiteral("Continue"), false, withCloseButton, false, QString(), 0), continued);

    // Still set here because the dialog is deleted later, not inside showResult.
    QVERIFY(dialog);
    QCOMPARE(dialogParent, form);
    QCOMPARE(title, QStringLiteral(" "));
    QVERIFY(flags.testFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint));
    QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), withCloseButton);
    QVERIFY(pageInside);
    // The page is only lent to the dialog, which goes later.
    QVERIFY(!TResultForm::shared()->parentWidget());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    QVERIFY(TResultForm::shared());
}

QTEST_MAIN(TstQuestionRunner)
#include "tst_question_runner.moc"
