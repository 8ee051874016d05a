#include "content/harmony/har_data.h"

#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlDatabase>

#include <climits>

namespace {

// Reads the current row by column position, looked up once per statement. A column the
// table lacks reads as 0, false or an empty text, so older tables still load.
class TRowReader
{
public:
    explicit TRowReader(const TSqlQuery &query)
        : mQuery(query)
        , mRecord(query.record())
    {
    }

    int position(const char *name) const { return mRecord.indexOf(QLatin1String(name)); }
    bool boolAt(int position) const { return position >= 0 && mQuery.valueBoolAt(position); }
    QByteArray bytesAt(int position) const { return position >= 0 ? mQuery.valueByteArrayAt(position) : QByteArray(); }
    int intAt(int position) const { return position >= 0 ? mQuery.valueIntAt(position) : 0; }
    TScaDeg degreeAt(int degree, int accidental) const { return TScaDeg(intAt(degree), intAt(accidental)); }
    QString textAt(int position) const { return position >= 0 ? mQuery.valueStringAt(position) : QString(); }

private:
    const TSqlQuery &mQuery;
    QSqlRecord mRecord;
};

// Runs a SELECT; a failure becomes the error text (or the given text instead).
bool select(TSqlQuery &query, const QString &sql, QStringList &errors, const QString &failureText = QString())
{
    TTaskResult result;
    if (query.exec(result, sql))
        return true;
    errors.append(failureText.isEmpty() ? result.message() : failureText);
    return false;
}

struct TNoteColumns
{
    explicit TNoteColumns(const TRowReader &row)
    {
        for (int i = 0; i < 4; ++i) {
            const QByteArray note = "NOTE_" + QByteArray::number(i + 1);
            degree[i] = row.position(note.constData());
            accidental[i] = row.position(QByteArray(note + "_ACC").constData());
        }
    }

    void read(const TRowReader &row, std::array<TScaDeg, 4> &notes) const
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
    explicit TOwnerCache(Lookup lookup)
        : mLookup(lookup)
    {
    }

    T *find(int number)
    {
        if (number != mNumber) {
            mNumber = number;
            mOwner = mLookup(number);
        }
        return mOwner;
    }

private:
    Lookup mLookup;
    int mNumber = INT_MIN;
    T *mOwner = nullptr;
};

template<typename T, typename Lookup>
TOwnerCache<T, Lookup> ownerCache(Lookup lookup)
{
    return TOwnerCache<T, Lookup>(lookup);
}

} // namespace

void THarData::loadHarmonyData(const QSqlDatabase &database, QStringList &errors)
{
    loadedCount = 0;
    if (!database.isOpen()) {
        errors.append(QStringLiteral("loadHarmonyData: Database is not open"));
        return;
    }
    chordIndex.clear();
    chords.clear();
    sequences.clear();
    vocabs.clear();
    phrases.clear();

    loadChords(database, errors);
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
    if (errors.isEmpty())
        checkConsistency(errors);
}

void THarData::loadChordConstructions(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_CHORD_CONS order by CHORD_NUM, VOICING_NUM"), errors))
        return;
    const TRowReader row(query);
    const int chordNum = row.position("CHORD_NUM");
    const int voicingNum = row.position("VOICING_NUM");
    const int octaveAdjust = row.position("LESSONS_OCTAVE_ADJUST");
    const int ranking = row.position("RANKING");
    const int valid = row.position("VALID");
    const TNoteColumns notes(row);
    auto owners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (query.next()) {
        ++loadedCount;
        THar_DBChord *owner = owners.find(row.intAt(chordNum));
        if (!owner)
            continue;
        auto *construction = new THar_DBConstruction;
        construction->voicingNum = row.intAt(voicingNum);
        construction->lessonsOctaveAdjust = row.intAt(octaveAdjust);
        construction->ranking = row.intAt(ranking);
        construction->valid = row.boolAt(valid);
        notes.read(row, construction->notes);
        (construction->valid ? owner->constructions : owner->invalidConstructions).append(construction);
    }
}

void THarData::loadChordConstructionsPure(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_CHORD_CONS_PURE order by CHORD_NUM"), errors))
        return;
    const TRowReader row(query);
    const int chordNum = row.position("CHORD_NUM");
    const int octaveAdjust = row.position("LESSONS_OCTAVE_ADJUST");
    const TNoteColumns notes(row);
    auto owners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (query.next()) {
        ++loadedCount;
        THar_DBChord *owner = owners.find(row.intAt(chordNum));
        if (!owner)
            continue;
        owner->pureConstruction.voicingNum = 0;
        owner->pureConstruction.lessonsOctaveAdjust = row.intAt(octaveAdjust);
        notes.read(row, owner->pureConstruction.notes);
    }
}

