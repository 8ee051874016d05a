/*
 * Checks how TScriptedAnswers answers dialogs and message boxes in place of a user, so that no
 * window opens. An ask carries a kind, a title and a text and is compared with the front of a
 * queue: a match returns the stored result and removes the entry, while a mismatch returns
 * UnexpectedAnswer and leaves the entry waiting. An installed script is consulted before the
 * queue. The queue, the script and the record of asks are static state, so cleanup clears them
 * after each test.
 */
#include "application/course_runner/course_drill_action_form.h"
#include "application/course_runner/frm_professor_advice.h"
#include "content/course/course_enums.h"
#include "widget/message/message_routines.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <optional>

using namespace TCourseEnumsNS;
using TAsked = TScriptedAnswers::TAsked;
using TExpected = TScriptedAnswers::TExpected;

// Lets QFETCH and addColumn carry the optional texts through QVariant. The macro has to stand at
// global scope, before the first use of the type as a column.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Turns each ask into one line such as "question | Quit | Quit now?", so a failed comparison
// prints readable text. The detail is left out and has to be compared separately.
QStringList texts(const QList<TAsked> &asks)
{
    QStringList list;
    for (const TAsked &asked : asks)
        list.append(asked.kind + QStringLiteral(" | ") + asked.title + QStringLiteral(" | ") + asked.text);
    return list;
}

// The list of top-level widgets also holds windows that were created but never shown, such as the
// parent used below, so visibility decides and not mere existence.
bool anyWindowShown()
{
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            return true;
    }
    return false;
}

} // namespace

class TstScriptedAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void queueFront_data();
    void queueFront();
    void dialogAndBoxAnswerInOrder();
    void askOutOfOrderIsReported();
    void scriptAndQueueTogether();
    void runDialogRunsOnlyWithoutAnswer();
};

// Also runs after a failed row, so leftover entries or a script cannot answer the asks of the next
// one.
void TstScriptedAnswers::cleanup()
{
    TScriptedAnswers::clear();
}

// Each row that must not match differs from a matching one in a single respect, so a failure
// points to the part of the comparison that went wrong.
void TstScriptedAnswers::queueFront_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("expectedKind");
    QTest::addColumn<std::optional<QString>>("expectedTitle");
    QTest::addColumn<std::optional<QString>>("expectedText");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken"); // the front answers and leaves the queue

    // An empty optional accepts whatever title or text is asked with.
    const std::optional<QString> any;
    const QString q = QStringLiteral("question");
    const QString leave = QStringLiteral("Leave entry");
    const QString sure = QStringLiteral("Do you want to leave this entry?");
    QTest::newRow("kind alone matches any texts") << true << q << any << any << q << leave << sure << true;
    // std::optional(leave) deduces std::optional<QString>, the exact type of the column, which Qt
    // Test insists on when a row is filled.
    QTest::newRow("exact title and text") << true << q << std::optional(leave) << std::optional(sure) << q << leave
                                          << sure << true;
    QTest::newRow("other text") << true << q << std::optional(leave) << std::optional(sure) << q << leave
                                << QStringLiteral("Do you want to leave this course?") << false;
    // The text has to match to the letter: the same sentence in capitals is refused.
    QTest::newRow("text differs in case") << true << q << any << std::optional(sure) << q << leave << sure.toUpper()
                                          << false;
    QTest::newRow("other title") << true << q << std::optional(leave) << any << q << QStringLiteral("Leave course")
                                 << sure << false;
    QTest::newRow("other kind") << true << QStringLiteral("warning") << any << any << q << leave << sure << false;
    // Dialogs are identified by their class name and message boxes by a word such as "question",
    // so an entry for one cannot answer the other.
    QTest::newRow("dialog for a box") << true << QStringLiteral("TCourseDrillActionForm") << any << any << q << leave
                                      << sure << false;
    // The expected columns are not used in this row, because an unfilled queue is only started.
    QTest::newRow("empty queue") << false << q << any << any << q << leave << sure << false;
}

