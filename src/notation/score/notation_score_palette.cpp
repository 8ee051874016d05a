/*
 * Reads and writes the score's palette element, which carries question settings, library texts,
 * per-part voice editing and a few nested blocks. Two tables tie attribute names to members of the
 * score, so that reading, the test for whether the element is needed and writing go through the
 * same lists. Reading first looks for the version attribute, then resets some settings, applies
 * the attributes in document order and hands the child elements to their readers. Writing starts
 * with PaletteNeedsWriting and emits the attributes before the first child. Unknown names are
 * logged and passed over, not reported as errors.
 */
#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_logging.h"
#include "notation/palette/library_text.h"
#include "notation/palette/notation_palette_blocks_p.h"
#include "notation/palette/notation_reader_recovery_p.h"
#include "notation/part/notation_part.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringListModel>

#include <array>

namespace {

// The plain settings of the element, in writing order; "figured-system" is written after
// the first two.
struct PaletteSetting
{
    const char *name;
    // One of flag and number is set and the other is null. The code tests flag first and uses
    // number otherwise, so an entry must not leave both null.
    bool TNotationScore::*flag;
    qint32 TNotationScore::*number;
    int defaultValue;
    // For numbers: the warning of a value that is not a number.
    const char *warning;
};

// The order here is the order in the document, and the two counts below depend on it. A new
// setting goes before the last entry, with the array size and settingsWritten raised by one;
// placed among the first two it would also shift figured-system.
const std::array<PaletteSetting, 14> paletteSettings = {{
    {"bar-lines-enter-max", nullptr, &TNotationScore::barLinesEnterMax, 0,
     "Unexpected paletteV5 bar-lines-enter-max value"},
    {"bar-lines-over-beams", &TNotationScore::barLinesOverBeams, nullptr, false, nullptr},
    {"leger-lines-enter-max", nullptr, &TNotationScore::legerLinesEnterMax, -1,
     "Unexpected paletteV5 leger-lines-enter-max value"},
    {"library-text-first-disabled", &TNotationScore::libraryTextFirstDisabled, nullptr, false, nullptr},
    {"library-text-optional", &TNotationScore::libraryTextOptional, nullptr, false, nullptr},
    {"library-show-zoom", &TNotationScore::libraryShowZoom, nullptr, true, nullptr},
    {"library-accs-as-1-bar", &TNotationScore::libraryAccidentalsAsOneBar, nullptr, true, nullptr},
    {"library-figured-question-rows", nullptr, &TNotationScore::libraryFiguredQuestionRows, 0,
     "Unexpected paletteV5 library-figured-question-rows value"},
    {"minimum-stretch", nullptr, &TNotationScore::minimumStretch, 0, "Unexpected paletteV5 minimum-stretch"},
    {"select-mode-exclusive", &TNotationScore::selectModeExclusive, nullptr, false, nullptr},
    {"size-bars-to-events", &TNotationScore::sizeBarsToEvents, nullptr, false, nullptr},
    {"system-line-auto", &TNotationScore::systemLineAuto, nullptr, true, nullptr},
    {"use-voice-editable", &TNotationScore::useVoiceEditable, nullptr, false, nullptr},
    // Written apart, after the others; listed for reading.
    {"web-modified", &TNotationScore::webModified, nullptr, false, nullptr},
}};
// Entries of paletteSettings written before "figured-system", and the entries written.
constexpr int settingsBeforeFiguredSystem = 2;
// This is 13 of the 14 entries, so the loops in PaletteNeedsWriting and PaletteWrite stop before
// the last one, web-modified, while reading searches the whole table.
constexpr int settingsWritten = 13;

// An empty text counts as not set: it is not written and does not call for the element.
struct PaletteText
{
    const char *name;
    QString TNotationScore::*text;
};

// Texts written when not empty; "library-text-model" goes between the first and the rest.
const std::array<PaletteText, 4> paletteTexts = {{
    {"library-selected-measures", &TNotationScore::librarySelectedMeasures},
    {"jazz-symbol-single", &TNotationScore::jazzSymbolSingle},
    {"ypitdic-octaves", &TNotationScore::octavesText},
    {"yrhyele-indexes", &TNotationScore::elementIndexesText},
}};

// The attribute holds the enum key itself, so renaming a key changes what is written and which
// existing documents still match.
QMetaEnum figuredSystemEnum()
{
    return QMetaEnum::fromType<FiguredSystemNS::FiguredSystem>();
}

bool partHasVoiceEditing(const TNotationPart *part)
{
    return part->maxVoicesToEdit > 0 || part->VoiceOptions(0).editable || part->VoiceOptions(1).editable;
}

QString partAttributeName(int part, const char *rest)
{
    return QStringLiteral("part-%1-%2").arg(part).arg(QLatin1String(rest));
}

// A per-part attribute: whether the name is one, and then its effect on the parts.
bool partAttributeRead(TNotationScore &score, const QString &name, const QString &value)
{
    static const QRegularExpression voiceEditable(QStringLiteral("^part-(\\d+)-voice-(\\d+)-editable$"));
    static const QRegularExpression maxVoices(QStringLiteral("^part-(\\d+)-max-voices-to-edit$"));
    QRegularExpressionMatch match = voiceEditable.match(name);
    const bool isVoice = match.hasMatch();
    if (!isVoice)
        match = maxVoices.match(name);
    // False means the name has neither form and lets the caller log it as unknown. From here on
    // the name counts as handled, even when its part or voice number is out of range.
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const int part = match.captured(1).toInt(&ok);
    if (!ok || part < 1 || part > score.PartCount())
        return true;
    // Names count from 1 and the score from 0: part-2-voice-1-editable sets VoiceOptions(0) of
    // Part(1).
    TNotationPart *target = score.Part(part - 1);
    if (isVoice) {
        const int voice = match.captured(2).toInt(&ok);
        if (ok && (voice == 1 || voice == 2))
            target->VoiceOptions(voice - 1).editable = attributeYesNo(value);
        return true;
    }
    int count = 0;
    if (attributeIntParse(value, count, 0, 0))
        target->maxVoicesToEdit = count;
    else
        qCInfo(lcNotationScore) << "Unexpected notation" << name << value;
    return true;
}

void jazzSymbolMapItemRead(INotationReader &reader, TChordSymbolMap &map)
{
    // Stays 0 when the item has no chord-num, and such an item is left out of the map below; its
    // element is still read to the end.
    int chordNum = 0;
    QString symbol;
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (name == QLatin1String("chord-num")) {
            if (!attributeIntParse(value, chordNum, 0, 0))
                qCWarning(lcNotationScore) << "Unexpected notation chord-num" << value;
        } else if (name == QLatin1String("symbol")) {
            symbol = value;
        } else {
            qCInfo(lcNotationScore) << "Unexpected jazz-symbol-map-item attribute name" << name << "value" << value;
        }
    }
    if (chordNum > 0)
        map.insert(chordNum, symbol);
    // On an error the reader may still stand inside the item, so the rest is skipped to bring the
    // caller's loop back to the next sibling.
    const QString error = reader.ElementEndRead(QStringLiteral("jazz-symbol-map-item"));
    if (!error.isEmpty()) {
        qCInfo(lcNotationScore).noquote() << error;
        elementRestSkip(reader, QStringLiteral("jazz-symbol-map-item"));
    }
}

