/*
 * Fills THarData from the C_CHOPRO_ tables. loadHarmonyData runs the stages in order, chords first
 * because sequences and vocabularies point to them, and ends after the first stage that leaves an
 * error. A loader selects its table, looks up the column positions once, then turns rows into
 * records or attaches them to an owner found by number; rows whose owner is unknown are skipped.
 * The small templates ahead of the loaders carry this pattern, and all loaders add to the same
 * loadedCount.
 */
#include "content/harmony/har_data.h"

#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlRecord>

#include <climits>
#include <span>
#include <variant>

namespace {

// The rows of one SELECT, read by column position: a column the table lacks reads as 0,
// false or an empty text, so older tables still load. Every row read counts into the load's
// count, whether or not it is kept.
class TTableRows
{
public:
    // The count is kept by reference and must outlive this object. The loaders pass loadedCount,
    // which so adds up the rows of all tables.
    TTableRows(const QSqlDatabase &database, int &count)
        : mQuery(database)
        , mCount(count)
    {
    }

    // Runs the SELECT; a failure becomes the error text (or the given text instead).
    bool select(const QString &sql, QStringList &errors, const QString &failureText = QString())
    {
        TTaskResult result;
        if (!mQuery.exec(result, sql)) {
            errors.append(failureText.isEmpty() ? result.message() : failureText);
            return false;
        }
        // position() searches this record, so columns can be looked up only after a successful
        // select(); before it, each name would give -1.
        mRecord = mQuery.record();
        return true;
    }

    bool next()
    {
        // The step past the last row isn't counted.
        if (!mQuery.next())
            return false;
        ++mCount;
        return true;
    }

    int position(const char *name) const { return mRecord.indexOf(QLatin1String(name)); }
    bool boolAt(int position) const { return position >= 0 && mQuery.valueBoolAt(position); }
    QByteArray bytesAt(int position) const { return position >= 0 ? mQuery.valueByteArrayAt(position) : QByteArray(); }
    int intAt(int position) const { return position >= 0 ? mQuery.valueIntAt(position) : 0; }
    // The two positions are independent: with a degree column but no accidental column, the degree
    // is kept and its accidental is 0.
    TScaDeg degreeAt(int degree, int accidental) const { return TScaDeg(intAt(degree), intAt(accidental)); }
    QString textAt(int position) const { return position >= 0 ? mQuery.valueStringAt(position) : QString(); }

private:
    TSqlQuery mQuery;
    int &mCount;
    QSqlRecord mRecord;
};

// One column read into one member of a record; a degree column with its accidental column.
template<typename T>
struct TColumn
{
    // The type of the member pointer decides how the column is read. The accidental name is used
    // for TScaDeg members alone and stays null for the others.
    const char *name;
    std::variant<int T::*, bool T::*, QString T::*, TScaDeg T::*> member;
    const char *accidental = nullptr;
};

// A table of columns with their positions in one SELECT, looked up once per statement.
template<typename T>
class TBoundColumns
{
public:
    // Build this after select(), when the positions are known. Members and positions are copied,
    // so the object keeps no reference to the rows or to the column table.
    TBoundColumns(const TTableRows &rows, std::span<const TColumn<T>> columns)
    {
        for (const TColumn<T> &column : columns)
            mBound.append({column.member, rows.position(column.name),
                           column.accidental ? rows.position(column.accidental) : -1});
    }

