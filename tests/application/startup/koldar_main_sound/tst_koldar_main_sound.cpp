// Sound from the main window's Settings menu, for the demo school's administrator and a
// student, each signed in to the local service in a process of its own over scripted sound
// devices. The administrator switches "Stop question playback" and closes the form: the
// school's settings row, read back through the service, has the new value. The student is
// offered Sound too; the choice made there (a melody emphasis) is kept on the machine, and
// the close leaves the school's row exactly as it was. On a machine whose sound device does
// not open, the student is told so once, in the status line, and not in a box, neither at
// the start nor in Sound; only Sound's "Test MIDI Playback" answers with a box, over Sound.
// There too, the second student's forced password change is confirmed in the status line
// where it can be read beside that notice. On a machine without any sound device, the status
// line says that none was found, as Sound does beside its empty device list.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "packaged_test_database.h"
#include "sound_devices_script.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "database/database/database.h"
#include "forms/admin/frm_admin_sound_pic.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>

namespace {

const TWindowStep::TStepVariables Steps("KD_SOUND");

const QString SettingsRowSql = QStringLiteral("SELECT * FROM G_SETTINGS WHERE APP_NUM = 1");
const QString StopUponInputSql = QStringLiteral("SELECT MIDI_STOP_UPON_INPUT FROM G_SETTINGS WHERE APP_NUM = 1");

using TSignIn::TAccount;

} // namespace

class TstKoldarMainSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void administratorStoresASoundSetting();
    void studentsCloseStoresNoRow();
    void deviceThatDoesNotOpenIsToldOnce();
    void passwordChangeIsReadBesideTheSoundNotice();
    void soundWithoutAnOutputSaysSo();

private:
    // Runs the test function in a process of its own, signed in as the school's first
    // account of the access level.
    bool runAs(const QString &accessLevel, const QString &testFunction);
    // In the window's process: signs in over the test's sound devices and runs the step.
    void inWindow(void (TstKoldarMainSound::*step)(TKoldarMain &, TSignIn::TUser &));
    // Opens Sound from the Settings menu and hands the form over to use.
    void useSoundForm(TKoldarMain &window, const std::function<void(TfrmAdminSoundPic &)> &use);
    // The window's steps.
    void switchStopUponInput(TKoldarMain &window, TSignIn::TUser &admin);
    void chooseMelodyEmphasis(TKoldarMain &window, TSignIn::TUser &student);
    void meetTheSilentDevice(TKoldarMain &window, TSignIn::TUser &student);
    void readThePasswordConfirmation(TKoldarMain &window, TSignIn::TUser &student);
    void readTheMissingOutput(TKoldarMain &window, TSignIn::TUser &student);
    QVariant schoolValue(const QString &sql);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
    // Every MIDI output of the machine refuses to open, as without a sound device.
    bool mOutputsRefuse = false;
    // The machine's sound outputs.
    QStringList mWaveOutputs{QStringLiteral("Speakers"), QStringLiteral("Headphones")};
};

void TstKoldarMainSound::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSound::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainSound::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

bool TstKoldarMainSound::runAs(const QString &accessLevel, const QString &testFunction)
{
    QString output;
    return Steps.run(mDemo, mFolder, testFunction, &output, mDemo.accounts.value(accessLevel).loginName);
}

void TstKoldarMainSound::inWindow(void (TstKoldarMainSound::*step)(TKoldarMain &, TSignIn::TUser &))
{
    // The machine's sound devices are the test's: a keyboard, a port, the wave outputs.
    TSoundDevicesScript devices({QStringLiteral("USB Keyboard")}, {QStringLiteral("Port A")}, mWaveOutputs);
    if (mOutputsRefuse) {
        for (int i = 0; i < devices.midi->outputs().size(); ++i)
            devices.midi->recorder(i)->setOpenError(QStringLiteral("Could not open the audio device"));
    }
    Steps.inWindow(mIdentity, this, step, TWindowStep::TSignInCheck::SignedIn);
}

QVariant TstKoldarMainSound::schoolValue(const QString &sql)
{
    const TAccount admin = mDemo.accounts.value(QStringLiteral("Admin"));
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("sound-admin"), QStringLiteral("DEMO"),
                                                          admin.loginName, admin.password, 2, true,
                                                          mDemo.peer->entryPoint().toString(), true);
    if (!database.open()) {
        qWarning() << database.lastError().text();
        return {};
    }
    const QVariant value = TPackagedTestDatabase::value(database, sql);
    database.close();
    return value;
}

void TstKoldarMainSound::useSoundForm(TKoldarMain &window, const std::function<void(TfrmAdminSoundPic &)> &use)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *sound = pages->settingsMenu()->soundAction();
    QVERIFY(sound && sound->isVisible());
    sound->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    auto *form = qobject_cast<TfrmAdminSoundPic *>(window.formStack().constLast());
    QVERIFY(form);
    QVERIFY(form->isVisible());
    use(*form);
}

