/*
 * Checks the sound output page of the settings form against a null wave system: which device it
 * selects, what it stores and when it marks the settings as changed. THost joins the page, the
 * wave system and the shared TAudioSystem, so a test can act at one end, on a control or with a
 * simulated device event, and read the result at the other. Two settings objects are compared
 * throughout, the program's and the audio system's. A test that needs special settings writes them
 * before it makes a THost, because the constructor copies the device fields from one object to the
 * other.
 */
#include "application/settings/program_settings.h"
#include "forms/admin/settings_wave_options.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/wave/volume_control.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_output.h"
#include "sound/wave/wave_system_null.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace {

TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}

TAudioSettings &audioSettings()
{
    return TAudioSystem::instance()->settings();
}

// The sound-and-pictures form's part: the page over the wave system's outputs, following
// the devices that come and go.
class THost : public QWidget
{
public:
    // The shared audio settings are replaced with defaults first, so volumes stored by an earlier
    // test are gone, and then take the three device fields from the program settings. The page is
    // made after that and so meets two settings objects that agree.
    explicit THost(const QStringList &outputs)
        : wave(new TWaveSystemNull({}, outputs, &clock, this))
        , audio(TAudioSystem::instance())
    {
        audio->setWaveSystem(wave);
        audioSettings() = TAudioSettings();
        audioSettings().currentWaveOutputDevice = settings().mCurrentWaveOutputDevice;
        audioSettings().waveOutputDevice = settings().mWaveOutputDevice;
        audioSettings().waveAutoSwitch = settings().mWaveAutoSwitch;
        page = new TSettingsWaveOptions(this);
        // Arrivals and removals share this handler: for any named device the page is filled again
        // from the whole list. An empty name leaves the page as it is.
        connect(wave, &TWaveSystem::waveOutDeviceChanged, this, [this](const QString &name, bool) {
            if (!name.isEmpty())
                showDevices();
        });
        // A rename reaches the page as a pair of names and needs no refill. Renames of inputs are
        // dropped, since the page lists outputs.
        connect(wave, &TWaveSystem::audioHardwareNameChanged, this,
                [this](bool isInput, const QString &oldName, const QString &newName) {
                    if (!isInput)
                        page->renameDevice(oldName, newName);
                });
    }
    ~THost() override
    {
        // The shared audio system outlives the host, so it must let go of the wave system before
        // that is deleted below.
        audio->stopAll();
        audio->setWaveSystem(nullptr);
        // Its outputs read the clock until they are shut down: they go while the clock is
        // still there, not with the widget's children after the members.
        delete wave;
    }

    void build()
    {
        page->showSettings();
        showDevices();
    }
    void showDevices()
    {
        // The names go in before the selection, because the device to select is looked up among
        // those already listed.
        page->setDeviceNames(wave->outputDeviceNames());
        page->setDeviceName(audioSettings().currentWaveOutputDevice);
    }

    template<typename T>
    T *control(const char *name) const
    {
        // findChild matches the name and the type together and gives null when no child has both.
        return page->findChild<T *>(QLatin1String(name));
    }
    QStringList listed() const
    {
        // Collected in list order, so comparing the result also checks the order of the devices.
        QStringList names;
        for (int i = 0; i < control<QComboBox>("comboWaveOut")->count(); ++i)
            names.append(control<QComboBox>("comboWaveOut")->itemText(i));
        return names;
    }
    QString current() const { return control<QComboBox>("comboWaveOut")->currentText(); }
    int slider() const { return control<QSlider>("volumeSlider")->value(); }
    TWaveOutput *output(const QString &name) const
    {
        // Relies on outputs() and outputDeviceNames() having the same order. The name must match
        // in letter case; an unknown one gives index -1 and so a null pointer.
        return wave->outputs().value(wave->outputDeviceNames().indexOf(name));
    }

    // Must stay declared before wave: members are built in this order, and wave is given the
    // address of the clock while it is built.
    TManualWaveClock clock;
    TWaveSystemNull *wave;
    TAudioSystem *audio;
    TSettingsWaveOptions *page = nullptr;
};

} // namespace

