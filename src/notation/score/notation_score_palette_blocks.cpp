/*
 * Saves and restores three optional blocks of a score: the figure-key state of chord symbols, the
 * feedback items and the courtesy marks on notes. Each writer leaves its block out when there is
 * nothing to put in it, and the matching reader walks the children of that block through
 * INotationReader. The bar and courtesy readers attach what they read to chords and notes found by
 * position, so the score's own content must be in place first. Unknown names are logged and passed
 * over; only a second feedback block or a bad feedback attribute comes back as an error.
 */
#include "notation/model/notation_score.h"

#include "core/text/text_helpers.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_logging.h"
#include "notation/palette/notation_palette_blocks_p.h"
#include "notation/palette/notation_reader_recovery_p.h"
#include "notation/symbols/notation_note.h"

#include <QtCore/QStringList>

using namespace TNotationBarWidgetTypeNS;

namespace {

// The chord symbol a bar widget is, when it needs a "chord-extra".
const TNotationBarChord *chordNeedingExtra(const TNotationBarWidget *widget)
{
    // The widget is dereferenced at once, so callers must not pass null. Either state alone is
    // enough; a chord symbol with neither gives null and gets no element.
    if (widget->WidgetType() != bwtChordSymbol || !(widget->FigureIsAnswer() || widget->FigureEntryOpen()))
        return nullptr;
    return dynamic_cast<const TNotationBarChord *>(widget);
}

// The two conditions repeat the tests of chordNeedingExtra, so a group of attributes is written
// just for the state that applies. A group left out reads back as the initial values in
// ChordExtra.
void chordExtraWrite(const TNotationBarChord &chord, INotationWriter &writer)
{
    writer.EmptyElement(QStringLiteral("chord-extra"));
    // These three values are the address that chordExtraRead hands to WidgetFind, which is why
    // they stand outside the conditions.
    writer.AttributeInt(QStringLiteral("bar-offset"), chord.offset, 0);
    writer.AttributeInt(QStringLiteral("row"), chord.row, 0);
    writer.AttributeBool(QStringLiteral("is-jazz"), chord.above, false);
    if (chord.FigureIsAnswer())
        writer.AttributeBool(QStringLiteral("figure-is-answer"), chord.figureIsAnswer, false);
    if (chord.FigureEntryOpen()) {
        // The last argument of each call equals the member's initial value in ChordExtra. Keep the
        // two in step, because the reader falls back on that value for an attribute it does not
        // meet.
        writer.AttributeBool(QStringLiteral("figure-key-set"), chord.figureKeySet, false);
        writer.AttributeBool(QStringLiteral("figure-key-minor"), chord.figureKeyMinor, false);
        writer.AttributeBool(QStringLiteral("figure-key-minor-answered"), chord.figureKeyMinorAnswered, false);
        writer.AttributeInt(QStringLiteral("figure-key-sig"), chord.figureKeySig, 0);
        writer.AttributeBool(QStringLiteral("figure-key-sig-answered"), chord.figureKeySigAnswered, false);
        writer.AttributeInt(QStringLiteral("figure-key-pivot"), chord.figureKeyPivot, 0);
        // This flag and the next start as true, unlike the other flags, so an element without them
        // leaves the figure key visible and enabled.
        writer.AttributeBool(QStringLiteral("figure-key-visible"), chord.figureKeyVisible, true);
        writer.AttributeBool(QStringLiteral("figure-key-enabled"), chord.figureKeyEnabled, true);
        writer.AttributeBool(QStringLiteral("figure-key-editable"), chord.figureKeyEditable, false);
    }
    writer.EmptyElementEnd();
}

// What a "chord-extra" says: where its chord stands and the whole figure-key state.
struct ChordExtra
{
    // The first three members only locate the chord; the others overwrite its state. The initial
    // values stand in for attributes that are absent.
    int barOffset = 0;
    int row = 0;
    bool isJazz = false;
    bool figureIsAnswer = false;
    bool figureKeySet = false;
    bool figureKeyMinor = false;
    bool figureKeyMinorAnswered = false;
    int figureKeySig = 0;
    bool figureKeySigAnswered = false;
    int figureKeyPivot = 0;
    bool figureKeyVisible = true;
    bool figureKeyEnabled = true;
    bool figureKeyEditable = false;
};

// An integer attribute of "chord-extra"; a bad value is logged and the field kept.
void chordExtraIntRead(const QString &value, int &field, int min, int max, const char *warning)
{
    if (!attributeIntParse(value, field, min, max))
        qCWarning(lcNotationScore) << warning << value;
}

// Stores one attribute in extra and returns whether its name is known. A known name with a bad
// number still gives true, since chordExtraIntRead has already logged it and the caller would
// otherwise report it again as unrecognised.
bool chordExtraAttributeRead(ChordExtra &extra, const QString &name, const QString &value)
{
    // Pairs each yes/no attribute with a pointer to its member. A new flag needs a row here, a
    // member in ChordExtra, a call in chordExtraWrite and a copy in chordExtraRead.
    const struct
    {
        const char *name;
        bool ChordExtra::*field;
    } flags[] = {
        {"is-jazz", &ChordExtra::isJazz},
        {"figure-is-answer", &ChordExtra::figureIsAnswer},
        {"figure-key-set", &ChordExtra::figureKeySet},
        {"figure-key-minor", &ChordExtra::figureKeyMinor},
        {"figure-key-minor-answered", &ChordExtra::figureKeyMinorAnswered},
        {"figure-key-sig-answered", &ChordExtra::figureKeySigAnswered},
        {"figure-key-visible", &ChordExtra::figureKeyVisible},
        {"figure-key-enabled", &ChordExtra::figureKeyEnabled},
        {"figure-key-editable", &ChordExtra::figureKeyEditable},
    };
    for (const auto &flag : flags) {
        if (name == QLatin1String(flag.name)) {
            // The plain dot binds tighter than the pointer-to-member operator, so this assigns to
            // the member of extra that flag.field selects.
            extra.*flag.field = attributeYesNo(value);
            return true;
        }
    }
    // Numbers are handled apart from the flags because they can be invalid. A figure-key-sig of 8
    // lies outside -7 to 7, so it is logged and the field keeps its 0.
    if (name == QLatin1String("bar-offset"))
        chordExtraIntRead(value, extra.barOffset, 0, 0, "Invalid bar-extra bar-offset");
    else if (name == QLatin1String("row"))
        chordExtraIntRead(value, extra.row, 0, 0, "Invalid bar-extra row");
    else if (name == QLatin1String("figure-key-sig"))
        chordExtraIntRead(value, extra.figureKeySig, -7, 7, "Invalid figure-key-sig");
    else if (name == QLatin1String("figure-key-pivot"))
        chordExtraIntRead(value, extra.figureKeyPivot, 0, 100, "Invalid figure-key-pivot");
    else
        return false;
    return true;
}

// A "chord-extra" of bar: replaces the figure-key state of the chord symbol it names;
// names of no chord symbol change nothing. Never fails.
void chordExtraRead(INotationReader &reader, TNotationBar &bar)
{
    // Starts from the initial values, and the whole figure-key state is copied to the chord below,
    // so nothing the chord held before survives an absent attribute.
    ChordExtra extra;
    QString name;
    QString value;
    // The attributes are gathered before the reader moves on to the element's end. The chord is
    // looked up only after the loop, since the parts of its address may come in any order.
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (!chordExtraAttributeRead(extra, name, value))
            qCInfo(lcNotationScore) << "Unrecognised chord-extra attribute name =" << name << "value =" << value;
    }
    const QString error = reader.ElementEndRead(QStringLiteral("chord-extra"));
    // A failed end read does not discard the extra: the rest of the element is skipped to keep the
    // reader in step, and the attributes already gathered are still applied.
    if (!error.isEmpty()) {
        qCInfo(lcNotationScore).noquote() << error;
        elementRestSkip(reader, QStringLiteral("chord-extra"));
    }
    TNotationBarWidget *widget = bar.WidgetFind(extra.barOffset, extra.isJazz, extra.row);
    // A missing widget and one of another type both lead to a null chord, and the extra is then
    // dropped without a log entry.
    auto *chord = widget && widget->WidgetType() == bwtChordSymbol ? dynamic_cast<TNotationBarChord *>(widget) : nullptr;
    if (!chord)
        return;
    // The offset, row and above members are not assigned, as they served to find this chord.
    chord->figureIsAnswer = extra.figureIsAnswer;
    chord->figureKeySet = extra.figureKeySet;
    chord->figureKeyMinor = extra.figureKeyMinor;
    chord->figureKeyMinorAnswered = extra.figureKeyMinorAnswered;
    chord->figureKeySig = extra.figureKeySig;
    chord->figureKeySigAnswered = extra.figureKeySigAnswered;
    chord->figureKeyPivot = extra.figureKeyPivot;
    chord->figureKeyVisible = extra.figureKeyVisible;
    chord->figureKeyEnabled = extra.figureKeyEnabled;
    chord->figureKeyEditable = extra.figureKeyEditable;
}

