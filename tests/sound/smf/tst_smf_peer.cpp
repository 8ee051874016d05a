/*
 * Sends MIDI files written by TSMF through a Python script and compares what each side read, as
 * text lines. Each row of roundTrip_data holds finished file bytes; roundTrip loads them, saves
 * them to the temporary folder and has peerRead run the script on them. linesOf turns our events
 * into the script's line format, so both lists can be compared directly. The copy made by the
 * script is then loaded and must give the same lines and bar numbers. initTestCase first makes
 * sure that the interpreter can import mido.
 */
#include "sound/midi/smf.h"

#include "sound/midi/midi_play_list.h"
#include "sound/midi/midi_play_parts.h"
#include "test_paths.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Files we write are read by mido, an independent reader, and mido's own copy of each
// (written with running status) is read back by ours.

namespace {

const QString PeerScript = kdTestPath(KD_SMF_PEER_SCRIPT);

// The Debian interpreter holds the packaged mido; another python3 earlier on the path may not.
QString python()
{
    // The probe in initTestCase and peerRead both ask here, so the interpreter that was probed is
    // the one that runs the script.
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(debian) ? debian : QStringLiteral("python3");
}

// The channel and meta events as the peer prints them, sorted the same way.
QStringList linesOf(const TSMF &smf)
{
    // Indexed by the event type's number, so the order has to follow the TSMF enum. Only program
    // changes, controllers and channel volumes are looked up here; notes and tempo are named
    // below.
    static const char *Kinds[] = { "", "program_change", "control_change", "control_change" };
    QList<QStringList> rows;
    for (const TSMF::Event &event : smf.events()) {
        // Internal ticks become file ticks: at division 480 an eighth of 128 ticks gives 480 * 128
        // / 256 = 240. The product is taken in 64 bits because a late tick times the division can
        // pass the range of int.
        const int fileTick = int(qint64(smf.division()) * event.tick / TSMF::TicksPerQuarter);
        const int status = int(event.message & 0xF0);
        const int channel = int(event.message & 0x0F);
        const int data1 = int((event.message >> 8) & 0x7F);
        const int data2 = int((event.message >> 16) & 0x7F);
        QString kind;
        switch (event.type) {
        case TSMF::NoteOn:
        case TSMF::NoteOff:
            // The name follows the status byte, not the event type, since a file may end a note
            // with a note-on of velocity 0.
            kind = status == 0x90 ? QStringLiteral("note_on") : QStringLiteral("note_off");
            break;
        case TSMF::ProgramChange:
        case TSMF::Controller:
        case TSMF::ChannelVolume:
            kind = QLatin1String(Kinds[event.type]);
            break;
        case TSMF::Tempo:
            // The message of a tempo event is the whole number of microseconds per quarter, not
            // status and data bytes, so it is printed as it is and the other columns are 0.
            rows.append({ QString::number(fileTick), QStringLiteral("set_tempo"), QStringLiteral("0"), QString::number(event.message), QStringLiteral("0") });
            continue;
        default:
            continue;
        }
        // A program change carries one data byte, so its last column is fixed at 0.
        rows.append({ QString::number(fileTick), kind, QString::number(channel), QString::number(data1),
                      QString::number(event.type == TSMF::ProgramChange ? 0 : data2) });
    }
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        const auto key = [](const QStringList &row) {
            // Numbers are compared as numbers: as text, tick 192 would come before tick 96.
            // Velocity is not part of the key.
            return std::make_tuple(row.at(0).toInt(), row.at(1), row.at(2).toInt(), row.at(3).toInt());
        };
        return key(a) < key(b);
    });
    QStringList lines;
    for (const QStringList &row : std::as_const(rows))
        lines.append(row.join(QLatin1Char(' ')));
    return lines;
}

TMidiPlayList parsed(const QString &text)
{
    TMidiPlayList list;
    list.parseNoteString(text, true);
    return list;
}

// Puts the four id bytes and the length, high byte first, before the data. The 34 bytes of the
// track below give 00 00 00 22. The id must have at least four characters.
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray bytes(id, 4);
    const quint32 length = quint32(data.size());
    bytes.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    return bytes + data;
}

} // namespace

class tst_SmfPeer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();

private:
    // The peer's lines for a file, and its copy saved beside it.
    QStringList peerRead(const QString &path, const QString &copyPath);

    // Holds the written files and the script's copies, and removes them when the test object goes.
    QTemporaryDir mFolder;
};

void tst_SmfPeer::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QProcess probe;
    probe.start(python(), { QStringLiteral("-c"), QStringLiteral("import mido") });
    // A failed start, a timeout, a crash and a missing module all end up here; a failed import
    // gives a non-zero exit code.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        const char *reason = "python3 with mido (package python3-mido) is needed as the peer reader";
        // On a build server a missing peer is an error, so that the check can't drop out
        // unnoticed. Elsewhere the tests are skipped.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(reason);
        QSKIP(reason);
    }
}

