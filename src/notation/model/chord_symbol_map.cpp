/*
 * Converts the map to and from a JSON object, with toString and toInt turning the keys to text and
 * back.
 */
#include "notation/model/chord_symbol_map.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcScore, "kd.notation.score")

} // namespace

TChordSymbolMap TJsonCustomConverter<TChordSymbolMap>::fromJson(const QJsonValue &value)
{
    TChordSymbolMap map;
    // Anything but an object becomes an empty object here and so gives an empty map.
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        if (!isNumber) {
            qCWarning(lcScore) << "QMapIntStringJson.fromJson:  Ignore invalid key" << it.key() << "with value"
                               << it.value();
            continue;
        }
        // A value that is not a string is stored as empty text. "5" and "05" are the same key, and
        // the later one visited wins.
        map.insert(key, it.value().toString());
    }
    return map;
}

QJsonValue TJsonCustomConverter<TChordSymbolMap>::toJson(const TChordSymbolMap &map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(QString::number(it.key()), it.value());
    return object;
}
