/*
 * Loads the interval table and then checks each row against music theory. The first pass turns
 * rows into records; the second spells both notes in a key of the record's tonality and compares
 * the interval between them with the one the table names. Rows that disagree are reported but
 * kept, so a text does not mean that the list is empty.
 */
#include "content/melody/y_intrec_data.h"

#include "content/music/interval.h"
#include "content/music/key.h"
#include "content/music/pitch.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

TYIntRecData &TYIntRecData::instance()
{
    static TYIntRecData data;
    return data;
}

QString TYIntRecData::readData(const QSqlDatabase &database, qint64 &count)
{
    clear();
    count = 0;
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_INTREC_MEL_INTERVALS")))
        return result.message();
    while (query.next()) {
        TYIntRecord record;
        record.interval = query.valueInt(QStringLiteral("INTERVAL"));
        // Derived from the semitones, so the comparison below tests the notes and not a second
        // column.
        record.intervalName = intervalFromSemitones(record.interval);
        record.descending = !query.valueBool(QStringLiteral("UP"));
        record.startMel = query.valueBool(QStringLiteral("START_MEL"));
        record.tonality = query.valueBool(QStringLiteral("MAJOR")) ? 1 : 2;
        record.note1 = TMel_ScaDeg(query.valueInt(QStringLiteral("NOTE1_SCADEG")), 0,
                                   query.valueInt(QStringLiteral("NOTE1_OCTAVE")));
        record.note2 = TMel_ScaDeg(query.valueInt(QStringLiteral("NOTE2_SCADEG")), 0,
                                   query.valueInt(QStringLiteral("NOTE2_OCTAVE")));
        // A row that could not be read in full is dropped and ends the reading; count then covers
        // the rows before it.
        if (query.hasError())
            break;
        append(record);
    }
    count = size();
    // A failed read returns here, so its rows are not compared.
    if (query.hasError())
        return query.lastError().text();

    QString mismatches;
    const int tritone = intervalSemitones(TIntervalNameNS::intTritone);
    for (const TYIntRecord &record : std::as_const(*this)) {
        const TKey key = record.tonality == 1 ? TKey(TTonalityNS::tonMajor, 0, true)
                                              : TKey(TTonalityNS::tonHarmonicMinor, 3, false);
        const TPitch first(key.noteNameOf(record.note1), record.note1.octave);
        const TPitch second(key.noteNameOf(record.note2), record.note2.octave);
        // Measured upward from the lower note. A falling row from 5 to 1 in the same octave is
        // taken from 1 to 5, giving the perfect fifth that 7 semitones stand for.
        TIntervalName spelled = record.descending ? second.intervalTo(first, false) : first.intervalTo(second, false);
        // Either spelling of the tritone stands for it.
        if (spelled != TIntervalNameNS::intNone && intervalSemitones(spelled) == tritone)
            spelled = TIntervalNameNS::intTritone;
        // Also catches notes that make no named interval, when the semitones do have a name.
        if (spelled != record.intervalName)
            mismatches += QStringLiteral("dbInterval %1.  dbNote1 %2, %3.  dbNote2 %4, %5.\n")
                              .arg(record.interval)
                              .arg(record.note1.scaleDegree)
                              .arg(record.note1.octave)
                              .arg(record.note2.scaleDegree)
                              .arg(record.note2.octave);
    }
    return mismatches;
}