// One attribute of "palette" in document order.
void paletteAttributeRead(TNotationScore &score, const QString &name, const QString &value)
{
    // The settings table comes first, then the texts, then the names with their own handling, and
    // last the per-part patterns, so the regular expressions run only for names nothing else has
    // claimed.
    for (const PaletteSetting &setting : paletteSettings) {
        if (name != QLatin1String(setting.name))
            continue;
        if (setting.flag) {
            score.*setting.flag = attributeYesNo(value);
        } else {
            int number = 0;
            if (attributeIntParse(value, number, 0, 0))
                score.*setting.number = number;
            else
                qCWarning(lcNotationScore) << setting.warning << value;
        }
        return;
    }
    for (const PaletteText &text : paletteTexts) {
        if (name == QLatin1String(text.name)) {
            score.*text.text = value;
            return;
        }
    }
    // The branch is empty on purpose: without it the name would fall through to the log of
    // unexpected names.
    if (name == QLatin1String("version5")) {
        // Looked at before the element is read.
    } else if (name == QLatin1String("figured-system")) {
        bool ok = false;
        int system = figuredSystemEnum().keyToValue(value.toLatin1().constData(), &ok);
        if (!ok) {
            qCWarning(lcNotationScore) << "Unexpected figured-system" << value;
            // keyToValue gives -1 for an unknown key, so 0 takes its place before the cast to the
            // enum.
            system = 0;
        }
        // A system the score already has wins over the document; the attribute fills in only an
        // Unknown one.
        if (score.chordLabelOptions.figuredSystem == FiguredSystemNS::FiguredSystem::Unknown)
            score.chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem(system);
    } else if (name == QLatin1String("select-show-mode")) {
        TNotationSelectModeNS::TNotationSelectMode mode;
        if (selectModeParse(value, mode))
            score.selectShowMode = mode;
        else
            qCWarning(lcNotationScore) << "Unexpected paletteV5 select-show-mode value" << value;
    } else if (name == QLatin1String("prompt-voice-dir")) {
        TNotationStemDirectionNS::TNotationStemDirection direction;
        if (!stemDirectionParse(value, direction)) {
            qCWarning(lcNotationScore) << "Unexpected paletteV5 prompt-voice-dir value" << value;
        } else if (score.prompt) {
            // The wanted direction and the current one are set together, so the two agree right
            // after reading.
            score.prompt->stemDirectionWanted = direction;
            score.prompt->stemDirection = direction;
        }
    } else if (name == QLatin1String("library-palette")) {
        score.libraryPalette.fromText(value);
    } else if (name == QLatin1String("library-text-model")) {
        score.LibraryTextModelEnsure()->setStringList(libraryTextSplit(value));
    } else if (!partAttributeRead(score, name, value)) {
        qCInfo(lcNotationScore) << "Unexpected paletteV5 attribute name" << name << "value" << value;
    }
}

