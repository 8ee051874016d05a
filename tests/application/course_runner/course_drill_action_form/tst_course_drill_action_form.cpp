/*
 * Checks the drill outcome dialog through its real widgets, found by object name, so renaming a
 * widget in the form breaks these tests. The table-driven cases build the dialog, show it without
 * blocking and read its buttons, labels and result code. The closing cases go through the blocking
 * ask() call, so their user actions are queued beforehand with a zero timer. The last case answers
 * ask() from a scripted handler, with no user action at all.
 */
#include "application/course_runner/course_drill_action_form.h"
#include "content/course/course_enums.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace TCourseEnumsNS;

namespace {

// The order here is the order in which shownButtons() lists the texts, so the expected lists in
// buttons_data() depend on it.
const QStringList buttonNames = {QStringLiteral("btnContinue"), QStringLiteral("btnRepeat"),
                                 QStringLiteral("btnLessonsReview")};

// Never returns null: a missing button aborts the whole test program, so callers use the result
// unchecked. A QVERIFY could not stand here, as it returns without a value.
QPushButton *button(QDialog *dialog, const QString &name)
{
    auto *found = dialog->findChild<QPushButton *>(name);
    if (!found)
        qFatal("No button %s", qPrintable(name));
    return found;
}

// Gives the button texts, not the object names. isVisible() is also false while the dialog itself
// is hidden, so the dialog must be shown first.
QStringList shownButtons(QDialog *dialog)
{
    QStringList shown;
    for (const QString &name : buttonNames)
        if (button(dialog, name)->isVisible())
            shown << button(dialog, name)->text();
    return shown;
}

// Gives the object name of the default button, or an empty string when there is none.
QString defaultButton(QDialog *dialog)
{
    QString result;
    for (const QString &name : buttonNames)
        if (button(dialog, name)->isDefault()) {
            // Two defaults yield a text that matches no button name, so the comparison in
            // buttons() fails instead of accepting the first one found.
            if (!result.isEmpty())
                return QStringLiteral("more than one");
            result = name;
        }
    return result;
}

// Runs fn on the modal dialog as soon as its event loop runs.
void onModalDialog(const std::function<void(QDialog *)> &fn)
{
    // The timer only fires once an event loop runs, which is the loop inside the blocking call
    // that follows. It must therefore be queued before that call.
    QTimer::singleShot(0, qApp, [fn] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // On failure this leaves only the lambda: fn is not run, and the test function itself goes
        // on.
        QVERIFY(dialog);
        fn(dialog);
    });
}

} // namespace

class TstCourseDrillActionForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttons_data();
    void buttons();
    void heading_data();
    void heading();
    void closeAndEscapeLeaveItOpen_data();
    void closeAndEscapeLeaveItOpen();
    void askRunsModallyAndIsScriptable();
};

void TstCourseDrillActionForm::buttons_data()
{
    // Each row below must stream its values in this column order. The action is kept as an int,
    // matching QDialog::result().
    QTest::addColumn<QString>("continueText");
    QTest::addColumn<QString>("repeatText");
    QTest::addColumn<QString>("reviewText");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("action");

    const QString c = QStringLiteral("Continue");
    const QString r = QStringLiteral("Repeat drill");
    const QString l = QStringLiteral("Review lessons");
    // Shown buttons are listed in the order Continue, Repeat, Review lessons.
    QTest::newRow("all three, continue") << c << r << l << QStringList{c, r, l} << "btnContinue" << "btnContinue"
                                         << int(cdaContinue);
    QTest::newRow("all three, repeat despite its reject")
        << c << r << l << QStringList{c, r, l} << "btnContinue" << "btnRepeat" << int(cdaRepeatDrill);
    QTest::newRow("all three, review") << c << r << l << QStringList{c, r, l} << "btnContinue" << "btnLessonsReview"
                                       << int(cdaReviewLesson);
    // An empty text means the button is not shown. Here Continue is empty, so two texts remain and
    // the default passes to btnLessonsReview; with the review text empty as well, it passes to
    // btnRepeat.
    QTest::newRow("no continue: review is default")
        << QString() << r << l << QStringList{r, l} << "btnLessonsReview" << "btnRepeat" << int(cdaRepeatDrill);
    QTest::newRow("repeat only") << QString() << r << QString() << QStringList{r} << "btnRepeat" << "btnRepeat"
                                 << int(cdaRepeatDrill);
    QTest::newRow("repeat test text") << QString() << QStringLiteral("Repeat test") << l
                                      << QStringList{QStringLiteral("Repeat test"), l} << "btnLessonsReview"
                                      << "btnLessonsReview" << int(cdaReviewLesson);
    QTest::newRow("continue and repeat") << c << r << QString() << QStringList{c, r} << "btnContinue" << "btnRepeat"
                                         << int(cdaRepeatDrill);
    QTest::newRow("continue only") << c << QString() << QString() << QStringList{c} << "btnContinue"
                                   << "btnContinue" << int(cdaContinue);
}