void TstKoldarMainSound::administratorStoresASoundSetting()
{
    if (Steps.inWindowProcess()) {
        inWindow(&TstKoldarMainSound::switchStopUponInput);
        return;
    }
    const QVariant before = schoolValue(StopUponInputSql);
    QVERIFY(before.isValid());
    QVERIFY2(runAs(QStringLiteral("Admin"), QStringLiteral("administratorStoresASoundSetting")),
             "the administrator's window failed");
    QCOMPARE(schoolValue(StopUponInputSql).toInt(), before.toInt() == 0 ? 1 : 0);
}

void TstKoldarMainSound::switchStopUponInput(TKoldarMain &window, TSignIn::TUser &)
{
    useSoundForm(window, [&window](TfrmAdminSoundPic &form) {
        QVERIFY(form.writesSchoolSettings());
        form.findChild<QTabWidget *>(QStringLiteral("adminPage"))->setCurrentIndex(1);
        auto *stop = form.findChild<QCheckBox *>(QStringLiteral("stopMIDIuponInput"));
        QVERIFY(stop && stop->isVisible());
        const bool was = TProgramSettings::instance()->mMidiStopUponInput;
        QCOMPARE(stop->isChecked(), was);
        QTest::mouseClick(stop, Qt::LeftButton, {}, QPoint(6, stop->height() / 2));
        QCOMPARE(TProgramSettings::instance()->mMidiStopUponInput, !was);
        QVERIFY(form.close());
        QVERIFY(window.formStack().isEmpty());
        // What the window's own connection reads now.
        QCOMPARE(TPackagedTestDatabase::value(window.session().database(), StopUponInputSql).toInt(), was ? 0 : 1);
    });
}

void TstKoldarMainSound::studentsCloseStoresNoRow()
{
    if (Steps.inWindowProcess()) {
        inWindow(&TstKoldarMainSound::chooseMelodyEmphasis);
        return;
    }
    QVERIFY2(runAs(QStringLiteral("Student"), QStringLiteral("studentsCloseStoresNoRow")),
             "the student's window failed");
}

void TstKoldarMainSound::chooseMelodyEmphasis(TKoldarMain &window, TSignIn::TUser &)
{
    useSoundForm(window, [&window](TfrmAdminSoundPic &form) {
        QVERIFY(!form.writesSchoolSettings());
        const QSqlDatabase database = window.session().database();
        const QStringList before = TPackagedTestDatabase::rows(database, SettingsRowSql);
        QCOMPARE(before.size(), 1);
        QVERIFY2(!before.constFirst().startsWith(QLatin1String("error")), qPrintable(before.constFirst()));
        // A machine with sound outputs lists them and says nothing of a missing one.
        QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("comboWaveOut"))->count(), 2);
        const auto *notice = form.findChild<QLabel *>(QStringLiteral("noDeviceNotice"));
        QVERIFY(notice && notice->isHidden());
        // The student's own choices: no school options, the emphasis of melodies.
        form.findChild<QTabWidget *>(QStringLiteral("adminPage"))->setCurrentIndex(1);
        QVERIFY(!form.findChild<QWidget *>(QStringLiteral("groupMIDIQuestionOptions"))->isVisible());
        form.findChild<QTabWidget *>(QStringLiteral("adminPage"))->setCurrentIndex(2);
        auto *melody = form.findChild<QSlider *>(QStringLiteral("melodyScale"));
        QVERIFY(melody && melody->isVisible());
        const int chosen = melody->value() == 7 ? 8 : 7;
        melody->setValue(chosen);
        QVERIFY(form.close());
        QVERIFY(window.formStack().isEmpty());
        QCOMPARE(TPackagedTestDatabase::rows(database, SettingsRowSql), before);
        QSettings file(TProgramSettings::userIniFile(), QSettings::IniFormat);
        const QString key = TProgramSettings::instance()->mSynthesizerActive ? QStringLiteral("program/synth_emph_mel")
                                                                             : QStringLiteral("program/midi_emph_mel");
        QCOMPARE(file.value(key).toInt(), chosen);
    });
}

void TstKoldarMainSound::deviceThatDoesNotOpenIsToldOnce()
{
    if (Steps.inWindowProcess()) {
        mOutputsRefuse = true;
        inWindow(&TstKoldarMainSound::meetTheSilentDevice);
        return;
    }
    QVERIFY2(runAs(QStringLiteral("Student"), QStringLiteral("deviceThatDoesNotOpenIsToldOnce")),
             "the student's window failed");
}