    // Writes all bound members. A column the table lacks therefore overwrites the record's own
    // default with 0, false or an empty text.
    void read(const TTableRows &rows, T &record) const
    {
        for (const TBound &bound : mBound) {
            std::visit(
                [&](auto member) {
                    auto &field = record.*member;
                    using Field = std::remove_reference_t<decltype(field)>;
                    // The type is settled at compile time, one case per alternative of
                    // TColumn::member. The last branch stands for TScaDeg, so a further member
                    // type needs a branch of its own before it.
                    if constexpr (std::is_same_v<Field, int>)
                        field = rows.intAt(bound.position);
                    else if constexpr (std::is_same_v<Field, bool>)
                        field = rows.boolAt(bound.position);
                    else if constexpr (std::is_same_v<Field, QString>)
                        field = rows.textAt(bound.position);
                    else
                        field = rows.degreeAt(bound.position, bound.accidentalPosition);
                },
                bound.member);
        }
    }

private:
    struct TBound
    {
        decltype(TColumn<T>::member) member;
        // -1 when the table lacks the column, or, for the accidental, when the column table names
        // none.
        int position;
        int accidentalPosition;
    };
    QList<TBound> mBound;
};

// The four notes of a construction, in NOTE_1 to NOTE_4 with accidentals in NOTE_1_ACC to
// NOTE_4_ACC. They go into an array, which a TColumn can't point into, hence this separate reader.
struct TNoteColumns
{
    explicit TNoteColumns(const TTableRows &row)
    {
        for (int i = 0; i < 4; ++i) {
            const QByteArray note = "NOTE_" + QByteArray::number(i + 1);
            degree[i] = row.position(note.constData());
            // The joined name is a temporary that lives until the end of this statement, long
            // enough for the lookup.
            accidental[i] = row.position(QByteArray(note + "_ACC").constData());
        }
    }

    void read(const TTableRows &row, std::array<TScaDeg, 4> &notes) const
    {
        for (int i = 0; i < 4; ++i)
            notes[i] = row.degreeAt(degree[i], accidental[i]);
    }

    std::array<int, 4> degree{};
    std::array<int, 4> accidental{};
};

// The owner of consecutive rows with the same number, looked up once per number.
template<typename T, typename Lookup>
class TOwnerCache
{
public:
    // Keeps the last number and the pointer found for it, so it pays off when the rows are sorted
    // by owner: owners 5, 5, 7 cost two lookups. Unsorted rows would still find the right owner,
    // with more lookups.
    explicit TOwnerCache(Lookup lookup)
        : mLookup(lookup)
    {
    }

