/*
 * Loads jazz progressions from the database in two passes and then drops the ones that cannot be
 * shown. The first pass makes a progression from each MIDI file row, the second hangs the chord
 * rows on them by file name. Chords are resolved through the shared TChordData, so the chord
 * library has to be filled before load runs. A final sweep asks every chord for its symbol in the
 * progression's key and sets the slash chord flag on what remains.
 */
#include "content/theory_reference/jazz_progression.h"

#include "content/theory_reference/chord_data.h"
#include "core/compressed_data.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlRecord>

Q_LOGGING_CATEGORY(lcJazzHarmony, "kd.content.jazz_harmony")

QSharedPointer<TJazzProgressionData> TJazzProgressionData::instance()
{
    // Made empty on the first call; the records come from a later call of load.
    static const QSharedPointer<TJazzProgressionData> data(new TJazzProgressionData);
    return data;
}

bool TJazzProgressionData::load(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from C_JAZCHOPRO_MIDI order by MIDIFILE_NAME")))
        return false;
    {
        const QSqlRecord columns = query.record();
        const int name = columns.indexOf(QStringLiteral("MIDIFILE_NAME"));
        const int blob = columns.indexOf(QStringLiteral("MIDIFILE_BLOB"));
        const int group = columns.indexOf(QStringLiteral("JAZCHOGROUP"));
        const int major = columns.indexOf(QStringLiteral("MAJOR"));
        while (query.next()) {
            auto *progression = new TJazzProgression;
            progression->fileName = query.valueStringAt(name);
            progression->midiFile = uncompressIfCompressed(query.valueByteArrayAt(blob));
            progression->group = query.valueIntAt(group);
            // Zero accidentals leave the tonality to decide the tonic: MAJOR true gives C major,
            // false gives A harmonic minor.
            progression->key = TKey(query.valueBoolAt(major) ? TTonalityNS::tonMajor : TTonalityNS::tonHarmonicMinor, 0,
                                    true);
            append(progression);
        }
    }

    // The order by CHORD_POSITION matters: chords are appended as they are read, and no position
    // is kept in them.
    if (!query.exec(result, QStringLiteral("select * from C_JAZCHOPRO_MIDI_CHORD order by MIDIFILE_NAME, "
                                           "CHORD_POSITION")))
        return false;
    const QSqlRecord columns = query.record();
    auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
    const int name = index("MIDIFILE_NAME");
    const int duration = index("DURATION");
    const int root = index("ROOT");
    const int rootAccidental = index("ROOT_ACCIDENTAL");
    const int chordNum = index("CHORD_NUM");
    const int slash = index("SLASH");
    const int slashAccidental = index("SLASH_ACCIDENTAL");
    const TChordList &library = TChordData::instance()->chords;
    while (query.next()) {
        const QString fileName = query.valueStringAt(name);
        // File names match regardless of case, so "Blues1.mid" in a chord row finds "BLUES1.MID".
        const auto found = std::find_if(cbegin(), cend(), [&fileName](const TJazzProgression *progression) {
            return progression->fileName.compare(fileName, Qt::CaseInsensitive) == 0;
        });
        // A chord row whose file has no progression is skipped and does not fail the load.
        if (found == cend())
            continue;
        auto *chord = new TJazzChord;
        chord->duration = query.valueIntAt(duration);
        chord->root = TScaDeg(query.valueIntAt(root), query.valueIntAt(rootAccidental));
        chord->chord = library.findChord(query.valueIntAt(chordNum));
        chord->bass = TScaDeg(query.valueIntAt(slash), query.valueIntAt(slashAccidental));
        (*found)->chords.append(chord);
    }

    // Runs from the end so that removing entry i does not shift the entries still to be visited.
    for (qsizetype i = size() - 1; i >= 0; --i) {
        TJazzProgression *progression = at(i);
        // One chord without a symbol, for example with root degree 0, rejects the whole
        // progression. all_of is true for an empty list, so a progression without chords stays.
        const bool complete = std::all_of(progression->chords.cbegin(), progression->chords.cend(),
                                          [progression](const TJazzChord *chord) {
                                              return !chord->symbolText(progression->key,
                                                                        progression->qualityOverrides, true)
                                                          .isEmpty();
                                          });
        if (!complete) {
            removeAt(i);
            delete progression;
            continue;
        }
        progression->hasSlashChords = std::any_of(progression->chords.cbegin(), progression->chords.cend(),
                                                  [](const TJazzChord *chord) { return chord->bass.scaleDegree > 0; });
    }
    return true;
}
