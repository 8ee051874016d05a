/*
 * Holds the settings of one level, validates them and moves them to and from the database. The
 * clefs, question flags and bar line flag travel through bindValues and readValues, while the keys
 * are child rows handled by readChildren and writeChildren under the level's number.
 */
#include "topics/z_keysig/z_keysig_level.h"

#include "database/sql/sql_query.h"
#include "topics/z_keysig/z_keysig_drill.h"

#include <algorithm>

namespace {

// Numbered from 1 while the types count from 0, so type 3 is stored in QUESTION_4.
const QString QuestionColumn = QStringLiteral("QUESTION_%1");
const QString ShowBarLineFinalColumn = QStringLiteral("SHOW_BAR_LINE_FINAL");

using ZKeySig::RelativeMajorType;
using ZKeySig::RelativeMinorType;

} // namespace

TZKeySigLevel::TZKeySigLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZKeySigLevel::~TZKeySigLevel() = default;

// Returns the message of the first test that fails, or an empty string for a valid level.
QString TZKeySigLevel::check() const
{
    if (!clefs.hasClef())
        return tr("You must select at least one clef!");
    if (std::none_of(questionTypes.begin(), questionTypes.end(), [](bool on) { return on; }))
        return tr("You must select at least one question type!");
    if (keys.keys.isEmpty())
        return tr("You must select at least one tonality and some key signatures!");
    // The question names a minor key and the answer is its relative major, so the level must
    // supply minor keys: A minor is asked, C major answered.
    if (questionTypes[RelativeMajorType] && keys.keys.countKeysWithTonality(TTonalityNS::tonMinor) == 0)
        return tr("Because you have selected the Relative Major question type, you must select the minor tonality "
                  "and some minor key signatures.");
    if (questionTypes[RelativeMinorType] && keys.keys.countKeysWithTonality(TTonalityNS::tonMajor) == 0)
        return tr("Because you have selected the Relative Minor question type, you must select the major tonality "
                  "and some major key signatures.");
    return {};
}

void TZKeySigLevel::bindValues(TSqlQuery &query) const
{
    clefs.bindValues(query);
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(QuestionColumn.arg(i + 1), questionTypes[i]);
    query.bindBool(ShowBarLineFinalColumn, showBarLineFinal);
}

void TZKeySigLevel::initDefaults()
{
    clefs = TLevelClefs();
    questionTypes = {true, false, false, false};
    keys.keys.clear();
    // Zero accidentals comes up in both passes, so C major is appended twice among the six keys.
    for (const bool sharps : {false, true}) {
        for (int accidentals = 0; accidentals <= 2; ++accidentals)
            keys.keys.appendKey(TTonalityNS::tonMajor, accidentals, sharps);
    }
}

void TZKeySigLevel::readValues(TSqlQuery &query)
{
    clefs.readValues(query);
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[i] = query.valueBool(QuestionColumn.arg(i + 1));
    // The index test comes first so that the value is not requested from a row that lacks the
    // column.
    showBarLineFinal = query.record().indexOf(ShowBarLineFinalColumn) >= 0 && query.valueBool(ShowBarLineFinalColumn);
}

bool TZKeySigLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return keys.readChildren(result, batch, levelNum);
}

bool TZKeySigLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return keys.writeChildren(result, database, levelNum);
}