// Qt Test calls init() before each test and each data row, so every row starts from fresh program
// settings. A slot ending in _data fills the table for the slot of the same name without that
// ending.
class TstSettingsWaveOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void setDeviceNameFallsBack_data();
    void setDeviceNameFallsBack();
    void choosingADevice_data();
    void choosingADevice();
    void userVolumeIsStoredPerDevice();
    void reportedVolumeMovesTheSliderOnly();
    void followsArrivalRemovalAndRename();
    void renameOfAnUnlistedDeviceChangesNothing();
    void soundSwitchesShowAndStore();
    void optionBoxesStoreOnlyChanges_data();
    void optionBoxesStoreOnlyChanges();
    void speakerTestPlaysOnTheCurrentDevice();
    void visibilityOfTheSoundChoices();
};

void TstSettingsWaveOptions::initTestCase()
{
    // Installed once for all tests, whereas the wave system is made anew by each THost.
    TMidiSystem::install(new TMidiSystemNull({}, {"Out"}));
}

void TstSettingsWaveOptions::init()
{
    TProgramSettings::setInstance(TProgramSettings());
    settings().initApplication(1, TProgramSettings::appNameFor(1));
}

void TstSettingsWaveOptions::setDeviceNameFallsBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected");
    QTest::newRow("letter case differs") << "headphones" << "Headphones";
    // The null system's default output is its first.
    QTest::newRow("not listed: the system default") << "Gone" << "Speakers";
}

void TstSettingsWaveOptions::setDeviceNameFallsBack()
{
    QFETCH(QString, name);
    QFETCH(QString, selected);
    THost host({"Speakers", "Headphones"});
    host.build();
    // Gives the expected device a level of its own to show: 0.4 must read 40 on the slider.
    host.output(selected)->setVolume(0.4f);
    host.page->setDeviceName(name);
    QCOMPARE(host.current(), selected);
    QCOMPARE(settings().mCurrentWaveOutputDevice, selected);
    QCOMPARE(audioSettings().currentWaveOutputDevice, selected);
    // The audio system moved its output to the device whose volume the slider shows.
    QCOMPARE(host.audio->waveOutput()->name(), selected);
    QCOMPARE(host.slider(), 40);
    // Falling back moves the device in use in both settings objects, but it is not a change to
    // save, and showing a volume must not record one.
    QVERIFY(!settings().mChanged);
    QVERIFY(audioSettings().soundOutputVolumes.isEmpty());
}

void TstSettingsWaveOptions::choosingADevice_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<bool>("changed");
    QTest::newRow("another device") << "Speakers" << true;
    QTest::newRow("the configured one") << "Headphones" << false;
}

void TstSettingsWaveOptions::choosingADevice()
{
    QFETCH(QString, configured);
    QFETCH(bool, changed);
    // mWaveOutputDevice is the device the user chose, mCurrentWaveOutputDevice the one in use. In
    // the second row Headphones is already the choice while Speakers is in use, so picking
    // Headphones moves the output but leaves mChanged false.
    settings().mWaveOutputDevice = configured;
    settings().mCurrentWaveOutputDevice = QStringLiteral("Speakers");
    THost host({"Speakers", "Headphones"});
    host.build();
    // 0.65f lies slightly below 0.65, so a conversion that cuts instead of rounding could show 64.
    host.output(QStringLiteral("Headphones"))->setVolume(0.65f);
    // Index 1 is Headphones, second in the list given to the host. Setting it from code emits
    // currentIndexChanged but not activated, so the page has to react to the former.
    host.control<QComboBox>("comboWaveOut")->setCurrentIndex(1);
    QCOMPARE(settings().mWaveOutputDevice, QStringLiteral("Headphones"));
    QCOMPARE(settings().mChanged, changed);
    QCOMPARE(settings().mCurrentWaveOutputDevice, QStringLiteral("Headphones"));
    QCOMPARE(host.audio->waveOutput()->name(), QStringLiteral("Headphones"));
    QCOMPARE(host.slider(), 65);
    QVERIFY(audioSettings().soundOutputVolumes.isEmpty());
}

