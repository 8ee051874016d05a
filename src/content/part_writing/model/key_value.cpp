#include "content/part_writing/model/key_value.h"

#include "content/part_writing/model/note_name_value.h"

#include <QtCore/QMetaEnum>

namespace TPartWriting {

Key Key::keyOnDegree(const ScaleDegree &degree) const
{
    // Tonicised keys exist for major and minor keys only; TKey also answers for the modes.
    if (key.keyTonality != TTonalityNS::tonMajor && key.keyTonality != TTonalityNS::tonHarmonicMinor)
        return Key();
    const TScaDeg scaDeg(degree.degreeNumber(), degree.accidental);
    const QMap<TScaDeg, TKey> keys = key.degreeKeys();
    const auto found = keys.constFind(scaDeg);
    if (found != keys.cend())
        return Key(*found);
    // A degree whose tonic has no key signature in this mode has one in the other (D flat
    // minor does not exist, D flat major does: VI of F minor): an applied chord is spelled
    // the same in the major and the harmonic minor key on one tonic.
    const TTonality other = key.keyTonality == TTonalityNS::tonMajor ? TTonalityNS::tonHarmonicMinor
                                                                      : TTonalityNS::tonMajor;
    const TNoteName tonic = key.noteNameOf(scaDeg);
    if (tonic != TNoteNameNS::nnNone && scaDeg.scaleDegree >= 2 && (scaDeg.accidental == 0 || scaDeg.accidental == -1)) {
        for (bool sharps : {true, false}) {
            const int count = TKey(other, 0, sharps).accidentalCountForDegreeNote(tonic, 1);
            if (count >= 0)
                return Key(TKey(other, count, sharps));
        }
    }
    return Key();
}

QString Key::toString() const
{
    const QMetaEnum tonalities = QMetaEnum::fromType<TTonalityNS::TTonality>();
    const char *tonality = tonalities.valueToKey(int(key.keyTonality));
    const NoteName tonic(ScaleDegree(S(S::Tonic), 0), key);
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(tonality ? tonality : ""), tonic.toShortString());
}

} // namespace TPartWriting
