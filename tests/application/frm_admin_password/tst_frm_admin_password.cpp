/*
 * Drives the password dialog in its administration and drill information modes and checks its
 * texts, the entries it accepts, and that neither password shows up in message boxes or log
 * output. An application-wide event filter records and dismisses message boxes, so a refused entry
 * needs no user, while a message handler collects what is logged. Both records are emptied before
 * each test row, and tryEntry() performs one attempt on a dialog that may be used again. The
 * stored administration password lives in the settings singleton and is cleared after each row.
 */
#include "application/dialogs/frm_admin_password.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "core/text/scramble.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

// Closes every message box as soon as it shows, keeping its text.
class TBoxCloser : public QObject
{
public:
    QStringList boxTexts;

    // Installed on the application object, so it sees events of the other objects in the main
    // thread. Closing is queued so that the box finishes handling its show event first; since the
    // box is the context object, the call is dropped if the box is destroyed before then.
    // Returning false lets the event go on to its receiver.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                boxTexts.append(box->text() + box->informativeText() + box->detailedText());
                QMetaObject::invokeMethod(box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// Everything the program logs while a test runs.
QStringList loggedMessages;
// File scope is needed here because Qt takes the message handler as a plain function, which cannot
// carry an object.
QtMessageHandler previousHandler = nullptr;

// Passes the message on after recording it, so the test output still shows warnings.
// previousHandler must be set before anything is logged through here, which initTestCase() does as
// it installs the handler.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    loggedMessages.append(message);
    previousHandler(type, context, message);
}

QString drillInfoPassword()
{
    return TProgramBuildSettings::builtIn().drillInfoPassword;
}

} // namespace

class TstFrmAdminPassword : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formInBothModes_data();
    void formInBothModes();
    void administrationPassword_data();
    void administrationPassword();
    void emptyAdministrationPassword();
    void drillInformationPassword_data();
    void drillInformationPassword();
    void cancelRejectsEscapeDoesNot();

private:
    // Types the entry and presses Ok; true when the dialog accepted it.
    bool tryEntry(TfrmAdminPassword &dialog, const QString &entry);

    TBoxCloser mCloser;
};

void TstFrmAdminPassword::initTestCase()
{
    previousHandler = qInstallMessageHandler(recordMessage);
    // A setting, not a literal of the code: 13 characters, nine letters and four digits.
    QVERIFY(QRegularExpression(QStringLiteral("^[a-z]{9}[0-9]{4}$")).match(drillInfoPassword()).hasMatch());
}

void TstFrmAdminPassword::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

// Runs before each data row, so the box counts in the tests start from zero.
void TstFrmAdminPassword::init()
{
    mCloser.boxTexts.clear();
    loggedMessages.clear();
    qApp->installEventFilter(&mCloser);
}

// Clearing the stored password matters to emptyAdministrationPassword(), which sets none itself
// and expects the setting to be empty.
void TstFrmAdminPassword::cleanup()
{
    qApp->removeEventFilter(&mCloser);
    TProgramSettings::instance()->mAdminPasswordEnc.clear();
}

bool TstFrmAdminPassword::tryEntry(TfrmAdminPassword &dialog, const QString &entry)
{
    // Reset so that an acceptance from an earlier attempt on the same dialog cannot count for this
    // one.
    dialog.setResult(QDialog::Rejected);
    // open() returns at once, unlike exec(), so the entry can be typed and Ok pressed from here.
    dialog.open();
    dialog.findChild<QLineEdit *>(QStringLiteral("password"))->setText(entry);
    dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    // Read before the hide() below, since an accepted dialog must have closed by itself. A refused
    // one stays open and is hidden only to be ready for the next attempt.
    const bool accepted = dialog.result() == QDialog::Accepted && !dialog.isVisible();
    dialog.hide();
    return accepted;
}

void TstFrmAdminPassword::formInBothModes_data()
{
    QTest::addColumn<bool>("drillInfoMode");
    QTest::addColumn<QString>("instruction");

    QTest::newRow("administration") << false << QStringLiteral("Please enter the administration password.");
    QTest::newRow("drill information") << true << QStringLiteral("Please enter the drill information password.");
}

void TstFrmAdminPassword::formInBothModes()
{
    QFETCH(bool, drillInfoMode);
    QFETCH(QString, instruction);

    TfrmAdminPassword dialog(drillInfoMode, nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmAdminPassword"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Administration password"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Login"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption"))->property("style").toString(),
             QStringLiteral("heading1"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Panel1"))->text(), instruction);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("password"))->echoMode(), QLineEdit::Password);
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    // A language change keeps the mode's instruction.
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the label can be compared straight
    // away.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Panel1"))->text(), instruction);
}