void THarData::loadChordGroupPerc(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_CHORD_GROUP_PERC order by CHORD_NUM, GROUP_NUM"),
                errors))
        return;
    const TRowReader row(query);
    const int chordNum = row.position("CHORD_NUM");
    const int groupNum = row.position("GROUP_NUM");
    std::array<int, THar_DBGroupPerc::COLUMN_COUNT> columns{};
    for (int i = 0; i < THar_DBGroupPerc::COLUMN_COUNT; ++i)
        columns[i] = row.position(THar_DBGroupPerc::columnNames[i]);
    auto owners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (query.next()) {
        ++loadedCount;
        THar_DBChord *owner = owners.find(row.intAt(chordNum));
        if (!owner)
            continue;
        auto *perc = new THar_DBGroupPerc;
        perc->groupNum = row.intAt(groupNum);
        for (int i = 0; i < THar_DBGroupPerc::COLUMN_COUNT; ++i)
            perc->percentages[i] = row.intAt(columns[i]);
        owner->groupPercs.append(perc);
    }
}

void THarData::loadChordNoPair(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_NO_PAIR_MAJ order by CHORD_1, CHORD_2"), errors))
        return;
    const TRowReader row(query);
    const int first = row.position("CHORD_1");
    const int second = row.position("CHORD_2");
    auto majorOwners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (query.next()) {
        ++loadedCount;
        THar_DBChord *owner = majorOwners.find(row.intAt(first));
        if (owner && owner->major)
            owner->noPairMajor.append(row.intAt(second));
    }

    TSqlQuery minorQuery(database);
    if (!select(minorQuery, QStringLiteral("select * from C_CHOPRO_NO_PAIR_MIN order by CHORD_1, CHORD_2"), errors,
                QStringLiteral("Unable to select from C_CHOPRO_NO_PAIR_MIN")))
        return;
    // Both tables have the same columns: the positions of the first serve the second.
    const TRowReader minorRow(minorQuery);
    auto minorOwners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (minorQuery.next()) {
        ++loadedCount;
        THar_DBChord *owner = minorOwners.find(minorRow.intAt(first));
        if (owner && owner->minor)
            owner->noPairMinor.append(minorRow.intAt(second));
    }
}

void THarData::loadChordNoRepeat(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_NO_REPEAT_WS order by CHORD_1, CHORD_2"), errors))
        return;
    const TRowReader row(query);
    const int first = row.position("CHORD_1");
    const int second = row.position("CHORD_2");
    auto owners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (query.next()) {
        ++loadedCount;
        if (THar_DBChord *owner = owners.find(row.intAt(first)))
            owner->noRepeat.append(row.intAt(second));
    }

    TSqlQuery reversed(database);
    if (!select(reversed, QStringLiteral("select * from C_CHOPRO_NO_REPEAT_WS order by CHORD_2, CHORD_1"), errors,
                QStringLiteral("Unable to select from C_CHOPRO_NO_REPEAT_WS (reversed)")))
        return;
    const TRowReader reversedRow(reversed);
    const int reversedFirst = reversedRow.position("CHORD_1");
    const int reversedSecond = reversedRow.position("CHORD_2");
    auto reversedOwners = ownerCache<THar_DBChord>([this](int number) { return chord(number); });
    while (reversed.next()) {
        ++loadedCount;
        if (THar_DBChord *owner = reversedOwners.find(reversedRow.intAt(reversedSecond)))
            owner->noRepeatReversed.append(reversedRow.intAt(reversedFirst));
    }
}

