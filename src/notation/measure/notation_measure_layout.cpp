#include "notation/measure/notation_measure.h"

#include "content/music/grouping_text.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/solfege/solfege_options.h"
#include "notation/model/notation_layout_check.h"
#include "notation/model/notation_layout_key_p.h"
#include "notation/model/notation_ticks.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QHash>
#include <QtGui/QFont>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace {

bool isDefaultGrouping(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("S");
}

int meterOrDefault(int meterCode)
{
    return meterCode == TTimeSigNS::tsNone ? int(TTimeSigNS::ts44) : meterCode;
}

// Every layout of every measure asks for its groupings, and a score holds only a few
// different texts: each is parsed once. Layout runs on the GUI thread only.
QList<int> groupsParse(const QString &text)
{
    // A layout asks for the beat and beam groupings of every measure, mostly the same two
    // texts: the texts asked for last are compared before the table is hashed into.
    struct TRecent
    {
        QString text;
        QList<int> groups;
    };
    static std::array<TRecent, 4> recent;
    static size_t recentNext = 0;
    for (const TRecent &entry : recent) {
        if (!entry.text.isNull() && entry.text == text)
            return entry.groups;
    }
    static QHash<QString, QList<int>> parsed;
    auto found = parsed.constFind(text);
    if (found == parsed.constEnd()) {
        QList<int> groups;
        if (!parseGroupingText(text, 0, groups))
            groups.clear();
        found = parsed.insert(text, groups);
    }
    recent[recentNext] = {found.key(), found.value()};
    recentNext = (recentNext + 1) % recent.size();
    return found.value();
}

// Some event of the voice belongs to a run that takes a tuplet bracket.
bool tupletBracketsAny(const TNotationVoice &voice)
{
    for (int i = 0; i < voice.Count(); ++i) {
        const int position = voice.Event(i)->tupletPosition;
        if (position == TNotationTupletPositionNS::TupletStart || position == TNotationTupletPositionNS::TupletMiddle
            || position == TNotationTupletPositionNS::TupletEnd)
            return true;
    }
    return false;
}

// The symbol joins the bar's spacing column of that kind at its offset.
void columnRegister(TNotationDivisionList *spacing, int kind, TNotationSymbol *symbol)
{
    if (spacing)
        spacing->DivisionGet(kind, symbol->offset)->Append(symbol);
}

// The measure key also takes symbols: identity, offset, highlight and colours.
class TLayoutKey : public TNotationLayoutKey
{
public:
    using TNotationLayoutKey::Add;
    void Add(const TNotationSymbol &symbol)
    {
        Add(&symbol);
        Add(quint64(quint32(symbol.offset)) | (quint64(symbol.highlighted) << 32));
        Add(symbol.color);
        Add(symbol.normalColor);
        Add(symbol.backgroundColor);
    }
};

// A symbol's values mixed into three keys of their own, which the processor works out
// side by side rather than one after the other: every layout checks every measure.
void keyAddSymbol(TLayoutKey &a, TLayoutKey &b, TLayoutKey &c, const TNotationSymbol &symbol)
{
    a.Add(&symbol);
    a.Add(quint64(quint32(symbol.offset)) | (quint64(symbol.highlighted) << 32));
    b.Add(symbol.color);
    c.Add(symbol.normalColor);
    c.Add(symbol.backgroundColor);
}

