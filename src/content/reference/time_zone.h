#pragma once

#include "core/int_text_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class QSqlDatabase;
class TTaskResult;

// A time zone of the course timeslots: its standard offset from UTC (east positive) and
// what daylight-saving time adds, in minutes. Never written by the program.
struct TTimeZone
{
    int timeZoneNum = 0;
    TTranslatedField<72> name;
    int utcOffsetMins = 0;
    int daylightOffsetMins = 0;
};

// The time zones by offset and then name; read once after the login.
class TTimeZoneList : public QList<QSharedPointer<TTimeZone>>
{
public:
    static TTimeZoneList &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    // Translates the names again and sorts them again within each offset.
    void retranslate();
    int count() const { return int(size()); }

    // The zone's offset in minutes, with its daylight offset when daylight is set; the
    // default for a number of 0 or less or one that names no zone.
    int offsetMins(int timeZoneNum, bool daylight, int defaultMins) const;
    // "(UTC+05:30) Asia/Kolkata" for every zone, in list order.
    TIntTextList values() const;
};

// "+05:30", "-00:45", "+00:00".
QString utcOffsetText(int minutes);
