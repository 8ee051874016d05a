/*
 * Loads the jazz progressions from the packaged test database and checks their chord symbols,
 * their MIDI files and the treatment of incomplete rows. The chords are read once into the
 * TChordData singleton before the tests, and each test then loads its own TJazzProgressionData.
 * The last test adds rows to the database it opens.
 */
#include "content/music/note_name.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/jazz_progression.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"

#include <QtCore/QMap>
#include <QtTest/QTest>

namespace {

// Uses the progression's own key and quality overrides, so the texts depend on loaded data as well
// as on the chords.
QStringList symbols(const TJazzProgression &progression)
{
    QStringList texts;
    for (const TJazzChord *chord : progression.chords)
        texts.append(chord->symbolText(progression.key, progression.qualityOverrides, true));
    return texts;
}

// The comparison is case-sensitive. The result is the pointer held by data, not a copy, or nullptr
// when no name matches.
const TJazzProgression *findProgression(const TJazzProgressionData &data, const QString &fileName)
{
    for (const TJazzProgression *progression : data) {
        if (progression->fileName == fileName)
            return progression;
    }
    return nullptr;
}

} // namespace

class TstJazzProgression : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readsSuppliedProgressions();
    void midiFilesSoundTheirChords();
    void incompleteProgressionsAreDropped();

private:
    TPackagedTestDatabase mDatabases;
};

void TstJazzProgression::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    // If this fails, Qt Test skips the test functions, so none runs without chords.
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstJazzProgression::cleanupTestCase()
{
    TChordData::instance()->chords.clear();
}

void TstJazzProgression::readsSuppliedProgressions()
{
    TJazzProgressionData data;
    TTaskResult result;
    QVERIFY2(data.load(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QCOMPARE(data.count(), 6);
    // The extra parentheses around the list keep the macro from splitting it at its commas.
    QCOMPARE(symbols(*findProgression(data, QStringLiteral("major_ii_v_i.mid"))),
             (QStringList{"Dmin!7", "G!7", "CMaj!7"}));
    QCOMPARE(symbols(*findProgression(data, QStringLiteral("minor_ii_v_i.mid"))),
             (QStringList{"Bmin!7b5", "E!7b9", "Amin!(Maj7)"}));
    QCOMPARE(symbols(*findProgression(data, QStringLiteral("major_bass_walk.mid"))),
             (QStringList{"C", "C/E", "F", "G!7"}));
    for (const TJazzProgression *progression : data)
        QCOMPARE(progression->hasSlashChords, progression->fileName == QLatin1String("major_bass_walk.mid"));
}

// Each chord row sounds as one block of notes: the bass (root or slash) and the chord's
// notes on its root, in the key of the progression.
void TstJazzProgression::midiFilesSoundTheirChords()
{
    TJazzProgressionData data;
    TTaskResult result;
    QVERIFY2(data.load(result, mDatabases.open()), qPrintable(result.fullMessage()));
    for (const TJazzProgression *progression : data) {
        TSMF file;
        const QString error = file.loadFromBlob(progression->midiFile, -1);
        QVERIFY2(error.isEmpty(), qPrintable(progression->fileName + error));
        // QMap iterates by ascending tick, so the blocks come out in playing order and can be
        // paired with the chords by index.
        QMap<int, QSet<int>> soundingAt;
        for (const TSMF::Event &event : file.events()) {
            // The velocity is in bits 16 to 23 and the note number in bits 8 to 14. A note-on with
            // velocity 0 is a note-off in MIDI and must not count as sounding.
            if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0xFF) > 0)
                soundingAt[event.tick].insert((event.message >> 8) & 0x7F);
        }
        // Equal sizes also keep the index below within the chord list.
        QCOMPARE(soundingAt.size(), progression->chords.size());
        qsizetype index = 0;
        for (const QSet<int> &notes : std::as_const(soundingAt)) {
            const TJazzChord *chord = progression->chords.at(index++);
            TMidiPlayList chordNotes;
            chordNotes.setNoteString(chord->chord->notes, true);
            const int root = *noteNameSemitone(progression->key.noteNameOf(chord->root));
            QSet<int> expected;
            for (const auto &pitch : chordNotes.pitches())
                expected.insert(pitch.midiNote() - 60 + 48 + (root + 12) % 12);
            const TScaDeg bassDegree = chord->bass.scaleDegree > 0 ? chord->bass : chord->root;
            // The bass lies in 36 to 47: the E of C/E gives 36 + 4 = 40.
            expected.insert(36 + (*noteNameSemitone(progression->key.noteNameOf(bassDegree)) + 12) % 12);
            QVERIFY2(notes == expected, qPrintable(progression->fileName + QString::number(index)));
        }
    }
}

void TstJazzProgression::incompleteProgressionsAreDropped()
{
    // BAD_ROOT.MID has one good chord and one on degree 9, so a single bad chord drops the whole
    // progression. Its chord rows use lower case; were they not matched, it would be kept empty
    // like EMPTY.MID. The nobody.mid chord belongs to no progression.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_JAZCHOPRO_MIDI (MIDIFILE_NAME, JAZCHOGROUP, MAJOR) VALUES ('BAD_ROOT.MID', 9, 1)"),
         QStringLiteral("INSERT INTO C_JAZCHOPRO_MIDI_CHORD VALUES ('bad_root.mid', 1, 4, 1, 0, 17, 0, 0)"),
         QStringLiteral("INSERT INTO C_JAZCHOPRO_MIDI_CHORD VALUES ('bad_root.mid', 2, 4, 9, 0, 17, 0, 0)"),
         QStringLiteral("INSERT INTO C_JAZCHOPRO_MIDI (MIDIFILE_NAME, JAZCHOGROUP, MAJOR) VALUES ('EMPTY.MID', 9, 0)"),
         QStringLiteral("INSERT INTO C_JAZCHOPRO_MIDI_CHORD VALUES ('nobody.mid', 1, 4, 1, 0, 17, 0, 0)")});
    TJazzProgressionData data;
    TTaskResult result;
    QVERIFY2(data.load(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!findProgression(data, QStringLiteral("BAD_ROOT.MID"))); // degree 9 gives no symbol
    const TJazzProgression *empty = findProgression(data, QStringLiteral("EMPTY.MID"));
    QVERIFY(empty); // kept without chords
    QVERIFY(empty->chords.isEmpty());
    // MAJOR 0 in the inserted row selects harmonic minor.
    QCOMPARE(empty->key.keyTonality, TTonalityNS::tonHarmonicMinor);
    // The six supplied progressions plus EMPTY.MID; the stray chord row creates none.
    QCOMPARE(data.count(), 7);
}

QTEST_GUILESS_MAIN(TstJazzProgression)
#include "tst_jazz_progression.moc"