void THarData::loadChords(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_CHORD order by CHORD_NUM"), errors))
        return;
    const TRowReader row(query);
    const int chordNum = row.position("CHORD_NUM");
    const int group1 = row.position("GROUP_NUM_1");
    const int group2 = row.position("GROUP_NUM_2");
    const int nameBase = row.position("CHORD_NAME_BASE");
    const int name1 = row.position("CHORD_NAME_1");
    const int name2 = row.position("CHORD_NAME_2");
    const int rootChordNum = row.position("ROOT_CHORD_NUM");
    const int major = row.position("MAJOR");
    const int minor = row.position("MINOR");
    const int bass = row.position("BASS");
    const int bassAcc = row.position("BASS_ACC");
    const int root = row.position("ROOT");
    const int rootAcc = row.position("ROOT_ACC");
    const int inversion = row.position("INVERSION");
    const int seventh = row.position("SEVENTH");
    const int sequenceStart = row.position("SEQUENCE_START");
    const int sequenceInt = row.position("SEQUENCE_INT");
    const int standalone = row.position("STANDALONE");
    const int advanced = row.position("ADVANCED");
    const int dim5Major = row.position("ALLOW_DIM5_MAJOR");
    const int dim5Minor = row.position("ALLOW_DIM5_MINOR");
    const int majDiatonic = row.position("MAJ_DIATONIC");
    const int minDiatonic = row.position("MIN_DIATONIC");
    const int majPalSeq = row.position("MAJ_PAL_SEQ");
    const int minPalSeq = row.position("MIN_PAL_SEQ");
    const int sym1Maj = row.position("CS_SYM_1_MAJ");
    const int sym2Maj = row.position("CS_SYM_2_MAJ");
    const int txt1Maj = row.position("CS_TXT_1_MAJ");
    const int txt2Maj = row.position("CS_TXT_2_MAJ");
    const int sym1Min = row.position("CS_SYM_1_MIN");
    const int sym2Min = row.position("CS_SYM_2_MIN");
    const int txt1Min = row.position("CS_TXT_1_MIN");
    const int txt2Min = row.position("CS_TXT_2_MIN");
    while (query.next()) {
        ++loadedCount;
        auto *chord = new THar_DBChord;
        chord->chordNum = row.intAt(chordNum);
        chord->groupNums = {row.intAt(group1), row.intAt(group2)};
        chord->chordNameBase.setSourceUtf8(row.bytesAt(nameBase), true);
        chord->chordName1 = row.textAt(name1);
        chord->chordName2 = row.textAt(name2);
        chord->rootChordNum = row.intAt(rootChordNum);
        chord->major = row.boolAt(major);
        chord->minor = row.boolAt(minor);
        chord->bass = row.degreeAt(bass, bassAcc);
        chord->root = row.degreeAt(root, rootAcc);
        chord->inversion = row.intAt(inversion);
        chord->seventh = row.boolAt(seventh);
        chord->sequenceStart = row.boolAt(sequenceStart);
        chord->sequenceInt = row.boolAt(sequenceInt);
        chord->standalone = row.boolAt(standalone);
        chord->advanced = row.boolAt(advanced);
        chord->allowDim5Major = row.boolAt(dim5Major);
        chord->allowDim5Minor = row.boolAt(dim5Minor);
        chord->majDiatonic = row.boolAt(majDiatonic);
        chord->minDiatonic = row.boolAt(minDiatonic);
        chord->majPalSeq = row.intAt(majPalSeq);
        chord->minPalSeq = row.intAt(minPalSeq);
        chord->csSym1Maj = row.textAt(sym1Maj);
        chord->csSym2Maj = row.textAt(sym2Maj);
        chord->csTxt1Maj = row.textAt(txt1Maj);
        chord->csTxt2Maj = row.textAt(txt2Maj);
        chord->csSym1Min = row.textAt(sym1Min);
        chord->csSym2Min = row.textAt(sym2Min);
        chord->csTxt1Min = row.textAt(txt1Min);
        chord->csTxt2Min = row.textAt(txt2Min);
        chords.append(chord);
        chordIndex.insert(chord->chordNum, chord);
    }

    TSqlQuery equivalents(database);
    if (!select(equivalents, QStringLiteral("select * from C_CHOPRO_CHORD_EQUIV order by CHORD_NUM_1, CHORD_NUM_2"),
                errors))
        return;
    const TRowReader equivalentRow(equivalents);
    const int first = equivalentRow.position("CHORD_NUM_1");
    const int second = equivalentRow.position("CHORD_NUM_2");
    while (equivalents.next()) {
        ++loadedCount;
        const int firstNum = equivalentRow.intAt(first);
        const int secondNum = equivalentRow.intAt(second);
        if (THar_DBChord *found = chord(firstNum))
            found->equivalentChordNum = secondNum;
        if (THar_DBChord *found = chord(secondNum))
            found->equivalentChordNum = firstNum;
    }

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
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_CHORD_APPLIED order by CHORD_NUM"), errors))
        return;
    const TRowReader row(query);
    const int chordNum = row.position("CHORD_NUM");
    const int base = row.position("CHORD_NUM_BASE");
    const int applied = row.position("CHORD_NUM_APPLIED");
    while (query.next()) {
        ++loadedCount;
        THar_DBChord *owner = chord(row.intAt(chordNum));
        if (!owner)
            continue;
        owner->chordNumBase = row.intAt(base);
        owner->chordNumApplied = row.intAt(applied);
        owner->baseChord = chord(owner->chordNumBase);
        owner->appliedChord = chord(owner->chordNumApplied);
    }
}

