// The native notation document: the byte container, loading and saving, the root
// element "notation" with its attributes, the order of its children and the "rows"
// element. The children's own elements are read and written by their owners.

#include "notation/model/notation_score.h"

#include "core/file/file_helpers.h"
#include "core/xml/xml_root_name.h"
#include "notation/bar/notation_bar.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_native_container.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_logging.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"

#include <QtCore/QBuffer>
#include <QtCore/QSaveFile>

#include <span>
#include <typeinfo>

namespace {

const QString kNotation = QStringLiteral("notation");

// The kinds of root attributes: flags and numbers stored straight in a member, edit-option
// bits, and those read and written by their own code.
enum class RootKind { Flag, Number, EditOption, Special };

// One root attribute. A flag's or number's default is left out when writing; an edit
// option's default is its bit's state in the default mask. Numbers are checked against
// min..max (equal bounds: any number) and refused with message.
struct RootAttribute
{
    const char *name;
    RootKind kind;
    bool TNotationScore::*flag = nullptr;
    qint32 TNotationScore::*number = nullptr;
    // For an edit option this field carries the option's bit, not a default. Reading hands it to
    // EditOptionSet, and writing looks it up in kDefaultEditOptions to find the default state.
    int defaultValue = 0;
    int min = 0;
    int max = 0;
    const char *message = nullptr;
    // One of the key attributes, which are written or left out together.
    bool key = false;
};

constexpr RootAttribute flagAttribute(const char *name, bool TNotationScore::*flag, bool defaultValue, bool key = false)
{
    return {name, RootKind::Flag, flag, nullptr, defaultValue, 0, 0, nullptr, key};
}

constexpr RootAttribute numberAttribute(const char *name, qint32 TNotationScore::*number, int defaultValue, int min,
                                        int max, const char *message, bool key = false)
{
    return {name, RootKind::Number, nullptr, number, defaultValue, min, max, message, key};
}

constexpr RootAttribute editOptionAttribute(const char *name, int bit)
{
    return {name, RootKind::EditOption, nullptr, nullptr, bit};
}

constexpr RootAttribute specialAttribute(const char *name, bool key = false)
{
    return {name, RootKind::Special, nullptr, nullptr, 0, 0, 0, nullptr, key};
}

using S = TNotationScore;

// The root attributes in writing order.
const RootAttribute kRootAttributes[] = {
    specialAttribute("version"),
    specialAttribute("mouse-mode"),
    flagAttribute("anacrusis-compensating", &S::anacrusisCompensating, false),
    numberAttribute("anacrusis-length", &S::anacrusisLength, 0, 0, 38400, "Unexpected notation anacrusis length %1"),
    numberAttribute("extract-start-offset96", &S::extractStartOffset, 0, 0, 0,
                    "Unexpected notation extract start offset %1"),
    specialAttribute("zoom"),
    flagAttribute("bar-rests-draw", &S::barRestsDraw, true),
    flagAttribute("braces-draw", &S::bracesDraw, true),
    flagAttribute("clef-draw", &S::clefDraw, true),
    flagAttribute("key-sig-draw", &S::keySigDraw, true),
    flagAttribute("part-names-draw", &S::partNamesDraw, true),
    flagAttribute("system-line-draw", &S::systemLineDraw, true),
    flagAttribute("time-sig-draw", &S::timeSigDraw, true),
    flagAttribute("balance-last-system", &S::evenOutLastSystem, true),
    flagAttribute("bar-line-types-auto", &S::barLineTypesAuto, true),
    editOptionAttribute("edit-option-check-bar-length", TNotationEditOptionNS::CheckBarLength),
    editOptionAttribute("edit-option-fill-empty-with-rests", TNotationEditOptionNS::FillEmptyWithRests),
    editOptionAttribute("edit-option-allow-tuplets-dotted", TNotationEditOptionNS::AllowTupletsDotted),
    editOptionAttribute("edit-option-allow-tuplets-mixed", TNotationEditOptionNS::AllowTupletsMixed),
    editOptionAttribute("edit-option-allow-delete", TNotationEditOptionNS::AllowDelete),
    editOptionAttribute("edit-option-chord-base-notes", TNotationEditOptionNS::ChordBaseNotes),
    editOptionAttribute("edit-option-split-subsequent", TNotationEditOptionNS::SplitSubsequent),
    editOptionAttribute("edit-option-chord-single-note", TNotationEditOptionNS::ChordSingleNote),
    editOptionAttribute("edit-option-allow-insert", TNotationEditOptionNS::AllowInsert),
    specialAttribute("highlight-color"),
    specialAttribute("key-sig-count", true),
    specialAttribute("key-sig-sharps", true),
    specialAttribute("key-tonality", true),
    flagAttribute("key-sig-jazz-use", &S::jazzKeyUse, false, true),
    numberAttribute("key-sig-jazz-value", &S::jazzKeyValue, 0, -7, 7, "Unexpected notation key-sig-jazz-value %1", true),
    specialAttribute("justified"),
    numberAttribute("min-event-spacing", &S::minimumEventSpacing, 1, 0, 10, "Unexpected notation min-event-spacing %1"),
    specialAttribute("play-mode"),
    numberAttribute("play-count-in", &S::playCountIn, 0, 0, 99, "Unexpected notation play-count-in %1"),
    flagAttribute("play-metronome", &S::playMetronome, false),
    numberAttribute("play-tempo", &S::playTempo, 90, 20, 360, "Unexpected notation play-tempo %1"),
    flagAttribute("prompt-follows-durations", &S::promptFollowsDurations, false),
    flagAttribute("show-all-accidentals", &S::showAllAccidentals, false),
    flagAttribute("snap-to-events", &S::snapToEvents, true),
    flagAttribute("space-last-event", &S::spaceLastEvent, false),
    numberAttribute("spacing-measure-margin-bottom", &S::measureMarginBottom, 10, 0, 0,
                    "Unexpected notation space-measure-margin-bottom %1"),
    numberAttribute("spacing-measure-margin-top", &S::measureMarginTop, 10, 0, 0,
                    "Unexpected notation space-measure-margin-top %1"),
    numberAttribute("spacing-measure-minimum-above", &S::minimumAboveDefault, 40, 0, 0,
                    "Unexpected notation space-measure-minimum-above %1"),
    numberAttribute("spacing-measure-minimum-below", &S::minimumBelowDefault, 40, 0, 0,
                    "Unexpected notation space-measure-minimum-below %1"),
    numberAttribute("spacing-system-margin-bottom", &S::systemMarginBottom, 10, 0, 0,
                    "Unexpected notation space-system-margin-bottom %1"),
    numberAttribute("spacing-system-margin-top", &S::systemMarginTop, 10, 0, 0,
                    "Unexpected notation space-system-margin-top %1"),
    specialAttribute("systems-valign"),
    specialAttribute("text-above-note-align"),
    specialAttribute("text-below-note-align"),
};

// The state in which an edit option is left out of the document. CheckBarLength is in the mask, so
// it is written when it is off; AllowDelete is not, so it is written when it is on. Reading does
// not consult the mask: an option left out stays as Reset set it, so the two have to agree for a
// saved score to come back with the same options.
constexpr int kDefaultEditOptions = TNotationEditOptionNS::CheckBarLength | TNotationEditOptionNS::FillEmptyWithRests
    | TNotationEditOptionNS::AllowTupletsMixed;

// A plain scan by name that returns a pointer into the static table, or null for a name the table
// lacks; rootAttributeRead then decides whether that name is tolerated or an error.
const RootAttribute *rootAttributeFind(const QString &name)
{
    for (const RootAttribute &attribute : kRootAttributes) {
        if (name == QLatin1StringView(attribute.name))
            return &attribute;
    }
    return nullptr;
}

// The key as the root attributes give it; stored into the score only once every attribute
// was read, so a failed read leaves the score's key alone.
struct KeyRead
{
    int count = 0;
    bool sharps = false;
    int tonality = 0;
};

// An enumeration attribute read by its parser into an int member; message on failure.
template<class Enum, class Parse>
QString enumRead(const QString &value, qint32 &field, Parse parse, const char *message)
{
    // The parser fills a local of the enumeration's own type, so field keeps its old value when
    // the text is refused. The template argument at the call picks that type, while the stored
    // member is a plain qint32.
    Enum parsed{};
    if (!parse(value, parsed))
        return QString::fromLatin1(message).arg(value);
    field = parsed;
    return QString();
}

// Reads the attributes marked Special, chosen by name, and returns an error text or an empty
// string. Key values go into key rather than the score, so that rootAttributesRead can store them
// together. A special attribute added to the table needs a branch here and in rootSpecialWrite,
// since a name without one falls through both without a message.
QString rootSpecialRead(TNotationScore &score, INotationReader &reader, const QString &name, const QString &value,
                        KeyRead &key)
{
    int number = 0;
    if (name == QLatin1StringView("version")) {
        if (!attributeIntParse(value, number, 0, 0))
            return QStringLiteral("Invalid notation version %1").arg(value);
        // Version 1 still loads although rootSpecialWrite writes 2. The number is kept in the
        // reader, where code that reads the child elements can look it up.
        if (number != 1 && number != 2)
            return QStringLiteral("Unrecognised notation version %1").arg(value);
        reader.version = number;
    } else if (name == QLatin1StringView("mouse-mode")) {
        return enumRead<TNotationMouseModeNS::TNotationMouseMode>(value, score.documentMouseMode, mouseModeParse,
                                                                  "Unrecognised notation mouse-mode %1");
    } else if (name == QLatin1StringView("zoom")) {
        if (!attributeIntParse(value, number, 0, 0))
            return QStringLiteral("Unexpected notation zoom %1").arg(value);
        score.zoom = number == 0 ? 100 : number;
    } else if (name == QLatin1StringView("highlight-color")) {
        if (!attributeColorParse(value, score.highlightColor))
            return QStringLiteral("Unrecognised notation highlight-color %1").arg(value);
    } else if (name == QLatin1StringView("key-sig-count")) {
        if (!attributeIntParse(value, key.count, 0, 7))
            return QStringLiteral("Unexpected notation key-sig-count %1").arg(value);
    } else if (name == QLatin1StringView("key-sig-sharps")) {
        key.sharps = attributeYesNo(value);
    } else if (name == QLatin1StringView("key-tonality")) {
        if (!attributeIntParse(value, key.tonality, 0, 13))
            return QStringLiteral("Unexpected notation key-tonality %1").arg(value);
    } else if (name == QLatin1StringView("justified")) {
        return enumRead<TNotationJustifyNS::TNotationJustify>(value, score.justified, justifyParse,
                                                              "Unrecognised notation justified %1");
    } else if (name == QLatin1StringView("play-mode")) {
        if (!playModeParse(value, number))
            return QStringLiteral("Unrecognised notation play-mode %1").arg(value);
        score.playMode = number;
    } else if (name == QLatin1StringView("systems-valign")) {
        return enumRead<TNotationVAlignNS::TNotationVAlign>(value, score.systemsVAlign, vAlignParse,
                                                            "Unrecognised notation systems-valign %1");
    } else if (name == QLatin1StringView("text-above-note-align")) {
        return enumRead<TNotationAlignNS::TNotationAlign>(value, score.textAboveNoteAlign, alignParse,
                                                          "Unrecognised notation text-above-note-align %1");
    } else if (name == QLatin1StringView("text-below-note-align")) {
        return enumRead<TNotationAlignNS::TNotationAlign>(value, score.textBelowNoteAlign, alignParse,
                                                          "Unrecognised notation text-below-note-align %1");
    }
    return QString();
}

// Looks the name up in the table and stores the value by its kind: flags and numbers straight
// through the member pointer, edit options through their bit, the rest through rootSpecialRead. A
// number is parsed into a local first, so a refused one leaves the member as it was. The result is
// an error text, empty on success.
QString rootAttributeRead(TNotationScore &score, INotationReader &reader, const QString &name, const QString &value,
                          KeyRead &key)
{
    const RootAttribute *attribute = rootAttributeFind(name);
    if (!attribute) {
        // Accepted without effect, so a document that carries this attribute loads instead of
        // ending in the error for unrecognised attributes.
        if (name == QLatin1StringView("add-pure-beats"))
            return QString();
        if (name == QLatin1StringView("select-show-mode")) {
            // Written inside "palette" nowadays; an unknown value is ignored here.
            TNotationSelectModeNS::TNotationSelectMode mode{};
            if (selectModeParse(value, mode))
                score.selectShowMode = mode;
            return QString();
        }
        return QStringLiteral("Unrecognised notation attribute name=%1 value=%2").arg(name, value);
    }
    switch (attribute->kind) {
    case RootKind::Flag:
        score.*attribute->flag = attributeYesNo(value);
        return QString();
    case RootKind::Number: {
        int number = 0;
        if (!attributeIntParse(value, number, attribute->min, attribute->max))
            return QString::fromLatin1(attribute->message).arg(value);
        score.*attribute->number = number;
        return QString();
    }
    case RootKind::EditOption:
        score.EditOptionSet(attribute->defaultValue, attributeYesNo(value));
        return QString();
    case RootKind::Special:
        break;
    }
    return rootSpecialRead(score, reader, name, value, key);
}

QString rootAttributesRead(TNotationScore &score, INotationReader &reader)
{
    // Seeded from the score, so a document that gives just key-sig-count keeps the score's
    // tonality. The kind is reduced to a yes or no here and goes back as 0 for sharps and 1
    // otherwise.
    KeyRead key{score.keySigCount, score.keySigKind == 0, score.keyTonality};
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        const QString error = rootAttributeRead(score, reader, name, value, key);
        // The first refused attribute ends the read. Attributes before it may already be in the
        // score, so a caller that gets an error can hold a partly changed score; LoadRequest
        // answers that with Reset.
        if (!error.isEmpty())
            return error;
    }
    score.keySigCount = key.count;
    score.keySigKind = key.sharps ? 0 : 1;
    score.keyTonality = key.tonality;
    return QString();
}

