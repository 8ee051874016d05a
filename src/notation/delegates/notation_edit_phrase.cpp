/*
 * Lets the user draw a phrase mark, crescendo or decrescendo with two clicks. Begin sets the kind
 * and moves the tool from Idle to WaitFirst, the first click stores one end and moves it to
 * WaitSecond, and the second adds the range to the score's phrases and stops the tool. MouseMove
 * leaves the snapped offset in the prompt and Click reads it there, so an end lands on the column
 * where the prompt was last placed.
 */
#include "notation/delegates/notation_edit_phrase.h"

#include "notation/bar/notation_bar.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"
#include "widget/skin/button_image_table.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>

using namespace TNotationPromptKindNS;

namespace {

constexpr int IconSize = 24;

} // namespace

TNotationEditPhrase::TNotationEditPhrase(QObject *parent)
    : TNotationEditTool(parent)
{
}

void TNotationEditPhrase::Stop()
{
    if (!IsActive())
        return;
    // range keeps its old values here; Begin starts from a fresh one.
    state = Idle;
    TfrmNotePalette *palette = Palette();
    if (palette) {
        PaletteStateRestore(palette);
        palette->clearPhrase();
    }
    ActiveDelegateRelease();
    if (palette)
        palette->emitSelectionChanged();
}

void TNotationEditPhrase::MousePress(TNotationCursor &)
{
}

void TNotationEditPhrase::MouseLeave()
{
}

void TNotationEditPhrase::MouseMove(int x, int y)
{
    TNotationPrompt *prompt = Prompt();
    if (!prompt || !IsActive())
        return;
    const TNotationCursor &cursor = owner->cursor;
    if (!cursor.measure || !cursor.bar)
        return;
    prompt->offset = 0;
    if (const TNotationDivision *column = cursor.bar->SnapDivision(cursor.division, false)) {
        prompt->offset = column->offset;
        // Only x snaps, while y follows the mouse: system 100, bar 40 and column 12 put the prompt
        // at x 152.
        x = (cursor.system ? cursor.system->x : 0) + cursor.bar->x + column->x;
    }
    prompt->Place(x, y);
}

void TNotationEditPhrase::Click()
{
    TNotationPrompt *prompt = Prompt();
    if (!prompt || !IsActive())
        return;
    const TNotationCursor &cursor = owner->cursor;
    // A range has a single part, so a second click in another part is ignored and the tool goes on
    // waiting.
    if (!cursor.measure || (state == WaitSecond && cursor.partIndex != range.partIndex))
        return;
    // The offset was snapped to the bar's columns, and this measure may have none there; the click
    // then does nothing.
    const TNotationEventDivision *column = cursor.measure->DivisionAt(prompt->offset);
    if (!column)
        return;
    const int bar = cursor.barIndex;
    const int offset = column->offset;
    if (state == WaitFirst) {
        range.partIndex = cursor.partIndex;
        range.startBar = bar;
        range.startOffset = offset;
        state = WaitSecond;
        PromptIconUpdate();
        return;
    }
    if (bar == range.startBar && offset == range.startOffset)
        return;
    // The start has to come before the end, whichever was clicked first. With clicks at bar 4,
    // offset 0 and then bar 2, offset 24, the first place is copied to the end before the second
    // overwrites the start.
    if (bar < range.startBar || (bar == range.startBar && offset < range.startOffset)) {
        range.endBar = range.startBar;
        range.endOffset = range.startOffset;
        range.startBar = bar;
        range.startOffset = offset;
    } else {
        range.endBar = bar;
        range.endOffset = offset;
    }
    if (owner->phrases.rangesIndexOf(range) < 0)
        owner->phrases.rangesAppend(range);
    // Taken before Stop, so that the calls after it do not depend on owner.
    TNotation *widget = owner;
    Stop();
    widget->ModifiedSet(true);
    widget->Relayout();
}

bool TNotationEditPhrase::Begin(int kind, TfrmNotePalette *palette)
{
    if (!Prompt())
        return false;
    if (state == Idle) {
        range = Notation::Range();
        range.above = kind == 1;
        state = WaitFirst;
        quint64 own = 0;
        switch (kind) {
        case 1:
        case 2:
            range.rangeType = Notation::RangeType::Phrase;
            // Both slur flags belong to the tool, since either button may switch the side while it
            // runs.
            own = TNotePaletteFlags::SlurAbove | TNotePaletteFlags::SlurBelow;
            break;
        case 3:
            range.rangeType = Notation::RangeType::Crescendo;
            own = TNotePaletteFlags::Crescendo;
            break;
        case 4:
            range.rangeType = Notation::RangeType::Decrescendo;
            own = TNotePaletteFlags::Decrescendo;
            break;
        default:
            break;
        }
        PaletteStateSave(palette, own);
    } else if ((kind == 2 && range.above) || (kind == 1 && !range.above)) {
        // The side changes in mid-course; the state and a start already clicked are kept.
        range.above = !range.above;
    } else {
        return true;
    }
    PromptIconUpdate();
    return true;
}

void TNotationEditPhrase::PromptIconUpdate()
{
    TNotationPrompt *prompt = Prompt();
    if (!prompt)
        return;
    QString name;
    if (range.rangeType == Notation::RangeType::Crescendo)
        name = QStringLiteral("btnPinCres");
    else if (range.rangeType == Notation::RangeType::Decrescendo)
        name = QStringLiteral("btnPinDecres");
    else
        name = range.above ? QStringLiteral("btnSlurAbove") : QStringLiteral("btnSlurBelow");
    const QIcon icon = TButtonImageTable::instance()->buttonIcon(name);
    QPixmap picture = icon.pixmap(QSize(IconSize, IconSize), QIcon::Normal);
    const QPixmap active = icon.pixmap(QSize(IconSize, IconSize), QIcon::Active);
    if (!picture.isNull() && !active.isNull()) {
        // The lit half says which end the next click fixes: left the start, right the end.
        const int half = IconSize / 2;
        const QRect area(state == WaitSecond ? half : 0, 0, half, IconSize);
        const qreal ratio = active.devicePixelRatio();
        // The source is measured in the pixmap's own pixels: in WaitSecond at ratio 2, x 12 and
        // width 12 become 24 and 24.
        const QRect source(QRectF(area.x() * ratio, 0, half * ratio, IconSize * ratio).toRect());
        QPainter painter(&picture);
        painter.drawPixmap(area, active, source);
    }
    prompt->duration = PromptPicture;
    prompt->picture = picture;
    // Half the icon size back, -12 each way, centres the picture on the prompt's place.
    prompt->pictureOffset.x = -IconSize / 2;
    prompt->pictureOffset.y = -IconSize / 2;
    owner->CursorRefresh();
}