// Blanks at either end and letter case are ignored on both sides: " Organ Loft 7  " stored and
// "ORGAN LOFT 7" entered match. Blanks inside count, so "OrganLoft 7" is refused. The accented row
// needs case folding beyond ASCII.
void TstFrmAdminPassword::administrationPassword_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("same") << QStringLiteral("Organ Loft 7") << QStringLiteral("Organ Loft 7") << true;
    QTest::newRow("other letter case") << QStringLiteral("Organ Loft 7") << QStringLiteral("oRGAN lOFT 7") << true;
    QTest::newRow("blanks around the entry") << QStringLiteral("Organ Loft 7") << QStringLiteral("  organ loft 7 \t")
                                             << true;
    QTest::newRow("blanks around the stored one") << QStringLiteral(" Organ Loft 7  ") << QStringLiteral("ORGAN LOFT 7")
                                                  << true;
    QTest::newRow("inner blank matters") << QStringLiteral("Organ Loft 7") << QStringLiteral("OrganLoft 7") << false;
    QTest::newRow("wrong") << QStringLiteral("Organ Loft 7") << QStringLiteral("Organ Loft 8") << false;
    QTest::newRow("empty entry") << QStringLiteral("Organ Loft 7") << QString() << false;
    QTest::newRow("non-ASCII case") << QString::fromUtf8("Élève ä") << QString::fromUtf8("élève Ä") << true;
}

void TstFrmAdminPassword::administrationPassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, entry);
    QFETCH(bool, accepted);

    // The setting holds the scrambled text, so the test scrambles with the same connection key
    // that the build settings supply; a plain value would not match the entry.
    TProgramSettings::instance()->mAdminPasswordEnc =
        scrambleToHexText(stored, TProgramBuildSettings::builtIn().connectionKey);
    TfrmAdminPassword dialog(false, nullptr);
    QCOMPARE(tryEntry(dialog, entry), accepted);
    QCOMPARE(mCloser.boxTexts.size(), accepted ? 0 : 1);
    if (!accepted) {
        QVERIFY(mCloser.boxTexts.first().contains(QStringLiteral("The password was incorrect.")));
        // Every press of Ok says it again.
        QVERIFY(!tryEntry(dialog, entry));
        QCOMPARE(mCloser.boxTexts.size(), 2);
    }
    // Trimmed because one row stores blanks around the password, and a leaked copy without them
    // would otherwise go unnoticed.
    for (const QString &text : mCloser.boxTexts + loggedMessages)
        QVERIFY2(!text.contains(stored.trimmed(), Qt::CaseInsensitive), qPrintable(text));
}

void TstFrmAdminPassword::emptyAdministrationPassword()
{
    // A school without an administration password lets an empty entry through.
    TfrmAdminPassword dialog(false, nullptr);
    QVERIFY(tryEntry(dialog, QString()));
    // Blanks alone are trimmed to nothing and so equal the missing password, while "x" does not.
    QVERIFY(tryEntry(dialog, QStringLiteral("   ")));
    QVERIFY(!tryEntry(dialog, QStringLiteral("x")));
}

// Stricter than the administration mode: blanks around the entry are still dropped, but letter
// case counts. The rows are derived from the built-in setting, so they follow it when it changes.
void TstFrmAdminPassword::drillInformationPassword_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");

    const QString password = drillInfoPassword();
    QTest::newRow("exact") << password << true;
    QTest::newRow("blanks around") << QStringLiteral("  ") + password + QStringLiteral(" ") << true;
    QTest::newRow("other letter case") << password.toUpper() << false;
    QTest::newRow("first letter upper case") << password.left(1).toUpper() + password.mid(1) << false;
    QTest::newRow("shorter") << password.chopped(1) << false;
    QTest::newRow("empty") << QString() << false;
}

void TstFrmAdminPassword::drillInformationPassword()
{
    QFETCH(QString, entry);
    QFETCH(bool, accepted);

    // The administration password plays no part here.
    TProgramSettings::instance()->mAdminPasswordEnc =
        scrambleToHexText(entry, TProgramBuildSettings::builtIn().connectionKey);
    TfrmAdminPassword dialog(true, nullptr);
    QCOMPARE(tryEntry(dialog, entry), accepted);
    QCOMPARE(mCloser.boxTexts.size(), accepted ? 0 : 1);
    for (const QString &text : mCloser.boxTexts + loggedMessages)
        QVERIFY2(!text.contains(drillInfoPassword(), Qt::CaseInsensitive), qPrintable(text));
}

void TstFrmAdminPassword::cancelRejectsEscapeDoesNot()
{
    TfrmAdminPassword dialog(true, nullptr);
    dialog.open();
    // Escape would normally reject a QDialog; here the dialog has to stay open until a button is
    // pressed.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());

    dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog.isVisible());
    // result() returns an int and QCOMPARE needs both sides of the same type, hence the cast.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(mCloser.boxTexts.isEmpty());
}

QTEST_MAIN(TstFrmAdminPassword)
#include "tst_frm_admin_password.moc"
