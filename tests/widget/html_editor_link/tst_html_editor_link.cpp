/*
 * Drives the link dialog through real modal runs and checks the address each run returns. A test
 * stores its steps in the shared script object, then calls getLink(), which blocks in the dialog;
 * the script, filtering events for the whole application, sees the dialog appear and runs those
 * steps from inside that wait. The steps must end by closing the dialog, or getLink() would not
 * return. Message boxes raised on the way are recorded and dismissed, so tests can check their
 * texts afterwards.
 */
#include "widget/html/html_editor_link.h"

#include "widget/controls/group_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <functional>

namespace {

// Plays the user's part once a modal window is up: message boxes are read and closed,
// and each time the link dialog shows, it gets the script's next step.
class TModalScript : public QObject
{
public:
    std::function<void(THtmlEditorLink *)> dialogActions;
    QStringList boxTexts;

    // Installed on the application object, so it sees events for every widget, including windows a
    // test has no pointer to. The window type is found by cast, and other objects pass through
    // untouched.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(object)) {
            boxTexts.append(box->text());
            // Queued because the box is still being shown at this point: done() has to run from
            // the box's own event loop, which starts after the Show event. With the box as context
            // object, the call is dropped if the box is destroyed first.
            QMetaObject::invokeMethod(box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        } else if (auto *dialog = qobject_cast<THtmlEditorLink *>(object); dialog && dialogActions) {
            QMetaObject::invokeMethod(dialog, [this, dialog] { dialogActions(dialog); }, Qt::QueuedConnection);
        }
        // False lets the event go on to its window; true would swallow the Show event.
        return false;
    }
};

QLineEdit *addressField(THtmlEditorLink *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("link"));
}

} // namespace

// Qt Test runs the private slots as tests, except init() and cleanup(), which surround each test
// and each data row, and the _data slots, which supply the rows for the test of the same name.
class THtmlEditorLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void completesAddress_data();
    void completesAddress();
    void typedAddressIsTaken();
    void refusesUnsafeAddress_data();
    void refusesUnsafeAddress();
    void escapeAndReturnKeepItOpen();

private:
    TModalScript mScript;
};

void THtmlEditorLinkTest::init()
{
    // The script object outlives each test, and the stored steps often capture that test's local
    // variables by reference. Resetting both members stops old texts from being counted and old
    // steps from running on dead variables.
    mScript.boxTexts.clear();
    mScript.dialogActions = nullptr;
    qApp->installEventFilter(&mScript);
}

// Runs after a failed check too, so the filter is installed just once at a time.
void THtmlEditorLinkTest::cleanup()
{
    qApp->removeEventFilter(&mScript);
}

void THtmlEditorLinkTest::form()
{
    THtmlEditorLink dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("HtmlEditorLink"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    // The offscreen screen has 96 dots per inch: a UI scale of 1.
    QCOMPARE(dialog.minimumWidth(), 400);
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));

    auto *heading = dialog.findChild<QLabel *>(QStringLiteral("heading"));
    QVERIFY(heading);
    QCOMPARE(heading->text(), QStringLiteral("Create/edit link"));
    QCOMPARE(heading->property("style").toString(), QStringLiteral("heading1"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Address (URL):"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("Leave address blank to cancel or clear the link."));
    QVERIFY(dialog.findChild<TGroupBox *>(QStringLiteral("group")));
    QVERIFY(addressField(&dialog)->isClearButtonEnabled());

    // The texts come back after a language change.
    heading->setText(QString());
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once, so the heading can be compared on the next line without
    // running an event loop.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(heading->text(), QStringLiteral("Create/edit link"));
}

void THtmlEditorLinkTest::completesAddress_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks only") << "   \t " << "";
    QTest::newRow("web address with scheme") << "https://example.com/a?b=1" << "https://example.com/a?b=1";
    QTest::newRow("scheme in capitals") << "HTTP://Example.com" << "HTTP://Example.com";
    QTest::newRow("mail address with scheme") << "mailto:ann@example.com" << "mailto:ann@example.com";
    QTest::newRow("web address with credentials") << "http://ann@example.com" << "http://ann@example.com";
    QTest::newRow("bare host") << "example.com" << "http://example.com";
    QTest::newRow("blanks around") << "  www.example.com/x  " << "http://www.example.com/x";
    QTest::newRow("scheme-relative") << "//example.com/x" << "http://example.com/x";
    QTest::newRow("mail address") << "ann@example.com" << "mailto:ann@example.com";
    QTest::newRow("mail address with a query") << "ann@example.com?subject=Hi" << "mailto:ann@example.com?subject=Hi";
    // A digit cannot start a scheme: the colon belongs to a port.
    QTest::newRow("digit first") << "1.2.3.4:8080/x" << "http://1.2.3.4:8080/x";
}

