// The MusicXML import at document level: the top element, the part list with its score
// parts and instruments, and the parts, whose measures have readers of their own.

#include "notation/music_xml/music_xml_reader.h"

#include "content/music/clef_type.h"
#include "content/music/time_sig_data.h"
#include "content/reference/instrument_data.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <QtCore/QIODevice>

// Its lines come for every bar, chord and warning: off unless a logging rule turns them on.
Q_LOGGING_CATEGORY(lcNotationMusicXml, "kd.notation.music_xml", QtWarningMsg)

namespace {

constexpr int kDrumChannel = 10;
constexpr int kLastChannel = 16;

// The text with trailing parenthesised remarks removed: "Violin (solo) (2)" is "Violin".
// A closing parenthesis without an opening one stays.
QString instrumentNameTrimmed(QString name)
{
    name = name.trimmed();
    while (name.endsWith(QLatin1Char(')'))) {
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        if (open < 0)
            break;
        name = name.left(open).trimmed();
    }
    return name;
}

} // namespace

TMusicXmlReader::TMusicXmlReader(QIODevice *device)
    : TXmlStreamReader(device)
    , timeSig(TTimeSigData::timeSig(8))
{
    // Entities are never taken from outside the document: an undeclared or external
    // entity reference ends the import instead of reading a file or the network.
    stream.setEntityResolver(nullptr);
}

TMusicXmlReader::~TMusicXmlReader() = default;

void TMusicXmlReader::accidentalsKeyFill()
{
    static constexpr int sharpOrder[7] = {3, 0, 4, 1, 5, 2, 6}; // F C G D A E B
    static constexpr int flatOrder[7] = {6, 2, 5, 1, 4, 0, 3};  // B E A D G C F
    const TKeySignature key = score->KeySigGet();
    std::array<MusicXmlAccidentalCell, 7> row{};
    const int *order = key.sharps ? sharpOrder : flatOrder;
    for (int i = 0; i < key.accidentals && i < 7; ++i)
        row[order[i]].accidental = key.sharps ? 3 : 1;
    accidentalsKey.fill(row);
}

bool TMusicXmlReader::instrumentTake(const QString &element, bool MusicXmlInstrument::*seen, QString &id,
                                     MusicXmlInstrument &instrument)
{
    id = attribute(QStringLiteral("id"));
    if (id.isEmpty())
        return fail(QStringLiteral("Missing %1 id.").arg(element));
    instrument = instrumentMap.value(id);
    if (instrument.*seen)
        return fail(QStringLiteral("Duplicate %1 id '%2'.").arg(element, id));
    return true;
}

void TMusicXmlReader::partInstrumentLookup(TNotationPart *part, const QString &name)
{
    int instrumentNum = 0;
    int keyRangeNum = 0;
    int playChannel = part->playChannel;
    int playInstrument = 0;
    if (!TInstrumentData::instance().findByName(name, instrumentNum, keyRangeNum, playChannel, playInstrument))
        return;
    part->instrumentNum = instrumentNum;
    part->instrumentKeyRangeNum = keyRangeNum;
    part->playChannel = playChannel;
    part->playInstrument = playInstrument;
    partsWithInstrument.insert(part);
}

int TMusicXmlReader::playChannelFree(const TNotationPart *part) const
{
    // How many other parts use each melodic channel; the least used one wins, the lowest
    // first, so channels are shared only once all are taken.
    QHash<int, int> uses;
    for (int i = 0; i < score->PartCount(); ++i) {
        if (score->Part(i) != part)
            ++uses[score->Part(i)->playChannel];
    }
    int best = 1;
    for (int channel = 2; channel <= kLastChannel; ++channel) {
        if (channel != kDrumChannel && uses.value(channel) < uses.value(best))
            best = channel;
    }
    return best;
}

QString TMusicXmlReader::read(TNotationScore *target)
{
    score = target;
    score->Reset();
    warningList.clear();
    droppedCounts = {};
    score->justified = TNotationJustifyNS::JustifyMulti;
    accidentalsKeyFill();

    const QString top = QStringLiteral("score-partwise");
    QString publicId;
    if (!readFirstStartElement(top, publicId) || stream.name() != top)
        fail(QStringLiteral("Missing top-level element 'score-partwise'."));
    else
        readScorePartwise();
    if (!stream.hasError())
        fillPartialBars();

    score->LoadFinish();
    keyTonalitiesFinish();
    jazzChordNotesFinish();
    score->EditorsUpdate();
    droppedWarningsAdd();
    score->importWarnings = warningList;
    score = nullptr;
    return stream.hasError() ? errorText() : QString();
}

void TMusicXmlReader::readMidiInstrument(TNotationPart *part)
{
    QString id;
    MusicXmlInstrument instrument;
    if (!instrumentTake(QStringLiteral("midi-instrument"), &MusicXmlInstrument::midiInstrumentSeen, id, instrument))
        return;
    int channel = 0;
    int program = 0;
    int unpitched = 0;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("midi-channel"))
            channel = elementInt(1, kLastChannel);
        else if (name == QLatin1StringView("midi-program"))
            program = elementInt(1, 128);
        else if (name == QLatin1StringView("midi-unpitched"))
            unpitched = elementInt(1, 128);
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;

    if (channel > 0 && (program > 0 || unpitched > 0)) {
        part->playChannel = channel;
        if (channel == kDrumChannel && unpitched > 0) {
            part->playInstrument = 0;
            // midi-unpitched counts MIDI notes from 1.
            instrument.unpitchedNoteName = midiToNoteName(unpitched - 1, true, instrument.unpitchedOctave);
        } else if (program > 0) {
            part->playInstrument = program;
        }
    }
    instrument.midiInstrumentSeen = true;
    instrument.midiChannel = channel;
    instrument.midiProgram = program;
    instrument.midiUnpitched = unpitched;
    instrumentMap.insert(id, instrument);
}