// The event's own key, apart from the measure's, so that the keys of the events in a row
// are worked out side by side too.
quint64 eventKey(const TNotationEvent &event)
{
    TLayoutKey a;
    TLayoutKey b;
    TLayoutKey c;
    TLayoutKey d;
    keyAddSymbol(a, b, c, event);
    // The column of the last layout: an event that was never laid out has none.
    d.Add(event.division);
    d.Add(quint64(quint32(event.duration)) | (quint64(quint32(event.dotCount)) << 32));
    d.Add(quint64(quint32(event.tupletBase)) | (quint64(quint32(event.tupletLeft)) << 32));
    d.Add(quint64(quint32(event.tupletRight)) | (quint64(quint32(event.tupletPosition)) << 32));
    a.Add(quint64(quint32(event.barOffsetMin)) | (quint64(quint32(event.offsetXSpecial)) << 32));
    a.Add(quint64(quint32(event.minWidthLeft)) | (quint64(quint32(event.minWidthRight)) << 32));
    a.Add(quint64(event.rest) | quint64(event.editable) << 1 | quint64(event.tailHighlight) << 2
          | quint64(event.active) << 3 | quint64(event.restStemFromVoice) << 4 | quint64(event.entered) << 5);
    // What the layout itself sets counts too: a hand-made change to it (a beam coloured
    // while beams are edited, a stem turned) is undone by laying the measure out anew.
    b.Add(quint64(quint32(event.stemDirection)) | (quint64(quint32(event.stemLength)) << 32));
    b.Add(quint64(quint32(event.tupletDisplay)) | quint64(event.tailDraw) << 32);
    for (const auto &side : event.beams) {
        for (const TNotationBeam &beam : side)
            d.Add(quint64(quint32(beam.style)) | (quint64(quint32(beam.color)) << 32));
    }
    c.Add(event.colorOverride);
    a.Add(quint64(event.NoteCount()));
    for (int n = 0; n < event.NoteCount(); ++n) {
        const TNotationNote *note = event.NoteAt(n);
        TLayoutKey e;
        TLayoutKey f;
        TLayoutKey g;
        keyAddSymbol(e, f, g, *note);
        e.Add(quint64(quint32(note->noteName)) | (quint64(quint32(note->octave)) << 32));
        f.Add(quint64(quint32(note->tieState)) | (quint64(quint32(note->staffPosition)) << 32));
        // A note that was never laid out has no head yet.
        g.Add(quint64(quint32(note->head.glyph)) | quint64(note->courtesy) << 32 | quint64(note->editable) << 33);
        d.Add(e.Value());
        d.Add(f.Value());
        d.Add(g.Value());
    }
    TLayoutKey key;
    key.Add(a.Value());
    key.Add(b.Value());
    key.Add(c.Value());
    key.Add(d.Value());
    return key.Value();
}

} // namespace

void TNotationMeasure::AutoBeam(bool reset)
{
    const QString text = isDefaultGrouping(beamGrouping)
                             ? TTimeSigData::timeSig(meterOrDefault(meterCode)).defaultGroupingLabel()
                             : beamGrouping;
    const QList<int> beamGroups = groupsParse(text);
    for (int i = 0; i < VoiceCount(); ++i) {
        TNotationVoice *voice = VoiceAt(i);
        if (reset) {
            voice->BeamsClear();
            voice->TupletsNumber();
        }
        voice->BeamAuto(meterCode, UnitClass(), beamGroups);
    }
}

void TNotationMeasure::BoundsUpdate(bool recompute)
{
    TNotationSymbolList::BoundsUpdate(recompute);
    bounds.x1 = std::min(bounds.x1, 0);
    bounds.x2 = std::max(bounds.x2, width);
    if (fixedTop != 0 || fixedBottom != 0) {
        bounds.y1 = fixedTop;
        bounds.y2 = fixedBottom;
        return;
    }
    int up = std::max(minimumAbove, contentAbove);
    int down = std::max(minimumBelow, contentBelow);
    if (staffLines == 5) {
        up = std::max(up, 20);
        down = std::max(down, 20);
    }
    bounds.y1 = std::min(bounds.y1, -up);
    bounds.y2 = std::max(bounds.y2, down + 1);
    if (ExtraSpace) {
        bounds.y1 -= spaceAboveExtra;
        bounds.y2 += spaceBelowExtra;
        if (labelsBelowSpace)
            bounds.y2 += 20;
    }
}

void TNotationMeasure::DivisionsPlace(int bottom, int top, int barEndX)
{
    ExtraSpace = true;
    const int count = divisions.Count();
    for (int i = 0; i < count; ++i)
        divisions.EventDivision(i)->LabelsPlace(bottom, top, i + 1 < count ? divisions.EventDivision(i + 1) : nullptr,
                                                barEndX);
    BoundsUpdate(false);
}

void TNotationMeasure::EventsLayout(bool normalise)
{
    for (int v = 0; v < VoiceCount(); ++v) {
        TNotationVoice *voice = VoiceAt(v);
        // The event columns work out every event's bounds at the end of the layout: before
        // that, only the tuplet brackets read them (placed from the bounds before the ties
        // are linked; without automatic tuplets, by the part).
        const bool bounds = !normalise || tupletBracketsAny(*voice);
        for (int i = 0; i < voice->Count(); ++i) {
            TNotationEvent *event = voice->Event(i);
            // Beaming ran after the stems were chosen: flags go where beams are now.
            if (!event->rest && event->duration > 0 && !event->HasNoHeads())
                event->TailDrawUpdate();
            event->Layout();
            if (bounds)
                event->BoundsUpdate(true);
        }
    }
}

