#include "application/settings/program_settings.h"
#include "forms/admin/settings_midi_in.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_input_scripted.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

namespace {

TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}

// The sound-and-pictures form's part: the page over the MIDI system's inputs, the light
// fed from the hub's notes.
class THost : public QWidget
{
public:
    explicit THost(const QStringList &inputs)
        : midi(new TMidiSystemNull(inputs, {"Out"}))
        , hub(new TMidiHub)
    {
        TMidiSystem::install(midi);
        TAudioSystem::instance()->setMidiHub(hub);
        TAudioSystem::instance()->settings() = TAudioSettings();
        page = new TSettingsMIDIIn(this);
        connect(hub, &TMidiHub::noteOn, page, [this] { page->showActivity(true); });
        connect(hub, &TMidiHub::noteOff, page, [this] { page->showActivity(false); });
    }
    ~THost() override { TAudioSystem::instance()->setMidiHub(nullptr); }

    void build()
    {
        page->setDeviceNames(midi->inputDeviceNames());
        page->setInputBoxEnabled(page->deviceCount() > 0);
        if (page->deviceCount() == 0)
            settings().mMidiInput = false;
        else
            page->selectConfiguredDevice();
        page->setInputEnabled(settings().mMidiInput);
        page->setMidiThrough(settings().mMidiThrough);
    }

    template<typename T>
    T *control(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
    TMidiInputScripted *input(int index) const { return static_cast<TMidiInputScripted *>(midi->inputs().at(index)); }

    TMidiSystemNull *midi;
    TMidiHub *hub;
    TSettingsMIDIIn *page = nullptr;
};

constexpr quint32 noteOn(int note)
{
    return 0x90u | quint32(note) << 8 | 100u << 16;
}

constexpr quint32 noteOff(int note)
{
    return 0x80u | quint32(note) << 8;
}

} // namespace

class TstSettingsMidiIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void buildingSelectsTheConfiguredDevice_data();
    void buildingSelectsTheConfiguredDevice();
    void enableWithoutDevicesStoresNothing();
    void userChoicesAreStored();
    void throughReopensTheInput();
    void lightShowsHeldNotes();
    void hidingTheInputBoxDropsTheIndent();
};

void TstSettingsMidiIn::initTestCase()
{
    // Before the audio system's player looks for its first output.
    TMidiSystem::install(new TMidiSystemNull({}, {"Out"}));
}

void TstSettingsMidiIn::init()
{
    TProgramSettings::setInstance(TProgramSettings());
}

void TstSettingsMidiIn::buildingSelectsTheConfiguredDevice_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    QTest::newRow("letter case differs") << "keys b" << 1 << "Keys B";
    QTest::newRow("exact") << "Keys A" << 0 << "Keys A";
    QTest::newRow("not listed") << "Gone" << 0 << "Keys A";
    QTest::newRow("none configured") << "" << 0 << "Keys A";
}

void TstSettingsMidiIn::buildingSelectsTheConfiguredDevice()
{
    QFETCH(QString, configured);
    QFETCH(int, index);
    QFETCH(QString, stored);
    settings().mMidiInputDevice = configured;
    settings().mMidiInput = true;
    settings().mMidiThrough = false;
    THost host({"Keys A", "Keys B"});
    QSignalSpy enabled(host.page, &TSettingsMIDIIn::useMIDIInput_clicked);
    QSignalSpy device(host.page, &TSettingsMIDIIn::midiInputDeviceList_currentTextChanged);
    host.build();
    QCOMPARE(host.control<QComboBox>("lbMidiInputDeviceList")->currentIndex(), index);
    QCOMPARE(settings().mMidiInputDevice, stored);
    QCOMPARE(TAudioSystem::instance()->settings().midiInputDevice, stored);
    QVERIFY(device.isEmpty());
    // Only the enable handler runs, as the host asks.
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(enabled.at(0).at(0).toBool(), true);
    QVERIFY(host.control<QComboBox>("lbMidiInputDeviceList")->isEnabled());
    QVERIFY(host.control<QLabel>("midiInputLabel")->isEnabled());
    QVERIFY(!host.control<QCheckBox>("cbUseMidiThrough")->isChecked());
    QVERIFY(settings().mMidiInput);
    QVERIFY(!settings().mMidiThrough);
    QVERIFY(!settings().mChanged);
}