void TstScriptedAnswers::queueFront()
{
    QFETCH(bool, filled);
    QFETCH(QString, expectedKind);
    QFETCH(std::optional<QString>, expectedTitle);
    QFETCH(std::optional<QString>, expectedText);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, taken);

    // Both branches put the queue in use. startQueue does so without an entry, which makes the
    // very first ask unexpected.
    if (filled)
        TScriptedAnswers::enqueue({expectedKind, QMessageBox::Yes, expectedTitle, expectedText});
    else
        TScriptedAnswers::startQueue();
    QVERIFY(TScriptedAnswers::isQueueInUse());

    const TAsked ask{kind, title, text, QStringLiteral("detail")};
    const std::optional<int> answer = TScriptedAnswers::answer(ask);
    // Every ask gets an answer while the queue is in use: nothing is ever shown.
    QVERIFY(answer.has_value());
    QCOMPARE(*answer, taken ? int(QMessageBox::Yes) : TScriptedAnswers::UnexpectedAnswer);
    // An ask is recorded whether it was answered or refused; only a refused one appears in
    // unexpected() as well.
    QCOMPARE(texts(TScriptedAnswers::asked()), texts({ask}));
    QCOMPARE(TScriptedAnswers::asked().constFirst().detail, QStringLiteral("detail"));
    QCOMPARE(texts(TScriptedAnswers::unexpected()), taken ? QStringList() : texts({ask}));
    // A front that does not match stays for the ask it expects.
    QCOMPARE(TScriptedAnswers::pending().size(), filled && !taken ? 1 : 0);
    // A mismatch leaves a stray ask and a waiting entry to report, an empty queue just the stray
    // ask. Only a taken entry leaves nothing.
    QCOMPARE(TScriptedAnswers::queueProblems().isEmpty(), taken);
}

// The course dialogs' static asks and the message boxes of IMessageRoutines take their
// answers from one queue, in the order the flow asks them, and the texts they asked with
// are there to compare.
void TstScriptedAnswers::dialogAndBoxAnswerInOrder()
{
    const QString heading = QStringLiteral("Drill Failed");
    const QString score = QStringLiteral("You scored 40%. You need 60% to pass.");
    const QString leaveTitle = QStringLiteral("Leave entry");
    const QString leaveText = QStringLiteral("Do you want to leave this entry?");
    // An entry lists the kind, the result to return, the title and the text. The entries are
    // queued in the order in which the calls below ask.
    TScriptedAnswers::enqueue({QStringLiteral("TCourseDrillActionForm"), cdaRepeatDrill, heading, score});
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, leaveTitle, leaveText});
    // The text is left open here and compared through asked() at the end, which shows that an open
    // field still has its real text recorded.
    TScriptedAnswers::enqueue({QStringLiteral("TfrmProfessorAdvice"), QDialog::Accepted, QStringLiteral("Well Done!"),
                               std::nullopt});

    QWidget parent;
    QCOMPARE(TCourseDrillActionForm::ask(heading, score, QString(), QStringLiteral("Repeat drill"),
                                         QStringLiteral("Review lesson"), &parent),
             int(cdaRepeatDrill));
    // The call passes No as its last argument, so a true result has to come from the queued Yes.
    QVERIFY(IMessageRoutines::askYesNoBox(&parent, leaveTitle, leaveText, QMessageBox::No));
    QVERIFY(TfrmProfessorAdvice::ask(true, true, &parent));
    QVERIFY(!anyWindowShown());

    // On failure the problem report itself is printed, which names the ask or entry that was out
    // of step.
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    const QString advice =
        QStringLiteral("Because you're doing so well, your teacher thinks that you should move on a level!");
    // The parentheses around the list are required: the preprocessor would otherwise split the
    // macro argument at the commas inside the braces.
    QCOMPARE(texts(TScriptedAnswers::asked()),
             (QStringList{QStringLiteral("TCourseDrillActionForm | ") + heading + QStringLiteral(" | ") + score,
                          QStringLiteral("question | ") + leaveTitle + QStringLiteral(" | ") + leaveText,
                          QStringLiteral("TfrmProfessorAdvice | Well Done! | ") + advice}));
}

