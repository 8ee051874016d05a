/*
 * Validates a diatonic chord level and moves it between memory and the database. The level's own
 * row goes through bindValues and readValues, which must agree on the column names, while the
 * harmony's child rows travel separately through readChildren and writeChildren under levelNum.
 * Clefs and harmony bind and read their own values.
 */
#include "topics/z_diacho/z_diacho_level.h"

#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

namespace {

const QString DisplayFirstNote = QStringLiteral("DISPLAY_FIRST_NOTE");

QString questionColumn(int i)
{
    // Columns count from 1 and the array from 0, so questionTypes[0] is stored in QUESTION_1 and
    // questionTypes[1] in QUESTION_2.
    return QStringLiteral("QUESTION_%1").arg(i + 1);
}

QString terminologyColumn(int i)
{
    return QStringLiteral("TERMINOLOGY_%1").arg(i + 1);
}

} // namespace

TZDiaChoLevel::TZDiaChoLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZDiaChoLevel::~TZDiaChoLevel() = default;

// Returns the first problem found as translated text, or an empty string when there is none.
QString TZDiaChoLevel::check() const
{
    if (!questionTypes[IdentifyQuestion] && !questionTypes[NotateQuestion])
        return tr("You must select at least one question type!");
    if (!clefs.hasClef())
        return tr("You must select at least one clef!");
    if (!terminologies[ChordNames] && !terminologies[ScaleDegrees] && !terminologies[RomanNumerals])
        return tr("You must select at least one chord terminology to use!");
    const QString harmonyProblem = harmony.check(TopicNum);
    if (!harmonyProblem.isEmpty())
        return harmonyProblem;
    // A multiple choice with a single chord would leave nothing to choose between. A level that
    // only asks for written chords skips this test.
    if (questionTypes[IdentifyQuestion]) {
        const QString tonality = harmony.tonalityWithTooFewChords();
        if (!tonality.isEmpty())
            return tr("Because you have selected the Multiple Choice question type, you need to select at least two "
                      "chords for the tonality %1.")
                .arg(tonality);
    }
    return QString();
}

void TZDiaChoLevel::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < int(questionTypes.size()); ++i)
        query.bindBool(questionColumn(i), questionTypes[size_t(i)]);
    for (int i = 0; i < int(terminologies.size()); ++i)
        query.bindBool(terminologyColumn(i), terminologies[size_t(i)]);
    clefs.bindValues(query);
    harmony.bindValues(query, TopicNum);
    query.bindBool(DisplayFirstNote, displayFirstNote);
}

void TZDiaChoLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < int(questionTypes.size()); ++i)
        questionTypes[size_t(i)] = query.valueBool(questionColumn(i));
    for (int i = 0; i < int(terminologies.size()); ++i)
        terminologies[size_t(i)] = query.valueBool(terminologyColumn(i));
    clefs.readValues(query);
    // The topic number has to be the same one that bindValues passes.
    harmony.readValues(query, TopicNum);
    // Rows written before the column existed give the first note.
    displayFirstNote = query.record().indexOf(DisplayFirstNote) < 0 || query.valueBool(DisplayFirstNote);
}

bool TZDiaChoLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return harmony.readChildren(result, batch, levelNum, TopicNum);
}

bool TZDiaChoLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return harmony.writeChildren(result, database, levelNum, TopicNum);
}
