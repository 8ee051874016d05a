// Prints the SQL script of the supplied time zones: the zones of tzdata's zone1970.tab
// (one per region, no aliases) with their standard and daylight-saving offsets as
// QTimeZone gives them for the reference year. Zones already in the existing script keep
// their numbers and rows; zones new to tzdata are appended under new numbers, so that
// stored zone numbers never change meaning.
//
//     kd_time_zone_rows <zone1970.tab> <existing script or -> > <new script>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kReferenceYear = 2026;

QString headerText()
{
    return QStringLiteral(
        "/*\n"
        "  Time zones for course timeslots, written by tools/generate_time_zones from tzdata's\n"
        "  zone1970.tab through QTimeZone (do not edit by hand). UTC_OFFSET_MINS is the standard\n"
        "  offset east of UTC and DAYLIGHT_OFFSET_MINS what daylight-saving time adds, both in\n"
        "  minutes, as in %1. A later run keeps these rows and appends new zones only.\n"
        "*/\n\n"
        "CREATE TABLE G_TIME_ZONE (\n"
        "    TIME_ZONE_NUM INTEGER NOT NULL PRIMARY KEY,\n"
        "    TIME_ZONE_NAME VARCHAR(100) DEFAULT '' NOT NULL,\n"
        "    UTC_OFFSET_MINS INTEGER DEFAULT 0 NOT NULL,\n"
        "    DAYLIGHT_OFFSET_MINS INTEGER DEFAULT 0 NOT NULL\n"
        ");\n"
        "COMMIT;\n\n")
        .arg(kReferenceYear);
}

QString rowText(int number, const QByteArray &zoneId)
{
    const QTimeZone zone(zoneId);
    const QDateTime winter(QDate(kReferenceYear, 1, 15), QTime(12, 0), Qt::UTC);
    const QDateTime summer(QDate(kReferenceYear, 7, 15), QTime(12, 0), Qt::UTC);
    const int standard = std::min(zone.standardTimeOffset(winter), zone.standardTimeOffset(summer));
    const int daylight = std::max(zone.daylightTimeOffset(winter), zone.daylightTimeOffset(summer));
    QString name = QString::fromLatin1(zoneId);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return QStringLiteral("INSERT INTO G_TIME_ZONE (TIME_ZONE_NUM, TIME_ZONE_NAME, UTC_OFFSET_MINS, "
                          "DAYLIGHT_OFFSET_MINS) VALUES (%1, '%2', %3, %4);")
        .arg(number)
        .arg(name)
        .arg(standard / 60)
        .arg(daylight / 60);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: kd_time_zone_rows <zone1970.tab> <existing script or ->\n");
        return 2;
    }
    QFile table(arguments.at(1));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QStringList zoneIds{QStringLiteral("UTC")};
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() >= 3)
            zoneIds.append(fields.at(2));
    }
    std::sort(zoneIds.begin() + 1, zoneIds.end());

    // Rows of the existing script, by zone name.
    QMap<QString, QString> existing;
    int lastNumber = 0;
    if (arguments.at(2) != QLatin1String("-")) {
        QFile script(arguments.at(2));
        if (script.open(QIODevice::ReadOnly | QIODevice::Text)) {
            static const QRegularExpression row(QStringLiteral("VALUES \\((\\d+), '([^']*)'"));
            while (!script.atEnd()) {
                const QString line = QString::fromUtf8(script.readLine()).trimmed();
                const QRegularExpressionMatch match = row.match(line);
                if (!match.hasMatch())
                    continue;
                existing.insert(match.captured(2), line);
                lastNumber = std::max(lastNumber, match.captured(1).toInt());
            }
        }
    }

    QTextStream out(stdout);
    out << headerText();
    QStringList rows;
    for (const auto &line : std::as_const(existing))
        rows.append(line);
    std::sort(rows.begin(), rows.end(), [](const QString &a, const QString &b) {
        static const QRegularExpression number(QStringLiteral("VALUES \\((\\d+),"));
        return number.match(a).captured(1).toInt() < number.match(b).captured(1).toInt();
    });
    for (const QString &zoneId : std::as_const(zoneIds)) {
        QString name = zoneId;
        name.replace(QLatin1Char('_'), QLatin1Char(' '));
        if (existing.contains(name) || !QTimeZone::isTimeZoneIdAvailable(zoneId.toLatin1()))
            continue;
        rows.append(rowText(++lastNumber, zoneId.toLatin1()));
    }
    for (const QString &line : std::as_const(rows))
        out << line << '\n';
    out << "COMMIT;\n";
    return 0;
}