    T *find(int number)
    {
        // A failed lookup is remembered too: further rows of an unknown owner return null without
        // another search.
        if (number != mNumber) {
            mNumber = number;
            mOwner = mLookup(number);
        }
        return mOwner;
    }

private:
    Lookup mLookup;
    // A start value that no ordinary number equals, so that the first row triggers a lookup.
    int mNumber = INT_MIN;
    T *mOwner = nullptr;
};

// Lets a loader name the owner type alone; the type of the lookup lambda is deduced, as it can't
// be written out.
template<typename T, typename Lookup>
TOwnerCache<T, Lookup> ownerCache(Lookup lookup)
{
    return TOwnerCache<T, Lookup>(lookup);
}

// Columns that map straight to a member. The two group numbers and the base name need other
// handling and are read in loadChords.
const TColumn<THar_DBChord> chordColumns[] = {
    {"CHORD_NUM", &THar_DBChord::chordNum},
    {"CHORD_NAME_1", &THar_DBChord::chordName1},
    {"CHORD_NAME_2", &THar_DBChord::chordName2},
    {"ROOT_CHORD_NUM", &THar_DBChord::rootChordNum},
    {"MAJOR", &THar_DBChord::major},
    {"MINOR", &THar_DBChord::minor},
    {"BASS", &THar_DBChord::bass, "BASS_ACC"},
    {"ROOT", &THar_DBChord::root, "ROOT_ACC"},
    {"INVERSION", &THar_DBChord::inversion},
    {"SEVENTH", &THar_DBChord::seventh},
    {"SEQUENCE_START", &THar_DBChord::sequenceStart},
    {"SEQUENCE_INT", &THar_DBChord::sequenceInt},
    {"STANDALONE", &THar_DBChord::standalone},
    {"ADVANCED", &THar_DBChord::advanced},
    {"ALLOW_DIM5_MAJOR", &THar_DBChord::allowDim5Major},
    {"ALLOW_DIM5_MINOR", &THar_DBChord::allowDim5Minor},
    {"MAJ_DIATONIC", &THar_DBChord::majDiatonic},
    {"MIN_DIATONIC", &THar_DBChord::minDiatonic},
    {"MAJ_PAL_SEQ", &THar_DBChord::majPalSeq},
    {"MIN_PAL_SEQ", &THar_DBChord::minPalSeq},
    {"CS_SYM_1_MAJ", &THar_DBChord::csSym1Maj},
    {"CS_SYM_2_MAJ", &THar_DBChord::csSym2Maj},
    {"CS_TXT_1_MAJ", &THar_DBChord::csTxt1Maj},
    {"CS_TXT_2_MAJ", &THar_DBChord::csTxt2Maj},
    {"CS_SYM_1_MIN", &THar_DBChord::csSym1Min},
    {"CS_SYM_2_MIN", &THar_DBChord::csSym2Min},
    {"CS_TXT_1_MIN", &THar_DBChord::csTxt1Min},
    {"CS_TXT_2_MIN", &THar_DBChord::csTxt2Min},
};

// These come from another table but belong to the same record type. Reading them touches just
// these two members of a chord that is already loaded.
const TColumn<THar_DBChord> appliedColumns[] = {
    {"CHORD_NUM_BASE", &THar_DBChord::chordNumBase},
    {"CHORD_NUM_APPLIED", &THar_DBChord::chordNumApplied},
};

// The notes are read by TNoteColumns. VALID is also what decides which of the chord's two lists
// takes the construction.
const TColumn<THar_DBConstruction> constructionColumns[] = {
    {"VOICING_NUM", &THar_DBConstruction::voicingNum},
    {"LESSONS_OCTAVE_ADJUST", &THar_DBConstruction::lessonsOctaveAdjust},
    {"RANKING", &THar_DBConstruction::ranking},
    {"VALID", &THar_DBConstruction::valid},
};

// The standalone phrases' table has the first two of these columns.
const TColumn<THar_DBPhrase> phraseColumns[] = {
    {"PHRASE_NUM", &THar_DBPhrase::phraseNum},
    {"ANACRUSIS", &THar_DBPhrase::anacrusis},
    {"START_EXERCISE", &THar_DBPhrase::startExercise},
    {"START_EXERCISE_ONLY_AURAL", &THar_DBPhrase::startExerciseOnlyAural},
    {"END_PHRASE", &THar_DBPhrase::endPhrase},
    {"END_PHRASE_AURAL", &THar_DBPhrase::endPhraseAural},
    {"END_EXERCISE", &THar_DBPhrase::endExercise},
};

const TColumn<THar_DBSequence> sequenceColumns[] = {
    {"SEQUENCE_NUM", &THar_DBSequence::sequenceNum},
    {"CADENCE", &THar_DBSequence::cadence},
    {"MAJOR", &THar_DBSequence::major},
    {"MINOR", &THar_DBSequence::minor},
    {"START_BEAT_STRONG", &THar_DBSequence::startBeatStrong},
    {"START_BEAT_WEAK", &THar_DBSequence::startBeatWeak},
};

// VOICELEADING isn't listed, because its text must be parsed before a record is made.
const TColumn<THar_DBVoicing> voicingColumns[] = {
    {"VL_POSITION", &THar_DBVoicing::vlPosition},
    {"VOICE", &THar_DBVoicing::voice},
};

const TColumn<THar_DBVocab> vocabColumns[] = {
    {"VOCAB_NUM", &THar_DBVocab::vocabNum},
    {"MAJOR", &THar_DBVocab::major},
    {"MINOR", &THar_DBVocab::minor},
    {"ALLOWREPEATPAIRS", &THar_DBVocab::allowRepeatPairs},
};

// A phrase read from its columns, its time signature and its rhythm.
class TPhraseReader
{
public:
    // The time signature and the rhythm stand apart from the column table because both are
    // converted on the way in.
    TPhraseReader(const TTableRows &rows, std::span<const TColumn<THar_DBPhrase>> columns)
        : mColumns(rows, columns)
        , mTimeSignature(rows.position("TIME_SIGNATURE"))
        , mRhythm(rows.position("RHYTHM"))
    {
    }