// The key attributes are left out together when the score has no key at all.
bool keyWritten(const TNotationScore &score)
{
    // Passing this test does not force the key attributes out, as they still drop their own
    // defaults. With no key but jazzKeyUse on, for example, key-sig-jazz-use is written while a
    // key-sig-count of 0 is left out.
    return !(score.keySigCount == 0 && score.keySigKind == 2 && score.keyTonality == 0 && !score.jazzKeyUse);
}

// The counterpart of rootSpecialRead. The defaults of these attributes stand here instead of in
// the table. Apart from version, a value equal to its default writes nothing, and on loading the
// member then keeps what Reset gave it. A default changed here therefore needs the same change in
// the reset state, or a saved score comes back different.
void rootSpecialWrite(const TNotationScore &score, INotationWriter &writer, const QString &name)
{
    if (name == QLatin1StringView("version")) {
        writer.Attribute(name, QStringLiteral("2"));
    } else if (name == QLatin1StringView("mouse-mode")) {
        if (score.mouseMode != TNotationMouseModeNS::Nothing)
            writer.Attribute(name, mouseModeName(score.mouseMode));
    } else if (name == QLatin1StringView("zoom")) {
        writer.AttributeInt(name, score.zoom, 100);
    } else if (name == QLatin1StringView("highlight-color")) {
        // Compared as #rrggbb text, which leaves out alpha: a colour that differs from the normal
        // one in transparency alone counts as normal and is not written. An invalid colour is not
        // written either.
        const QString colour = score.highlightColor.name(QColor::HexRgb);
        if (score.highlightColor.isValid() && colour != notationNormalColor().name(QColor::HexRgb))
            writer.Attribute(name, colour);
    } else if (name == QLatin1StringView("key-sig-count")) {
        writer.AttributeInt(name, score.keySigCount, 0);
    } else if (name == QLatin1StringView("key-sig-sharps")) {
        writer.AttributeBool(name, score.keySigKind == 0, false);
    } else if (name == QLatin1StringView("key-tonality")) {
        writer.AttributeInt(name, score.keyTonality, TTonalityNS::tonMajor);
    } else if (name == QLatin1StringView("justified")) {
        if (score.justified != TNotationJustifyNS::JustifySingleNone)
            writer.Attribute(name, justifyName(score.justified));
    } else if (name == QLatin1StringView("play-mode")) {
        if (score.playMode != TNotationPlayModeNS::PlayPart)
            writer.Attribute(name, playModeText(score.playMode));
    } else if (name == QLatin1StringView("systems-valign")) {
        if (score.systemsVAlign != TNotationVAlignNS::VAlignMiddle)
            writer.Attribute(name, vAlignName(score.systemsVAlign));
    } else if (name == QLatin1StringView("text-above-note-align")) {
        if (score.textAboveNoteAlign != TNotationAlignNS::AlignCenter)
            writer.Attribute(name, alignName(score.textAboveNoteAlign));
    } else if (name == QLatin1StringView("text-below-note-align")) {
        if (score.textBelowNoteAlign != TNotationAlignNS::AlignCenter)
            writer.Attribute(name, alignName(score.textBelowNoteAlign));
    }
}

