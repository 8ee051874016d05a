// The MusicXML import of "attributes": divisions, key and time signatures, staves, clefs,
// staff lines and transposing instruments, and the key transposition into a target key.

#include "notation/music_xml/music_xml_reader.h"

#include "content/music/interval.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/music_xml/music_xml_types.h"
#include "notation/part/notation_part.h"

#include <QtCore/QCoreApplication>

#include <cstdlib>
#include <limits>
#include <utility>

namespace {

QString directionWord(const TTranspositionInterval &interval)
{
    return interval.direction == TDirectionNS::dirDown ? QStringLiteral("down") : QStringLiteral("up");
}

} // namespace

void TMusicXmlReader::keySigApplyToStaves(const TKeySignature &keySig, int staff)
{
    for (int s = 1; s <= partStaffCount; ++s) {
        if (staff == 0 || s == staff)
            staffPart(s)->KeySigApply(keySig, measureIndex);
    }
}

void TMusicXmlReader::readAttributes()
{
    int divisions = 0;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("divisions")) {
            divisions = elementInt(1, 16000);
        } else if (name == QLatin1StringView("key")) {
            // A measure holds one key and one clef a staff, from its start.
            if (totalDivisions > 0)
                dropped(Dropped::KeyInsideBar);
            readKey();
        } else if (name == QLatin1StringView("time")) {
            readTime();
        } else if (name == QLatin1StringView("staves")) {
            const int staves = elementInt(1, 10);
            if (stream.hasError())
                break;
            // Further staves are further score parts right after the part's last staff.
            while (partStaffCount < staves) {
                TNotationPart *last = staffPart(partStaffCount);
                TNotationPart *copy = last->Clone(true, false, false);
                score->PartInsert(score->PartIndexOf(last) + 1, copy);
                ++partStaffCount;
            }
        } else if (name == QLatin1StringView("clef")) {
            keysApply();
            if (totalDivisions > 0)
                dropped(Dropped::ClefInsideBar);
            readClef();
        } else if (name == QLatin1StringView("staff-details")) {
            keysApply();
            readStaffDetails();
        } else if (name == QLatin1StringView("transpose")) {
            keysApply();
            readTranspose();
        } else if (name == QLatin1StringView("measure-style")) {
            readMeasureStyle();
        } else {
            skipCurrentElement();
        }
    }
    if (!stream.hasError())
        keysApply();
    if (!stream.hasError() && divisions > 0) {
        divisionsPerWhole = 4 * divisions;
        measureLengthUpdate();
    }
}

void TMusicXmlReader::readClef()
{
    const int staff = staffNumberRead();
    QString sign;
    int line = 0;
    int shift = 0;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("sign"))
            sign = readElementText();
        else if (name == QLatin1StringView("line"))
            line = elementInt(1, 5);
        else if (name == QLatin1StringView("clef-octave-change"))
            shift = elementInt(-NotationClefShiftMax, NotationClefShiftMax);
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;
    // Without a line each sign stands on its usual one.
    const int type = musicXmlClefType(sign, line > 0 ? line : musicXmlClefStandardLine(sign));
    if (type < 0) {
        fail(QStringLiteral("Unexpected sign '%1' and line %2 combination.").arg(sign).arg(line));
        return;
    }
    if (type == TClefTypeNS::ctPercussion)
        shift = 0;
    staffPart(staff)->ClefSetAt(type, shift, measureIndex);
}

void TMusicXmlReader::keysApply()
{
    const QList<KeyRead> keys = std::exchange(keysPending, {});
    for (const KeyRead &key : keys) {
        if (stream.hasError())
            return;
        keyApply(key);
    }
}

