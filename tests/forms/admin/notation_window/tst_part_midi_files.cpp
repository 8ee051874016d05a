// The MIDI part files: names made safe from part names of any source, every file read back
// by an independent reader (mido) holding the whole score with its part in front, and the
// files played by the software synthesizer with that part audibly in front.

#include "forms/admin/notation_window/part_midi_files.h"

#include "core/task_result.h"
#include "offline_mono_render.h"
#include "sound/midi/smf.h"
#include "test_paths.h"
#include "two_part_score.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cmath>

namespace {

const QString PartFilePeer = kdTestPath(KD_PART_FILE_PEER);

// The absolute path comes first so that another python3 found earlier in PATH, which may have no
// mido, is not picked. Only where that path does not exist is the name left to the PATH search.
QString peerPython()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(debian) ? debian : QStringLiteral("python3");
}

// What the peer script printed about one file. An empty error means the script ran and exited with
// 0; with an error set, both maps are empty.
struct PeerReading
{
    QMap<int, int> volumes;            // channel -> channel volume
    QMap<int, QStringList> notes;      // channel -> "beat:note" in file order
    QString error;
};

// Runs the script on one file and waits for it to end, so the file must be completely written
// before the call.
PeerReading peerRead(const QString &file)
{
    PeerReading reading;
    QProcess peer;
    peer.start(peerPython(), { PartFilePeer, file });
    // waitForFinished is false when the program did not start or is still running after 60
    // seconds; the exit code is looked at only once the process has ended.
    if (!peer.waitForFinished(60000) || peer.exitCode() != 0) {
        // errorString() has a general text even when the process itself had no error, so a script
        // that exits with another code and prints nothing still leaves a non-empty error.
        reading.error = QString::fromUtf8(peer.readAllStandardError()) + peer.errorString();
        return reading;
    }
    const QStringList lines = QString::fromUtf8(peer.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A line is "volume channel value" or "note channel beat note", with single spaces between.
    // "note 1 4 60" adds "4:60" to the list of channel 1. Notes add up in the order printed, while
    // a second volume for a channel replaces the first. Other first words are passed over.
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.at(0) == QLatin1String("volume"))
            reading.volumes.insert(fields.at(1).toInt(), fields.at(2).toInt());
        else if (fields.at(0) == QLatin1String("note"))
            reading.notes[fields.at(1).toInt()].append(fields.at(2) + QLatin1Char(':') + fields.at(3));
    }
    return reading;
}

// The root mean square of the samples from msecs a to b.
double rms(const TOfflineMonoRender &render, double a, double b)
{
    // The range is half open, so two ranges that meet at one time share no sample. At a rate of
    // 44100, 0 to 500 msecs are the samples 0 to 22049. The end is cut to what has been rendered,
    // and a range with no samples gives 0 instead of a division by zero.
    const qsizetype first = qsizetype(a * render.rate / 1000);
    const qsizetype last = std::min(render.mono.size(), qsizetype(b * render.rate / 1000));
    double sum = 0;
    for (qsizetype i = first; i < last; ++i)
        sum += double(render.mono.at(i)) * render.mono.at(i);
    return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
}

} // namespace

class TstPartMidiFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileNamesAreOneComponentInTheFolder_data();
    void fileNamesAreOneComponentInTheFolder();
    void eachFileHoldsTheScoreWithItsPartInFront();
    void theFrontPartSoundsLouder();
    void aFileThatCannotBeWrittenIsReported();
};