    // Returns a new phrase that the caller has to take over; both phrase loaders append it to
    // phrases.
    THar_DBPhrase *read(const TTableRows &rows) const
    {
        auto *phrase = new THar_DBPhrase;
        mColumns.read(rows, *phrase);
        phrase->timeSignature = TTimeSigData::codeForTimeSigNum(rows.intAt(mTimeSignature));
        phrase->setRhythm(rows.textAt(mRhythm));
        return phrase;
    }

private:
    TBoundColumns<THar_DBPhrase> mColumns;
    int mTimeSignature;
    int mRhythm;
};

} // namespace

// The caller must pass an empty errors list: a text already in it would end the load after the
// first chord table. Texts present afterwards don't always mean missing data, as checkConsistency
// adds its findings to the same list.
void THarData::loadHarmonyData(const QSqlDatabase &database, QStringList &errors)
{
    loadedCount = 0;
    // With a closed database the data loaded earlier stays in place, although the count is already
    // 0.
    if (!database.isOpen()) {
        errors.append(QStringLiteral("loadHarmonyData: Database is not open"));
        return;
    }
    // Emptied one by one rather than with clear(), which would also remove basicChordNums. The
    // index goes first, since its pointers refer to the chords.
    chordIndex.clear();
    chords.clear();
    sequences.clear();
    vocabs.clear();
    phrases.clear();

    loadChords(database, errors);
    // Ending here keeps what has been loaded so far; the later lists stay empty.
    if (!errors.isEmpty())
        return;
    loadSequences(database, errors);
    if (!errors.isEmpty())
        return;
    loadVocabs(database, errors);
    if (!errors.isEmpty())
        return;
    loadPhrases(database, errors);
    if (!errors.isEmpty())
        return;
    loadChordsApplied(database, errors);
    // The check relies on complete tables, so it is skipped after a failed stage.
    if (errors.isEmpty())
        checkConsistency(errors);
}

// Sorted by voicing number within a chord, so the first entry of constructions is the valid one
// with the lowest number. checkChord takes the accidental of the seventh from that entry.
void THarData::loadChordConstructions(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_CHORD_CONS order by CHORD_NUM, VOICING_NUM"), errors))
        return;
    const int chordNum = rows.position("CHORD_NUM");
    const TBoundColumns<THar_DBConstruction> columns(rows, constructionColumns);
    const TNoteColumns notes(rows);
    auto owners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (rows.next()) {
        THar_DBChord *owner = owners.find(rows.intAt(chordNum));
        // Tested before the record is created, so a row without a chord allocates nothing.
        if (!owner)
            continue;
        auto *construction = new THar_DBConstruction;
        columns.read(rows, *construction);
        notes.read(rows, construction->notes);
        (construction->valid ? owner->constructions : owner->invalidConstructions).append(construction);
    }
}

void THarData::loadChordConstructionsPure(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_CHORD_CONS_PURE order by CHORD_NUM"), errors))
        return;
    const int chordNum = rows.position("CHORD_NUM");
    const int octaveAdjust = rows.position("LESSONS_OCTAVE_ADJUST");
    const TNoteColumns notes(rows);
    auto owners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (rows.next()) {
        THar_DBChord *owner = owners.find(rows.intAt(chordNum));
        if (!owner)
            continue;
        // Marks that a pure row was read; checkChord tells this from -1. The pure construction is
        // a member of the chord, not a list, so a further row for the same chord would replace the
        // first.
        owner->pureConstruction.voicingNum = 0;
        owner->pureConstruction.lessonsOctaveAdjust = rows.intAt(octaveAdjust);
        notes.read(rows, owner->pureConstruction.notes);
    }
}