void TMusicXmlReader::keyApply(const KeyRead &key)
{
    if (key.staff > partStaffCount) {
        fail(QCoreApplication::translate("TXmlStreamReader", "Attribute %1 value %2 is outside the allowed range %3 to %4.")
                 .arg(QStringLiteral("staff number"))
                 .arg(key.staff)
                 .arg(1)
                 .arg(partStaffCount));
        return;
    }
    const int tonality = key.modeGiven ? tonalityFromModeName(key.mode) : int(TTonalityNS::tonNone);
    const TKeySignature written(std::abs(key.fifths), key.fifths >= 0);
    TKeySignature keySig = written;

    if (targetKey.keyTonality != TTonalityNS::tonNone) {
        if (key.modeGiven && tonality != targetKey.keyTonality) {
            fail(QStringLiteral("Mismatching transposition tonality expected %1, got %2.")
                     .arg(TTonalityData::instance().item(targetKey.keyTonality).displayName(), key.mode));
            return;
        }
        const TKey fileKey(targetKey.keyTonality, keySig);
        const TNoteName fileTonic = fileKey.tonicNoteName();
        const TNoteName targetTonic = targetKey.tonicNoteName();
        if (fileTonic == targetTonic) {
            keyTransposition = TTranspositionInterval();
        } else {
            // Upwards within the octave; more than a fifth up goes down by the inversion.
            const int fileOctave = fileTonic < targetTonic ? 5 : 4;
            TIntervalName interval = intervalBetween(fileTonic, targetTonic, fileOctave, 5, false);
            TDirection direction = TDirectionNS::dirUp;
            if (interval > TIntervalNameNS::intPer5) {
                interval = intervalInversion(interval);
                direction = TDirectionNS::dirDown;
            }
            keyTransposition = TTranspositionInterval(interval, direction);
            qCDebug(lcNotationMusicXml).noquote()
                << "Transposing from key" << fileKey.name() << "to" << targetKey.name() << "by"
                << directionWord(keyTransposition) << intervalShortName(interval);
        }
        keySig = targetKey.keySignature;
    }

    keySigApplyToStaves(keySig, key.staff);
    // Each key keeps its mode in the measure it starts; a change of mode alone starts a
    // key too.
    for (int s = 1; s <= partStaffCount; ++s) {
        if (key.staff != 0 && s != key.staff)
            continue;
        const TNotationPart *part = staffPart(s);
        TNotationMeasure *measure = measureIndex >= 0 && measureIndex < part->MeasureCount()
            ? part->MeasureAt(measureIndex)
            : nullptr;
        if (!measure)
            continue;
        const int before = measureIndex > 0 ? part->KeyTonalityAt(measureIndex - 1) : 0;
        if (measure->keySigCopyPrev && tonality != 0 && before != 0 && tonality != before)
            measure->keySigCopyPrev = false;
        if (measureIndex == 0 || !measure->keySigCopyPrev)
            measure->keyTonality = tonality;
    }
    // The accidental table and the mode of Roman-numeral chords follow the first staff.
    if (key.staff > 1)
        return;
    keyTonalityCurrent = tonality;
    // Written accidentals are weighed against the key they were written in, also when the
    // score takes the target key.
    score->KeySigSet(written);
    accidentalsKeyFill();
    score->KeySigSet(keySig);
}

void TMusicXmlReader::keyTonalitiesFinish()
{
    // The score took the mode of the key it took; a key of that mode, or of none, says
    // nothing more.
    for (int p = 0; p < score->PartCount(); ++p) {
        const TNotationPart *part = score->Part(p);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            TNotationMeasure *measure = part->MeasureAt(m);
            if ((m > 0 && measure->keySigCopyPrev) || measure->keyTonality == score->keyTonality)
                measure->keyTonality = 0;
        }
    }
}

void TMusicXmlReader::readKey()
{
    // A key with a staff number is that staff's alone; without one, every staff's. The
    // staves of the part may be told after the key, so keys apply once they are known.
    KeyRead key;
    if (hasAttribute(QStringLiteral("number")))
        key.staff = attributeInt(QStringLiteral("number"), 1, 10, QStringLiteral("staff number"));
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("mode")) {
            key.mode = readElementText();
            key.modeGiven = true;
        } else if (name == QLatin1StringView("fifths")) {
            key.fifths = elementInt(-7, 7);
        } else {
            if (name == QLatin1StringView("key-step"))
                key.nonTraditional = true;
            skipCurrentElement();
        }
    }
    if (stream.hasError())
        return;
    // The score's key signatures go by fifths: the notes keep the accidentals they spell.
    if (key.nonTraditional)
        dropped(Dropped::NonTraditionalKey);
    if (key.modeGiven && tonalityFromModeName(key.mode) == TTonalityNS::tonNone) {
        fail(QStringLiteral("Unexpected mode value '%1'.").arg(key.mode));
        return;
    }
    keysPending.append(key);
}

