/*
 * Moves a clef-transposition level between its table row, its child rows and the editor's checks,
 * and turns it into a request to the melody generator. Binding and reading walk the same column
 * names, so a change to one must be made in the other. The melody material is delegated to its own
 * block, which is keyed by this level's number. Key signatures live in the row itself but are read
 * only when the row has all their columns.
 */
#include "topics/z_cletra/z_cletra_level.h"

#include "content/melody/mel_params.h"
#include "content/music/time_sig.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

#include <algorithm>

namespace {

// Question columns count from 1 while the transposition columns count from 0, so type 0 is
// QUESTION_1 but pair 0 is TRA_0.
const QString QuestionColumn = QStringLiteral("QUESTION_%1");
const QString TranspositionColumn = QStringLiteral("TRA_%1");
const QString OctaveColumn = QStringLiteral("TRA_OCT_%1");
const QString NumberBarColumn = QStringLiteral("NUMBER_BAR");

// The melody generator's clef value for a melody without a clef of its own.
constexpr int MelodyNoClef = 4;
constexpr int RhythmLevel = 3;

bool anySet(const auto &flags)
{
    return std::any_of(flags.begin(), flags.end(), [](bool on) { return on; });
}

// The key-signature block's columns, all of which a row written before they existed lacks.
bool hasKeySigColumns(const QSqlRecord &record)
{
    // The bound is inclusive because the columns run from zero accidentals up to the maximum. One
    // absent column makes the whole block count as absent.
    for (int i = 0; i <= TLevelKeySigs::MaxAccidentals; ++i) {
        if (record.indexOf(QStringLiteral("KEY_SHARP_%1").arg(i)) < 0
            || record.indexOf(QStringLiteral("KEY_FLAT_%1").arg(i)) < 0)
            return false;
    }
    return record.indexOf(QStringLiteral("SHOW_KEY_SIGNATURE")) >= 0;
}

} // namespace

TZCleTraLevel::TZCleTraLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZCleTraLevel::~TZCleTraLevel() = default;

// Returns the message of the first failed test; the melody block is asked last and its result is
// passed on unchanged.
QString TZCleTraLevel::check() const
{
    if (!anySet(questionTypes))
        return tr("You must select at least one question type!");
    if (!anySet(transpositions))
        return tr("You must select at least one transposition!");
    return melody.check();
}

void TZCleTraLevel::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(QuestionColumn.arg(i + 1), questionTypes[std::size_t(i)]);
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        query.bindBool(TranspositionColumn.arg(n), transpositions[std::size_t(n)]);
        query.bindBool(OctaveColumn.arg(n), octaveCorrect[std::size_t(n)]);
    }
    query.bindInt(NumberBarColumn, numberBar);
    keySigs.bindValues(query);
}

// Mirrors bindValues column for column. When the key-signature columns are absent, the other
// values are still read.
void TZCleTraLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[std::size_t(i)] = query.valueBool(QuestionColumn.arg(i + 1));
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        transpositions[std::size_t(n)] = query.valueBool(TranspositionColumn.arg(n));
        octaveCorrect[std::size_t(n)] = query.valueBool(OctaveColumn.arg(n));
    }
    numberBar = query.valueInt(NumberBarColumn);
    // The query layer fails a read of a column the row does not have.
    if (hasKeySigColumns(query.record()))
        keySigs.readValues(query);
}

bool TZCleTraLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return melody.readChildren(result, batch, levelNum);
}

bool TZCleTraLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return melody.writeChildren(result, database, levelNum);
}

// Fills the request from fixed values and the level's own settings. Tonality and key signature are
// chosen anew at each call, so two calls on the same level can differ.
void TZCleTraLevel::melodyParams(TMel_Params &parameters) const
{
    melody.chooseTonality(parameters);
    // Set after the tonality is chosen, so the level's own key signature stands whatever that call
    // left in the field.
    parameters.key.keySignature = keySigs.chooseKeySig();
    parameters.clef = MelodyNoClef;
    parameters.timeSig = TTimeSigNS::ts44;
    parameters.rhythmLevel = RhythmLevel;
    parameters.anacrusis = false;
    parameters.allowRests = false;
    parameters.allowTriplets = false;
    parameters.numBars = numberBar;
}
