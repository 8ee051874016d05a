/*
 * Stores a level's symbols as plain numbers, read and written as child rows by the base class
 * helpers, and draws the choices of a question from them.
 */
#include "topics/z_guisym/z_guisym_level.h"

#include "content/reference/guitar_symbol.h"
#include "core/random/random.h"

namespace {

// Reading and writing share these names, so that what is saved is found again.
const QString SymbolTable = QStringLiteral("L_GUITAR_SYMBOL");
const QString SymbolColumn = QStringLiteral("GS_NUM");

} // namespace

TZGuiSymLevel::TZGuiSymLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZGuiSymLevel::~TZGuiSymLevel() = default;

QString TZGuiSymLevel::check() const
{
    if (symbols.size() < 2)
        return tr("You must select at least two symbols!");
    return {};
}

bool TZGuiSymLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return subLevelRead(result, batch, levelNum, SymbolTable, SymbolColumn, symbols);
}

bool TZGuiSymLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return subLevelWrite(result, database, levelNum, SymbolTable, SymbolColumn, symbols);
}

int TZGuiSymLevel::chooseSymbols(TGuitarSymbolList &chosen, int count) const
{
    chosen.clear();
    // Drawn numbers are taken out of a copy, which prevents repeats and leaves the level
    // unchanged.
    QList<int> remaining = symbols;
    const TGuitarSymbolData &all = TGuitarSymbolData::instance();
    for (int i = 0; i < count && !remaining.isEmpty(); ++i) {
        const int number = remaining.takeAt(TRandom::randomInt(int(remaining.size())));
        // An unknown number still uses up one of the draws, so fewer than count symbols can come
        // back even if others remain.
        if (TGuitarSymbol *symbol = all.findSymbol(number))
            chosen.append(symbol);
    }
    chosen.sortByDesc();
    if (chosen.isEmpty())
        return -1;
    // Drawn after the sort, because the index must refer to the final order.
    return TRandom::randomInt(int(chosen.size()));
}