void TMusicXmlReader::readStaffDetails()
{
    const int staff = staffNumberRead();
    int lines = 0;
    while (readNextStartElement()) {
        if (stream.name() == QLatin1StringView("staff-lines"))
            lines = elementInt(1, 5);
        else
            skipCurrentElement();
    }
    if (stream.hasError() || lines == 0)
        return;
    if (lines != 1 && lines != 5) {
        fail(QStringLiteral("Unexpected staff-lines %1.").arg(lines));
        return;
    }
    staffPart(staff)->StaffLinesSet(lines, measureIndex);
}

void TMusicXmlReader::readTime()
{
    QString symbol = attribute(QStringLiteral("symbol"));
    int beats = 0;
    int beatType = 0;
    // Each beats/beat-type pair as written: several, or beats added up ("3+2"), make a
    // composite time signature.
    QStringList pairs;
    bool addedBeats = false;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("beats")) {
            const QString text = readElementText().trimmed();
            if (text.contains(QLatin1Char('+'))) {
                addedBeats = true;
                pairs.append(text);
            } else {
                beats = textInt(text, 1, 100, QStringLiteral("beats"));
                pairs.append(QString::number(beats));
            }
        } else if (name == QLatin1StringView("beat-type")) {
            beatType = elementInt(2, 16);
            if (!pairs.isEmpty())
                pairs.last() += QLatin1Char('/') + QString::number(beatType);
        } else if (name == QLatin1StringView("time-symbol")) // as the program's earlier exports wrote it
            symbol = readElementText();
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;
    // A bar holds one time signature of one number of beats.
    if (pairs.size() > 1 || addedBeats) {
        fail(QStringLiteral("Composite time signature %1 is not supported.").arg(pairs.join(QLatin1Char('+'))));
        return;
    }
    // The symbol only says how the signature is drawn: common and cut time stand for 4/4
    // and 2/2 (or for a time without beats); over other beats the numbers hold.
    const bool noBeats = beats == 0 && beatType == 0;
    int code = TTimeSigNS::tsNone;
    if (symbol == QLatin1String("common") && (noBeats || (beats == 4 && beatType == 4))) {
        code = TTimeSigNS::tsC;
    } else if (symbol == QLatin1String("cut") && (noBeats || (beats == 2 && beatType == 2))) {
        code = TTimeSigNS::tsCC;
    } else if (symbol.isEmpty() || symbol == QLatin1String("normal") || symbol == QLatin1String("common")
               || symbol == QLatin1String("cut")) {
        code = TTimeSigData::findTimeSigNum(beats, beatType);
        if (code == TTimeSigNS::tsNone) {
            fail(QStringLiteral("Unexpected beats '%1' and beat-type %2 combination.").arg(beats).arg(beatType));
            return;
        }
        if (!symbol.isEmpty() && symbol != QLatin1String("normal"))
            warn(QStringLiteral("The %1 time symbol over %2/%3 is drawn as numbers.").arg(symbol).arg(beats).arg(beatType));
    } else {
        fail(QStringLiteral("Unexpected time-symbol '%1'.").arg(symbol));
        return;
    }
    TNotationBar *bar = score->BarAt(measureIndex);
    const TTimeSigItem &item = TTimeSigData::timeSig(code);
    if (firstPartMeasures >= 0) {
        // The parts of a bar share its length: a later part may draw it otherwise (6/8 in
        // a bar of 3/4), never make it longer or shorter.
        const TTimeSigItem &barItem = barTimeSig(*bar);
        if (qint64(item.beatCount) * barItem.beatType != qint64(barItem.beatCount) * item.beatType) {
            fail(QStringLiteral("Time signature %1/%2 differs in length from the %3/%4 that the first part gives the bar.")
                     .arg(item.beatCount)
                     .arg(item.beatType)
                     .arg(barItem.beatCount)
                     .arg(barItem.beatType));
            return;
        }
    }
    timeSig = item;
    timeSigGiven = true;
    measureLengthUpdate();

    // The first MusicXML part read decides the bars' time signatures, whatever its place in
    // the part list.
    if (firstPartMeasures < 0) {
        bar->meterCode = code;
        if (measureIndex > 0 && code != score->defaultMeter)
            bar->timeSigCopyPrev = false;
        score->defaultMeter = code;
    }
    for (int s = 1; s <= partStaffCount; ++s) {
        TNotationMeasure *measure = staffPart(s)->MeasureAt(measureIndex);
        measure->meterCode = code;
        measure->timeSigCopyBar = code == bar->meterCode;
    }
}

