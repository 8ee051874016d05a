#include "content/topics/syllabus_list.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QStringList>

namespace {

// The levels of the syllabi that follow the school's terminology.
const QString FollowingLevels =
    QStringLiteral("  (select l.level_def_num    from g_level l left join g_syllabus s on s.syllabus_num = "
                   "l.syllabus_num    where s.allow_terminology_change = 1)");

// The level tables whose chord symbols show as Roman numerals or figured bass, Yarvela's
// first.
const QStringList ChordSymbolTables = {QStringLiteral("y_chopro"), QStringLiteral("y_advchopro"),
                                       QStringLiteral("z_chopro"), QStringLiteral("z_advchopro"),
                                       QStringLiteral("z_diacho")};

const QStringList CadenceTables = {QStringLiteral("y_cad"), QStringLiteral("z_cad")};

QString lines(const QStringList &parts)
{
    return parts.join(QLatin1Char('\n'));
}

} // namespace

// Only the American terminology with the perfect authentic cadence has a name at place 1
// of a cadence level's list: leaving it drops that place and closes the gap, taking it up
// opens the gap again and, for a level that names place 0, fills it. The places move in an
// order that never puts two names of one level on the same place.
bool TSyllabusList::changeSyllabiTerminology(TTaskResult &result, const QSqlDatabase &database,
                                             int rhythmTerminology, bool romanNumerals,
                                             TCadenceTerminologyNS::TCadenceTerminology oldCadence,
                                             TCadenceTerminologyNS::TCadenceTerminology newCadence,
                                             TerminologyParts parts)
{
    using namespace TCadenceTerminologyNS;
    TSqlQuery query(database);
    const auto run = [&](const QString &sql) { return query.exec(result, sql); };

    if (parts.testFlag(RhythmNames)
        && !run(lines({QStringLiteral("update g_drill_options d"),
                    QStringLiteral("set d.rhythm_us = %1, d.rhythm_uk = %2")
                        .arg(rhythmTerminology == 1 ? 1 : 0)
                        .arg(rhythmTerminology == 0 ? 1 : 0),
                    QStringLiteral("where d.drill_options_num in"),
                    QStringLiteral("(select s.drill_options_num from g_syllabus s where s.allow_terminology_change = "
                                   "1)")})))
        return false;

    for (const QString &table : ChordSymbolTables) {
        if (!parts.testFlag(ChordSymbols))
            break;
        if (!run(lines({QStringLiteral("update %1 t").arg(table),
                        QStringLiteral("set t.cs_roman = %1, t.cs_figured_bass = %2")
                            .arg(romanNumerals ? 1 : 0)
                            .arg(romanNumerals ? 0 : 1),
                        QStringLiteral("where t.level_def_num in %1").arg(FollowingLevels)})))
            return false;
    }

    if (oldCadence != newCadence) {
        const QString oldCadenceLevels =
            QStringLiteral("  (select cl.level_def_num from y_cad cl where cl.terminology = %1   union select "
                           "cl.level_def_num from z_cad cl where cl.terminology = %1)")
                .arg(int(oldCadence));
        if (oldCadence == ct_usa_perf_auth) {
            if (!run(QStringLiteral("delete from l_cad_name where name_index = 1 and level_def_num in %1 and "
                                    "level_def_num in %2")
                         .arg(FollowingLevels, oldCadenceLevels))
                || !run(QStringLiteral("update l_cad_name set name_index = name_index - 1 where name_index > 0 and "
                                       "level_def_num in %1 and level_def_num in %2 order by name_index asc ")
                            .arg(FollowingLevels, oldCadenceLevels)))
                return false;
        } else if (newCadence == ct_usa_perf_auth) {
            if (!run(QStringLiteral("update l_cad_name set name_index = name_index + 1 where name_index > 0 and "
                                    "level_def_num in %1 and level_def_num in %2 order by name_index desc ")
                         .arg(FollowingLevels, oldCadenceLevels))
                || !run(lines({QStringLiteral("insert into l_cad_name (name_index, level_def_num)"),
                               QStringLiteral("select 1, l.level_def_num from g_level l"),
                               QStringLiteral("left join g_syllabus s on s.syllabus_num = l.syllabus_num"),
                               QStringLiteral("left join l_cad_name lc on l.level_def_num = lc.level_def_num"),
                               QStringLiteral("where s.allow_terminology_change = 1 and lc.name_index = 0"),
                               QStringLiteral("and l.level_def_num in %1").arg(oldCadenceLevels)})))
                return false;
        }
        for (const QString &table : CadenceTables) {
            if (!run(QStringLiteral("update %1 a set a.terminology = %2 where a.terminology = %3 and a.level_def_num "
                                    "in ")
                         .arg(table)
                         .arg(int(newCadence))
                         .arg(int(oldCadence))
                     + FollowingLevels))
                return false;
        }
    }

    // The level parameters are read from the database whenever a level loads; only the
    // rhythm names live in the list.
    for (const TSyllabusPtr &syllabus : std::as_const(*this)) {
        if (!parts.testFlag(RhythmNames) || !syllabus->allowTerminologyChange)
            continue;
        syllabus->drillOptions.rhythmUS = rhythmTerminology == 1;
        syllabus->drillOptions.rhythmUK = rhythmTerminology == 0;
    }
    return true;
}