void THarData::loadChordGroupPerc(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_CHORD_GROUP_PERC order by CHORD_NUM, GROUP_NUM"), errors))
        return;
    const int chordNum = rows.position("CHORD_NUM");
    const int groupNum = rows.position("GROUP_NUM");
    // The names come from THar_DBGroupPerc, and the percentage of columnNames[i] is stored at
    // percentages[i], so both share one order.
    std::array<int, THar_DBGroupPerc::COLUMN_COUNT> columns{};
    for (int i = 0; i < THar_DBGroupPerc::COLUMN_COUNT; ++i)
        columns[i] = rows.position(THar_DBGroupPerc::columnNames[i]);
    auto owners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (rows.next()) {
        THar_DBChord *owner = owners.find(rows.intAt(chordNum));
        if (!owner)
            continue;
        // One record per row: a chord has as many as it has groups in the table.
        auto *perc = new THar_DBGroupPerc;
        perc->groupNum = rows.intAt(groupNum);
        for (int i = 0; i < THar_DBGroupPerc::COLUMN_COUNT; ++i)
            perc->percentages[i] = rows.intAt(columns[i]);
        owner->groupPercs.append(perc);
    }
}

void THarData::loadChordNoPair(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_NO_PAIR_MAJ order by CHORD_1, CHORD_2"), errors))
        return;
    const int first = rows.position("CHORD_1");
    const int second = rows.position("CHORD_2");
    auto majorOwners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (rows.next()) {
        THar_DBChord *owner = majorOwners.find(rows.intAt(first));
        // A row counts only if its first chord is active in major. The second number is stored as
        // it is, without looking up the chord.
        if (owner && owner->major)
            owner->noPairMajor.append(rows.intAt(second));
    }

    TTableRows minorRows(database, loadedCount);
    if (!minorRows.select(QStringLiteral("select * from C_CHOPRO_NO_PAIR_MIN order by CHORD_1, CHORD_2"), errors,
                          QStringLiteral("Unable to select from C_CHOPRO_NO_PAIR_MIN")))
        return;
    // Both tables have the same columns: the positions of the first serve the second.
    auto minorOwners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (minorRows.next()) {
        THar_DBChord *owner = minorOwners.find(minorRows.intAt(first));
        if (owner && owner->minor)
            owner->noPairMinor.append(minorRows.intAt(second));
    }
}

// Stores each pair from both sides: a row with CHORD_1 4 and CHORD_2 9 puts 9 into chord 4's
// noRepeat and 4 into chord 9's noRepeatReversed. The numbers are stored without asking whether
// the other chord exists.
void THarData::loadChordNoRepeat(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_NO_REPEAT_WS order by CHORD_1, CHORD_2"), errors))
        return;
    const int first = rows.position("CHORD_1");
    const int second = rows.position("CHORD_2");
    auto owners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (rows.next()) {
        if (THar_DBChord *owner = owners.find(rows.intAt(first)))
            owner->noRepeat.append(rows.intAt(second));
    }

    TTableRows reversed(database, loadedCount);
    // The same table again, sorted by the second chord, which is the owner this time. That keeps
    // its rows together for the owner cache and its list in ascending order.
    if (!reversed.select(QStringLiteral("select * from C_CHOPRO_NO_REPEAT_WS order by CHORD_2, CHORD_1"), errors,
                         QStringLiteral("Unable to select from C_CHOPRO_NO_REPEAT_WS (reversed)")))
        return;
    const int reversedFirst = reversed.position("CHORD_1");
    const int reversedSecond = reversed.position("CHORD_2");
    auto reversedOwners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (reversed.next()) {
        if (THar_DBChord *owner = reversedOwners.find(reversed.intAt(reversedSecond)))
            owner->noRepeatReversed.append(reversed.intAt(reversedFirst));
    }
}

