#pragma once

#include "content/music/meter_item.h"
#include "content/music/tempo_range_item.h"
#include "content/music/time_sig_item.h"
#include "core/int_text_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// The process-wide time-signature data: metre types, time signatures with their
// groupings, and tempo ranges, read from the content tables after sign-in. Every lookup
// answers an item: a code that is not loaded gets the built-in 4/4 item. Filled and
// re-translated on the GUI thread only; read freely afterwards.
class TTimeSigData
{
    Q_DECLARE_TR_FUNCTIONS(TTimeSigData)

public:
    static int beatStrengthAt(int code, int tickOffset);
    // The tempo and its upper limit for a rhythm level whose shortest value is given.
    static bool defaultTempo(int code, int shortestNoteValue, int &tempo, int &upperTempo);
    // 4/4 and 2/2 answer 8 and 0, never common or cut time; tsNone when nothing matches.
    static int findTimeSigNum(int beatCount, int beatType);
    static QString meterTypeName(int code);
    // The time signature of a TIME_SIG_NUM of the tables; tsNone when it is not loaded.
    static int codeForTimeSigNum(int timeSigNum);
    // Rows read by the last load, skipped grouping rows included.
    static int rowCount();
    static bool readDB(TTaskResult &result, const QSqlDatabase &database);
    static void retranslate();
    static int tempoRangeFor(int tempo);
    static TIntTextList tempoRangeList();
    static TIntTextList tempoRangeListWithBpm();
    static const TTimeSigItem &timeSig(int code);
    static TIntTextList timeSigList();
    static TIntTextList timeSigListWithMixed();
    static TIntTextList timeSigListWithNone(const QSet<int> &codes);
    static QString timeSigName(int code);

private:
    TTimeSigData();

    static TTimeSigData &data();
    static QString listName(int code);
    void clear();
    bool readGroupings(TTaskResult &result, const QSqlDatabase &database);
    bool readMeterTypes(TTaskResult &result, const QSqlDatabase &database);
    bool readTempoRanges(TTaskResult &result, const QSqlDatabase &database);
    bool readTimeSigs(TTaskResult &result, const QSqlDatabase &database);

    int mRowCount = 0;
    QHash<int, TMeterItem> mMeterTypes;
    QHash<int, TTempoRangeItem> mTempoRanges;
    QList<int> mTempoRangeOrder;
    TTimeSigItem mDefaultItem;
    QHash<int, TTimeSigItem> mTimeSigs;
    QMap<int, int> mCodeByTimeSigNum;
};