// A "bar-extra": its chord extras, when its bar index names a bar. Never fails.
void barExtraRead(INotationReader &reader, TNotationScore &score)
{
    // Stays -1 when no bar-index attribute is present, which the range test below then rejects.
    int index = -1;
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (name != QLatin1String("bar-index"))
            qCInfo(lcNotationScore) << "Unrecognised bar-extra attribute name =" << name << "value =" << value;
        else if (!attributeIntParse(value, index, 0, 0))
            qCWarning(lcNotationScore) << "Invalid bar-extra bar-index" << value;
    }
    // Valid indexes run from 0 to the bar count less one: with 3 bars, 2 is accepted and 3 is
    // refused. Skipping the whole element lets BarsExtraRead go on with the next bar-extra.
    if (index < 0 || index >= score.BarCount()) {
        qCWarning(lcNotationScore) << "Unexpected bar-extra bar-index" << index << "count" << score.BarCount();
        reader.SkipElement();
        return;
    }
    TNotationBar *bar = score.BarAt(index);
    while (reader.NextStartElement(name)) {
        if (name == QLatin1String("chord-extra")) {
            chordExtraRead(reader, *bar);
        } else {
            qCInfo(lcNotationScore) << "Unexpected bars-extra sub element name" << name;
            reader.SkipElement();
        }
    }
}

