/*
 * Loads the solfege signs from the database into one shared list, ordered by scale degree, each
 * with its picture bytes and size.
 */
#include "content/solfege/solfege.h"

#include "database/sql/sql_query.h"

#include <QtGui/QImage>
#include <QtSql/QSqlRecord>

TSolfegeData &TSolfegeData::instance()
{
    static TSolfegeData data;
    return data;
}

bool TSolfegeData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Cleared first, so a failed query leaves the list empty rather than with old signs.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_SOLFEGE ORDER BY SCALE_DEGREE")))
        return false;
    const QSqlRecord columns = query.record();
    const int number = columns.indexOf(QLatin1String("SOLFEGE_NUM"));
    const int name = columns.indexOf(QLatin1String("SOLFEGE_NAME"));
    const int degree = columns.indexOf(QLatin1String("SCALE_DEGREE"));
    const int picture = columns.indexOf(QStringLiteral("PIC_%1").arg(1));
    while (query.next()) {
        auto *sign = new TSolfege;
        sign->solfegeNum = query.valueIntAt(number);
        sign->scaleDegree = query.valueIntAt(degree);
        sign->name = query.valueStringAt(name);
        const QByteArray bytes = query.valueByteArrayAt(picture);
        sign->pictures.append(bytes);
        const QImage image = QImage::fromData(bytes, "PNG");
        // Missing or unreadable picture data gives the size 0 by 0, while the bytes are kept as
        // they came.
        sign->pictureSize = image.isNull() ? QSize(0, 0) : image.size();
        append(sign);
    }
    return true;
}