void TstKoldarMainSound::meetTheSilentDevice(TKoldarMain &window, TSignIn::TUser &student)
{
    const auto midiBoxes = [&student] { return student.boxes.filter(QRegularExpression(QStringLiteral("^MIDI"))); };
    QCOMPARE(midiBoxes(), QStringList());
    auto *notice = window.findChild<QLabel *>(QStringLiteral("soundNotice"));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY2(notice->text().contains(QStringLiteral("Could not open the audio device"))
                 && notice->text().contains(QStringLiteral("not heard")),
             qPrintable(notice->text()));
    QVERIFY(!notice->text().contains(QStringLiteral("Administration")));

    // Who watches the boxes before the student answers them: the window each belongs to.
    QList<QPointer<QWidget>> owners;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&owners] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box && box->isVisible() && !box->property("owner seen").toBool()) {
                box->setProperty("owner seen", true);
                owners.append(box->parentWidget());
            }
        }
    });
    watch.start(0);
    useSoundForm(window, [&](TfrmAdminSoundPic &form) {
        // Sound opens the device again and tells nothing more.
        QCOMPARE(midiBoxes(), QStringList());
        auto *test = form.findChild<QPushButton *>(QStringLiteral("btnPlayMidiTest"));
        QVERIFY(test && test->isVisible());
        QTest::mouseClick(test, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(midiBoxes().size(), 1, 10000);
        QVERIFY2(midiBoxes().constFirst().contains(QStringLiteral("Could not open the audio device")),
                 qPrintable(midiBoxes().constFirst()));
        QVERIFY(!midiBoxes().constFirst().contains(QStringLiteral("Administration")));
        QCOMPARE(owners.size(), 1);
        QCOMPARE(owners.constFirst().data(), form.window());
        QVERIFY(form.close());
    });
    watch.stop();
    QCOMPARE(midiBoxes().size(), 1);
    QVERIFY(notice->isVisible());
}

void TstKoldarMainSound::passwordChangeIsReadBesideTheSoundNotice()
{
    if (Steps.inWindowProcess()) {
        mOutputsRefuse = true;
        inWindow(&TstKoldarMainSound::readThePasswordConfirmation);
        return;
    }
    // The school's second student, who must change the password at the first sign-in; the
    // other steps sign in as the first.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("passwordChangeIsReadBesideTheSoundNotice"), &output,
                       QStringLiteral("student2")),
             qPrintable(output));
}

void TstKoldarMainSound::readThePasswordConfirmation(TKoldarMain &window, TSignIn::TUser &student)
{
    QStatusBar *bar = window.statusBar();
    const QString changed = QStringLiteral("Your password has been changed.");
    QTRY_COMPARE_WITH_TIMEOUT(bar->currentMessage(), changed, 30000);
    // The status line writes its message left of the widgets it shows: the notice of the
    // silent device, which is up this session, leaves the confirmation the room to be read.
    const auto room = [bar] {
        int left = bar->contentsRect().right();
        for (QWidget *child : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && !qobject_cast<QSizeGrip *>(child))
                left = std::min(left, child->x());
        }
        return left;
    };
    const int needed = bar->fontMetrics().horizontalAdvance(changed);
    QTRY_VERIFY2(room() > needed, qPrintable(QStringLiteral("%1 px for a message of %2 px; %3")
                                                  .arg(room())
                                                  .arg(needed)
                                                  .arg(student.boxes.join(QLatin1Char('\n')))));
    // When the confirmation's time is up, the notice is shown again.
    auto *notice = window.findChild<QLabel *>(QStringLiteral("soundNotice"));
    QVERIFY(notice);
    bar->clearMessage();
    QTRY_VERIFY(notice->isVisible());
    QVERIFY2(notice->text().contains(QStringLiteral("Could not open the audio device")), qPrintable(notice->text()));
}

void TstKoldarMainSound::soundWithoutAnOutputSaysSo()
{
    if (Steps.inWindowProcess()) {
        // No sound device at all: no output is listed, and the synthesizer, which would play
        // through one, does not open.
        mWaveOutputs.clear();
        mOutputsRefuse = true;
        inWindow(&TstKoldarMainSound::readTheMissingOutput);
        return;
    }
    QVERIFY2(runAs(QStringLiteral("Student"), QStringLiteral("soundWithoutAnOutputSaysSo")),
             "the student's window failed");
}

void TstKoldarMainSound::readTheMissingOutput(TKoldarMain &window, TSignIn::TUser &student)
{
    // The status line tells what is missing, not that another program may hold it, and in
    // no box.
    QCOMPARE(student.boxes.filter(QRegularExpression(QStringLiteral("^MIDI"))), QStringList());
    auto *notice = window.findChild<QLabel *>(QStringLiteral("soundNotice"));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(),
             QStringLiteral("No sound device was found on this computer: music is not heard this session."));
    useSoundForm(window, [](TfrmAdminSoundPic &form) {
        auto *outputs = form.findChild<QComboBox *>(QStringLiteral("comboWaveOut"));
        QVERIFY(outputs && outputs->isVisible());
        QCOMPARE(outputs->count(), 0);
        // Beside the empty list, the words of the first-run wizard.
        auto *notice = form.findChild<QLabel *>(QStringLiteral("noDeviceNotice"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("No sound device was found on this computer: musical questions and "
                                                "program sounds cannot be played, and the program runs without sound."));
        QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnPlayWaveOut"))->isEnabled());
        QVERIFY(form.close());
    });
}

QTEST_MAIN(TstKoldarMainSound)
#include "tst_koldar_main_sound.moc"
