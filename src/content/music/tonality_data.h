#pragma once

#include "core/int_text_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>
#include <vector>

class TTaskResult;

// One tonality as the content table c_tonality describes it.
class TTonalityItem
{
public:
    // "Minor" for both minor tonalities whose keys are computed, else the name.
    QString displayName() const;

    int number = 1;
    TTranslatedField<44> name;
    bool isMinor = false;
    // Scale degrees per octave: the degree searches of a key look at degrees 1..numSteps.
    int numSteps = 7;
    QList<int> validDegrees;
    QString modeName;
};

// The process-wide table of tonalities, read from c_tonality with the metre tables after
// sign-in and only read afterwards. A tonality it does not hold (or every tonality before
// it is read) answers the built-in major item.
class TTonalityData
{
public:
    static TTonalityData &instance();

    int count() const { return mCount; }
    bool isMinor(int number) const;
    const TTonalityItem &item(int number) const;
    // 2 when the tonality is minor, else 1.
    int majorOrMinor(int number) const;
    // Replaces the table with the rows of c_tonality in their sequence; false, with the
    // reason in the result, when they cannot be read (the table is then empty).
    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    // After a language change.
    void retranslate();
    // Every tonality in table order, id = number: harmonic minor as "Minor" and the
    // natural minor left out, so that a list offers one minor.
    TIntTextList tonalityList() const;
    TIntTextList tonalityListFiltered(const QList<int> &numbers) const;

private:
    TTonalityData();

    void clear();

    TTonalityItem mDefaultItem;
    QHash<int, const TTonalityItem *> mByNumber;
    std::vector<std::unique_ptr<TTonalityItem>> mItems;
    int mCount = 0;
};
