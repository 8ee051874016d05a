/*
 * Describes the supported key changes and turns their example MIDI files into two spelled parts. A
 * fixed table supplies the modulations; a caller picks one, gets a start key from a signature and
 * derives the target key from it. load then fills a TSMF from the database, and buildPlayLists
 * takes the parts out of that same object and moves its notes as well. The load has to come first,
 * and each build needs a freshly loaded file.
 */
#include "content/theory_reference/modulation.h"

#include "core/compressed_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"

#include <cstdlib>

namespace {

using namespace TIntervalNameNS;
using namespace TDirectionNS;

TKey keyOf(bool major, int keySignature)
{
    // The sign becomes the sharps flag and the size the number of accidentals: -3 gives three
    // flats, 2 gives two sharps. Zero counts as sharps.
    return TKey(major ? TTonalityNS::tonMajor : TTonalityNS::tonHarmonicMinor, std::abs(keySignature),
                keySignature >= 0);
}

} // namespace

const QList<TModulation> &TModulation::modulationNames()
{
    // Each start-key range stops where the target would need more than seven accidentals.
    static const QList<TModulation> modulations = [] {
        struct Row
        {
            const char *name;
            bool startMajor;
            bool targetMajor;
            int id;
            TIntervalName interval;
            TDirection direction;
            int lowest;
            int highest;
        };
        // The last two numbers bound the start signature. Going to the subdominant adds a flat, so
        // -7 would need eight and the range starts at -6. Minor to major on the same tonic adds
        // three sharps, so 4 is the highest start: 4 + 3 = 7.
        const Row rows[count] = {
            {QT_TRANSLATE_NOOP("TModulation", "Major Tonic to Major Subdominant"), true, true, 2, intPer4, dirUp, -6, 7},
            {QT_TRANSLATE_NOOP("TModulation", "Major Tonic to Major Dominant"), true, true, 1, intPer5, dirUp, -7, 6},
            {QT_TRANSLATE_NOOP("TModulation", "Major Tonic to Relative Minor"), true, false, 3, intMin3, dirDown, -7, 7},
            {QT_TRANSLATE_NOOP("TModulation", "Major Tonic to Minor Supertonic"), true, false, 8, intMaj2, dirUp, -6, 7},
            {QT_TRANSLATE_NOOP("TModulation", "Minor Tonic to Minor Dominant"), false, false, 7, intPer5, dirUp, -7, 6},
            {QT_TRANSLATE_NOOP("TModulation", "Minor Tonic to Minor Subdominant"), false, false, 6, intPer4, dirUp, -6, 7},
            {QT_TRANSLATE_NOOP("TModulation", "Minor Tonic to Major Tonic"), false, true, 5, intUnison, dirStationary, -7, 4},
            {QT_TRANSLATE_NOOP("TModulation", "Minor Tonic to Relative Major"), false, true, 4, intMin3, dirUp, -7, 7},
            {QT_TRANSLATE_NOOP("TModulation", "Minor Tonic to Relative Major of the Dominant"), false, true, 9, intMaj2,
             dirDown, -7, 6},
        };
        QList<TModulation> list;
        for (int i = 0; i < count; ++i) {
            TModulation modulation;
            // The position in the table and the id stored in the database are different numbers:
            // the first row has index 0 but modulationId 2.
            modulation.index = i;
            modulation.name = rows[i].name;
            modulation.startMajor = rows[i].startMajor;
            modulation.targetMajor = rows[i].targetMajor;
            modulation.modulationId = rows[i].id;
            modulation.interval = rows[i].interval;
            modulation.direction = rows[i].direction;
            modulation.lowestStartKey = rows[i].lowest;
            modulation.highestStartKey = rows[i].highest;
            list.append(modulation);
        }
        return list;
    }();
    return modulations;
}

TKey TModulation::startKey(int keySignature) const
{
    return keyOf(startMajor, keySignature);
}

TKey TModulation::targetKey(const TKey &start) const
{
    // The interval moves the tonic, and the target tonality then decides the signature: C major
    // down a minor third, read as minor, gives A minor.
    return start.transpose(interval, direction,
                           targetMajor ? TTonalityNS::tonMajor : TTonalityNS::tonHarmonicMinor);
}

QString TModulation::load(TSMF &smf, const QSqlDatabase &database, int fileId) const
{
    TTaskResult result;
    TSqlQuery query(database);
    const QString sql = QStringLiteral("select MIDIFILE_BLOB from C_MODULATION_MIDI where MODULATION_ID=%1 and FILE_ID=%2")
                            .arg(modulationId)
                            .arg(fileId);
    if (!query.exec(result, sql))
        return tr("Unable to execute modulation query.  %1").arg(result.message());
    if (!query.next()) {
        return QStringLiteral("Internal error: Unable to read modulation %1 file id %2 num %3.")
            .arg(index)
            .arg(modulationId)
            .arg(fileId);
    }
    // The blob may be stored compressed or plain. The text from loadFromBlob is passed on as this
    // method's own result.
    return smf.loadFromBlob(uncompressIfCompressed(query.valueByteArrayAt(0)), -1);
}

void TModulation::buildPlayLists(TSMF &smf, const TKey &start, const TKey &target, TMidiPlayList &first,
                                 TMidiPlayList &second) const
{
    // The key the file is written in: C major by default, C minor when the modulation starts in
    // minor.
    TKey base;
    if (!startMajor)
        base.setCMinor();
    TMidiPlayList *lists[2] = {&first, &second};
    for (int track = 1; track <= 2; ++track) {
        TMidiPlayList &list = *lists[track - 1];
        // Tracks 1 and 2 fill first and second. Each list is read in the base key, moved to the
        // start key and only then spelled for the target, since the spelling has to apply to the
        // final pitches.
        list.setNoteString(smf.trackToNoteString(false, {track}, true, 0), base.keySignature.sharps);
        list.transpose(base.keySignature, start.keySignature, base.keyTonality);
        list.spellForKey(target);
    }
    // Done after both lists are read; shifting the file earlier would transpose the parts twice.
    // From C to G the shift is 7 semitones.
    const int shift = start.tonicPitchClass() - base.tonicPitchClass();
    if (shift != 0)
        smf.transposeNotes(shift);
}