// A "feedback-item" attribute into item; the error text of a bad value, empty otherwise.
QString feedbackAttributeRead(TNotationFeedbackItem &item, const QString &name, const QString &value)
{
    if (name == QLatin1String("id")) {
        item.id = value;
    } else if (name == QLatin1String("failure-ids")) {
        item.failureIds = parseIntList(value);
    } else if (name == QLatin1String("item-type")) {
        // The name lookups fill the item's member and return false for a name they do not know.
        // The text returned here makes FeedbackItemsRead give up the whole block, not just this
        // item.
        if (!feedbackKindFromName(value, item.itemType))
            return QStringLiteral("Unrecognised feedback item-type %1").arg(value);
    } else if (name == QLatin1String("line-type")) {
        if (!feedbackLineStyleFromName(value, item.lineType))
            return QStringLiteral("Unrecognised feedback line-type %1").arg(value);
    } else if (name == QLatin1String("arrows-type")) {
        if (!feedbackEndsFromName(value, item.arrowsType))
            return QStringLiteral("Unrecognised feedback arrows-type %1").arg(value);
    } else if (name == QLatin1String("color")) {
        // A text that is no colour gives an invalid QColor and no error, so the item is kept;
        // feedbackItemsWrite later writes such a colour as black.
        item.color = QColor::fromString(value);
    } else if (name == QLatin1String("line-bend")) {
        if (!attributeIntParse(value, item.lineBend, 0, 0))
            return QStringLiteral("Invalid feedback line bend %1").arg(value);
    } else if (name == QLatin1String("thickness")) {
        if (!attributeIntParse(value, item.thickness, 0, 0))
            return QStringLiteral("Invalid feedback thickness %1").arg(value);
    } else if (name == QLatin1String("annotation")) {
        item.annotation = value;
    } else {
        // An unknown attribute is not an error: the result stays empty and the item is still
        // taken.
        qCInfo(lcNotationScore) << "Unrecognised feedback attribute name =" << name << "value =" << value;
    }
    return {};
}

