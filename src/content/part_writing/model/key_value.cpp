#include "content/part_writing/model/key_value.h"

#include "content/part_writing/model/note_name_value.h"

#include <QtCore/QMetaEnum>

namespace TPartWriting {

Key Key::keyOnDegree(const ScaleDegree &degree) const
{
    // Tonicised keys exist for major and minor keys only; TKey also answers for the modes.
    if (key.keyTonality != TTonalityNS::tonMajor && key.keyTonality != TTonalityNS::tonHarmonicMinor)
        return Key();
    return Key(key.degreeKeys().value(TScaDeg(degree.degreeNumber(), degree.accidental), TKey()));
}

QString Key::toString() const
{
    const QMetaEnum tonalities = QMetaEnum::fromType<TTonalityNS::TTonality>();
    const char *tonality = tonalities.valueToKey(int(key.keyTonality));
    const NoteName tonic(ScaleDegree(S(S::Tonic), 0), key);
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(tonality ? tonality : ""), tonic.toShortString());
}

} // namespace TPartWriting