void TstSettingsWaveOptions::userVolumeIsStoredPerDevice()
{
    // The second device is in use, so an entry filed under the first one by mistake would show.
    settings().mCurrentWaveOutputDevice = QStringLiteral("Headphones");
    THost host({"Speakers", "Headphones"});
    host.build();
    host.control<QSlider>("volumeSlider")->setValue(35);
    // QCOMPARE compares floats with a small tolerance, so the result of 35 / 100 need not match to
    // the last bit.
    QCOMPARE(host.output(QStringLiteral("Headphones"))->volume(), 0.35f);
    QCOMPARE(audioSettings().soundOutputVolumes, (QMap<QString, int>{{"Headphones", 35}}));
    QCOMPARE(settings().mSoundOutputVolumes, (QMap<QString, int>{{"Headphones", 35}}));
}

// As when the system mixer moves the level.
void TstSettingsWaveOptions::reportedVolumeMovesTheSliderOnly()
{
    THost host({"Speakers"});
    host.build();
    // Goes in through the output's volume control, not the slider. The slider moves here too, yet
    // unlike the user's move in the test above it must leave both volume maps empty.
    host.audio->waveOutput()->volumeControl()->setVolume(0.25f);
    QCOMPARE(host.slider(), 25);
    QVERIFY(audioSettings().soundOutputVolumes.isEmpty());
    QVERIFY(settings().mSoundOutputVolumes.isEmpty());
}

// The polled device list sees a rename as a removal and an arrival.
void TstSettingsWaveOptions::followsArrivalRemovalAndRename()
{
    // With automatic switching on, an arriving device is expected to take over as the current one.
    settings().mWaveAutoSwitch = true;
    settings().mWaveOutputDevice = QStringLiteral("Speakers");
    settings().mCurrentWaveOutputDevice = QStringLiteral("Speakers");
    THost host({"Speakers"});
    host.build();

    host.wave->simulateArrival(false, QStringLiteral("Headphones"));
    // Lets queued notices reach the page before its list is read.
    QCoreApplication::processEvents();
    QCOMPARE(host.listed(), (QStringList{"Speakers", "Headphones"}));
    QCOMPARE(host.current(), QStringLiteral("Headphones"));
    QCOMPARE(host.audio->waveOutput()->name(), QStringLiteral("Headphones"));

    host.wave->simulateRemoval(false, QStringLiteral("Headphones"));
    QCoreApplication::processEvents();
    // Removing the device in use must also move the selection back to the one that is left.
    QCOMPARE(host.listed(), QStringList{"Speakers"});
    QCOMPARE(host.current(), QStringLiteral("Speakers"));

    // Renamed: the list of names shows the old one gone, then the new one there.
    host.wave->simulateRemoval(false, QStringLiteral("Speakers"));
    QCoreApplication::processEvents();
    QVERIFY(host.listed().isEmpty());
    host.wave->simulateArrival(false, QStringLiteral("Speakers (USB)"));
    QCoreApplication::processEvents();
    QCOMPARE(host.listed(), QStringList{"Speakers (USB)"});
    QCOMPARE(host.current(), QStringLiteral("Speakers (USB)"));
    QCOMPARE(host.audio->waveOutput()->name(), QStringLiteral("Speakers (USB)"));
    // Following the devices is no choice of the user's.
    QCOMPARE(settings().mWaveOutputDevice, QStringLiteral("Speakers"));
    QVERIFY(!settings().mChanged);
}

void TstSettingsWaveOptions::renameOfAnUnlistedDeviceChangesNothing()
{
    THost host({"Speakers", "Headphones"});
    host.build();
    // A name that is not in the list must neither be added nor replace another entry.
    host.page->renameDevice(QStringLiteral("Line out"), QStringLiteral("Line"));
    QCOMPARE(host.listed(), (QStringList{"Speakers", "Headphones"}));
    // The lookup ignores letter case: HEADPHONES finds Headphones, and the new name takes its
    // place at the same position.
    host.page->renameDevice(QStringLiteral("HEADPHONES"), QStringLiteral("Phones"));
    QCOMPARE(host.listed(), (QStringList{"Speakers", "Phones"}));
    QVERIFY(!settings().mChanged);
}

