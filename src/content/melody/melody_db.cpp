/*
 * Reads the melody tables into the process-wide lists of rhythm fragments and note sets.
 * loadMelodyData empties both lists, then runs the two readers, which append rows and add to the
 * same count. Note sets are read before their degrees, because each degree row is attached to a
 * set by number. Failures travel back as texts, and rows read before a failure stay in the lists.
 */
#include "content/melody/melody_db.h"

#include "content/melody/mel_note_set_list.h"
#include "content/melody/mel_rhythm_frag_list.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcMelodyDb, "kd.content.melody.db")

QString getMasterDBNotesets(const QSqlDatabase &database, TMel_NoteSetList &list, qint64 &count)
{
    TTaskResult result;
    TSqlQuery sets(database);
    if (!sets.exec(result, QStringLiteral("SELECT * from c_melody_noteset order by noteset_num")))
        return result.message();
    while (sets.next()) {
        auto set = std::make_unique<TMel_NoteSet>();
        set->noteSetNum = sets.valueInt(QStringLiteral("NOTESET_NUM"));
        set->tonality = sets.valueInt(QStringLiteral("TONALITY_NUM"));
        // Checked before the set is stored, so that a row with an unreadable column does not enter
        // the list.
        if (sets.hasError())
            return sets.lastError().text();
        list.push_back(std::move(set));
        ++count;
    }
    // next() also returns false when fetching fails, so the end of the loop alone does not prove
    // that all rows were read.
    if (sets.hasError())
        return sets.lastError().text();

    // The order matters: rows of one set come together, so the search below runs only when the
    // number changes, and degrees are appended from the lowest octave up.
    TSqlQuery degrees(database);
    if (!degrees.exec(result, QStringLiteral("select * from c_melody_noteset_scadeg order by noteset_num, octave, sca_deg")))
        return result.message();
    TMel_NoteSet *set = nullptr;
    while (degrees.next()) {
        const int number = degrees.valueInt(QStringLiteral("NOTESET_NUM"));
        const int octave = degrees.valueInt(QStringLiteral("OCTAVE"));
        const int scaleDegree = degrees.valueInt(QStringLiteral("SCA_DEG"));
        if (degrees.hasError())
            return degrees.lastError().text();
        if (!set || set->noteSetNum != number) {
            set = nullptr;
            for (const auto &candidate : list) {
                if (candidate->noteSetNum == number) {
                    // The raw pointer stays good while the list grows, because the list owns the
                    // sets through unique_ptr and the sets themselves do not move.
                    set = candidate.get();
                    break;
                }
            }
        }
        if (!set) {
            qCDebug(lcMelodyDb) << "getMasterDBNotesets: ScaDeg has unknown noteset number" << number;
            // The degrees are kept under a new set instead of being lost. Its tonality is unknown,
            // so 1 is assumed and degree 7 is not raised; the set itself is not counted, only its
            // degrees.
            auto created = std::make_unique<TMel_NoteSet>();
            created->noteSetNum = number;
            created->tonality = 1;
            set = created.get();
            list.push_back(std::move(created));
        }
        // Harmonic minor raises its leading note.
        const int accidental = set->tonality == 2 && scaleDegree == 7 ? 1 : 0;
        // Degree 7 gets accidental 1 in a set of tonality 2, but 0 in a set of tonality 1.
        set->appendDegree(TMel_ScaDeg(scaleDegree, accidental, octave));
        ++count;
    }
    if (degrees.hasError())
        return degrees.lastError().text();

    // Looks through the whole list, so sets that were there before the call are reported too.
    QString empty;
    for (const auto &candidate : list) {
        if (candidate->degrees.isEmpty())
            empty += QStringLiteral(" %1").arg(candidate->noteSetNum);
    }
    if (!empty.isEmpty())
        return QStringLiteral("The following note sets do not have any scale degrees: ") + empty;
    return QString();
}

QStringList getMasterDB_rhythm(const QSqlDatabase &database, TMel_RhythmFragList &list, qint64 &count)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM c_melody_rhythm cmr ORDER BY cmr.melody_rhythm_num")))
        return {result.message()};
    while (query.next()) {
        auto fragment = std::make_unique<TMel_RhythmFrag>();
        fragment->melodyRhythmNum = query.valueInt(QStringLiteral("MELODY_RHYTHM_NUM"));
        fragment->rhythmType = query.valueInt(QStringLiteral("RHYTHM_TYPE"));
        fragment->rhythmLevel = query.valueInt(QStringLiteral("RHYTHM_LEVEL"));
        fragment->rhythm = query.valueString(QStringLiteral("RHYTHM"));
        // The table's own number is translated through the time-signature data, which must be
        // loaded by then.
        fragment->timeSig = TTimeSigData::codeForTimeSigNum(query.valueInt(QStringLiteral("TIME_SIGNATURE")));
        fragment->tripletQuaver = query.valueBool(QStringLiteral("TRIPLET_QUAVER"));
        fragment->rest = query.valueBool(QStringLiteral("REST"));
        // Leaves before the fragment is stored; the check after the loop reports this error as
        // well as a failed next().
        if (query.hasError())
            break;
        list.push_back(std::move(fragment));
        ++count;
    }
    if (query.hasError())
        return {query.lastError().text()};
    return {};
}

QStringList loadMelodyData(const QSqlDatabase &database, qint64 &count)
{
    // The readers only add to count, so it is reset here.
    count = 0;
    TMel_RhythmFragList &fragments = TMel_RhythmFragList::instance();
    // Destroys the old fragments, so no pointer to one may be kept across a reload; the same holds
    // for the note sets below.
    fragments.clear();
    QStringList texts = getMasterDB_rhythm(database, fragments, count);
    TMel_NoteSetList &sets = TMel_NoteSetList::instance();
    sets.clear();
    // Runs even when the rhythms failed, so one call can report problems from both tables.
    const QString text = getMasterDBNotesets(database, sets, count);
    if (!text.isEmpty())
        texts.append(text);
    return texts;
}
