/*
 * Turns the JSON switch file into a value that serves one decision. Nothing is cached between
 * calls: the file is opened and parsed anew each time, so an edit takes effect at the next read. A
 * failed read is told by the result and an error text, except on the way that asks for the
 * attachment store alone, which falls back to its normal state.
 */
#include "cloud_peer_switches.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

QString TCloudPeerSwitches::fileFor(const QString &databaseFile)
{
    return databaseFile + QStringLiteral(".switches.json");
}

TCloudPeerSwitches::AttachmentStore TCloudPeerSwitches::attachmentStoreOf(const QString &path)
{
    TCloudPeerSwitches switches;
    QString error;
    // An "attachment_store" of "slow" makes read fail, so the store works as usual here.
    return read(path, switches, &error) ? switches.attachmentStore : AttachmentStore::Works;
}

bool TCloudPeerSwitches::listed(const QStringList &names, const QString &loginName)
{
    return names.contains(loginName, Qt::CaseInsensitive);
}

bool TCloudPeerSwitches::read(const QString &path, TCloudPeerSwitches &switches, QString *error)
{
    // Reset first, so that a reused value keeps no switch of an earlier read and a missing file
    // leaves all of them off.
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
    // Broken JSON and an empty file give a null document, which is no object either, so this one
    // test covers them along with a top-level array.
    if (!document.isObject()) {
        *error = QStringLiteral("%1: not a JSON object").arg(path);
        return false;
    }
    const QJsonObject object = document.object();
    // A missing key or a value that is no array gives an empty list.
    auto names = [&object](const char *key) {
        QStringList list;
        for (const QJsonValue &value : object.value(QLatin1String(key)).toArray())
            list.append(value.toString());
        return list;
    };
    // Only a JSON true turns a switch on: 1 or "true" in quotes reads as false.
    switches.schoolDisabled = object.value(QLatin1String("school_disabled")).toBool();
    switches.programDisabled = object.value(QLatin1String("program_disabled")).toBool();
    switches.studentLoginsDisabled = object.value(QLatin1String("student_logins_disabled")).toBool();
    switches.usersDisabled = names("users_disabled");
    switches.usersWithoutProgram = names("users_without_program");
    switches.emptyDetail = object.value(QLatin1String("empty_detail")).toBool();
    const QJsonValue store = object.value(QLatin1String("attachment_store"));
    if (store.isUndefined() || store.isNull())
        return true;
    // A value that is no string, such as 1, gives an empty text and ends in the error below. The
    // switches read before it stay filled in then, so callers have to go by the result.
    const QString storeText = store.toString();
    if (storeText == QLatin1String("refuse")) {
        switches.attachmentStore = AttachmentStore::Refuses;
    } else if (storeText == QLatin1String("fail")) {
        switches.attachmentStore = AttachmentStore::Fails;
    } else if (storeText == QLatin1String("stall")) {
        switches.attachmentStore = AttachmentStore::Stalls;
    } else {
        *error = QStringLiteral("%1: attachment_store is \"refuse\", \"fail\" or \"stall\"").arg(path);
        return false;
    }
    return true;
}
