/*
 * Holds a level's settings, checks them and moves them to and from the database. The two question
 * flags travel in the level's own values, through bindValues() and readValues(). The instruments
 * are children, read and written under levelNum, which must therefore be set before readChildren()
 * or writeChildren() runs.
 */
#include "topics/z_inskey/z_inskey_level.h"

#include "database/sql/sql_query.h"

TZInsKeyLevel::TZInsKeyLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZInsKeyLevel::~TZInsKeyLevel() = default;

// Returns the first problem as a text for the user, or an empty text when there is none. A
// question type that is off is not tested: with the flags {false, true}, no instrument needs a
// common key.
QString TZInsKeyLevel::check() const
{
    if (!questions.at(0) && !questions.at(1))
        return tr("You must select at least one question type!");
    const QString tooFew = instruments.check(2);
    if (!tooFew.isEmpty())
        return tooFew;
    TInstrumentList found;
    if (questions.at(0)) {
        instruments.instruments.withCommonKeyRange(found);
        if (found.isEmpty())
            return tr("You have chosen the first question type (common key), but you haven't chosen any instruments "
                      "that have 'common' keys.");
    }
    if (questions.at(1)) {
        instruments.instruments.withSeveralKeyRanges(found);
        if (found.isEmpty())
            return tr("You have chosen the second question type (other keys), but you haven't chosen any instruments "
                      "that are found in more than one key.");
    }
    return {};
}

void TZInsKeyLevel::bindValues(TSqlQuery &query) const
{
    // The placeholders carry a colon here, while readValues() uses the bare column names.
    query.bindBool(QStringLiteral(":QUESTION_1"), questions.at(0));
    query.bindBool(QStringLiteral(":QUESTION_2"), questions.at(1));
}

void TZInsKeyLevel::readValues(TSqlQuery &query)
{
    questions[0] = query.valueBool(QStringLiteral("QUESTION_1"));
    questions[1] = query.valueBool(QStringLiteral("QUESTION_2"));
}

bool TZInsKeyLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return instruments.readChildren(result, batch, levelNum);
}

bool TZInsKeyLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return instruments.writeChildren(result, database, levelNum);
}

namespace {

void registerInsKeyLevel()
{
    qRegisterMetaType<TZInsKeyLevel>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerInsKeyLevel)