void THtmlEditorLinkTest::completesAddress()
{
    QFETCH(QString, initial);
    QFETCH(QString, expected);

    QString shown;
    mScript.dialogActions = [&](THtmlEditorLink *dialog) {
        // Read before closing, while the dialog still exists.
        shown = addressField(dialog)->text();
        dialog->close();
    };
    QCOMPARE(THtmlEditorLink::getLink(initial, nullptr), expected);
    QCOMPARE(shown, initial);
    // The script dismisses boxes silently, so an unexpected warning would go unnoticed without
    // this check.
    QVERIFY(mScript.boxTexts.isEmpty());
}

void THtmlEditorLinkTest::typedAddressIsTaken()
{
    mScript.dialogActions = [](THtmlEditorLink *dialog) {
        QLineEdit *field = addressField(dialog);
        // keyClicks() types at the cursor and replaces nothing, so the old address must go first.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("example.org/new"));
        dialog->close();
    };
    QCOMPARE(THtmlEditorLink::getLink(QStringLiteral("https://example.com/old"), nullptr),
             QStringLiteral("http://example.org/new"));

    // Clearing the field is how a link is removed.
    mScript.dialogActions = [](THtmlEditorLink *dialog) {
        addressField(dialog)->clear();
        dialog->close();
    };
    // QString() compares equal to any empty string, so this accepts a null or an empty result.
    QCOMPARE(THtmlEditorLink::getLink(QStringLiteral("https://example.com/old"), nullptr), QString());
}

void THtmlEditorLinkTest::refusesUnsafeAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed");

    QTest::newRow("script") << "javascript:alert(1)" << "javascript:alert(1)";
    QTest::newRow("local file") << "file:///etc/passwd" << "file:///etc/passwd";
    QTest::newRow("other program") << "zentoria://open?lesson=3" << "zentoria://open?lesson=3";
    // The word before the colon reads as a scheme, so no web prefix is added.
    QTest::newRow("host and port") << "localhost:8080" << "localhost:8080";
    // The at sign makes it a mail link, which has no address part after "//".
    QTest::newRow("scheme-relative with at sign") << "//ann@example.com" << "mailto://ann@example.com";
    QTest::newRow("web address without host") << "http:///path" << "http:///path";
    QTest::newRow("mail without address") << "mailto:" << "mailto:";
    QTest::newRow("malformed") << "http://exa mple.com" << "http://exa mple.com";
}

// Closes twice in one run: first with the refused address, which must raise one box and leave the
// dialog open, then with a good one, which ends the wait.
void THtmlEditorLinkTest::refusesUnsafeAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, completed);

    int step = 0;
    bool stayedOpen = false;
    mScript.dialogActions = [&](THtmlEditorLink *dialog) {
        // A further Show event of the dialog would start these steps again; the counter lets them
        // run once per row.
        if (step++ > 0)
            return;
        addressField(dialog)->setText(typed);
        dialog->close();
        // Stored and checked after getLink(), because a failing QVERIFY in here would leave just
        // the lambda, with the dialog still open and the test waiting.
        stayedOpen = dialog->isVisible();
        addressField(dialog)->setText(QStringLiteral("example.com"));
        dialog->close();
    };
    const QString result = THtmlEditorLink::getLink(QString(), nullptr);
    QVERIFY(stayedOpen);
    QCOMPARE(mScript.boxTexts.size(), 1);
    QVERIFY2(mScript.boxTexts.constFirst().contains(QStringLiteral("\"%1\"").arg(completed)),
             qPrintable(mScript.boxTexts.constFirst()));
    QCOMPARE(result, QStringLiteral("http://example.com"));
}

void THtmlEditorLinkTest::escapeAndReturnKeepItOpen()
{
    bool openAfterEscape = false;
    bool openAfterReturn = false;
    mScript.dialogActions = [&](THtmlEditorLink *dialog) {
        // The keys go to the line edit, where a user's focus would be. QDialog by default rejects
        // on Escape and presses its default button on Return, so both need a check.
        QTest::keyClick(addressField(dialog), Qt::Key_Escape);
        openAfterEscape = dialog->isVisible();
        QTest::keyClick(addressField(dialog), Qt::Key_Return);
        openAfterReturn = dialog->isVisible();
        dialog->close();
    };
    QCOMPARE(THtmlEditorLink::getLink(QStringLiteral("example.com"), nullptr), QStringLiteral("http://example.com"));
    QVERIFY(openAfterEscape);
    QVERIFY(openAfterReturn);
}

// Supplies main() with a QApplication, which widgets need. The include below is required because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(THtmlEditorLinkTest)
#include "tst_html_editor_link.moc"
