#pragma once

#include "content/theory_reference/chord_list.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>

#include <memory>

class QSqlDatabase;
class TChordSymbolOptions;
class TIntTextList;
class TSqlQuery;
class TChordSymbolHolders;
class TTaskResult;

// The chord library: every chord with its voicings, symbols and contexts, and the contexts
// and jazz extension names they refer to. One shared instance, read after the login.
class TChordData
{
public:
    static QSharedPointer<TChordData> instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    int count() const { return int(chords.size()); }

    void contextsByNumbers(const QList<int> &numbers, QList<QSharedPointer<TChordContext>> &list) const;
    QSharedPointer<TChordContext> findContext(int contextNum) const;
    QString jazzExtensionName(int extensionNum) const;
    void setJazzExtensionNames(const QHash<int, QString> &names) { mJazzExtensionNames = names; }
    QMap<int, QString> randomSymbolTexts(const TChordSymbolOptions &options) const;
    TIntTextList symbolChordValues() const;

    // The next symbol number, remembered until the syllabi's symbol flags are written;
    // below 1 when none could be had.
    int getNewSymbolKey(TTaskResult &result, const QSqlDatabase &database);
    // Every chord from the last to the first (taking deleted chords out of the list), then
    // the new symbols' flags. Inside a transaction that rolls back, the list, the symbols,
    // the saved contexts, the new symbol numbers and the syllabi's flags come back as they
    // were, so that writing again stores everything.
    bool writeDB(TTaskResult &result, TSqlQuery &query, const QSharedPointer<TChordSymbolHolders> &syllabi);
    // Switches every new symbol on in every syllabus, stored and in memory.
    bool writeSyllabusSymbolDB(TTaskResult &result, TSqlQuery &query, const QSharedPointer<TChordSymbolHolders> &syllabi);

    QList<int> newSymbolNums;
    TChordList chords;
    QList<QSharedPointer<TChordContext>> contexts;

private:
    QHash<int, QString> mJazzExtensionNames;
    std::shared_ptr<char> mLifeToken = std::make_shared<char>();
};