void THarData::loadChords(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_CHORD order by CHORD_NUM"), errors))
        return;
    const TBoundColumns<THar_DBChord> columns(rows, chordColumns);
    const int group1 = rows.position("GROUP_NUM_1");
    const int group2 = rows.position("GROUP_NUM_2");
    const int nameBase = rows.position("CHORD_NAME_BASE");
    while (rows.next()) {
        auto *chord = new THar_DBChord;
        columns.read(rows, *chord);
        // Both group numbers are always stored, at index 0 and 1; a missing column gives 0.
        chord->groupNums = {rows.intAt(group1), rows.intAt(group2)};
        // Only the source text is set here; retranslate() at the end of this method goes through
        // all chords at once.
        chord->chordNameBase.setSourceUtf8(rows.bytesAt(nameBase), true);
        chords.append(chord);
        // Should a number occur twice, chords holds both records while the index leads to the
        // later one.
        chordIndex.insert(chord->chordNum, chord);
    }

    // Has to follow the loop above, because either number of a pair may belong to any chord.
    TTableRows equivalents(database, loadedCount);
    if (!equivalents.select(QStringLiteral("select * from C_CHOPRO_CHORD_EQUIV order by CHORD_NUM_1, CHORD_NUM_2"),
                            errors))
        return;
    const int first = equivalents.position("CHORD_NUM_1");
    const int second = equivalents.position("CHORD_NUM_2");
    while (equivalents.next()) {
        const int firstNum = equivalents.intAt(first);
        const int secondNum = equivalents.intAt(second);
        // The relation is stored on both sides: the pair 3 and 20 gives chord 3 the number 20 and
        // chord 20 the number 3. There is room for one number, so with several rows for a chord
        // the last one stays.
        if (THar_DBChord *found = chord(firstNum))
            found->equivalentChordNum = secondNum;
        if (THar_DBChord *found = chord(secondNum))
            found->equivalentChordNum = firstNum;
    }

    // These loaders attach rows to chords through chordIndex, so they come after the chords. Each
    // runs only if nothing has failed yet, including the SELECT of the equivalents.
    if (errors.isEmpty())
        loadChordConstructions(database, errors);
    if (errors.isEmpty())
        loadChordConstructionsPure(database, errors);
    if (errors.isEmpty())
        loadChordNoRepeat(database, errors);
    if (errors.isEmpty())
        loadChordNoPair(database, errors);
    if (errors.isEmpty())
        loadChordGroupPerc(database, errors);
    if (errors.isEmpty())
        retranslate();
}

void THarData::loadChordsApplied(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_CHORD_APPLIED order by CHORD_NUM"), errors))
        return;
    const int chordNum = rows.position("CHORD_NUM");
    const TBoundColumns<THar_DBChord> columns(rows, appliedColumns);
    while (rows.next()) {
        THar_DBChord *owner = chord(rows.intAt(chordNum));
        if (!owner)
            continue;
        columns.read(rows, *owner);
        // The numbers are turned into pointers after the read. A number without a chord, such as a
        // 0 from an empty column, gives null when no chord bears it.
        owner->baseChord = chord(owner->chordNumBase);
        owner->appliedChord = chord(owner->chordNumApplied);
    }
}

void THarData::loadPhrases(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_PHRASE order by PHRASE_NUM"), errors))
        return;
    const TPhraseReader reader(rows, phraseColumns);
    while (rows.next())
        phrases.append(reader.read(rows));
    // Standalone phrases go into the same list, after the ordinary ones, and are told apart by
    // standalonePhrase.
    loadPhrasesStandalone(database, errors);
}