void TMusicXmlReader::readPart()
{
    const QString id = attribute(QStringLiteral("id"));
    if (id.isEmpty()) {
        fail(QStringLiteral("Missing part id."));
        return;
    }
    TNotationPart *part = partMap.value(id);
    if (!part) {
        fail(QStringLiteral("Unknown part id '%1'.").arg(id));
        return;
    }
    // A second part of one id would write its measures over the first's.
    if (partsRead.contains(id)) {
        fail(QStringLiteral("Duplicate part id '%1'.").arg(id));
        return;
    }
    partsRead.insert(id);
    partFirstStaff = score->PartIndexOf(part);
    partStaffCount = 1;
    measureIndex = -1;
    staffTransposition = TTranspositionInterval();
    staffOctaveChange = 0;

    while (readNextStartElement()) {
        if (stream.name() == QLatin1StringView("measure"))
            readMeasure();
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;
    // A part without measures has no music, and MusicXML has no form to write it back.
    if (measureIndex < 0) {
        fail(QStringLiteral("Part '%1' holds no measures.").arg(id));
        return;
    }
    // A piano-like pair of staves is braced; larger groups are not.
    if (partStaffCount == 2)
        part->hasBrace = true;
    const int measures = measureIndex + 1;
    if (firstPartMeasures < 0) {
        firstPartMeasures = measures;
        firstPartId = id;
    } else if (measures != firstPartMeasures) {
        // Matched by order, parts of different lengths would put music into wrong bars.
        fail(QStringLiteral("Part '%1' holds %2 measure(s) where part '%3' holds %4.")
                 .arg(id, QString::number(measures), firstPartId, QString::number(firstPartMeasures)));
    }
}

void TMusicXmlReader::readScoreInstrument(TNotationPart *part)
{
    QString id;
    MusicXmlInstrument instrument;
    if (!instrumentTake(QStringLiteral("score-instrument"), &MusicXmlInstrument::scoreInstrumentSeen, id, instrument))
        return;
    QString name;
    while (readNextStartElement()) {
        if (stream.name() == QLatin1StringView("instrument-name"))
            name = instrumentNameTrimmed(readElementText());
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;
    if (!name.isEmpty() && !partsWithInstrument.contains(part))
        partInstrumentLookup(part, name);
    instrument.scoreInstrumentSeen = true;
    instrument.instrumentName = name;
    instrumentMap.insert(id, instrument);
}

void TMusicXmlReader::readScorePart()
{
    const QString id = attribute(QStringLiteral("id"));
    if (id.isEmpty()) {
        fail(QStringLiteral("Missing score-part id."));
        return;
    }
    if (partMap.contains(id)) {
        fail(QStringLiteral("Duplicate score-part id '%1'.").arg(id));
        return;
    }
    TNotationPart *part = score->PartAdd(-1);
    part->playChannel = playChannelFree(part);
    partMap.insert(id, part);
    partListLines.insert(id, stream.lineNumber());

    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("part-name")) {
            part->partName = readElementText();
            if (part->partName == id)
                part->partName.clear();
            if (!part->partName.isEmpty())
                partInstrumentLookup(part, part->partName);
        } else if (name == QLatin1StringView("part-name-display")) {
            while (readNextStartElement()) {
                if (stream.name() != QLatin1StringView("display-text")) {
                    skipCurrentElement();
                    continue;
                }
                const QString text = readElementText();
                if (text != part->partName) {
                    part->partName = text;
                    partInstrumentLookup(part, text);
                }
            }
        } else if (name == QLatin1StringView("score-instrument")) {
            readScoreInstrument(part);
        } else if (name == QLatin1StringView("midi-instrument")) {
            readMidiInstrument(part);
        } else {
            skipCurrentElement();
        }
    }
}

void TMusicXmlReader::readScorePartwise()
{
    // "version" is not needed: the elements read mean the same in every version.
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("part-list")) {
            while (readNextStartElement()) {
                if (stream.name() == QLatin1StringView("score-part")) {
                    readScorePart();
                    continue;
                }
                if (stream.name() == QLatin1StringView("part-group")
                    && attribute(QStringLiteral("type")) == QLatin1String("start"))
                    dropped(Dropped::PartGroup);
                skipCurrentElement();
            }
        } else if (name == QLatin1StringView("part")) {
            readPart();
        } else {
            // Titles and creators ("work", "identification") have no place in the score.
            skipCurrentElement();
        }
    }
    if (stream.hasError())
        return;
    // A score needs a part and a bar: without them there is no music to show or write.
    if (score->PartCount() == 0) {
        fail(QStringLiteral("The document holds no parts."));
        return;
    }
    if (score->BarCount() == 0) {
        // Parts declared in the part list and never given.
        fail(QStringLiteral("Part '%1' holds no measures.").arg(partMap.key(score->Part(0))));
        return;
    }
    // A part of the part list that the document never gives gets empty bars, on the clef
    // its instrument plays from (a drum kit's percussion clef, else the treble clef), as
    // its export then writes and reads it back.
    for (int i = 0; i < score->PartCount(); ++i) {
        TNotationPart *part = score->Part(i);
        const QString id = partMap.key(part);
        if (id.isEmpty() || partsRead.contains(id))
            continue;
        part->ClefSet(part->playChannel == kDrumChannel ? int(TClefTypeNS::ctPercussion) : int(TClefTypeNS::ctTreble));
        warningList.append(QStringLiteral("Line %1: Part '%2' of the part list is not in the document: it was given "
                                          "empty bars.")
                               .arg(partListLines.value(id))
                               .arg(id));
    }
}
