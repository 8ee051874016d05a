/*
 * Checks a stored choice, lists the keys it offers and sums it up in one line. The summary runs
 * the validation first and shows its message instead when there is one; for a Key choice it then
 * names the keys from the same candidate list that callers can draw from.
 */
#include "notation/transpose/transpose_options.h"

#include "content/music/interval.h"
#include "notation/transpose/transpose_location_p.h"
#include "notation/transpose/transpose_texts_p.h"

#include <QtCore/QStringList>

namespace Transpose {

namespace {

// A Key choice names at most this many keys before summing up the rest.
constexpr int keyNamesShownAll = 5;
// Shortening starts at six keys, which show four names and "2 others", so the remainder is never a
// single key.
constexpr int keyNamesShownFirst = 4;

} // namespace

QJsonValue Options::location() const
{
    return QJsonValue();
}

void Options::setLocation(const QJsonValue &value)
{
    directionFromLocation(value, direction);
}

KeyList Options::keyCandidates() const
{
    using namespace TTonalityNS;
    const bool majors = tonality == tonNone || tonality == tonMajor;
    const bool minors = tonality == tonNone || tonality == tonHarmonicMinor;
    KeyList list;
    for (int n = 0; n <= 7; ++n) {
        // Zero is listed once, since 0 and -0 would add the same keys twice.
        const QList<int> counts = n == 0 ? QList<int>{ 0 } : QList<int>{ n, -n };
        for (const int count : counts) {
            // Testing membership makes the order and duplicates of keySigs irrelevant, and counts
            // beyond seven are ignored. With 1 and -1 stored and tonNone, the result is G major, E
            // minor, F major, D minor.
            if (!keySigs.contains(count))
                continue;
            if (majors)
                list.keys.append(TKey(tonMajor, n, count >= 0));
            if (minors)
                list.keys.append(TKey(tonHarmonicMinor, n, count >= 0));
        }
    }
    return list;
}

QString Options::toText() const
{
    // Past this check the type is Interval, Key or Original and there is at least one clef.
    const QString error = validate();
    if (!error.isEmpty())
        return error;
    QString text;
    if (type == Type::Interval) {
        text = tr("Interval %1").arg(intervalName(interval));
    } else if (type == Type::Key) {
        const QList<TKey> keys = keyCandidates().keys;
        const bool shortened = keys.size() > keyNamesShownAll;
        QStringList names;
        for (const TKey &key : keys.mid(0, shortened ? keyNamesShownFirst : keys.size()))
            names.append(key.name());
        text = (keys.size() == 1 ? tr("Key") : tr("Keys")) + QLatin1Char(' ') + names.join(QStringLiteral(", "));
        if (shortened)
            text += tr(", and %1 others").arg(keys.size() - keyNamesShownFirst);
    }
    text += QLatin1Char(' ') + directionWord(direction);
    QStringList clefNames;
    for (const TClefType clef : clefs)
        clefNames.append(clefText(clef));
    text += QStringLiteral("; ") + (clefs.size() == 1 ? tr("Clef") : tr("Clefs")) + QLatin1Char(' ')
        + clefNames.join(QStringLiteral(", "));
    return text;
}

QString Options::validate() const
{
    switch (type) {
    case Type::Interval:
        if (interval == TIntervalNameNS::intNone)
            return tr("Please select an interval.");
        // An interval needs an explicit direction because paramsFromOptions takes anything other
        // than Up as down.
        if (direction != Direction::Up && direction != Direction::Down)
            return tr("Please select direction Up or Down for interval.");
        break;
    case Type::Key:
        if (keySigs.isEmpty())
            return tr("Please select at least one key.");
        break;
    case Type::Original:
        break;
    // Both None and Instrument end here.
    default:
        return tr("Please select a transpose type.");
    }
    if (clefs.isEmpty())
        return tr("Please select at least one clef.");
    return QString();
}

} // namespace Transpose