// The "start" and "end" children of a "feedback-item"; a bad address is logged and the
// rest of the item read.
void feedbackChildrenRead(INotationReader &reader, TNotationFeedbackItem &item)
{
    QString name;
    while (reader.NextStartElement(name)) {
        // Picks the address that this child fills. Both children then share one path, with name
        // serving as the element name for the parse and for the skip after a failure.
        TNotationNoteIndexes *indexes = name == QLatin1String("start") ? &item.start
                                        : name == QLatin1String("end") ? &item.end
                                                                       : nullptr;
        if (!indexes) {
            qCInfo(lcNotationScore) << "Unexpected feedback sub-element name" << name;
            reader.SkipElement();
            continue;
        }
        const QString error = indexes->Parse(reader, name, QStringLiteral("feedback ") + name);
        // Unlike a bad attribute, a bad address costs neither the item nor the block; the reader
        // is moved past this child and the loop goes on.
        if (!error.isEmpty()) {
            qCInfo(lcNotationScore).noquote() << error;
            elementRestSkip(reader, name);
        }
    }
}

} // namespace

// Stops at the first chord that qualifies. It uses the same test as the writing loop, so true
// means that barsExtraWrite will write at least one chord-extra.
bool barsExtraNeeded(const TNotationScore &score)
{
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        for (int w = 0; w < bar->WidgetCount(); ++w) {
            if (chordNeedingExtra(bar->Widget(w)))
                return true;
        }
    }
    return false;
}

// Once one chord needs the block, each bar gets a bar-extra, with or without children. For three
// bars with one such chord in the second, indexes 0, 1 and 2 are written and the outer two
// elements are empty, which barExtraRead accepts.
void barsExtraWrite(const TNotationScore &score, INotationWriter &writer)
{
    if (!barsExtraNeeded(score))
        return;
    writer.ElementStart(QStringLiteral("bars-extra"));
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        writer.ElementStart(QStringLiteral("bar-extra"));
        writer.AttributeInt(QStringLiteral("bar-index"), b, -1);
        for (int w = 0; w < bar->WidgetCount(); ++w) {
            if (const TNotationBarChord *chord = chordNeedingExtra(bar->Widget(w)))
                chordExtraWrite(*chord, writer);
        }
        writer.ElementEnd();
    }
    writer.ElementEnd();
}

void feedbackItemsWrite(const TNotationScore &score, INotationWriter &writer)
{
    const TNotationFeedbackItemList items = score.FeedbackItemsGet();
    if (items.isEmpty())
        return;
    writer.ElementStart(QStringLiteral("feedback-items"));
    for (const TNotationFeedbackItem &item : items) {
        // The ids are joined by commas, so 3 and 7 become "3,7", the text that
        // feedbackAttributeRead passes to parseIntList.
        QStringList failureIds;
        for (const qint32 id : item.failureIds)
            failureIds.append(QString::number(id));
        writer.ElementStart(QStringLiteral("feedback-item"));
        writer.Attribute(QStringLiteral("id"), item.id);
        writer.Attribute(QStringLiteral("failure-ids"), failureIds.join(QLatin1Char(',')));
        writer.Attribute(QStringLiteral("item-type"), feedbackKindName(item.itemType));
        writer.Attribute(QStringLiteral("line-type"), feedbackLineStyleName(item.lineType));
        writer.Attribute(QStringLiteral("arrows-type"), feedbackEndsName(item.arrowsType));
        // QColor::name gives the #rrggbb form, so any transparency is not saved. An invalid colour
        // becomes #000000 explicitly.
        writer.Attribute(QStringLiteral("color"), item.color.isValid() ? item.color.name() : QColor(Qt::black).name());
        writer.AttributeInt(QStringLiteral("line-bend"), item.lineBend, 0);
        writer.AttributeInt(QStringLiteral("thickness"), item.thickness, 2);
        writer.Attribute(QStringLiteral("annotation"), item.annotation);
        item.start.Write(writer, QStringLiteral("start"));
        // Kinds that do not use an end are written without one, and on reading their end keeps its
        // initial value.
        if (feedbackItemUsesEnd(item.itemType))
            item.end.Write(writer, QStringLiteral("end"));
        writer.ElementEnd();
    }
    writer.ElementEnd();
}