// Each "part" child becomes the score's beam-easy part; a part that fails to read ends
// the block.
void beamEasyPartRead(TNotationScore &score, INotationReader &reader)
{
    QString name;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1String("part")) {
            qCInfo(lcNotationScore) << "Unexpected beam-easy-part sub-element name" << name;
            reader.SkipElement();
            continue;
        }
        // Owned by this function until it is stored in the score, hence the delete when reading
        // fails; the score then keeps the beam-easy part it had.
        auto *part = new TNotationPart;
        const QString error = part->Read(reader, &score);
        if (!error.isEmpty()) {
            delete part;
            qCWarning(lcNotationScore).noquote() << "Unable to read beam-easy-part" << error;
            // The part reader stopped somewhere inside; the rest of the block goes.
            elementSkipTo(reader, QStringLiteral("beam-easy-part"));
            return;
        }
        // A part the score does not own is replaced without being deleted. With several part
        // children the last one read stays, and the flag set below marks it as the score's own.
        if (score.beamEasyPartOwned)
            delete score.beamEasyPart;
        score.beamEasyPart = part;
        score.beamEasyPartOwned = true;
    }
}

// Read only into an empty map, so a second block adds nothing.
void jazzSymbolMapRead(TNotationScore &score, INotationReader &reader)
{
    if (!score.jazzSymbolMap.isEmpty()) {
        // The element still has to be consumed, or the loop in PaletteRead would go on inside it.
        reader.SkipElement();
        return;
    }
    QString name;
    while (reader.NextStartElement(name)) {
        if (name == QLatin1String("jazz-symbol-map-item")) {
            jazzSymbolMapItemRead(reader, score.jazzSymbolMap);
        } else {
            qCInfo(lcNotationScore) << "Unexpected jazz-symbol-map sub-element name" << name;
            reader.SkipElement();
        }
    }
}

