/*
 * Keeps the terms a level asks, reads and writes them as numbers, and deals them out in rounds
 * from the bag.
 */
#include "topics/z_ter/z_ter_level.h"

namespace {

const QString TermTable = QStringLiteral("L_TERM");
const QString TermColumn = QStringLiteral("TERM_NUM");

} // namespace

TZTerLevel::TZTerLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZTerLevel::~TZTerLevel() = default;

QString TZTerLevel::check() const
{
    if (terms.isEmpty())
        return tr("You must select some terms!");
    return {};
}

bool TZTerLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    QList<int> numbers;
    if (!subLevelRead(result, batch, levelNum, TermTable, TermColumn, numbers))
        return false;
    TTermData::instance()->termsByNumbers(terms, numbers);
    // termsByNumbers changes the list in place, so the bag, which still belongs to the former
    // list, has to be emptied separately.
    bag.clear();
    return true;
}

bool TZTerLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return subLevelWrite(result, database, levelNum, TermTable, TermColumn, TTermData::termNumbers(terms));
}

QSharedPointer<TTerm> TZTerLevel::takeNextTerm()
{
    const int excluded = TTermData::excludedQuestionLanguage();
    // The language is tested at each draw and the list itself stays whole, so writeChildren still
    // stores the excluded terms.
    return bag.take(terms, [excluded](const TTerm &term) { return excluded == 0 || term.questionLanguage != excluded; });
}