// An ask out of order shows nothing, is answered as unexpected and leaves the queue as it
// was; the test's failure names both the stray ask and the one still waiting.
void TstScriptedAnswers::askOutOfOrderIsReported()
{
    // This entry accepts any texts, so the form asked first below can be refused only for its
    // kind.
    TScriptedAnswers::enqueue({QStringLiteral("TfrmProfessorAdvice"), QDialog::Accepted, std::nullopt, std::nullopt});
    TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, QStringLiteral("Course"),
                               QStringLiteral("The course is complete.")});

    QCOMPARE(TCourseDrillActionForm::ask(QStringLiteral("Well Done"), QStringLiteral("You passed."),
                                         QStringLiteral("Continue"), QString(), QString(), nullptr),
             TScriptedAnswers::UnexpectedAnswer);
    // The advice still comes first.
    QVERIFY(TfrmProfessorAdvice::ask(false, true, nullptr));
    QVERIFY(!anyWindowShown());

    // Stray asks come first and waiting entries after them, one per line and without a line break
    // at the end.
    QCOMPARE(TScriptedAnswers::queueProblems(),
             QStringLiteral("unexpected TCourseDrillActionForm \"Well Done\": \"You passed.\"\n"
                            "not asked information \"Course\": \"The course is complete.\""));
    QCOMPARE(TScriptedAnswers::pending().size(), 1);
    // The refused form and the answered advice. The information box was never asked and so counts
    // only as pending.
    QCOMPARE(TScriptedAnswers::asked().size(), 2);
}

// A script installed beside the queue answers first; what it leaves to the user goes to
// the queue. clear() ends both.
void TstScriptedAnswers::scriptAndQueueTogether()
{
    const TAsked warning{QStringLiteral("warning"), QStringLiteral("Confirm"), QStringLiteral("Answer first."), {}};
    const TAsked question{QStringLiteral("question"), QStringLiteral("Quit"), QStringLiteral("Quit now?"), {}};
    // The return type is spelled out because the two return statements have different types, from
    // which the compiler could not deduce one.
    TScriptedAnswers::install([](const TAsked &asked) -> std::optional<int> {
        if (asked.kind == QLatin1String("warning"))
            return QMessageBox::Ok;
        // No value means that the script has no opinion and passes the ask on.
        return std::nullopt;
    });
    QVERIFY(TScriptedAnswers::isInstalled());
    // Without the queue, what the script leaves is shown as usual.
    QCOMPARE(TScriptedAnswers::answer(warning), std::optional<int>(QMessageBox::Ok));
    // Without a value, the caller has to show the real box.
    QCOMPARE(TScriptedAnswers::answer(question), std::nullopt);
    // Asks are recorded only while the queue is in use; a script alone leaves no trace.
    QVERIFY(TScriptedAnswers::asked().isEmpty());

    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::No, std::nullopt, std::nullopt});
    // The script's answer does not touch the queue, so the entry for the question is still at the
    // front for the next line.
    QCOMPARE(TScriptedAnswers::answer(warning), std::optional<int>(QMessageBox::Ok));
    QCOMPARE(TScriptedAnswers::answer(question), std::optional<int>(QMessageBox::No));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    // Once the queue is in use, asks answered by the script are recorded too, in the order they
    // came.
    QCOMPARE(texts(TScriptedAnswers::asked()), texts({warning, question}));

    TScriptedAnswers::clear();
    QVERIFY(!TScriptedAnswers::isInstalled());
    QVERIFY(!TScriptedAnswers::isQueueInUse());
    QVERIFY(TScriptedAnswers::asked().isEmpty());
    // The script would have answered Ok here, so an empty result proves that it is gone and not
    // just the queue.
    QCOMPARE(TScriptedAnswers::answer(warning), std::nullopt);
}

// runDialog calls the given function only when neither a script nor the queue has an answer. The
// counter shows whether it ran, and the 7 that its result is passed through unchanged.
void TstScriptedAnswers::runDialogRunsOnlyWithoutAnswer()
{
    const TAsked ask{QStringLiteral("TSetupWizard"), QString(), QString(), QString()};
    int runs = 0;
    const auto dialog = [&runs] {
        ++runs;
        return 7;
    };
    QCOMPARE(TScriptedAnswers::runDialog(ask, dialog), 7);
    QCOMPARE(runs, 1);

    // The first call below takes this entry. The queue stays in use when it is empty, so the
    // second call is refused instead of running the dialog.
    TScriptedAnswers::enqueue({QStringLiteral("TSetupWizard"), QDialog::Accepted, std::nullopt, std::nullopt});
    QCOMPARE(TScriptedAnswers::runDialog(ask, dialog), int(QDialog::Accepted));
    // Unexpected now: still not run.
    QCOMPARE(TScriptedAnswers::runDialog(ask, dialog), TScriptedAnswers::UnexpectedAnswer);
    QCOMPARE(runs, 1);
    QCOMPARE(TScriptedAnswers::unexpected().size(), 1);
}

QTEST_MAIN(TstScriptedAnswers)
#include "tst_scripted_answers.moc"