QStringList tst_SmfPeer::peerRead(const QString &path, const QString &copyPath)
{
    QProcess peer;
    peer.start(python(), { PeerScript, path, copyPath });
    // The exit code means something only once the process has finished, so the wait comes first.
    // Any failure returns an empty list, which roundTrip rejects, with the script's error output
    // in the log.
    if (!peer.waitForFinished(60000) || peer.exitCode() != 0) {
        qWarning() << peer.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(peer.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_SmfPeer::roundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("division");
    QTest::addColumn<int>("timeSig");

    const auto playList = [](int division, const QString &notes) {
        TSMF smf;
        smf.setDivision(division);
        smf.setTimeSig(8);
        smf.setTempo(96);
        smf.setPlayList(parsed(notes), 0);
        smf.addProgramChange(0, 1, 1, 20);
        // The program change is added after the notes but belongs at tick 0, so the events are
        // sorted before they are written.
        smf.sortEvents();
        return smf.toBytes();
    };
    QTest::newRow("division 96") << playList(96, QStringLiteral("L4 C D L8 E F L2 G")) << 96 << 8;
    QTest::newRow("division 480, chord and rest") << playList(480, QStringLiteral("L0 C E L4 G R L2 A")) << 480 << 8;
    QTest::newRow("division 960, ties") << playList(960, QStringLiteral("L4 C_ C D_ L8 D")) << 960 << 8;

    // Read from a file of ours first: a note-off on the bar line of 2/4 and running status.
    const QByteArray track = QByteArray::fromHex("00ff5804""02021808""00ff5103""07a120"
                                                 "00903c64""8140""3c00""00""3e64""8140""3e00")
        + QByteArray::fromHex("00ff2f00");
    const QByteArray header = QByteArray::fromHex("4d546864""00000006""0000""0001""0060");
    TSMF barLine;
    barLine.loadFromBlob(header + chunk("MTrk", track), -1);
    QTest::newRow("bar-line note-offs, running status") << barLine.toBytes() << 96 << 6;

    TMidiPlayParts parts;
    parts.timeSig = 7;
    parts.tempo = 72;
    // Channel 16 sets off the renumbering in setParts, while the drums on 10 stay where they are.
    const QList<int> channels = { 3, 12, 16, 10 };
    for (int i = 0; i < channels.size(); ++i) {
        TMidiPlayPart part(channels.at(i), 10 + i, i + 1);
        part.setNotes(parsed(QStringLiteral("L4 C E G")));
        part.setChannel(channels.at(i));
        parts.append(part);
    }
    TSMF remapped;
    remapped.setParts(parts);
    // No division is set for this song, and 240 is what it is written with.
    QTest::newRow("channel remapping") << remapped.toBytes() << 240 << 7;
}

void tst_SmfPeer::roundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(int, division);
    QFETCH(int, timeSig);
    TSMF ours;
    QCOMPARE(ours.loadFromBlob(file, -1), QString());
    QCOMPARE(ours.division(), division);
    QCOMPARE(ours.timeSig(), timeSig);

    const QString path = mFolder.filePath(QStringLiteral("%1.mid").arg(QTest::currentDataTag()));
    const QString copyPath = mFolder.filePath(QStringLiteral("%1-mido.mid").arg(QTest::currentDataTag()));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closing flushes the bytes to disk before another process opens the file.
    out.close();

    // What mido reads is what we hold, tick for tick (tempo events of the written tempo
    // track included).
    QStringList peer = peerRead(path, copyPath);
    QVERIFY(!peer.isEmpty());
    // The script prints the division as its last line. Taking it off leaves only event lines.
    QCOMPARE(peer.takeLast(), QStringLiteral("division %1").arg(division));
    // linesOf skips time and key signatures, so the peer's lines for them go too. The metre was
    // already checked through timeSig.
    peer.erase(std::remove_if(peer.begin(), peer.end(), [](const QString &line) {
                   return line.contains(QLatin1String("time_signature")) || line.contains(QLatin1String("key_signature"));
               }),
               peer.end());
    QStringList expected = linesOf(ours);
    // Covers a song that holds its tempo without a tempo event. The line is then worked out from
    // the quarter tempo: 96 gives 60,000,000 / 96 = 625,000 microseconds.
    if (!expected.join(QLatin1Char('\n')).contains(QLatin1String("set_tempo")) && ours.tempo() > 0) {
        const int quarters = ours.quarterTempo();
        expected.prepend(QStringLiteral("0 set_tempo 0 %1 0").arg(qRound(60000000.0 / quarters)));
    }
    QCOMPARE(peer, expected);

    // And mido's copy, with running status, reads back to the same events and bars.
    TSMF back;
    QFile copy(copyPath);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(back.loadFromBlob(copy.readAll(), -1), QString());
    QCOMPARE(linesOf(back), linesOf(ours));
    // Bars are not part of the lines, so they are compared separately, in the stored order of the
    // events. A note-off on a bar line has to land in the same bar both times.
    QList<int> oursBars;
    QList<int> backBars;
    for (const TSMF::Event &event : ours.events())
        oursBars.append(event.bar);
    for (const TSMF::Event &event : back.events())
        backBars.append(event.bar);
    QCOMPARE(backBars.size(), oursBars.size());
    QCOMPARE(backBars, oursBars);
}

QTEST_GUILESS_MAIN(tst_SmfPeer)
#include "tst_smf_peer.moc"
