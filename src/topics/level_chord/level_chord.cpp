/*
 * Holds the chords and chord contexts of a level: loads and stores them, checks them against the
 * selected keys, and draws questions from them. The level works on its own copies of library
 * chords, since each chord object carries the level's context selection. Chords live in one table
 * and their contexts in another, joined by chord number, so reading builds the chord list before
 * it attaches contexts. The editing methods change the same list that the checks and the draw use.
 */
#include "topics/level_chord/level_chord.h"

#include "content/music/key_list.h"
#include "content/theory_reference/chord_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "sound/midi/midi_play_list.h"
#include "topics/level_start_note/level_start_note_range.h"

#include <QtSql/QSqlRecord>

#include <algorithm>
#include <memory>

namespace {

const QString ChordTable = QStringLiteral("L_CHORD");
const QString ContextTable = QStringLiteral("L_CHORD_CONTEXT");
const QString LevelColumn = QStringLiteral("LEVEL_DEF_NUM");
const QString ChordColumn = QStringLiteral("CHORD_NUM");
const QString ContextColumn = QStringLiteral("CHORD_CONTEXT_NUM");

constexpr int MajorTonality = 1;
constexpr int MinorTonality = 2;

// Finds a column's position once per query so that rows can be read by index. A missing column
// sets a database error and gives -1, which callers must test before reading.
int columnOf(TTaskResult &result, const TSqlQuery &query, const QString &table, const QString &column)
{
    const int index = query.record().indexOf(column);
    if (index < 0)
        result.setDatabaseError(QStringLiteral("Unknown field %1 in table %2.").arg(column, table), QString(), 0);
    return index;
}

} // namespace

// Without directions nothing is bound, so the statement must then not contain these two
// placeholders.
void TLevelChord::bindValues(TSqlQuery &query, bool withDirections) const
{
    if (!withDirections)
        return;
    query.bindBool(QStringLiteral(":CHORD_UP"), chordUp);
    query.bindBool(QStringLiteral(":CHORD_DOWN"), chordDown);
}

// Without directions the current chordUp and chordDown values stay as they are.
void TLevelChord::readValues(TSqlQuery &query, bool withDirections)
{
    if (!withDirections)
        return;
    chordUp = query.valueBool(QStringLiteral("CHORD_UP"));
    chordDown = query.valueBool(QStringLiteral("CHORD_DOWN"));
}

// Reads in three passes: chords, then their contexts, then ensureSelectedContexts on each chord. A
// failure returns false with the chords read so far still in the list.
bool TLevelChord::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
{
    chords.clear();
    const QSharedPointer<TChordData> library = TChordData::instance();

    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, ChordTable))
        return false;
    const int chordAt = columnOf(result, *query, ChordTable, ChordColumn);
    if (chordAt < 0)
        return false;
    while (query->next()) {
        if (const QSharedPointer<TChord> chord = library->chords.findChord(query->valueIntAt(chordAt))) {
            QSharedPointer<TChord> copy = makeChord(*chord);
            // The level's selection comes from the context table alone, so whatever the library
            // chord had selected is dropped first.
            copy->clearSelectedContexts();
            chords.append(copy);
        }
    }
    // The loop ends whenever next returns false; fetchEnded decides whether that counts as
    // success.
    if (!query->fetchEnded(result))
        return false;

    if (!batch.tableQuery(result, query, levelNum, ContextTable))
        return false;
    // The query object now holds the second table, so the column positions must be looked up
    // again.
    const int contextChordAt = columnOf(result, *query, ContextTable, ChordColumn);
    const int contextAt = columnOf(result, *query, ContextTable, ContextColumn);
    if (contextChordAt < 0 || contextAt < 0)
        return false;
    while (query->next()) {
        const QSharedPointer<TChord> chord = chords.findChord(query->valueIntAt(contextChordAt));
        const QSharedPointer<TChordContext> context = library->findContext(query->valueIntAt(contextAt));
        // Rows that name a chord outside this level or a context the library does not know are
        // skipped without an error.
        if (chord && context)
            chord->addSelectedContext(context);
    }
    if (!query->fetchEnded(result))
        return false;

    // This must follow the context rows, so that each chord is completed with its stored selection
    // already in place.
    for (const QSharedPointer<TChord> &chord : std::as_const(chords))
        chord->ensureSelectedContexts();
    return true;
}

// Replaces the level's rows in both tables and stops at the first failure. The statements before
// it have already run by then, and no transaction is opened here.
bool TLevelChord::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
{
    TSqlQuery query(database);
    if (!query.intListReplace(result, ChordTable, LevelColumn, levelNum, ChordColumn, chords.chordNumbers()))
        return false;
    if (!query.deleteWhere(result, ContextTable, LevelColumn, levelNum))
        return false;
    if (!query.prepare(result, QStringLiteral("INSERT INTO l_chord_context (level_def_num, chord_num, "
                                              "chord_context_num) VALUES (:ldn, :cn, :ccn)")))
        return false;
    // The level number is bound once and serves each insert; the chord number changes per chord
    // and the context number per row.
    query.bindInt(QStringLiteral(":ldn"), levelNum);
    for (const QSharedPointer<TChord> &chord : chords) {
        query.bindInt(QStringLiteral(":cn"), chord->chordNum);
        for (const QSharedPointer<TChordContext> &context : std::as_const(chord->selectedContexts)) {
            query.bindInt(QStringLiteral(":ccn"), context ? context->contextNum : 0);
            if (!query.exec(result))
                return false;
        }
    }
    return true;
}

// Returns the message for the first chord without a context, or an empty string when there is
// none, which includes a level without chords.
QString TLevelChord::check() const
{
    for (const QSharedPointer<TChord> &chord : chords) {
        if (chord->selectedContexts.isEmpty())
            return tr("You must select at least one context for chord %1").arg(chord->displayName(0));
    }
    return QString();
}