void TNotationMeasure::FixedExtentSet(int bottom, int top)
{
    fixedBottom = bottom;
    fixedTop = top;
    BoundsUpdate(false);
}

void TNotationMeasure::LabelsAttach()
{
    const int count = divisions.Count();
    for (TNotationMeasureLabelGroup &group : labels) {
        for (int i = 0; i < group.labels.size(); ++i) {
            TNotationMeasureLabel *label = group.labels.at(i);
            label->position = group.position;
            label->between = group.between;
            if (i >= count || label->text.isEmpty())
                continue;
            const int w = label->Layout();
            TNotationEventDivision *division = divisions.EventDivision(i);
            division->LabelSet(label);
            if (!group.between)
                continue;
            if (i + 1 < count) {
                division->rightExtra = w / 2;
                divisions.EventDivision(i + 1)->leftExtra = w - w / 2;
            } else {
                division->rightExtra = w + 6;
            }
        }
    }
}

void TNotationMeasure::LayoutFinish(bool showBeats, const TSolfegeOptions *solfege)
{
    tieOut = false;
    // The tuplet numbers take their final rectangles; the column layout below includes them
    // in the events' bounds.
    for (int v = 0; v < VoiceCount(); ++v) {
        TNotationVoice *voice = VoiceAt(v);
        for (int i = 0; i < voice->Count(); ++i)
            voice->Event(i)->TupletTextBounds();
    }
    for (int i = 0; i < VoiceCount(); ++i)
        tieOut = tieOut || VoiceAt(i)->tiesRunOn;
    barRestDraw = divisions.IsEmpty();
    if (showBeats) {
        const int beatTicks = meterBeatTicks(meterOrDefault(meterCode));
        const int length = irregularBarLength != 0 ? irregularBarLength : meterBarTicks(meterOrDefault(meterCode));
        const int n = beatTicks > 0 ? length / beatTicks : 0;
        for (int k = 0; k < n; ++k)
            divisions.DivisionGet(k * beatTicks);
    }
    divisions.DivisionsSort();
    if (solfege && solfege->visible && VoiceCount() > 0)
        SolfegeLabelsBuild(*VoiceAt(0), *solfege);
    LabelsAttach();
    divisions.Layout(StaffIsSingleLine());
    laidOutShortest = ShortestDuration();
    laidOutEnd = VoicesEndOffset();
    voicesLaidOut = true;
}

void TNotationMeasure::LayoutExtentsReset()
{
    ExtraSpace = false;
    fixedTop = 0;
    fixedBottom = 0;
    contentAbove = 0;
    contentBelow = 0;
}

void TNotationMeasure::LayoutPrepare(bool accidentalOption, bool beamAuto, bool tupletAuto,
                                     TNotationAccidentalMemory &accidentalState)
{
    LayoutExtentsReset();
    tieOut = false;

    const int meter = meterOrDefault(meterCode);
    const int beatTicks = meterBeatTicks(meter);
    const TTimeSigItem &item = TTimeSigData::timeSig(meter);
    const QList<int> beatGroups = groupsParse(isDefaultGrouping(beatGrouping) ? item.defaultGroupingText()
                                                                             : beatGrouping);
    const QList<int> beamGroups = groupsParse(isDefaultGrouping(beamGrouping) ? item.defaultGroupingLabel()
                                                                             : beamGrouping);

    // The columns are rebuilt from the voices every time (their objects are reused); what
    // was collected for drawing points at the old ones until the next collection.
    Clear();
    divisions.Recycle();
    for (int i = 0; i < VoiceCount(); ++i) {
        VoiceAt(i)->timeSigNum = meter;
        VoiceAt(i)->ColumnsRegister(divisions, i);
    }
    divisions.DivisionsSort();

    for (int d = 0; d < divisions.Count(); ++d) {
        TNotationEventDivision *division = divisions.EventDivision(d);
        for (int e = 0; e < division->Count(); ++e) {
            TNotationEvent *event = division->Event(e);
            for (int n = 0; n < event->NoteCount(); ++n) {
                TNotationNote *note = event->NoteAt(n);
                note->accidentalType = note->AccidentalNeeded(accidentalState, accidentalOption, event->voiceIndex);
            }
            event->notes.AccidentalClashResolve();
        }
    }

    const bool singleLine = StaffIsSingleLine();
    for (int i = 0; i < VoiceCount(); ++i) {
        TNotationVoice *voice = VoiceAt(i);
        voice->LayoutPrepare(clefType, beatGroups, beamGroups, UnitClass(), beatTicks, singleLine, beamAuto,
                             tupletAuto);
        for (int k = 0; k < voice->Count(); ++k)
            voice->Event(k)->LayoutPrepare(singleLine, false, tupletAuto, false);
    }
}