// Walks the table once, so the order of the table is the order in the document. Key attributes are
// skipped as a group when keyWritten finds no key; the rest are judged one by one against their
// defaults.
void rootAttributesWrite(const TNotationScore &score, INotationWriter &writer)
{
    const bool withKey = keyWritten(score);
    for (const RootAttribute &attribute : kRootAttributes) {
        if (attribute.key && !withKey)
            continue;
        const QString name = QString::fromLatin1(attribute.name);
        switch (attribute.kind) {
        case RootKind::Flag:
            writer.AttributeBool(name, score.*attribute.flag, attribute.defaultValue != 0);
            break;
        case RootKind::Number:
            writer.AttributeInt(name, score.*attribute.number, attribute.defaultValue);
            break;
        case RootKind::EditOption:
            writer.AttributeBool(name, score.EditOption(attribute.defaultValue),
                                 (kDefaultEditOptions & attribute.defaultValue) != 0);
            break;
        case RootKind::Special:
            rootSpecialWrite(score, writer, name);
            break;
        }
    }
}

// ---- rows ------------------------------------------------------------------------------

// The rows are worth writing unless each side holds at most one chord-symbol row and no
// row is current.
bool rowsWritten(const TNotationScore &score)
{
    for (const bool above : {true, false}) {
        const int count = score.RowCount(above);
        if (count > 1 || (count == 1 && score.Row(above, 0).widgetType != TNotationBarWidgetTypeNS::bwtChordSymbol))
            return true;
    }
    return score.currentRow != -1;
}

