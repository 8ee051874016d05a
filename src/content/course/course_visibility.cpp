/*
 * Builds the SQL terms that limit a query to the courses or tests a student may see. Both public
 * functions only choose the number column and leave the rest to visibilityTerms, which adds terms
 * according to the application and user numbers.
 */
#include "content/course/course_visibility.h"

#include "content/course/course_type_enums.h"
#include "database/sql/sql_literal.h"

namespace {

constexpr int WebAppNum = 4;

QString visibilityTerms(const QString &alias, const QString &numColumn, const QString &countryCode, int appNum,
                        int userNum)
{
    // Courses 900000 to 999999 are kept back from every student list.
    QString terms = QStringLiteral(" and (%1 not between 900000 and 999999)").arg(numColumn);
    // Both values go in with one arg call, so a percent sign in the country code is not taken for
    // a placeholder.
    if (appNum != WebAppNum) {
        // A course without country rows is for every country.
        terms += QStringLiteral(" and ((not exists (select 1 from G_COURSE_COUNTRY gcc where gcc.course_num = %1))"
                                " or exists (select 1 from G_COURSE_COUNTRY gcc where gcc.course_num = %1"
                                " and gcc.country = %2))")
                     .arg(numColumn, sqlStringLiteral(countryCode));
    }
    // Unfiltered applications skip the hidden test too, not just the match on APP_NUM.
    if (!isAppNumUnfiltered(appNum)) {
        terms += QStringLiteral(" and (%1.hidden = 0)").arg(alias);
        terms += QStringLiteral(" and %1.APP_NUM = %2").arg(alias).arg(appNum);
    }
    // A userNum of 0 or less means no particular user: neither the user's course list nor the
    // platform then limits the result.
    if (userNum > 0) {
        terms += QStringLiteral(" and (%1 in (select udc.course_num from VIEW_USERS_DISTINCT_COURSES udc"
                                " where udc.user_num = %2))")
                     .arg(numColumn)
                     .arg(userNum);
        terms += QStringLiteral(" and %1.TARGET_PLATFORM <> %2")
                     .arg(alias)
                     .arg(int(TCourseTypeEnumNS::TCoursePlatform::Browser));
    }
    return terms;
}

} // namespace

bool isAppNumUnfiltered(int appNum)
{
    return appNum == 0 || appNum == 3 || appNum == WebAppNum;
}

QString sqlCourseVisibility(const QString &alias, const QString &countryCode, int appNum, int userNum)
{
    return visibilityTerms(alias, alias + QStringLiteral(".course_num"), countryCode, appNum, userNum);
}

QString sqlTestVisibility(const QString &alias, const QString &countryCode, int appNum, int userNum)
{
    const QString column = alias == QLatin1String("v") ? QStringLiteral(".test_num") : QStringLiteral(".course_num");
    return visibilityTerms(alias, alias + column, countryCode, appNum, userNum);
}