// The per-part voice-editing attributes, for every part once some part has a setting.
void paletteVoiceEditingWrite(const TNotationScore &score, INotationWriter &writer)
{
    bool any = false;
    for (int i = 0; i < score.PartCount() && !any; ++i)
        any = partHasVoiceEditing(score.Part(i));
    if (!any)
        return;
    for (int i = 0; i < score.PartCount(); ++i) {
        const TNotationPart *part = score.Part(i);
        if (part->maxVoicesToEdit > 0)
            writer.Attribute(partAttributeName(i + 1, "max-voices-to-edit"), QString::number(part->maxVoicesToEdit));
        writer.AttributeBool(partAttributeName(i + 1, "voice-1-editable"), part->VoiceOptions(0).editable, false);
        writer.AttributeBool(partAttributeName(i + 1, "voice-2-editable"), part->VoiceOptions(1).editable, false);
    }
}

} // namespace

QString TNotationScore::PaletteRead(INotationReader &reader)
{
    QString name;
    QString value;
    bool version5 = false;
    // The version attribute may stand anywhere in the list, so a pass of its own looks for it
    // before a setting is touched.
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (name == QLatin1String("version5"))
            version5 = attributeYesNo(value);
    }
    // A palette not marked version5 is skipped whole, children included, and the score stays as it
    // was; that is not an error.
    if (!version5) {
        reader.SkipElement();
        return {};
    }

    // Back to their defaults, so an attribute missing from the document does not leave an old
    // value behind. This has to precede the second pass over the attributes. Settings not listed
    // here, such as minimumStretch, keep the score's present value unless the document names them.
    libraryPalette = TNotePaletteFlags();
    libraryShowZoom = true;
    libraryAccidentalsAsOneBar = true;
    libraryFiguredQuestionRows = 0;
    useVoiceEditable = false;
    octavesText.clear();
    elementIndexesText.clear();
    webModified = false;

    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        paletteAttributeRead(*this, name, value);
    }

    // Each branch has to consume its element, by reading or skipping it, so that the next call
    // finds a sibling.
    while (reader.NextStartElement(name)) {
        if (name == QLatin1String("beam-easy-part")) {
            beamEasyPartRead(*this, reader);
        } else if (name == QLatin1String("bars-extra")) {
            BarsExtraRead(reader);
        } else if (name == QLatin1String("feedback-items")) {
            // The feedback reader consumes its element even when it refuses it.
            const QString error = FeedbackItemsRead(reader);
            if (!error.isEmpty())
                qCInfo(lcNotationScore).noquote() << error;
        } else if (name == QLatin1String("courtesy-accs")) {
            CourtesyAccsRead(reader);
        } else if (name == QLatin1String("jazz-symbol-map")) {
            jazzSymbolMapRead(*this, reader);
        } else {
            qCInfo(lcNotationScore) << "Unexpected paletteV5 sub-element name" << name;
            reader.SkipElement();
        }
    }
    return {};
}




bool TNotationScore::PaletteNeedsWriting(const INotationWriter &writer) const
{
    // The text model counts by existing, even with an empty list. The writer's courtesy notes are
    // tested too, so they have to be gathered before this call.
    if (beamEasyPart || !libraryPalette.isEmpty() || libraryTextModel || !jazzSymbolMap.isEmpty()
        || FeedbackItemsCount() > 0 || !writer.courtesyNotes.isEmpty()
        || mouseMode == TNotationMouseModeNS::HighlightEventBG
        || chordLabelOptions.figuredSystem != FiguredSystemNS::FiguredSystem::Unknown || libraryFiguredQuestionRows >= 1)
        return true;
    for (const PaletteText &text : paletteTexts) {
        if (!(this->*text.text).isEmpty())
            return true;
    }
    // Select-mode-exclusive alone does not need the element.
    for (int i = 0; i < settingsWritten; ++i) {
        const PaletteSetting &setting = paletteSettings[i];
        // The question rows were tested above with a threshold of 1, so a negative value alone
        // does not call for the element.
        if (setting.flag == &TNotationScore::selectModeExclusive || setting.number == &TNotationScore::libraryFiguredQuestionRows)
            continue;
        if (setting.flag ? this->*setting.flag != bool(setting.defaultValue)
                         : this->*setting.number != setting.defaultValue)
            return true;
    }
    for (int i = 0; i < PartCount(); ++i) {
        if (partHasVoiceEditing(Part(i)))
            return true;
    }
    return barsExtraNeeded(*this);
}