void THarData::loadPhrasesStandalone(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_PHRASE_STANDALONE order by PHRASE_NUM"), errors))
        return;
    // Takes the first two entries, PHRASE_NUM and ANACRUSIS, by their place, so new or reordered
    // entries in phraseColumns must leave these two in front.
    const TPhraseReader reader(rows, std::span(phraseColumns).first(2));
    while (rows.next()) {
        THar_DBPhrase *phrase = reader.read(rows);
        // A standalone phrase is a whole exercise.
        phrase->startExercise = phrase->startExerciseOnlyAural = true;
        phrase->endPhrase = phrase->endPhraseAural = phrase->endExercise = true;
        // Set after reader.read(), so these values replace whatever setRhythm() may have put
        // there.
        phrase->startsMidBar = phrase->endsMidBar = false;
        phrase->standalonePhrase = true;
        phrases.append(phrase);
    }
}

void THarData::loadSequenceChords(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    // CHORD_POSITION only sorts the rows and isn't stored; a chord's place in the list is its
    // position.
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_SEQ_L order by SEQUENCE_NUM, CHORD_POSITION"), errors))
        return;
    const int sequenceNum = rows.position("SEQUENCE_NUM");
    const int chordNum = rows.position("CHORD_NUM");
    const int groupIndex = rows.position("CHORD_GROUP_INDEX");
    auto owners = ownerCache<THar_DBSequence>([this](int number) { return sequences.findSequence(number); });
    while (rows.next()) {
        THar_DBSequence *owner = owners.find(rows.intAt(sequenceNum));
        if (!owner)
            continue;
        // The sequence gets the same chord object that chordIndex holds, not a copy, so fields
        // completed later in a chord are seen here as well.
        if (THar_DBChord *found = chord(rows.intAt(chordNum)))
            owner->chords.append(found);
        owner->chordGroupIndexes.append(rows.intAt(groupIndex));
    }
}

void THarData::loadSequences(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_SEQ order by SEQUENCE_NUM"), errors))
        return;
    const TBoundColumns<THar_DBSequence> columns(rows, sequenceColumns);
    while (rows.next()) {
        auto *sequence = new THar_DBSequence;
        columns.read(rows, *sequence);
        sequences.append(sequence);
    }

    // The chords must come before the voicings, because a line's split into notes before, within
    // and after depends on how many chords its sequence has.
    loadSequenceChords(database, errors);
    if (errors.isEmpty())
        loadSequenceVoicings(database, errors);
    if (!errors.isEmpty())
        return;
    // Keeps, per sequence, the longest reach of its lines on each side. The three maxima may come
    // from different lines.
    for (THar_DBSequence *sequence : std::as_const(sequences)) {
        for (const THar_DBVoicing *voicing : std::as_const(sequence->voicings)) {
            sequence->maxNotesBefore = std::max(sequence->maxNotesBefore, voicing->notesBefore);
            sequence->maxNotesWithin = std::max(sequence->maxNotesWithin, voicing->notesWithin);
            sequence->maxNotesAfter = std::max(sequence->maxNotesAfter, voicing->notesAfter);
        }
    }
}