void TstSettingsWaveOptions::soundSwitchesShowAndStore()
{
    // Cleared first, so the four boxes checked below depend on the one switch set here and not on
    // the defaults.
    settings().mSchoolSoundSwitches.reset();
    settings().mSchoolSoundSwitches.set(TProgramSettings::ssClosing);
    THost host({"Speakers"});
    host.build();
    QVERIFY(!host.control<QCheckBox>("playStartup")->isChecked());
    QVERIFY(host.control<QCheckBox>("playClosing")->isChecked());
    QVERIFY(!host.control<QCheckBox>("playCorrect")->isChecked());
    QVERIFY(!host.control<QCheckBox>("playIncorrect")->isChecked());
    QVERIFY(!settings().mChanged);

    host.control<QCheckBox>("playIncorrect")->click();
    QVERIFY(settings().soundOption(TProgramSettings::ssIncorrect));
    QVERIFY(settings().mChanged);
    // Reset by hand, so that the second click has to set the flag itself.
    settings().mChanged = false;
    host.control<QCheckBox>("playClosing")->click();
    QVERIFY(!settings().soundOption(TProgramSettings::ssClosing));
    // Clearing one switch must leave the one set before untouched.
    QVERIFY(settings().soundOption(TProgramSettings::ssIncorrect));
    QVERIFY(settings().mChanged);
}

void TstSettingsWaveOptions::optionBoxesStoreOnlyChanges_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("stored");
    QTest::newRow("students override, on") << "cloudCanChangeSounds" << false;
    QTest::newRow("students override, off") << "cloudCanChangeSounds" << true;
    QTest::newRow("automatic switch, on") << "autoSwitch" << false;
    QTest::newRow("automatic switch, off") << "autoSwitch" << true;
}

void TstSettingsWaveOptions::optionBoxesStoreOnlyChanges()
{
    QFETCH(QString, box);
    QFETCH(bool, stored);
    // Both options get the same starting value, since a row names just one of the two boxes. The
    // value is read back from that box's own setting, so a box tied to the other setting would
    // fail.
    settings().mCloudCanChangeSounds = stored;
    settings().mWaveAutoSwitch = stored;
    THost host({"Speakers"});
    host.build();
    auto *check = host.control<QCheckBox>(qPrintable(box));
    QCOMPARE(check->isChecked(), stored);
    QVERIFY(!settings().mChanged);
    check->click();
    const bool value = box == QLatin1String("autoSwitch") ? settings().mWaveAutoSwitch : settings().mCloudCanChangeSounds;
    QCOMPARE(value, !stored);
    QVERIFY(settings().mChanged);
    // The automatic switch must also reach the audio system's settings at once.
    if (box == QLatin1String("autoSwitch"))
        QCOMPARE(audioSettings().waveAutoSwitch, !stored);
}

void TstSettingsWaveOptions::speakerTestPlaysOnTheCurrentDevice()
{
    // A precondition: the settings must offer a sound before the button can be expected to play
    // one.
    QVERIFY(settings().mRightSoundCount > 0);
    settings().mCurrentWaveOutputDevice = QStringLiteral("Headphones");
    THost host({"Speakers", "Headphones"});
    host.build();
    host.control<QPushButton>("btnPlayWaveOut")->click();
    QVERIFY(host.audio->isWavePlaying());
    QCOMPARE(host.audio->waveOutput()->name(), QStringLiteral("Headphones"));
    QVERIFY(!host.audio->preparedExtract()->data.isEmpty());
}

void TstSettingsWaveOptions::visibilityOfTheSoundChoices()
{
    THost host({"Speakers"});
    // isVisible() is false for any child of a hidden window, so without this the checks for hidden
    // controls would pass whatever the page did.
    host.show();
    host.page->setOverrideOptionVisible(false);
    QVERIFY(!host.control<QCheckBox>("cloudCanChangeSounds")->isVisible());
    // Checked while the group is still shown: hiding the override option must not take the other
    // boxes with it.
    QVERIFY(host.control<QCheckBox>("playStartup")->isVisible());
    host.page->setSoundChoicesVisible(false);
    QVERIFY(!host.control<QGroupBox>("waveSoundsGroup")->isVisible());
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file.
QTEST_MAIN(TstSettingsWaveOptions)
#include "tst_settings_wave_options.moc"
