/*
 * Loads the tonalities of c_tonality and answers lookups by number from memory. readDB builds the
 * items into an owning vector and a hash of plain pointers to them. Lookups go through item(),
 * which falls back to a built-in major entry, so callers need no check for an unknown number. A
 * reload destroys the old items, so a reference obtained from item() must not be kept across
 * readDB.
 */
#include "content/music/tonality_data.h"

#include "content/music/tonality.h"
#include "core/task_result.h"
#include "core/text/text_helpers.h"
#include "database/sql/sql_query.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>

using namespace TTonalityNS;

namespace {

bool isComputedMinor(int number)
{
    return number == tonHarmonicMinor || number == tonMelodicMinor;
}

// A numSteps of 7 gives 1, 2, ... 7; zero or less gives an empty list.
QList<int> allDegrees(int numSteps)
{
    QList<int> degrees;
    for (int degree = 1; degree <= numSteps; ++degree)
        degrees.append(degree);
    return degrees;
}

} // namespace

QString TTonalityItem::displayName() const
{
    if (isComputedMinor(number))
        return QCoreApplication::translate("TTonalityItem", "Minor");
    return name.text();
}

TTonalityData::TTonalityData()
{
    mDefaultItem.name.setSource(QStringLiteral(QT_TRANSLATE_NOOP("c_tonality.tonality_name", "Major")), true);
    // The fallback entry keeps the field default of 7 steps, so its valid degrees are 1 to 7.
    mDefaultItem.validDegrees = allDegrees(mDefaultItem.numSteps);
}

TTonalityData &TTonalityData::instance()
{
    static TTonalityData data;
    return data;
}

void TTonalityData::clear()
{
    // The hash goes first because its pointers refer to the items that mItems is about to destroy.
    mByNumber.clear();
    mItems.clear();
    mCount = 0;
}

bool TTonalityData::isMinor(int number) const
{
    return item(number).isMinor;
}

const TTonalityItem &TTonalityData::item(int number) const
{
    return *mByNumber.value(number, &mDefaultItem);
}

int TTonalityData::majorOrMinor(int number) const
{
    return isMinor(number) ? tonHarmonicMinor : tonMajor;
}

bool TTonalityData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * FROM c_tonality tn ORDER BY tn.tonality_sequence")))
        return false;
    while (query.next()) {
        auto item = std::make_unique<TTonalityItem>();
        item->number = query.valueInt(QStringLiteral("TONALITY_NUM"));
        item->name.setSource(query.valueString(QStringLiteral("TONALITY_NAME")), true);
        item->isMinor = query.valueInt(QStringLiteral("IS_MINOR")) != 0;
        item->numSteps = query.valueInt(QStringLiteral("NUM_STEPS"));
        item->validDegrees = parseIntList(query.valueString(QStringLiteral("VALID_DEGREES")));
        // A row without listed degrees allows the whole scale, so a 7-step row gets 1 to 7.
        if (item->validDegrees.isEmpty())
            item->validDegrees = allDegrees(item->numSteps);
        const QString modeName = tonalityModeName(item->number);
        item->modeName = modeName.isEmpty() ? QStringLiteral("major") : modeName;
        // The heap object keeps its address when the unique_ptr moves into the vector, so the
        // pointer in the hash stays valid. For a repeated number the later row wins lookups, while
        // both rows stay in the list.
        mByNumber.insert(item->number, item.get());
        mItems.push_back(std::move(item));
        ++mCount;
    }
    if (query.hasError()) {
        // A column that could not be read ends the rows early: nothing is kept.
        result.setDatabaseError(QStringLiteral("TTonalityData.readDB: the tonalities could not be read"),
                                query.lastError().text(), 0);
        clear();
        return false;
    }
    retranslate();
    return true;
}

void TTonalityData::retranslate()
{
    mDefaultItem.name.retranslate();
    for (const auto &item : mItems)
        item->name.retranslate();
}

TIntTextList TTonalityData::tonalityList() const
{
    TIntTextList list(int(mItems.size()));
    for (const auto &item : mItems) {
        if (item->number == tonMelodicMinor)
            continue;
        if (item->number == tonHarmonicMinor)
            list.add(item->number, QCoreApplication::translate("TTonalityData", "Minor"));
        else
            list.add(item->number, item->name.text());
    }
    return list;
}

TIntTextList TTonalityData::tonalityListFiltered(const QList<int> &numbers) const
{
    TIntTextList list;
    for (const TIntText &entry : tonalityList()) {
        if (numbers.contains(entry.value))
            list.append(entry);
    }
    return list;
}