bool TNotationMeasure::LayoutKeyable() const
{
    // Labels are placed by the staff for the line the bar lands on, and ties into the
    // next measure reach into it: such measures are always laid out again.
    if (tieOut)
        return false;
    for (const TNotationMeasureLabelGroup &group : labels) {
        for (const TNotationMeasureLabel *label : group.labels)
            if (!label->text.isEmpty())
                return false;
    }
    return true;
}

quint64 TNotationMeasure::LayoutInputKey(bool showBeats, bool showAll) const
{
    if (!LayoutKeyable())
        return 0;
    TLayoutKey key;
    key.Add(quint64(showBeats) | quint64(showAll) << 1 | quint64(enabledLook) << 2);
    key.Add(quint64(quint32(meterCode)) | (quint64(quint32(irregularBarLength)) << 32));
    key.Add(beatGrouping);
    key.Add(beamGrouping);
    key.Add(quint64(quint32(clefType)) | (quint64(quint32(clefShift)) << 32));
    key.Add(quint64(quint32(keySigCount)) | (quint64(quint32(keySigFlats)) << 32));
    key.Add(quint64(quint32(staffLines)));
    for (const int direction : stemDirs)
        key.Add(quint64(quint32(direction)));
    key.Add(divisionColor);
    for (const QColor &colour : eventColors)
        key.Add(colour);
    key.Add(quint64(VoiceCount()));
    for (int v = 0; v < VoiceCount(); ++v) {
        const TNotationVoice *voice = VoiceAt(v);
        key.Add(*voice);
        key.Add(voice->eventColor);
        key.Add(quint64(quint32(voice->stemDirection)) | quint64(voice->lastEventNotEditable) << 32);
        key.Add(quint64(voice->Count()));
        for (int e = 0; e < voice->Count(); ++e)
            key.Add(eventKey(*voice->Event(e)));
    }
    return key.Value();
}

void TNotationMeasure::LayoutKeep()
{
    // The state LayoutPrepare starts from, where the staff, the phrase marks and the
    // bar's final width changed it after the last layout.
    Clear();
    LayoutExtentsReset();
    // As LayoutFinish found it: no event columns, before the beat columns were added.
    barRestDraw = true;
    for (int v = 0; v < VoiceCount() && barRestDraw; ++v)
        barRestDraw = VoiceAt(v)->IsEmpty();
}

int TNotationMeasure::NoteAreaCentre() const
{
    int left = 0;
    int right = width;
    bool events = false;
    for (int i = 0; i < Count(); ++i) {
        const TNotationSymbol *symbol = At(i);
        if (divisions.IndexOf(symbol) >= 0) {
            events = true;
            continue;
        }
        if (!events && symbol != &repeatEnd) {
            left = std::max(left, symbol->x + symbol->bounds.x2);
        } else {
            right = std::min(right, symbol->x + symbol->bounds.x1);
        }
    }
    return left + (right - left) / 2;
}