void TNotationScore::PaletteWrite(INotationWriter &writer) const
{
    if (!PaletteNeedsWriting(writer))
        return;
    // Attributes belong to the start tag, so everything up to the beam-easy part has to be written
    // before the first child element opens.
    writer.ElementStart(QStringLiteral("palette"));
    writer.Attribute(QStringLiteral("version5"), QStringLiteral("yes"));
    for (int i = 0; i < settingsWritten; ++i) {
        // Tested before the entry itself is written: at index 2, figured-system lands between
        // bar-lines-over-beams and leger-lines-enter-max.
        if (i == settingsBeforeFiguredSystem && chordLabelOptions.figuredSystem != FiguredSystemNS::FiguredSystem::Unknown)
            writer.Attribute(QStringLiteral("figured-system"),
                             QLatin1String(figuredSystemEnum().valueToKey(int(chordLabelOptions.figuredSystem))));
        const PaletteSetting &setting = paletteSettings[i];
        const QString name = QLatin1String(setting.name);
        if (setting.flag)
            writer.AttributeBool(name, this->*setting.flag, bool(setting.defaultValue));
        else
            writer.AttributeInt(name, this->*setting.number, setting.defaultValue);
    }
    if (mouseMode == TNotationMouseModeNS::HighlightEventBG)
        writer.Attribute(QStringLiteral("select-show-mode"), selectModeName(selectShowMode));
    paletteVoiceEditingWrite(*this, writer);
    if (!libraryPalette.isEmpty()) {
        // The direction goes out only together with a library palette; a wanted direction alone is
        // not written.
        if (prompt && prompt->stemDirectionWanted != TNotationStemDirectionNS::StemEither)
            writer.Attribute(QStringLiteral("prompt-voice-dir"), stemDirectionName(prompt->stemDirectionWanted));
        writer.Attribute(QStringLiteral("library-palette"), libraryPalette.toText());
    }
    for (const PaletteText &text : paletteTexts) {
        const QString &content = this->*text.text;
        if (!content.isEmpty())
            writer.Attribute(QLatin1String(text.name), content);
        // Tested outside the check for content, so the model is written in this place even when
        // the selected-measures text is empty.
        if (text.text == &TNotationScore::librarySelectedMeasures && libraryTextModel)
            writer.Attribute(QStringLiteral("library-text-model"), libraryTextJoin(libraryTextModel->stringList()));
    }

    if (beamEasyPart) {
        // The beam-easy part is no part of the score: the courtesy notes and the indexes
        // its notes would record belong to the score's parts.
        const QList<TNotationNoteIndexes> courtesyNotes = writer.courtesyNotes;
        writer.ElementStart(QStringLiteral("beam-easy-part"));
        beamEasyPart->Write(writer, this);
        writer.ElementEnd();
        // Put back before courtesyAccsWrite, which receives nothing but the writer.
        writer.courtesyNotes = courtesyNotes;
    }
    barsExtraWrite(*this, writer);
    feedbackItemsWrite(*this, writer);
    courtesyAccsWrite(writer);
    if (!jazzSymbolMap.isEmpty()) {
        writer.ElementStart(QStringLiteral("jazz-symbol-map"));
        // An item with a key of 0 or less would be dropped by jazzSymbolMapItemRead when the
        // document is read again.
        for (auto it = jazzSymbolMap.cbegin(); it != jazzSymbolMap.cend(); ++it) {
            writer.EmptyElement(QStringLiteral("jazz-symbol-map-item"));
            writer.Attribute(QStringLiteral("chord-num"), QString::number(it.key()));
            writer.Attribute(QStringLiteral("symbol"), it.value());
            writer.EmptyElementEnd();
        }
        writer.ElementEnd();
    }
    writer.ElementEnd();
}