void TstCourseDrillActionForm::buttons()
{
    QFETCH(QString, continueText);
    QFETCH(QString, repeatText);
    QFETCH(QString, reviewText);
    QFETCH(QStringList, shown);
    QFETCH(QString, defaultName);
    QFETCH(QString, clicked);
    QFETCH(int, action);

    TCourseDrillActionForm dialog(QStringLiteral("Well done!"), QStringLiteral("You got 80%"), continueText,
                                  repeatText, reviewText, nullptr);
    // show() returns at once, unlike exec(), so the checks and the click can follow in the same
    // function.
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("The Professor!"));
    QCOMPARE(shownButtons(&dialog), shown);
    QCOMPARE(defaultButton(&dialog), defaultName);

    QTest::mouseClick(button(&dialog, clicked), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // The result code is the course action itself, not Accepted or Rejected.
    QCOMPARE(dialog.result(), action);
}

void TstCourseDrillActionForm::heading_data()
{
    QTest::addColumn<QString>("heading");
    QTest::newRow("well done") << QStringLiteral("Well done!");
    QTest::newRow("keep trying") << QStringLiteral("Keep trying!");
    QTest::newRow("none") << QString();
}

void TstCourseDrillActionForm::heading()
{
    QFETCH(QString, heading);
    const QString text = QStringLiteral("You got 40% (4 out of 10)");
    TCourseDrillActionForm dialog(heading, text, QStringLiteral("Continue"), QString(), QString(), nullptr);
    dialog.show();

    auto *headingLabel = dialog.findChild<QLabel *>(QStringLiteral("heading"));
    QVERIFY(headingLabel);
    // An empty heading must hide the label, so its text and font are checked only in the other
    // rows.
    QCOMPARE(headingLabel->isVisible(), !heading.isEmpty());
    if (!heading.isEmpty()) {
        QCOMPARE(headingLabel->text(), heading);
        QVERIFY(headingLabel->font().pointSizeF() > dialog.font().pointSizeF());
    }
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("scoreMessage"))->text(), text);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("instruction"))->text(),
             QStringLiteral("Choose your next activity from the options below:"));
}

void TstCourseDrillActionForm::closeAndEscapeLeaveItOpen_data()
{
    QTest::addColumn<QString>("continueText");
    QTest::addColumn<QString>("repeatText");
    QTest::addColumn<QString>("reviewText");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("action");

    // A failed test entry offers no Continue: closing the window must not pass it.
    QTest::newRow("repeat test, no continue") << QString() << QStringLiteral("Repeat test")
                                              << QStringLiteral("Review lessons") << "btnRepeat"
                                              << int(cdaRepeatDrill);
    QTest::newRow("all three") << QStringLiteral("Continue") << QStringLiteral("Repeat drill")
                               << QStringLiteral("Review lessons") << "btnLessonsReview" << int(cdaReviewLesson);
}

void TstCourseDrillActionForm::closeAndEscapeLeaveItOpen()
{
    QFETCH(QString, continueText);
    QFETCH(QString, repeatText);
    QFETCH(QString, reviewText);
    QFETCH(QString, clicked);
    QFETCH(int, action);

    // If the queued lambda never reaches its end, stayedOpen remains false and the test fails.
    int result = -1;
    bool stayedOpen = false;
    // Capturing locals by reference works because ask() keeps this function on the stack while the
    // lambda runs.
    onModalDialog([&](QDialog *dialog) {
        // A close event starts out accepted, so isAccepted() turns false only if the dialog
        // ignores it. Sending it directly lets the test read that flag, which close() does not
        // expose.
        QCloseEvent close;
        QApplication::sendEvent(dialog, &close);
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        // Must be read before the click below, which hides the dialog.
        stayedOpen = !close.isAccepted() && dialog->isVisible();
        // This click ends the modal loop; without it ask() would not return.
        QTest::mouseClick(button(dialog, clicked), Qt::LeftButton);
    });
    result = TCourseDrillActionForm::ask(QStringLiteral("Keep trying!"), QStringLiteral("You got 20%"),
                                         continueText, repeatText, reviewText, nullptr);
    QVERIFY(stayedOpen);
    QCOMPARE(result, action);
}

void TstCourseDrillActionForm::askRunsModallyAndIsScriptable()
{
    QList<TScriptedAnswers::TAsked> asked;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &a) -> std::optional<int> {
        asked << a;
        return int(cdaReviewLesson);
    });
    const int result = TCourseDrillActionForm::ask(QStringLiteral("Keep trying!"), QStringLiteral("You got 20%"),
                                                   QString(), QStringLiteral("Repeat drill"),
                                                   QStringLiteral("Review lessons"), nullptr);
    // Cleared before the comparisons, because a failing QCOMPARE returns at once and would leave a
    // handler installed that refers to the local list.
    TScriptedAnswers::clear();
    QCOMPARE(result, int(cdaReviewLesson));
    // One entry shows that the dialog asked exactly once, and makes the first() calls below valid.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, QStringLiteral("TCourseDrillActionForm"));
    QCOMPARE(asked.first().title, QStringLiteral("Keep trying!"));
    QCOMPARE(asked.first().text, QStringLiteral("You got 20%"));
}

QTEST_MAIN(TstCourseDrillActionForm)
#include "tst_course_drill_action_form.moc"
