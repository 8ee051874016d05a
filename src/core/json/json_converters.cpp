/*
 * Holds the converters that need no template: the integer set, the MIDI data URL and the warnings.
 * Both directions of the data URL share one prefix constant, so what is written can be recognised
 * on reading.
 */
#include "core/json/json_converters.h"

#include <QtCore/QDebug>

namespace {
const QString midiDataUrlPrefix = QStringLiteral("data:audio/midi;base64,");
}

QSet<int> intSetFromJson(const QJsonValue &value)
{
    QSet<int> set;
    const QJsonArray array = value.toArray();
    // An element that does not convert enters the set as 0, and a value that is not an array gives
    // an empty set.
    for (const QJsonValue &element : array)
        set.insert(QVariant::fromValue(element).value<int>());
    return set;
}

QJsonValue intSetToJson(const QSet<int> &set)
{
    QJsonArray array;
    for (int value : set)
        array.append(value);
    return array;
}

QJsonValue midiDataUrlFromBytes(const QByteArray &bytes)
{
    return QJsonValue(midiDataUrlPrefix + QString::fromLatin1(bytes.toBase64()));
}

bool midiDataUrlToBytes(const QJsonValue &value, QByteArray *bytes)
{
    // The prefix match is case-sensitive, and bytes stays untouched when it fails.
    const QString text = value.toString();
    if (!text.startsWith(midiDataUrlPrefix))
        return false;
    *bytes = QByteArray::fromBase64(text.mid(midiDataUrlPrefix.size()).toLatin1());
    return true;
}

void warnInvalidIntMapKey(const QString &name, const QJsonValue &value)
{
    qWarning() << "intMapFromJson: ignore invalid key" << name << "with value" << value;
}

void warnUnreadableMidiFile(const QString &error)
{
    qWarning().noquote() << QStringLiteral("***") + error;
}
