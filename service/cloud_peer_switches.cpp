#include "cloud_peer_switches.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

QString TCloudPeerSwitches::fileFor(const QString &databaseFile)
{
    return databaseFile + QStringLiteral(".switches.json");
}

bool TCloudPeerSwitches::listed(const QStringList &names, const QString &loginName)
{
    return names.contains(loginName, Qt::CaseInsensitive);
}

bool TCloudPeerSwitches::read(const QString &path, TCloudPeerSwitches &switches, QString *error)
{
    switches = TCloudPeerSwitches();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("%1: not a JSON object").arg(path);
        return false;
    }
    const QJsonObject object = document.object();
    auto names = [&object](const char *key) {
        QStringList list;
        for (const QJsonValue &value : object.value(QLatin1String(key)).toArray())
            list.append(value.toString());
        return list;
    };
    switches.schoolDisabled = object.value(QLatin1String("school_disabled")).toBool();
    switches.programDisabled = object.value(QLatin1String("program_disabled")).toBool();
    switches.studentLoginsDisabled = object.value(QLatin1String("student_logins_disabled")).toBool();
    switches.usersDisabled = names("users_disabled");
    switches.usersWithoutProgram = names("users_without_program");
    switches.emptyDetail = object.value(QLatin1String("empty_detail")).toBool();
    return true;
}