// Writes the rows above first and then those below, counting from 0 on either side. rowRead
// depends on that count: it accepts a row just when its index equals the number of rows its side
// already has, so a gap or a changed order within a side would make the document unreadable.
void rowsWrite(const TNotationScore &score, INotationWriter &writer)
{
    writer.ElementStart(QStringLiteral("rows"));
    writer.AttributeBool(QStringLiteral("edit-above"), score.currentRowAbove, false);
    // -1 stands for no current row and is left out; rowsRead starts from -1 and accepts 0 to 10
    // when the attribute is there.
    writer.AttributeInt(QStringLiteral("edit-row"), score.currentRow, -1);
    for (const bool above : {true, false}) {
        for (int n = 0; n < score.RowCount(above); ++n) {
            const TNotationWidgetRow &row = score.Row(above, n);
            writer.EmptyElement(QStringLiteral("row"));
            writer.AttributeBool(QStringLiteral("above"), above, false);
            writer.AttributeInt(QStringLiteral("row"), n, -1);
            writer.Attribute(QStringLiteral("widget-type"), barWidgetTypeName(row.widgetType));
            writer.AttributeInt(QStringLiteral("height"), row.height, 0);
            writer.AttributeInt(QStringLiteral("min-width"), row.minWidth, 0);
            writer.Attribute(QStringLiteral("note-halign"), alignName(row.noteAlign));
            writer.EmptyElementEnd();
        }
    }
    writer.ElementEnd(true);
}

