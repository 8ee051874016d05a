#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub_recorder.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>

class TAudioSystemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installedHubIsOwned();
};

// Tests put a recording hub in the program's place; each one they install replaces and
// deletes the one before, and the same hub installed twice stays alive.
void TAudioSystemTest::installedHubIsOwned()
{
    TAudioSystem *system = TAudioSystem::instance();
    QCOMPARE(system->midiHub(), nullptr);

    QPointer<TMidiHubRecorder> first = new TMidiHubRecorder;
    system->setMidiHub(first);
    QCOMPARE(system->midiHub(), first.data());
    QCOMPARE(first->parent(), system);

    system->setMidiHub(first);
    QVERIFY(!first.isNull());

    QPointer<TMidiHubRecorder> second = new TMidiHubRecorder;
    system->setMidiHub(second);
    QVERIFY(first.isNull());
    QCOMPARE(system->midiHub(), second.data());

    system->midiHub()->setTempo(72);
    system->midiHub()->setMuteScreenInstruments(false);
    const QList<TMidiHubRecorder::Call> expected = { { "setTempo", 72 }, { "setMuteScreenInstruments", false } };
    QCOMPARE(second->calls(), expected);

    system->setMidiHub(nullptr);
    QVERIFY(second.isNull());
    QCOMPARE(system->midiHub(), nullptr);
}

QTEST_GUILESS_MAIN(TAudioSystemTest)
#include "tst_audio_system.moc"