// Each row has the part names of a score and the file names expected for them when the chosen file
// is x.mid: its base name, an underscore, the cleaned part name and the extension.
void TstPartMidiFiles::fileNamesAreOneComponentInTheFolder_data()
{
    QTest::addColumn<QStringList>("partNames");
    QTest::addColumn<QStringList>("fileNames");
    const QString longName = QString(150, QLatin1Char('a'));
    QTest::newRow("plain names keep their form")
        << QStringList{ "Violin", "Cello" } << QStringList{ "x_Violin.mid", "x_Cello.mid" };
    // The leading dots go and the slash becomes an underscore, so "../x" turns into "_x" behind
    // the prefix "x_".
    QTest::newRow("a path upwards") << QStringList{ "../x" } << QStringList{ "x__x.mid" };
    QTest::newRow("an absolute path") << QStringList{ "/etc/passwd" } << QStringList{ "x__etc_passwd.mid" };
    // Only leading dots are dropped: the second pair stays, since behind an underscore it is no
    // longer a path step of its own.
    QTest::newRow("a backslash path") << QStringList{ "..\\..\\boot.ini" } << QStringList{ "x__.._boot.ini.mid" };
    QTest::newRow("a line break") << QStringList{ "Violin\nI" } << QStringList{ "x_Violin_I.mid" };
    // QChar(0x2028) is the Unicode line separator, which lies outside the ASCII control characters
    // and is replaced like them, one underscore for each character.
    QTest::newRow("control characters") << QStringList{ QStringLiteral("a\tb\rc") + QChar(0x2028) + QStringLiteral("d") }
                                        << QStringList{ "x_a_b_c_d.mid" };
    QTest::newRow("a hidden name") << QStringList{ ".hidden" } << QStringList{ "x_hidden.mid" };
    // A name with nothing left gets "Part" and its place in the list, counted from 1.
    QTest::newRow("empty and only dots") << QStringList{ "", "..", "Flute" }
                                         << QStringList{ "x_Part1.mid", "x_Part2.mid", "x_Flute.mid" };
    // The limit of 100 characters is for the part name alone; the prefix and the extension come on
    // top.
    QTest::newRow("a long name is cut") << QStringList{ longName } << QStringList{ "x_" + longName.left(100) + ".mid" };
    // Names are compared without regard to case, as some file systems do. "violin" meets "Violin"
    // and becomes violin_2; the third name finds _2 taken by it and gets _3; the last, "Violin_2",
    // is itself taken by then and becomes Violin_2_2.
    QTest::newRow("clashes are numbered")
        << QStringList{ "Violin", "violin", "Violin", "Violin_2" }
        << QStringList{ "x_Violin.mid", "x_violin_2.mid", "x_Violin_3.mid", "x_Violin_2_2.mid" };
    // The clash appears only after the slash is replaced, so names have to be compared in their
    // cleaned form.
    QTest::newRow("two names that become one")
        << QStringList{ "A/B", "A_B" } << QStringList{ "x_A_B.mid", "x_A_B_2.mid" };
}

void TstPartMidiFiles::fileNamesAreOneComponentInTheFolder()
{
    QFETCH(QStringList, partNames);
    QFETCH(QStringList, fileNames);
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("x.mid"));
    const QStringList names = TPartMidiFiles::fileNames(chosen, partNames);
    QStringList files;
    for (const QString &name : names) {
        const QFileInfo info(name);
        // The folder must be that of the chosen file, and cleanPath must find nothing to shorten,
        // so no "..", "." or doubled slash is left in the path.
        QCOMPARE(info.absolutePath(), QFileInfo(chosen).absolutePath());
        QCOMPARE(QDir::cleanPath(name), name);
        files.append(info.fileName());
    }
    QCOMPARE(files, fileNames);
}

void TstPartMidiFiles::eachFileHoldsTheScoreWithItsPartInFront()
{
    TNotationScore score;
    twoPartScoreFill(score, { QStringLiteral("Violin"), QStringLiteral("Cello") });
    QTemporaryDir folder;
    TTaskResult result;
    QStringList written;
    QVERIFY2(TPartMidiFiles::write(result, score, folder.filePath(QStringLiteral("x.mid")), &written),
             qPrintable(result.fullMessage()));
    // The written list follows the order of the parts, which lets the loop below use the part
    // index for the file.
    QCOMPARE(written, QStringList({ folder.filePath(QStringLiteral("x_Violin.mid")),
                                    folder.filePath(QStringLiteral("x_Cello.mid")) }));
    // entryList sorts by name, so Cello comes first here. The exact list also shows that no file
    // is left under the chosen name x.mid itself.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({ "x_Cello.mid", "x_Violin.mid" }));

    // The notes C D E F as "beat:note", with beats counted from the start of the score: four
    // quarters fill bar 1, so bar 2 starts at beat 4.
    const QStringList bar1 = { "0:60", "1:62", "2:64", "3:65" };
    const QStringList bar2 = { "4:60", "5:62", "6:64", "7:65" };
    for (int front = 0; front < 2; ++front) {
        const PeerReading reading = peerRead(written.at(front));
        QVERIFY2(reading.error.isEmpty(), qPrintable(reading.error));
        // One channel per part, each with its volume; the front part's notes are on the
        // loud channel, the other part's on the quiet one: the whole score in every file.
        QCOMPARE(reading.volumes.size(), 2);
        QCOMPARE(reading.notes.size(), 2);
        // 0 stands for "not found", so the peer has to number the channels from 1. If both
        // channels had the same volume, one of the two would stay 0 and the check below would
        // fail.
        int loud = 0;
        int quiet = 0;
        for (auto it = reading.volumes.cbegin(); it != reading.volumes.cend(); ++it) {
            if (it.value() == TPartMidiFiles::FrontVolume)
                loud = it.key();
            else if (it.value() == TPartMidiFiles::BackVolume)
                quiet = it.key();
        }
        QVERIFY2(loud > 0 && quiet > 0, qPrintable(QStringLiteral("volumes %1").arg(reading.volumes.values().size())));
        QCOMPARE(reading.notes.value(loud), front == 0 ? bar1 : bar2);
        QCOMPARE(reading.notes.value(quiet), front == 0 ? bar2 : bar1);
    }
}