// Reads one row element into locals and stores it with RowStore once its attributes, its end and
// its index have been checked, so a refused row adds nothing to the score. The starting values
// match the defaults rowsWrite leaves out, such as a height of 0 and above being false.
QString rowRead(TNotationScore &score, INotationReader &reader)
{
    bool above = false;
    int index = -1;
    int height = 0;
    int minWidth = 0;
    TNotationBarWidgetTypeNS::TNotationBarWidgetType type = TNotationBarWidgetTypeNS::bwtUnknown;
    TNotationAlignNS::TNotationAlign align = TNotationAlignNS::AlignCenter;
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (name == QLatin1StringView("above")) {
            above = attributeYesNo(value);
        } else if (name == QLatin1StringView("row")) {
            if (!attributeIntParse(value, index, 0, 10))
                return QStringLiteral("Unexpected notation bar widget row %1").arg(value);
        } else if (name == QLatin1StringView("widget-type")) {
            if (!barWidgetTypeParse(value, type))
                return QStringLiteral("Unexpected notation bar widget type %1").arg(value);
        } else if (name == QLatin1StringView("height")) {
            if (!attributeIntParse(value, height, 0, 1000))
                return QStringLiteral("Unexpected notation bar widget height %1").arg(value);
        } else if (name == QLatin1StringView("min-width")) {
            if (!attributeIntParse(value, minWidth, 0, 10000))
                return QStringLiteral("Unexpected notation bar widget min width %1").arg(value);
        } else if (name == QLatin1StringView("note-halign")) {
            if (!alignParse(value, align))
                return QStringLiteral("Unexpected notation bar widget note halign %1").arg(value);
        } else {
            return QStringLiteral("Unrecognised notation bar widget row attribute name=%1 value=%2").arg(name, value);
        }
    }
    const QString error = reader.ElementEndRead(QStringLiteral("row"));
    if (!error.isEmpty())
        return error;
    const int count = score.RowCount(above);
    // Rows have to arrive without gaps. With two rows stored on this side, 2 is the one index
    // accepted, while 1 is a repeat and 3 a gap. A missing row attribute fails here as well,
    // because index is still -1.
    if (index != count) {
        return QStringLiteral("Unexpected gap in notation bar widget rows above=%1 count=%2 row=%3")
            .arg(above ? 1 : 0)
            .arg(count)
            .arg(index);
    }
    score.RowStore(above, index, type, height, minWidth, align);
    return QString();
}

// Reads the rows first and settles the current row afterwards: edit-row stands on the parent
// element, so it cannot be checked until the rows it points at have been counted.
QString rowsRead(TNotationScore &score, INotationReader &reader)
{
    if (score.RowCount(true) > 0 || score.RowCount(false) > 0)
        return QStringLiteral("More than one rows element encountered");
    bool editAbove = false;
    int editRow = -1;
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (name == QLatin1StringView("edit-above")) {
            editAbove = attributeYesNo(value);
        } else if (name == QLatin1StringView("edit-row")) {
            if (!attributeIntParse(value, editRow, 0, 10))
                return QStringLiteral("Unexpected notation bar widget edit row %1").arg(value);
        } else {
            return QStringLiteral("Unrecognised notation bar widget rows attribute name=%1 value=%2").arg(name, value);
        }
    }
    while (reader.NextStartElement(name)) {
        if (name != QLatin1StringView("row"))
            return QStringLiteral("Unexpected bar rows element name %1").arg(name);
        const QString error = rowRead(score, reader);
        if (!error.isEmpty())
            return error;
    }
    // A current row that the document does not have would be used unchecked later on.
    if (editRow >= score.RowCount(editAbove)) {
        qCWarning(lcNotationScore).noquote()
            << QStringLiteral("Unexpected notation bar widget edit row %1").arg(editRow) << "beyond the"
            << score.RowCount(editAbove) << (editAbove ? "rows above" : "rows below") << "is dropped";
        // With three rows on the side, an edit-row of 2 is kept and 3 is dropped, while -1 passes
        // the test untouched. Both values go back together, as the index means something just
        // along with its side.
        editAbove = false;
        editRow = -1;
    }
    score.currentRowAbove = editAbove;
    score.currentRow = editRow;
    return QString();
}