void THarData::loadSequenceVoicings(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(
            QStringLiteral("select * from C_CHOPRO_SEQ_VOICE order by SEQUENCE_NUM, VL_POSITION, VOICE, VOICELEADING"),
            errors))
        return;
    const int sequenceNum = rows.position("SEQUENCE_NUM");
    const int voiceleading = rows.position("VOICELEADING");
    const TBoundColumns<THar_DBVoicing> columns(rows, voicingColumns);
    auto owners = ownerCache<THar_DBSequence>([this](int number) { return sequences.findSequence(number); });
    while (rows.next()) {
        THar_DBSequence *owner = owners.find(rows.intAt(sequenceNum));
        if (!owner)
            continue;
        const QString text = rows.textAt(voiceleading);
        if (text.isEmpty()) {
            errors.append(QStringLiteral("At least one voice leading string is empty"));
            // A bad row is reported and passed over, so one load names all of them. The texts
            // still end the load once this stage returns.
            continue;
        }
        QList<TScaDeg> notes;
        int accidental = 0;
        bool parsed = true;
        // Reads one place per digit or '_', with a sign applying to the digit after it: "+4_-3"
        // becomes degree 4 raised, a place without a note, and degree 3 lowered.
        for (const QChar c : text) {
            if (c == QLatin1Char('+')) {
                accidental = 1;
            } else if (c == QLatin1Char('-')) {
                accidental = -1;
            } else if (c >= QLatin1Char('1') && c <= QLatin1Char('7')) {
                notes.append(TScaDeg(c.digitValue(), accidental));
                // A sign holds for one degree only; without this reset, "+45" would raise the 5 as
                // well.
                accidental = 0;
            } else if (c == QLatin1Char('_')) {
                // A place without a note of this voice; a pending accidental waits for the next degree.
                notes.append(TScaDeg(-1, 0));
            } else {
                // Any other character, also 0, 8, 9 or a space, rejects the whole text.
                parsed = false;
                break;
            }
        }
        if (!parsed) {
            errors.append(QStringLiteral("Unable to parse voice leading string '%1'").arg(text));
            continue;
        }
        auto *voicing = new THar_DBVoicing;
        columns.read(rows, *voicing);
        voicing->voiceleading = text;
        voicing->notes = notes;
        const qint64 count = notes.size();
        const qint64 chordCount = owner->chords.size();
        // Splits the line against the chords. With vlPosition -1, 5 notes and 3 chords there is 1
        // note before, 5 - 1 - 3 = 1 after and 5 - 1 - 1 = 3 within. With vlPosition 1, 3 notes
        // and 3 chords there are 0 before, 3 + 1 - 3 = 1 after and 2 within.
        voicing->notesBefore = voicing->vlPosition < 0 ? -voicing->vlPosition : 0;
        // Held at 0 for a line that ends before the last chord, where the sum is negative.
        voicing->notesAfter = std::max<qint64>(0, count + voicing->vlPosition - chordCount);
        voicing->notesWithin = std::max<qint64>(0, count - voicing->notesBefore - voicing->notesAfter);
        owner->voicings.append(voicing);
    }
}

void THarData::loadVocabChords(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_VOCAB_CHORD order by VOCAB_NUM, CHORD_NUM"), errors))
        return;
    const int vocabNum = rows.position("VOCAB_NUM");
    const int chordNum = rows.position("CHORD_NUM");
    auto owners = ownerCache<THar_DBVocab>([this](int number) { return vocab(number); });
    while (rows.next()) {
        THar_DBVocab *owner = owners.find(rows.intAt(vocabNum));
        THar_DBChord *found = chord(rows.intAt(chordNum));
        // Both sides must be known; otherwise the row is dropped without an error.
        if (owner && found)
            owner->chords.append(found);
    }
    // Sorted only now, as the chord counts are complete after the loop. Smaller vocabularies come
    // first: one with 3 chords stands before one with 5, whatever their numbers, and equal counts
    // go by number. vocab() searches by number and doesn't depend on this order.
    std::stable_sort(vocabs.begin(), vocabs.end(), [](const THar_DBVocab *a, const THar_DBVocab *b) {
        if (a->chords.size() != b->chords.size())
            return a->chords.size() < b->chords.size();
        return a->vocabNum < b->vocabNum;
    });
}

void THarData::loadVocabs(const QSqlDatabase &database, QStringList &errors)
{
    TTableRows rows(database, loadedCount);
    if (!rows.select(QStringLiteral("select * from C_CHOPRO_VOCAB order by VOCAB_NUM"), errors))
        return;
    const TBoundColumns<THar_DBVocab> columns(rows, vocabColumns);
    while (rows.next()) {
        auto *vocab = new THar_DBVocab;
        columns.read(rows, *vocab);
        vocabs.append(vocab);
    }
    // Comes last, because the owners are looked up in vocabs, which the loop above fills.
    loadVocabChords(database, errors);
}