void TNotationMeasure::SymbolsCollect(TNotationDivisionList *spacing, int barLength)
{
    width = 0;
    Clear();
    if (repeatLeft) {
        repeatStart.x = 0;
        repeatStart.y = 0;
        repeatStart.offset = 0;
        repeatStart.BoundsUpdate(true);
        Append(&repeatStart);
        columnRegister(spacing, 4, &repeatStart);
    }
    if (showClef && clefType != TClefTypeNS::ctNone) {
        clef.clefType = clefType;
        clef.octaveShift = clefShift;
        clef.x = 0;
        clef.y = 0;
        clef.offset = 0;
        clef.BoundsUpdate(true);
        Append(&clef);
        columnRegister(spacing, 5, &clef);
    }
    const bool editing = keySig.editMode != TNotationKeySigEditModeNS::KeySigEditNormal;
    if (editing || (showKeySig && keySigCount > 0)) {
        keySig.clef = clefType;
        if (!editing) {
            keySig.Clear();
            keySig.count = keySigCount;
            keySig.kind = keySigFlats != 0 ? 1 : 0;
            keySig.Rebuild();
        }
        keySig.x = 0;
        keySig.y = 0;
        keySig.offset = 0;
        keySig.Layout();
        keySig.BoundsUpdate(false);
        Append(&keySig);
        columnRegister(spacing, 6, &keySig);
    }
    if (showTimeSig && meterCode != TTimeSigNS::tsNone) {
        timeSig.timeSigNum = meterCode;
        timeSig.x = 0;
        timeSig.y = 0;
        timeSig.offset = 0;
        timeSig.BoundsUpdate(true);
        Append(&timeSig);
        columnRegister(spacing, 7, &timeSig);
    }
    for (int i = 0; i < divisions.Count(); ++i) {
        TNotationEventDivision *division = divisions.EventDivision(i);
        division->x = 0;
        division->y = 0;
        Append(division);
        columnRegister(spacing, NotationDivisionEvents, division);
    }
    if (repeatRight) {
        repeatEnd.x = 0;
        repeatEnd.y = 0;
        repeatEnd.offset = barLength;
        repeatEnd.BoundsUpdate(true);
        Append(&repeatEnd);
        columnRegister(spacing, 10, &repeatEnd);
    }
    // The signs' bounds were worked out above, and each event column's when it was last
    // laid out or its labels were placed: nothing else changes them.
    if (notationLayoutChecked()) {
        for (int i = 0; i < divisions.Count(); ++i) {
            TNotationEventDivision *division = divisions.EventDivision(i);
            const TNotationRect kept = division->bounds;
            division->BoundsUpdate(false);
            notationLayoutCheck(kept == division->bounds, "an event column's bounds");
        }
    }
    BoundsUpdate(false);
}

int TNotationMeasure::UnitClass() const
{
    switch (meterBeatUnit(meterOrDefault(meterCode))) {
    case 2:
        return 0;
    case 8:
        return 2;
    case 16:
        return 3;
    default:
        return 1;
    }
}

void TNotationMeasure::VoicesLink(bool normalise)
{
    EventsLayout(normalise);
    for (int i = 0; i < VoiceCount(); ++i) {
        TNotationVoice *voice = VoiceAt(i);
        voice->TiesResolve();
        if (normalise)
            voice->TupletBracketsPlace();
    }
}

void TNotationMeasure::SolfegeLabelsBuild(const TNotationVoice &voice, const TSolfegeOptions &options)
{
    // The degree table follows the do the options name now, whatever an earlier key left.
    TSolfegeOptions solfege = options;
    solfege.updateNoteNames();
    const QFont font(QStringLiteral("Arial"), 10);
    QList<TNotationMeasureLabel *> &below = labels[1].labels;
    const QString separator = solfege.chordLabelsHorizontal ? QStringLiteral(" - ") : QStringLiteral("\n");
    // Listing the notes upwards means putting each syllable in front while walking down.
    const bool inFront = solfege.chordLabelsHorizontal && solfege.ascending;
    for (int i = 0; i < voice.Count(); ++i) {
        TNotationMeasureLabel *label = nullptr;
        if (i < below.size()) {
            label = below.at(i);
        } else {
            label = new TNotationMeasureLabel;
            below.append(label);
        }
        label->text.clear();
        label->position = 1;
        label->align = Qt::AlignHCenter | Qt::AlignTop;
        label->FontSet(font);
        const TNotationEvent *event = voice.Event(i);
        if (event->rest)
            continue;
        QStringList syllables;
        for (int n = event->NoteCount() - 1; n >= 0; --n) {
            const int name = event->NoteAt(n)->noteName;
            if (name == TNoteNameNS::nnNone)
                continue;
            if (inFront)
                syllables.prepend(solfege.syllableFor(TNoteName(name)));
            else
                syllables.append(solfege.syllableFor(TNoteName(name)));
        }
        label->text = syllables.join(separator);
    }
}