// ---- bars, parts, prompt --------------------------------------------------------------

bool barsWritten(const TNotationScore &score)
{
    const int count = score.BarCount();
    for (int i = 0; i < count; ++i) {
        // One bar with something to write is enough to bring in the whole bars element. The
        // arguments have to match those barsWrite passes to Write, or the two could disagree about
        // what a bar needs.
        if (score.BarAt(i)->NeedsWriting(i, score.barLineTypesAuto, i == count - 1))
            return true;
    }
    return false;
}

// Writes the complete list, including bars that needed no writing of their own. barsRead takes
// bars in document order without looking at an index, so leaving one out would move those after it
// one place forward.
void barsWrite(const TNotationScore &score, INotationWriter &writer)
{
    const int count = score.BarCount();
    writer.ElementStart(QStringLiteral("bars"));
    for (int i = 0; i < count; ++i)
        score.BarAt(i)->Write(writer, i, score.barLineTypesAuto, i == count - 1);
    writer.ElementEnd(true);
}

QString barsRead(TNotationScore &score, INotationReader &reader)
{
    if (score.BarCount() > 0)
        return QStringLiteral("More than one bars element encountered");
    QString name;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1StringView("bar"))
            return QStringLiteral("Unexpected bars sub element name %1").arg(name);
        // The bar is in the score before its element is read, so a failed read can leave a partly
        // filled bar behind along with the error.
        const QString error = score.BarAdd(-1)->Read(reader);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

void partsWrite(const TNotationScore &score, INotationWriter &writer)
{
    writer.ElementStart(QStringLiteral("parts"));
    for (int i = 0; i < score.PartCount(); ++i) {
        // Notes that show a courtesy accidental are collected with these indexes.
        writer.partIndex = i;
        // Set back for each part, so a part starts at its first measure, voice, event and note
        // whatever the Write of the part before left in the writer.
        writer.measureIndex = 0;
        writer.voiceIndex = 0;
        writer.eventIndex = 0;
        writer.noteIndex = 0;
        score.Part(i)->Write(writer, &score);
    }
    writer.ElementEnd(true);
}

QString partsRead(TNotationScore &score, INotationReader &reader)
{
    if (score.PartCount() > 0)
        return QStringLiteral("More than one parts element encountered");
    QString name;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1StringView("part"))
            return QStringLiteral("Unexpected parts element name %1").arg(name);
        const QString error = score.PartAdd(-1)->Read(reader, &score);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// The prompt stands in the document while an entry mode is on.
bool promptWritten(const TNotationScore &score)
{
    // Relies on the order of the mouse mode values: a mode added before HighlightEventBG writes no
    // prompt, and one added after it does.
    return score.mouseMode > TNotationMouseModeNS::HighlightEventBG;
}

// A prompt element without children is accepted and leaves the prompt untouched. More than one
// event element is accepted too; they are all read into the single prompt the score holds.
QString promptRead(TNotationScore &score, INotationReader &reader)
{
    QString name;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1StringView("event"))
            return QStringLiteral("Unexpected prompt element name %1").arg(name);
        const QString error = score.prompt->Read(reader, &score);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// The XML reader reports malformed input only through its stream state: its element loops
// then simply end. Without this check a document cut short would load as a success.
QString streamError(INotationReader &reader)
{
    // The cast finds the XML stream behind the reader interface. A reader of another kind gives
    // null and is reported as having no stream error.
    const auto *xml = dynamic_cast<const QXmlStreamReader *>(&reader);
    if (!xml || !xml->hasError())
        return QString();
    return QStringLiteral("Invalid XML format: %1 (line %2, column %3).")
        .arg(xml->errorString())
        .arg(xml->lineNumber())
        .arg(xml->columnNumber());
}

// MusicXML read by the native loader is never transposed.
const TKey kNoTransposition(TTonalityNS::tonNone, 0, true);

} // namespace