void TstSettingsMidiIn::enableWithoutDevicesStoresNothing()
{
    settings().mMidiInput = true;
    THost host({});
    host.page->setDeviceNames({});
    QSignalSpy enabled(host.page, &TSettingsMIDIIn::useMIDIInput_clicked);
    host.control<QCheckBox>("cbUseMIDIInput")->click();
    QVERIFY(settings().mMidiInput);
    QVERIFY(!settings().mChanged);
    QVERIFY(!host.control<QComboBox>("lbMidiInputDeviceList")->isEnabled());
    QVERIFY(!host.control<QLabel>("midiInputLabel")->isEnabled());
    QVERIFY(host.control<QCheckBox>("cbUseMidiThrough")->isEnabled());
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(enabled.at(0).at(0).toBool(), true);
}

void TstSettingsMidiIn::userChoicesAreStored()
{
    settings().mMidiInput = true;
    THost host({"Keys A", "Keys B"});
    host.build();
    QSignalSpy enabled(host.page, &TSettingsMIDIIn::useMIDIInput_clicked);
    QSignalSpy device(host.page, &TSettingsMIDIIn::midiInputDeviceList_currentTextChanged);

    host.control<QComboBox>("lbMidiInputDeviceList")->setCurrentIndex(1);
    QCOMPARE(device.count(), 1);
    QCOMPARE(device.at(0).at(0).toString(), QStringLiteral("Keys B"));
    QCOMPARE(settings().mMidiInputDevice, QStringLiteral("Keys B"));
    QCOMPARE(TAudioSystem::instance()->settings().midiInputDevice, QStringLiteral("Keys B"));

    host.control<QCheckBox>("cbUseMIDIInput")->click();
    QVERIFY(!settings().mMidiInput);
    QVERIFY(!TAudioSystem::instance()->settings().midiInput);
    QVERIFY(settings().mChanged);
    QVERIFY(!host.control<QComboBox>("lbMidiInputDeviceList")->isEnabled());
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(enabled.at(0).at(0).toBool(), false);
}

void TstSettingsMidiIn::throughReopensTheInput()
{
    settings().mMidiInput = true;
    settings().mMidiThrough = true;
    THost host({"Keys A"});
    host.build();
    QVERIFY(TAudioSystem::instance()->openMidiInput(nullptr));
    QVERIFY(host.hub->midiThru());

    host.control<QCheckBox>("cbUseMidiThrough")->click();
    QVERIFY(!settings().mMidiThrough);
    QVERIFY(settings().mChanged);
    QVERIFY(!host.hub->midiThru());
    QVERIFY(host.hub->midiInOpen());
}

void TstSettingsMidiIn::lightShowsHeldNotes()
{
    settings().mMidiInput = true;
    THost host({"Keys A"});
    host.build();
    QVERIFY(TAudioSystem::instance()->openMidiInput(nullptr));
    host.hub->setEnabled(true);
    host.hub->setMidiInListening(true);
    auto *light = host.control<QLabel>("midiInIndicator");
    QVERIFY(light->styleSheet().isEmpty());

    host.input(0)->receiveShort(noteOn(60), 0);
    QCOMPARE(light->styleSheet(), QStringLiteral("background: #92c83e;"));
    host.input(0)->receiveShort(0xB0u | 64u << 8 | 127u << 16, 5); // a pedal is no note
    QCOMPARE(light->styleSheet(), QStringLiteral("background: #92c83e;"));
    host.input(0)->receiveShort(noteOff(60), 10);
    QVERIFY(light->styleSheet().isEmpty());
}

void TstSettingsMidiIn::hidingTheInputBoxDropsTheIndent()
{
    THost host({"Keys A"});
    host.page->resize(473, 139);
    host.show();
    auto *label = host.control<QLabel>("midiInputLabel");
    const int indented = label->mapTo(host.page, QPoint()).x();
    host.page->setAllowMIDIInVisible(false);
    QVERIFY(!host.page->allowMIDIInVisible());
    QVERIFY(host.control<QCheckBox>("cbUseMIDIInput")->isHidden());
    QCoreApplication::sendPostedEvents();
    host.page->layout()->activate();
    label->parentWidget()->layout()->activate();
    QCOMPARE(label->mapTo(host.page, QPoint()).x(), indented - 18);
}

QTEST_MAIN(TstSettingsMidiIn)
#include "tst_settings_midi_in.moc"