void TMusicXmlReader::readTranspose()
{
    const bool numbered = hasAttribute(QStringLiteral("number"));
    const int staff = numbered ? staffNumberRead() : 0;
    int diatonic = 0;
    int chromatic = 0;
    int octaveChange = 0;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("diatonic"))
            diatonic = elementInt(-7, 7);
        else if (name == QLatin1StringView("chromatic"))
            chromatic = elementInt(-12, 12);
        else if (name == QLatin1StringView("octave-change"))
            octaveChange = elementInt(-5, 5);
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;
    const int sign = diatonic < 0 ? -1 : 1;
    const TIntervalName interval = intervalFromStepsAndSemitones(std::abs(diatonic), chromatic * sign);
    if (interval == TIntervalNameNS::intNone) {
        fail(QStringLiteral("Unexpected transpose diatonic %1 and chromatic %2 combination.")
                 .arg(diatonic)
                 .arg(chromatic));
        return;
    }
    staffTransposition = TTranspositionInterval(interval, diatonic < 0 ? TDirectionNS::dirDown : TDirectionNS::dirUp);
    // The notes sound that many octaves from where the interval takes them.
    staffOctaveChange = octaveChange;

    const TKey written(TTonalityNS::tonMajor, staffPart(numbered ? staff : 1)->KeySigGet());
    const TKey sounding = written.transpose(interval, staffTransposition.direction, TTonalityNS::tonNone);
    qCDebug(lcNotationMusicXml).noquote() << "Transposing from key" << written.name() << "to" << sounding.name()
                                          << "by" << directionWord(staffTransposition)
                                          << intervalShortName(interval) << "staff number" << staff;
    // A tonic that no key signature spells leaves the key signature as written.
    if (sounding.keySignature.accidentals >= 0 && sounding.keySignature.accidentals <= 7)
        keySigApplyToStaves(sounding.keySignature, staff);
}

int TMusicXmlReader::staffNumberRead()
{
    if (!hasAttribute(QStringLiteral("number")))
        return 1;
    const int staff = attributeInt(QStringLiteral("number"), 1, partStaffCount, QStringLiteral("staff number"));
    return stream.hasError() ? 1 : staff;
}

TNotationPart *TMusicXmlReader::staffPart(int staff) const
{
    return score->Part(partFirstStaff + staff - 1);
}

const TTimeSigItem &TMusicXmlReader::barTimeSig(const TNotationBar &bar)
{
    // A bar without a time signature is laid out in 4/4.
    return TTimeSigData::timeSig(bar.meterCode == TTimeSigNS::tsNone ? int(TTimeSigNS::ts44) : bar.meterCode);
}

QString TMusicXmlReader::timeSigMissingNote() const
{
    return timeSigGiven ? QString()
                        : QStringLiteral(" The document gives no time signature, and a measure without one is read as 4/4.");
}

int TMusicXmlReader::durationRead()
{
    if (timeSigGiven)
        return elementInt(0, measureLength);
    // A duration beyond the 4/4 bar that a missing time signature gives says why it is too long.
    const int duration = elementInt(0, std::numeric_limits<int>::max());
    if (!stream.hasError() && duration > measureLength)
        fail(QCoreApplication::translate("TXmlStreamReader", "Element %1 value %2 is outside the allowed range %3 to %4.")
                 .arg(QStringLiteral("duration"))
                 .arg(duration)
                 .arg(0)
                 .arg(measureLength)
             + timeSigMissingNote());
    return duration;
}

void TMusicXmlReader::measureLengthUpdate()
{
    measureLength = timeSig.beatType > 0 ? divisionsPerWhole * timeSig.beatCount / timeSig.beatType
                                         : divisionsPerWhole;
}