// Loads data as the new content and, on failure, puts a small replacement score in place instead
// of returning an error; the text goes to the debug log. Both zooms are read before LoadData,
// because a document's zoom attribute overwrites the score's zoom while loading.
void TNotationScore::LoadRequest(const QByteArray &data)
{
    const int userZoom = ZoomPercent();
    const int previousDocumentZoom = documentZoom;
    const QString error = LoadData(data);
    if (!error.isEmpty()) {
        qCDebug(lcNotationScore).noquote() << "(TNotation): Error parsing request" << error;
        // A failed load can stop halfway, so the score is reset and given a single part built from
        // a fixed play string.
        Reset();
        PartAdd(-1)->PlayStringLoad(QStringLiteral("L1C"), this, 0, TNotationStemDirectionNS::StemEither, true);
    } else {
        // The user's enlargement of the previous content carries over to this one.
        const double ratio = previousDocumentZoom > 0 ? double(userZoom) / previousDocumentZoom : 1.0;
        // The document's own zoom is recorded before the user's factor is applied, so that the
        // next load measures the enlargement against it.
        documentZoom = ZoomPercent();
        // A previous document at 100 viewed at 150 gives a ratio of 1.5, and a new document at 80
        // then comes to 120.49, cut to 120. Adding 0.49 rounds to the nearest whole percent with
        // an exact half going down: 55 gives 82.5 and so 82.
        ZoomSet(int(documentZoom / 100.0 * ratio * 100 + 0.49));
    }
    MouseModeSet(playMode != 0 ? TNotationMouseModeNS::SelectToPlay : TNotationMouseModeNS::Nothing, false);
    Relayout();
}

// Tells the format by content, not by file name: the data is uncompressed first, then a leading PK
// sends it to the MusicXML zip loader, and otherwise the root element's name chooses between the
// native reader and MusicXML. topName may be null. It is set as soon as the format or root name is
// known, so it is filled even when loading then fails, and it stays untouched when uncompressing
// or finding the root fails.
QString TNotationScore::LoadData(const QByteArray &data, QString *topName)
{
    QString error;
    const QByteArray xml = nativeUncompress(data, error);
    if (!error.isEmpty())
        return error;
    if (xml.startsWith("PK")) {
        if (topName)
            *topName = QStringLiteral("score-partwise");
        // Left unopened: the zip layer opens it.
        QBuffer buffer;
        buffer.setData(xml);
        return MusicXmlMxlLoad(&buffer, kNoTransposition);
    }
    bool ok = false;
    const QString root = xmlRootName(xml, ok);
    if (!ok)
        return QStringLiteral("Invalid XML format.");
    if (topName)
        *topName = root;
    if (root == kNotation) {
        QBuffer buffer;
        buffer.setData(xml);
        if (!buffer.open(QIODevice::ReadOnly))
            return QStringLiteral("Unable to open XML buffer");
        TNotationXmlReader reader(&buffer);
        return Read(reader);
    }
    if (root == QLatin1StringView("score-partwise"))
        return MusicXmlLoadData(xml, kNoTransposition);
    return QStringLiteral("Unrecognised xml top level '%1'.").arg(root);
}

QString TNotationScore::LoadFile(const QString &path, QString *topName)
{
    const QByteArray data = readFileBytes(path);
    // Having no bytes counts as a failure, so an empty file gives this message too.
    if (data.isEmpty())
        return QStringLiteral("Unable to open file %1.").arg(path);
    return LoadData(data, topName);
}

// Writes the document into memory and returns it packed by nativeCompress or as plain XML. An
// empty array is returned when the buffer cannot be opened. SaveFile takes the compressed form
// from here, while SaveXmlFile writes its XML straight into the file.
QByteArray TNotationScore::SaveData(bool compressed) const
{
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly))
        return QByteArray();
    TNotationXmlWriter writer(&buffer);
    Write(writer);
    buffer.close();
    return compressed ? nativeCompress(buffer.data()) : buffer.data();
}

namespace {

// Writes through a temporary file that replaces path only once everything was written.
template<class WriteTo>
QString saveThrough(const QString &path, WriteTo writeTo)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Unable to write file %1: %2").arg(path, file.errorString());
    writeTo(file);
    // QSaveFile remembers a failed write and makes commit return false, so writeTo needs no result
    // of its own. The file at path stays as it was until this call succeeds.
    if (!file.commit())
        return QStringLiteral("Unable to write file %1: %2").arg(path, file.errorString());
    return QString();
}

} // namespace

QString TNotationScore::SaveFile(const QString &path) const
{
    const QByteArray data = SaveData(true);
    return saveThrough(path, [&data](QSaveFile &file) { file.write(data); });
}

QString TNotationScore::SaveXmlFile(const QString &path) const
{
    return saveThrough(path, [this](QSaveFile &file) {
        TNotationXmlWriter writer(&file);
        Write(writer);
    });
}

