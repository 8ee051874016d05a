/*
 * Keeps the flags of the seven degrees a level may ask, moves them to and from its database row,
 * and draws one for the drill. check holds the rule for a usable level, but chooseDegree does not
 * depend on it and copes with an empty selection.
 */
#include "topics/z_sol/z_sol_level.h"

#include "core/random/random.h"
#include "database/sql/sql_query.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QMetaType>

#include <algorithm>

namespace {

const QString QuestionPlaceholder = QStringLiteral(":QUESTION_1");
const QString QuestionColumn = QStringLiteral("QUESTION_1");
const QString DegreeColumn = QStringLiteral("DEG_%1");
// The row's eighth degree column, kept at 0.
constexpr int UnusedDegree = 8;

} // namespace

TZSolLevel::TZSolLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZSolLevel::~TZSolLevel() = default;

int TZSolLevel::degreeCount() const
{
    return int(std::count(degrees.begin(), degrees.end(), true));
}

QString TZSolLevel::check() const
{
    // The degrees are tested first, so a level failing both tests reports only this message.
    if (degreeCount() < 2)
        return tr("You must select at least two scale degrees!");
    if (!question)
        return tr("You must select at least one question type!");
    return {};
}

void TZSolLevel::bindValues(TSqlQuery &query) const
{
    query.bindBool(QuestionPlaceholder, question);
    // Columns count from 1 and the array from 0: DEG_5 takes its value from index 4.
    for (int degree = 1; degree <= DegreeCount; ++degree)
        query.bindBool(DegreeColumn.arg(degree), degrees[std::size_t(degree - 1)]);
    query.bindBool(DegreeColumn.arg(UnusedDegree), false);
}

void TZSolLevel::readValues(TSqlQuery &query)
{
    question = query.valueBool(QuestionColumn);
    for (int degree = 1; degree <= DegreeCount; ++degree)
        degrees[std::size_t(degree - 1)] = query.valueBool(DegreeColumn.arg(degree));
}

int TZSolLevel::chooseDegree() const
{
    // Collecting the selected degrees first gives each the same chance: with 1, 3 and 5 selected,
    // a drawn index of 1 gives degree 3.
    QList<int> selected;
    for (int degree = 1; degree <= DegreeCount; ++degree) {
        if (degrees[std::size_t(degree - 1)])
            selected.append(degree);
    }
    if (selected.isEmpty())
        return -1;
    return selected.at(TRandom::randomInt(int(selected.size())));
}

namespace {

void registerSolLevel()
{
    // Makes the type known to Qt's meta-type system by name once the application object starts.
    qRegisterMetaType<TZSolLevel>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSolLevel)
