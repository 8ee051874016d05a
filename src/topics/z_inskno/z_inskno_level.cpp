/*
 * Validates a level and moves its question flags to and from the query, one column each. Binding
 * and reading both take the column name from questionColumn, so they cannot drift apart. The
 * instruments are read and written by their own object under this level's levelNum.
 */
#include "topics/z_inskno/z_inskno_level.h"

#include "database/sql/sql_query.h"

namespace {

QString questionColumn(int index)
{
    return QStringLiteral("QUESTION_%1").arg(index + 1);
}

} // namespace

TZInsKnoLevel::TZInsKnoLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZInsKnoLevel::~TZInsKnoLevel() = default;

QString TZInsKnoLevel::check() const
{
    // The loop only looks for the first chosen question. The checks run once there and return, so
    // reaching the end means that none is chosen.
    for (int index = 0; index < QuestionCount; ++index) {
        if (!questions.at(size_t(index)))
            continue;
        const QString tooFew = instruments.check(2);
        if (!tooFew.isEmpty())
            return tooFew;
        // One string instrument among the others is enough here.
        if (questions.at(StringCountQuestion) || questions.at(StringTuningQuestion)) {
            TInstrumentList strings;
            instruments.instruments.inGroup(StringGroupNum, strings);
            if (strings.isEmpty())
                return tr("You have selected string-related questions, but have not chosen any string instruments!");
        }
        return {};
    }
    return tr("You must select at least one question type!");
}

void TZInsKnoLevel::bindValues(TSqlQuery &query) const
{
    for (int index = 0; index < QuestionCount; ++index)
        query.bindBool(questionColumn(index), questions.at(size_t(index)));
}

void TZInsKnoLevel::readValues(TSqlQuery &query)
{
    for (int index = 0; index < QuestionCount; ++index)
        questions[size_t(index)] = query.valueBool(questionColumn(index));
}

bool TZInsKnoLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return instruments.readChildren(result, batch, levelNum);
}

bool TZInsKnoLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return instruments.writeChildren(result, database, levelNum);
}

namespace {

void registerInsKnoLevel()
{
    qRegisterMetaType<TZInsKnoLevel>();
}

} // namespace

// Qt runs the registration when the application object is created.
Q_COREAPP_STARTUP_FUNCTION(registerInsKnoLevel)