// Loads a native document: root attributes, then the children by name, then the finishing calls
// and the layout. The result is an error text, empty on success. A root that TopElementRead
// refuses leaves the score's content alone, as Reset comes later; an error after Reset leaves the
// score partly loaded, without the finishing calls and the layout.
QString TNotationScore::Read(INotationReader &reader)
{
    QString error = reader.TopElementRead(kNotation);
    if (!error.isEmpty())
        return error;
    // Has to come before the attributes: those equal to their default are left out of the
    // document, so their members must hold the default already. Without it a zoom or tempo from
    // the previous content could survive the load.
    Reset();
    error = rootAttributesRead(*this, reader);
    if (!error.isEmpty())
        return error;
    // Loading never switches the score into the document's mouse mode: hosts set theirs.
    MouseModeSet(mouseMode, true);

    QString name;
    while (error.isEmpty() && reader.NextStartElement(name)) {
        if (name == QLatin1StringView("description")) {
            description = reader.ElementText();
        } else if (name == QLatin1StringView("rows")) {
            error = rowsRead(*this, reader);
        } else if (name == QLatin1StringView("bars")) {
            error = barsRead(*this, reader);
        } else if (name == QLatin1StringView("parts")) {
            error = partsRead(*this, reader);
        } else if (name == QLatin1StringView("phrases")) {
            // This works on the parts read so far. Write puts parts ahead of phrases, so in a
            // document it has written they are all in the score before the ranges are read.
            PartsMeasuresEqualize();
            error = phrases.rangesRead(reader);
        } else if (name == QLatin1StringView("prompt")) {
            error = promptRead(*this, reader);
        } else if (name == QLatin1StringView("palette")) {
            error = PaletteRead(reader);
        } else if (name == QLatin1StringView("title") || name == QLatin1StringView("display_name")
                   || name == QLatin1StringView("composer") || name == QLatin1StringView("copyright")) {
            // The text is read to move the reader past the element and is then dropped. Write has
            // no counterpart, so these four elements are gone once the score is saved again.
            reader.ElementText();
        } else {
            error = QStringLiteral("Unexpected notation sub element name %1").arg(name);
        }
    }
    // A refused element keeps its own message; the stream state is asked just when the loop ended
    // without one. The finishing calls below therefore run on a document that was read to its end.
    if (error.isEmpty())
        error = streamError(reader);
    if (!error.isEmpty())
        return error;

    // Settled before FiguredSystemApply further down, so that call works with a definite system
    // when the document left it Unknown.
    if (chordLabelOptions.figuredSystem == FiguredSystemNS::FiguredSystem::Unknown)
        chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::I64;
    LoadFinish();
    BarWidgetsLoaded();
    ChordKeysUpdate(false);
    EditorsUpdate();
    FiguredSystemApply();
    // A score of this very type has no host to size and nothing to show yet: it is left
    // complete but unplaced (GeometryEnsure). Lowering the zoom to fit and the feedback
    // marks change the score itself, so such scores are laid out at once.
    if (typeid(*this) == typeid(TNotationScore) && !zoomToFit && feedbackItems.isEmpty()) {
        layoutValid = true;
        // The flag is on for this one LayoutContent call and is taken back straight after, so
        // later layouts do not inherit it. geometryPending then marks the placing as still due.
        // The typeid test matches the exact type, so an object of a derived class takes the
        // Relayout branch.
        layoutKeysSkipped = true;
        LayoutContent();
        layoutKeysSkipped = false;
        geometryPending = true;
        Update();
    } else {
        Relayout();
    }
    return QString();
}

// Writes the children in a fixed order and leaves out the description, rows, bars, parts, phrases
// or prompt when there is nothing to write for them; PaletteWrite is called in every case. Read
// takes the children by name in whatever order they come, but its handling of phrases uses the
// parts already loaded, so parts have to stay ahead of phrases here.
void TNotationScore::Write(INotationWriter &writer) const
{
    writer.DocumentStart(QString(), true);
    writer.ElementStart(kNotation);
    rootAttributesWrite(*this, writer);
    if (!description.isEmpty())
        writer.TextElement(QStringLiteral("description"), description);
    if (rowsWritten(*this))
        rowsWrite(*this, writer);
    if (barsWritten(*this))
        barsWrite(*this, writer);
    // Emptied before the parts are written, as their notes add to this list; entries from an
    // earlier pass with the same writer would otherwise mix with this one's.
    writer.courtesyNotes.clear();
    if (PartCount() > 0)
        partsWrite(*this, writer);
    if (!phrases.rangesIsEmpty()) {
        writer.ElementStart(QStringLiteral("phrases"));
        phrases.rangesWrite(writer);
        writer.ElementEnd(true);
    }
    if (promptWritten(*this)) {
        writer.ElementStart(QStringLiteral("prompt"));
        prompt->Write(writer, false, true, false);
        writer.ElementEnd(true);
    }
    PaletteWrite(writer);
    writer.ElementEnd(true);
    writer.DocumentEnd();
}
