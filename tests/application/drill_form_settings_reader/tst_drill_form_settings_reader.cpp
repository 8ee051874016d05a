/*
 * Checks that the drill settings record mirrors the program settings singleton, that a record made
 * on its own holds factory values, and that the drill information password prompt returns what the
 * user decides. The first check writes to the singleton and reads the result back through
 * TDrillSettings::current(). The prompt blocks its caller, so that test queues the user's part
 * beforehand and lets it run inside the call.
 */
#include "application/dialogs/frm_admin_password.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "core/drill_settings.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

class tst_DrillFormSettingsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsFollowTheProgram();
    void helpIsOnByDefault();
    void passwordPrompt_data();
    void passwordPrompt();
};

void tst_DrillFormSettingsReader::settingsFollowTheProgram()
{
    // Two different pairs of values are written, so a reader that returned constants, or a copy
    // taken once, would fail one of the two rounds.
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDelayBeforePlayMsecs = 0;
    settings->mShowHelp = false;
    QCOMPARE(TDrillSettings::current().delayBeforePlayMsecs, 0);
    QCOMPARE(TDrillSettings::current().showHelp, false);
    settings->mDelayBeforePlayMsecs = 1750;
    settings->mShowHelp = true;
    QCOMPARE(TDrillSettings::current().delayBeforePlayMsecs, 1750);
    QCOMPARE(TDrillSettings::current().showHelp, true);
}

void tst_DrillFormSettingsReader::helpIsOnByDefault()
{
    QCOMPARE(TDrillSettings().showHelp, true);
    QCOMPARE(TDrillSettings().delayBeforePlayMsecs, 1000);
}

void tst_DrillFormSettingsReader::passwordPrompt_data()
{
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("drill information password") << true << true;
    QTest::newRow("cancelled") << false << false;
}

void tst_DrillFormSettingsReader::passwordPrompt()
{
    QFETCH(bool, rightPassword);
    QFETCH(bool, accepted);
    QString instruction;
    // Must be queued before the blocking call below: the zero timer fires from the event loop that
    // runs while the prompt is open, when the dialog is the active modal widget. Capturing by
    // reference works because the locals outlive that call.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<TfrmAdminPassword *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        instruction = dialog->findChild<QLabel *>(QStringLiteral("Panel1"))->text();
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (rightPassword) {
            dialog->findChild<QLineEdit *>(QStringLiteral("password"))
                ->setText(TProgramBuildSettings::builtIn().drillInfoPassword);
            buttons->button(QDialogButtonBox::Ok)->click();
        } else {
            buttons->button(QDialogButtonBox::Cancel)->click();
        }
    });
    QWidget parent;
    QCOMPARE(TDrillSettings::askDrillInfoPassword(&parent), accepted);
    // The instruction is still empty if the queued step never found the dialog, so this also
    // proves that it ran.
    QCOMPARE(instruction, QStringLiteral("Please enter the drill information password."));
}

QTEST_MAIN(tst_DrillFormSettingsReader)
#include "tst_drill_form_settings_reader.moc"