void THarData::loadPhrases(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_PHRASE order by PHRASE_NUM"), errors))
        return;
    const TRowReader row(query);
    const int phraseNum = row.position("PHRASE_NUM");
    const int timeSignature = row.position("TIME_SIGNATURE");
    const int rhythm = row.position("RHYTHM");
    const int anacrusis = row.position("ANACRUSIS");
    const int startExercise = row.position("START_EXERCISE");
    const int startOnlyAural = row.position("START_EXERCISE_ONLY_AURAL");
    const int endPhrase = row.position("END_PHRASE");
    const int endPhraseAural = row.position("END_PHRASE_AURAL");
    const int endExercise = row.position("END_EXERCISE");
    while (query.next()) {
        ++loadedCount;
        auto *phrase = new THar_DBPhrase;
        phrase->phraseNum = row.intAt(phraseNum);
        phrase->timeSignature = TTimeSigData::codeForTimeSigNum(row.intAt(timeSignature));
        phrase->setRhythm(row.textAt(rhythm));
        phrase->anacrusis = row.boolAt(anacrusis);
        phrase->startExercise = row.boolAt(startExercise);
        phrase->startExerciseOnlyAural = row.boolAt(startOnlyAural);
        phrase->endPhrase = row.boolAt(endPhrase);
        phrase->endPhraseAural = row.boolAt(endPhraseAural);
        phrase->endExercise = row.boolAt(endExercise);
        phrases.append(phrase);
    }
    loadPhrasesStandalone(database, errors);
}

void THarData::loadPhrasesStandalone(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_PHRASE_STANDALONE order by PHRASE_NUM"), errors))
        return;
    const TRowReader row(query);
    const int phraseNum = row.position("PHRASE_NUM");
    const int timeSignature = row.position("TIME_SIGNATURE");
    const int rhythm = row.position("RHYTHM");
    const int anacrusis = row.position("ANACRUSIS");
    while (query.next()) {
        ++loadedCount;
        auto *phrase = new THar_DBPhrase;
        phrase->phraseNum = row.intAt(phraseNum);
        phrase->timeSignature = TTimeSigData::codeForTimeSigNum(row.intAt(timeSignature));
        phrase->setRhythm(row.textAt(rhythm));
        phrase->anacrusis = row.boolAt(anacrusis);
        // A standalone phrase is a whole exercise.
        phrase->startExercise = phrase->startExerciseOnlyAural = true;
        phrase->endPhrase = phrase->endPhraseAural = phrase->endExercise = true;
        phrase->startsMidBar = phrase->endsMidBar = false;
        phrase->standalonePhrase = true;
        phrases.append(phrase);
    }
}

void THarData::loadSequenceChords(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_SEQ_L order by SEQUENCE_NUM, CHORD_POSITION"), errors))
        return;
    const TRowReader row(query);
    const int sequenceNum = row.position("SEQUENCE_NUM");
    const int chordNum = row.position("CHORD_NUM");
    const int groupIndex = row.position("CHORD_GROUP_INDEX");
    auto owners = ownerCache<THar_DBSequence>([this](int number) { return sequences.findSequence(number); });
    while (query.next()) {
        ++loadedCount;
        THar_DBSequence *owner = owners.find(row.intAt(sequenceNum));
        if (!owner)
            continue;
        if (THar_DBChord *found = chord(row.intAt(chordNum)))
            owner->chords.append(found);
        owner->chordGroupIndexes.append(row.intAt(groupIndex));
    }
}

