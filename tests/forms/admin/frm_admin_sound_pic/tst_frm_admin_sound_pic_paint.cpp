// The sound settings form as an administrator sees it, each tab drawn over scripted
// devices and compared with its reference picture (KD_REFERENCE_WRITE makes new ones).

#include "reference_picture.h"
#include "sound_devices_script.h"
#include "test_paths.h"

#include "application/settings/audio_settings_bridge.h"
#include "application/settings/program_settings.h"
#include "forms/admin/frm_admin_sound_pic.h"
#include "widget/admin/admin_ids.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabWidget>

class TstFrmAdminSoundPicPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tabs_data();
    void tabs();

private:
    QTemporaryDir mTemp;
};

void TstFrmAdminSoundPicPaint::initTestCase()
{
    // The same style and font on every platform the pictures are taken on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // The close writes the INI files: here, not into the machine's.
    QVERIFY(mTemp.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Koldar Software"));
    QVERIFY(QDir().mkpath(mTemp.filePath(QStringLiteral("system/Koldar Software"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mTemp.filePath(QStringLiteral("system")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(mTemp.filePath(QStringLiteral("user"))));
    TProgramSettings::setKeepLocalSessionForTests(true);
    TProgramSettings::setInstance(TProgramSettings());
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(2, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = false;
    settings->mMidiOutputDevice = QStringLiteral("Port A");
    settings->mMidiInputDevice = QStringLiteral("USB Keyboard");
    settings->mWaveOutputDevice = QStringLiteral("Headphones");
    settings->mMidiGmReset = false;
}

void TstFrmAdminSoundPicPaint::tabs_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("sound_pic_playback") << 0;
    QTest::newRow("sound_pic_input") << 1;
    QTest::newRow("sound_pic_emphasis") << 2;
}

void TstFrmAdminSoundPicPaint::tabs()
{
    QFETCH(int, tab);
    TSoundDevicesScript devices({QStringLiteral("USB Keyboard")}, {QStringLiteral("Port A")},
                                {QStringLiteral("Speakers"), QStringLiteral("Headphones")});
    TAudioSystem::instance()->settings() = TAudioSettings();
    audioSettingsFromProgram(*TProgramSettings::instance(), TAudioSystem::instance()->settings());
    // Without a session, as a drill form opens it: what every user is shown.
    TfrmAdminSoundPic form(ADMIN_SOUND_PIC, tab, nullptr, nullptr, Qt::Window);
    form.resize(640, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.findChild<QTabWidget *>(QStringLiteral("adminPage"))->currentIndex(), tab);
    const QString failure = TReferencePicture::compare(form.grab().toImage(), kdTestPath(KD_SOUND_PIC_REFERENCE_DIR),
                                                       QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    form.close();
}

QTEST_MAIN(TstFrmAdminSoundPicPaint)
#include "tst_frm_admin_sound_pic_paint.moc"