// Both parts play the same notes on the same instrument in different bars, so the level of a bar
// depends on the volume of its part. Each file is played through the synthesizer and the two bars
// are compared; from the first file to the second the louder bar has to change sides.
void TstPartMidiFiles::theFrontPartSoundsLouder()
{
    TNotationScore score;
    twoPartScoreFill(score, { QStringLiteral("Violin"), QStringLiteral("Cello") });
    QTemporaryDir folder;
    TTaskResult result;
    QStringList written;
    QVERIFY2(TPartMidiFiles::write(result, score, folder.filePath(QStringLiteral("duet.mid")), &written),
             qPrintable(result.fullMessage()));
    QCOMPARE(written.size(), 2);

    for (int front = 0; front < 2; ++front) {
        TSMF smf;
        // Here and for render.open() an empty string means success, and a failure shows its text
        // in the comparison.
        QCOMPARE(smf.loadFromFile(written.at(front), -1), QString());
        QVERIFY(smf.quarterTempo() > 0);
        // The length of a quarter in msecs: a tempo of 120 gives 500.
        const double quarterMs = 60000.0 / smf.quarterTempo();
        TOfflineMonoRender render;
        QCOMPARE(render.open(), QString());
        for (const TSMF::Event &event : smf.events()) {
            // Only these kinds of event go to the synthesizer. The channel volume has to be among
            // them, since it is what sets the front part apart from the other.
            if (event.type == TSMF::NoteOn || event.type == TSMF::NoteOff || event.type == TSMF::ProgramChange
                || event.type == TSMF::Controller || event.type == TSMF::ChannelVolume) {
                // The sound up to the event's time is rendered before the message is sent, so the
                // message acts from that moment on. With 500 msecs to a quarter, an event four
                // quarters in is sent after 2000 msecs of sound.
                render.renderUntil(event.tick * quarterMs / TSMF::TicksPerQuarter);
                render.synth.sendShortMessage(event.message);
            }
        }
        // Two bars are 8 quarters; the 500 msecs more make sure that the samples of bar 2 are
        // there to its end.
        render.renderUntil(8 * quarterMs + 500);
        // Bar 1 sounds the first part alone, bar 2 the second (each with its release).
        const double first = rms(render, 0, 4 * quarterMs);
        const double second = rms(render, 4 * quarterMs, 8 * quarterMs);
        qInfo() << "file" << front + 1 << "bar 1 RMS" << first << "bar 2 RMS" << second;
        QVERIFY(std::min(first, second) > 1e-4); // the part behind is heard too
        // The front part over the one behind, whichever bar it plays in. A ratio of 2 in RMS is
        // about 6 dB.
        const double louder = front == 0 ? first / second : second / first;
        QVERIFY2(louder > 2.0, qPrintable(QString::number(louder)));
    }
}

// The chosen folder does not exist, so the first part's file already fails: its name has to be in
// the detail, and the list of written files stays empty.
void TstPartMidiFiles::aFileThatCannotBeWrittenIsReported()
{
    TNotationScore score;
    twoPartScoreFill(score, { QStringLiteral("Violin"), QStringLiteral("Cello") });
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing/x.mid"));
    TTaskResult result;
    QStringList written;
    QVERIFY(!TPartMidiFiles::write(result, score, missing, &written));
    QVERIFY(!result.isOk());
    QCOMPARE(result.message(), QStringLiteral("Unable to save notation."));
    QVERIFY2(result.detail().contains(QStringLiteral("x_Violin.mid")), qPrintable(result.detail()));
    QVERIFY(written.isEmpty());
    // Folders are listed as well, so a "missing" folder created on the way would be noticed.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_MAIN(TstPartMidiFiles)
#include "tst_part_midi_files.moc"
