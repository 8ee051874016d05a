/*
 * Loads the cadence examples from the database into one shared list and picks a random one that
 * answers a filter. readDB has to fill the list before randomFile can find a file. The filter
 * decides which pair of a file's identifiers is compared.
 */
#include "content/reference/cadence_midi.h"

#include "core/compressed_data.h"
#include "core/random/random.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

bool TCadenceMidiFile::matches(const TCadenceFilter &filter) const
{
    if (major != filter.useMajor || melody != filter.useMelody)
        return false;
    // The chord identifiers stand unless useNames is set. With useNames and terminology 1, for
    // example, the filter is compared with usaPerfAuthId1 and usaPerfAuthId2; a terminology other
    // than 0 or 1 takes the usaAuth pair.
    std::pair<int, int> ids{chordNumId1, chordNumId2};
    if (filter.useNames) {
        if (filter.terminology == 0)
            ids = {ukId1, ukId2};
        else if (filter.terminology == 1)
            ids = {usaPerfAuthId1, usaPerfAuthId2};
        else
            ids = {usaAuthId1, usaAuthId2};
    }
    // Order counts: a file with identifiers 3 and 5 does not answer a filter for 5 and 3.
    return ids.first == filter.cadType1 && ids.second == filter.cadType2;
}

TCadenceMidiData &TCadenceMidiData::instance()
{
    static TCadenceMidiData data;
    return data;
}

bool TCadenceMidiData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptied before the query, so a second read does not duplicate the files and a failed query
    // leaves the list empty.
    files.clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_CADENCE_MIDI_FILES c order by c.FILENAME")))
        return false;
    const QSqlRecord columns = query.record();
    // Column positions are looked up by name once, before the loop, so that each row is read by
    // number and the column order of the table does not matter.
    auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
    const int fileName = index("FILENAME");
    const int uk1 = index("UK_ID_1");
    const int uk2 = index("UK_ID_2");
    const int perfAuth1 = index("USA_PERF_AUTH_ID_1");
    const int perfAuth2 = index("USA_PERF_AUTH_ID_2");
    const int auth1 = index("USA_AUTH_ID_1");
    const int auth2 = index("USA_AUTH_ID_2");
    const int chord1 = index("CHORD_NUM_ID_1");
    const int chord2 = index("CHORD_NUM_ID_2");
    const int major = index("MAJOR");
    const int melody = index("MELODY");
    const int xml = index("XML_BLOB");
    const int piano = index("IS_PIANO");
    while (query.next()) {
        auto file = QSharedPointer<TCadenceMidiFile>::create();
        file->fileName = query.valueStringAt(fileName);
        file->ukId1 = query.valueIntAt(uk1);
        file->ukId2 = query.valueIntAt(uk2);
        file->usaPerfAuthId1 = query.valueIntAt(perfAuth1);
        file->usaPerfAuthId2 = query.valueIntAt(perfAuth2);
        file->usaAuthId1 = query.valueIntAt(auth1);
        file->usaAuthId2 = query.valueIntAt(auth2);
        file->chordNumId1 = query.valueIntAt(chord1);
        file->chordNumId2 = query.valueIntAt(chord2);
        file->major = query.valueBoolAt(major);
        file->melody = query.valueBoolAt(melody);
        // Stored scores may be compressed or plain; unpacking them here means that users of xml
        // need not tell the two apart.
        file->xml = uncompressIfCompressed(query.valueByteArrayAt(xml));
        file->isPiano = query.valueBoolAt(piano);
        files.append(file);
    }
    return true;
}

QSharedPointer<TCadenceMidiFile> TCadenceMidiData::randomFile(const TCadenceFilter &filter) const
{
    QList<QSharedPointer<TCadenceMidiFile>> candidates;
    for (const auto &file : files) {
        if (file->matches(filter))
            candidates.append(file);
    }
    if (candidates.isEmpty())
        return {};
    // The random number is used directly as an index, which is why the empty list has to return
    // first.
    return candidates.at(qsizetype(TRandom::randomInt64(candidates.size())));
}