// Takes its notes from the list the writer carries, not from a score, so it must be called after
// that list has been filled.
void courtesyAccsWrite(INotationWriter &writer)
{
    if (writer.courtesyNotes.isEmpty())
        return;
    writer.ElementStart(QStringLiteral("courtesy-accs"));
    for (const TNotationNoteIndexes &indexes : writer.courtesyNotes)
        indexes.Write(writer, QStringLiteral("courtesy-acc"));
    writer.ElementEnd();
}

// Returns an empty string on success and the error text otherwise. Items collect in a local list
// and reach the score only through FeedbackItemsSet at the end, so a failure leaves the score's
// own list as it was.
QString TNotationScore::FeedbackItemsRead(INotationReader &reader)
{
    const QString elementName = QStringLiteral("feedback-items");
    // An earlier block is recognised by the items it left, so a block that follows an empty one is
    // still read. The element is skipped before returning so that the reader stands behind it.
    if (FeedbackItemsCount() > 0) {
        reader.SkipElement();
        return QStringLiteral("More than one feedback element encountered");
    }
    TNotationFeedbackItemList items;
    QString name;
    QString value;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1String("feedback-item")) {
            qCInfo(lcNotationScore) << "Unexpected feedback element name" << name;
            reader.SkipElement();
            continue;
        }
        TNotationFeedbackItem item;
        for (int i = 0; i < reader.AttributeCount(); ++i) {
            // From here name holds attribute names; the element name it held has already been
            // checked and is not needed again in this pass.
            reader.Attribute(i, name, value);
            const QString error = feedbackAttributeRead(item, name, value);
            if (!error.isEmpty()) {
                // None of the block's items is taken; its rest is skipped so that the
                // elements after it are read in step.
                elementSkipTo(reader, elementName);
                return error;
            }
        }
        feedbackChildrenRead(reader, item);
        items.append(item);
    }
    FeedbackItemsSet(items);
    return {};
}

// Marks the addressed notes one by one, so an entry that fails is logged and does not affect the
// others. Notes that are not listed keep the mark they had.
void TNotationScore::CourtesyAccsRead(INotationReader &reader)
{
    QString name;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1String("courtesy-acc")) {
            qCInfo(lcNotationScore) << "Unexpected courtesy element name" << name;
            reader.SkipElement();
            continue;
        }
        TNotationNoteIndexes indexes;
        const QString error = indexes.Parse(reader, name, name);
        if (!error.isEmpty()) {
            // A partly read address would name some other note.
            qCInfo(lcNotationScore).noquote() << error;
            elementRestSkip(reader, name);
            continue;
        }
        // The address is resolved against the notes now in the score, so they must be loaded
        // before this runs.
        if (TNotationNote *note = NoteIndexesResolve(indexes).note)
            note->courtesy = true;
        else
            qCInfo(lcNotationScore).noquote() << "Unresolved courtesy element" << QStringLiteral("s") + indexes.ToString();
    }
}

// Each bar-extra carries its own bar index, so the elements may come in any order and bars without
// one are left alone.
void TNotationScore::BarsExtraRead(INotationReader &reader)
{
    QString name;
    while (reader.NextStartElement(name)) {
        if (name == QLatin1String("bar-extra")) {
            barExtraRead(reader, *this);
        } else {
            qCInfo(lcNotationScore) << "Unexpected bars-extra sub element name" << name;
            reader.SkipElement();
        }
    }
}