void THarData::loadSequences(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_SEQ order by SEQUENCE_NUM"), errors))
        return;
    const TRowReader row(query);
    const int sequenceNum = row.position("SEQUENCE_NUM");
    const int cadence = row.position("CADENCE");
    const int major = row.position("MAJOR");
    const int minor = row.position("MINOR");
    const int strong = row.position("START_BEAT_STRONG");
    const int weak = row.position("START_BEAT_WEAK");
    while (query.next()) {
        ++loadedCount;
        auto *sequence = new THar_DBSequence;
        sequence->sequenceNum = row.intAt(sequenceNum);
        sequence->cadence = row.intAt(cadence);
        sequence->major = row.boolAt(major);
        sequence->minor = row.boolAt(minor);
        sequence->startBeatStrong = row.boolAt(strong);
        sequence->startBeatWeak = row.boolAt(weak);
        sequences.append(sequence);
    }

    loadSequenceChords(database, errors);
    if (errors.isEmpty())
        loadSequenceVoicings(database, errors);
    if (!errors.isEmpty())
        return;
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
    TSqlQuery query(database);
    if (!select(query,
                QStringLiteral(
                    "select * from C_CHOPRO_SEQ_VOICE order by SEQUENCE_NUM, VL_POSITION, VOICE, VOICELEADING"),
                errors))
        return;
    const TRowReader row(query);
    const int sequenceNum = row.position("SEQUENCE_NUM");
    const int vlPosition = row.position("VL_POSITION");
    const int voice = row.position("VOICE");
    const int voiceleading = row.position("VOICELEADING");
    auto owners = ownerCache<THar_DBSequence>([this](int number) { return sequences.findSequence(number); });
    while (query.next()) {
        ++loadedCount;
        THar_DBSequence *owner = owners.find(row.intAt(sequenceNum));
        if (!owner)
            continue;
        const QString text = row.textAt(voiceleading);
        if (text.isEmpty()) {
            errors.append(QStringLiteral("At least one voice leading string is empty"));
            continue;
        }
        QList<TScaDeg> notes;
        int accidental = 0;
        bool parsed = true;
        for (const QChar c : text) {
            if (c == QLatin1Char('+')) {
                accidental = 1;
            } else if (c == QLatin1Char('-')) {
                accidental = -1;
            } else if (c >= QLatin1Char('1') && c <= QLatin1Char('7')) {
                notes.append(TScaDeg(c.digitValue(), accidental));
                accidental = 0;
            } else if (c == QLatin1Char('_')) {
                // A place without a note of this voice; a pending accidental waits for the next degree.
                notes.append(TScaDeg(-1, 0));
            } else {
                parsed = false;
                break;
            }
        }
        if (!parsed) {
            errors.append(QStringLiteral("Unable to parse voice leading string '%1'").arg(text));
            continue;
        }
        auto *voicing = new THar_DBVoicing;
        voicing->vlPosition = row.intAt(vlPosition);
        voicing->voice = row.intAt(voice);
        voicing->voiceleading = text;
        voicing->notes = notes;
        const qint64 count = notes.size();
        const qint64 chordCount = owner->chords.size();
        voicing->notesBefore = voicing->vlPosition < 0 ? -voicing->vlPosition : 0;
        voicing->notesAfter = std::max<qint64>(0, count + voicing->vlPosition - chordCount);
        voicing->notesWithin = std::max<qint64>(0, count - voicing->notesBefore - voicing->notesAfter);
        owner->voicings.append(voicing);
    }
}

void THarData::loadVocabChords(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_VOCAB_CHORD order by VOCAB_NUM, CHORD_NUM"), errors))
        return;
    const TRowReader row(query);
    const int vocabNum = row.position("VOCAB_NUM");
    const int chordNum = row.position("CHORD_NUM");
    auto owners = ownerCache<THar_DBVocab>([this](int number) { return vocab(number); });
    while (query.next()) {
        ++loadedCount;
        THar_DBVocab *owner = owners.find(row.intAt(vocabNum));
        THar_DBChord *found = chord(row.intAt(chordNum));
        if (owner && found)
            owner->chords.append(found);
    }
    std::stable_sort(vocabs.begin(), vocabs.end(), [](const THar_DBVocab *a, const THar_DBVocab *b) {
        if (a->chords.size() != b->chords.size())
            return a->chords.size() < b->chords.size();
        return a->vocabNum < b->vocabNum;
    });
}

void THarData::loadVocabs(const QSqlDatabase &database, QStringList &errors)
{
    TSqlQuery query(database);
    if (!select(query, QStringLiteral("select * from C_CHOPRO_VOCAB order by VOCAB_NUM"), errors))
        return;
    const TRowReader row(query);
    const int vocabNum = row.position("VOCAB_NUM");
    const int major = row.position("MAJOR");
    const int minor = row.position("MINOR");
    const int allowRepeatPairs = row.position("ALLOWREPEATPAIRS");
    while (query.next()) {
        ++loadedCount;
        auto *vocab = new THar_DBVocab;
        vocab->vocabNum = row.intAt(vocabNum);
        vocab->major = row.boolAt(major);
        vocab->minor = row.boolAt(minor);
        vocab->allowRepeatPairs = row.boolAt(allowRepeatPairs);
        vocabs.append(vocab);
    }
    loadVocabChords(database, errors);
}
