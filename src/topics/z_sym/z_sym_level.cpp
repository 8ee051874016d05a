/*
 * Keeps the symbols a level asks and deals them out in rounds. readChildren passes the stored
 * numbers through the symbol list to setSymbols, takeNextSymbol draws from the pool, and
 * writeChildren stores the numbers again.
 */
#include "topics/z_sym/z_sym_level.h"

namespace {

const QString SymbolTable = QStringLiteral("L_SYMBOL");
const QString SymbolColumn = QStringLiteral("SYMBOL_NUM");

} // namespace

TZSymLevel::TZSymLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZSymLevel::~TZSymLevel() = default;

QString TZSymLevel::check() const
{
    if (mSymbols.isEmpty())
        return tr("You must select some symbols!");
    return {};
}

bool TZSymLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    QList<int> numbers;
    if (!subLevelRead(result, batch, levelNum, SymbolTable, SymbolColumn, numbers))
        return false;
    // Going through setSymbols also empties the pool, so a level read again does not go on dealing
    // from its former list.
    setSymbols(TSymbolData::instance().fromNums(numbers));
    return true;
}

bool TZSymLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return subLevelWrite(result, database, levelNum, SymbolTable, SymbolColumn, TSymbolData::nums(mSymbols));
}

QSharedPointer<TSymbol> TZSymLevel::takeNextSymbol()
{
    return mPool.take(mSymbols);
}

void TZSymLevel::setSymbols(const TSymbolList &list)
{
    mSymbols = list;
    mPool.clear();
}