// Checks both directions: each major or minor context needs a key of that kind, and each kind of
// key needs a chord that uses it. With major keys only, one minor context gives the minor-context
// message, while no major context at all gives the major-key message. Minor keys are counted by
// the harmonic minor tonality.
QString TLevelChord::checkKeys(const TKeyList &keys) const
{
    const bool majorKeys = keys.countKeysWithTonality(TTonalityNS::tonMajor) > 0;
    const bool minorKeys = keys.countKeysWithTonality(TTonalityNS::tonHarmonicMinor) > 0;
    bool majorUsed = false;
    bool minorUsed = false;
    for (const QSharedPointer<TChord> &chord : chords) {
        for (const int tonality : chord->selectedContextTonalities()) {
            if (tonality == MajorTonality) {
                if (!majorKeys) {
                    return tr("Chord '%1' has a major context selected, but there are no major keys selected.\n\n"
                              "You can either unselect the major context, or add some major keys.")
                        .arg(chord->displayName(0));
                }
                majorUsed = true;
            } else if (tonality == MinorTonality) {
                if (!minorKeys) {
                    return tr("Chord '%1' has a minor context selected, but there are no minor keys selected.\n\n"
                              "You can either unselect the minor context, or add some minor keys.")
                        .arg(chord->displayName(0));
                }
                minorUsed = true;
            }
        }
    }
    if (majorKeys && !majorUsed) {
        return tr("You have selected a major key, but none of the chords have a major context selected.\n\n"
                  "You can either unselect the major keys, or add some major contexts.");
    }
    if (minorKeys && !minorUsed) {
        return tr("You have selected a minor key, but none of the chords have a minor context selected.\n\n"
                  "You can either unselect the minor keys, or add some minor contexts.");
    }
    return QString();
}

// Draws up to count different chords into choices and returns the index of the one to ask, or -1
// when nothing could be drawn. With three chords and a count of 4, choices gets three entries and
// the index is generated from 0 to 2.
qint64 TLevelChord::chooseChord(TChordList &choices, int count, bool voicedOnly)
{
    choices.clear();
    // Drawing removes entries from this copy of the list, so the level keeps its chords.
    TChordList pool = chords;
    if (voicedOnly) {
        pool.removeIf([](const QSharedPointer<TChord> &chord) { return !chord->hasVoicings(); });
        // A level without voiced chords still asks its chords.
        if (pool.isEmpty())
            pool = chords;
    }
    while (choices.size() < count && !pool.isEmpty())
        choices.append(pool.takeAt(TRandom::randomInt64(pool.size())));
    if (choices.isEmpty())
        return -1;
    // Sorting must come before the index is generated, because the index refers to the sorted
    // order.
    choices = choices.sorted();
    return answerGenerator.generate(0, choices.size() - 1);
}

// Takes the widest chord as the range: spans of 7, 12 and 10 semitones give 12, and a level
// without chords gives 0. upOnly overrides the level's own directions, forcing up on and down off.
void TLevelChord::fillStartNoteRange(TLevelStartNoteRange &range, bool upOnly) const
{
    int span = 0;
    for (const QSharedPointer<TChord> &chord : chords) {
        TMidiPlayList notes;
        notes.setNoteString(chord->notes, true);
        span = std::max(span, notes.pitchSpan());
    }
    range.semitones = span;
    range.up = upOnly || chordUp;
    range.down = !upOnly && chordDown;
}

// The list must not be this level's own, because the level is emptied before the list is read.
// Unlike addChord, this does not clear the copies' selected contexts.
void TLevelChord::setChords(const TChordList &list)
{
    chords.clear();
    for (const QSharedPointer<TChord> &chord : list)
        chords.append(makeChord(*chord));
}

QList<int> TLevelChord::chordNumbers() const
{
    return chords.chordNumbers();
}

// Brings the level to the given numbers while chords that stay keep their context selection. A
// level with 2, 5 and 9 merged with 5 and 7 loses 9 and 2, keeps 5 and appends 7 if the library
// has it.
void TLevelChord::mergeChords(const QList<int> &numbers)
{
    // Running backwards keeps the remaining indexes valid after a removal.
    for (qsizetype i = chords.size() - 1; i >= 0; --i) {
        if (!numbers.contains(chords.at(i)->chordNum))
            chords.removeAt(i);
    }
    for (const int number : numbers) {
        // The lookup also makes a number that is repeated in the list add its chord only once.
        if (!chords.findChord(number))
            addChord(number);
    }
}

// Adds the chord when the level lacks it, so a lookup can change the level. Null when the library
// does not have the number either.
QSharedPointer<TChord> TLevelChord::chordByNumber(int chordNum)
{
    if (QSharedPointer<TChord> chord = chords.findChord(chordNum))
        return chord;
    return addChord(chordNum);
}

// The new chord starts without contexts, and check reports it until one is selected.
QSharedPointer<TChord> TLevelChord::addChord(int chordNum)
{
    const QSharedPointer<TChord> libraryChord = TChordData::instance()->chords.findChord(chordNum);
    if (!libraryChord)
        return {};
    QSharedPointer<TChord> copy = makeChord(*libraryChord);
    copy->clearSelectedContexts();
    chords.append(copy);
    return copy;
}

void TLevelChord::resetContexts()
{
    for (const QSharedPointer<TChord> &chord : std::as_const(chords)) {
        // Clearing first makes ensureSelectedContexts start from an empty selection instead of the
        // present one.
        chord->clearSelectedContexts();
        chord->ensureSelectedContexts();
    }
}

QSharedPointer<TChord> TLevelChord::makeChord(const TChord &chord)
{
    return QSharedPointer<TChord>::create(chord);
}
