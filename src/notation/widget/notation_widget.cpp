/*
 * Hosts a score in a scroll area: the score computes its layout in TNotationScore, and this class
 * gives it an inner widget to live on, sizes that widget and turns clicks into signals. A resize
 * leads through Relayout, and Layout then fixes the inner widget's size, aligns it and places the
 * event widgets. The resizing flag links resizeEvent and Layout, so that a layout caused by a
 * resize does not ask for another. Scrolling goes through EnsureRectVisible, which also serves
 * outer scroll areas joined by ScrollAreaFollow.
 */
#include "notation/widget/notation_widget.h"

#include "notation/bar/notation_bar_widget.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "widget/forms/dpi_scale.h"

#include <QtGui/QWindow>
#include <QtSvgWidgets/QSvgWidget>
#include <QtWidgets/QScrollBar>

namespace {

// Screens with more than one device pixel per pixel get a little extra room.
int highDpiExtra(const QWidget *widget)
{
    return devicePixelRatioOf(widget) > 1.0 ? 10 : 0;
}

} // namespace

TNotation::TNotation(QWidget *parent)
    : QScrollArea(parent)
    , TNotationScore(this)
{
    scaleFactor = dpiScaleForDevice(this);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setBackgroundRole(QPalette::Base);
    setViewportMargins(pageMargin, pageMargin, pageMargin, pageMargin);

    innerWidget = new QWidget(this);
    // A placeholder size; Layout replaces it with the size of the score.
    innerWidget->setGeometry(0, 0, 10, 10);
    innerWidget->setFocusPolicy(Qt::StrongFocus);
    // With tracking on, the inner widget gets mouse moves without a pressed button, and the event
    // filter passes its events to this object.
    innerWidget->setMouseTracking(true);
    innerWidget->installEventFilter(this);
    setWidget(innerWidget);
}

// Base classes are destroyed in reverse order, so the score's destructor runs while the scroll
// area's child widgets still exist.
TNotation::~TNotation()
{
    // The inner widget and the editors on it go with the scroll area; the score must not
    // reach them from its own destructor.
    if (tapLegend)
        tapLegend->removeEventFilter(this);
}

bool TNotation::BarChordEditable()
{
    TNotationBarWidget *widget = cursor.barWidget;
    if (!widget || widget->WidgetType() != TNotationBarWidgetTypeNS::bwtChordSymbol || !widget->editor)
        return false;
    // A pending answer opens a chord that is otherwise not editable; delete mode rules out both.
    return widget->IsEnabled() && (widget->editable || widget->answerPending) && !deleteMode;
}

TNotationBarChord *TNotation::BarChordAtCursor()
{
    // In this mode the click is reported by signal alone: the caller gets null and the score is
    // not asked for a chord. Delete mode takes the normal path instead.
    if (mouseMode == TNotationMouseModeNS::EditingFiguredChords && !deleteMode) {
        Q_EMIT FiguredEditClick();
        return nullptr;
    }
    TNotationBarChord *chord = TNotationScore::BarChordAtCursor();
    if (chord)
        Q_EMIT BarChordSelected(cursor.barIndex, chord);
    return chord;
}

TNotationBarChord *TNotation::BarChordDrillClick(bool jazz)
{
    TNotationBarChord *chord = TNotationScore::BarChordDrillClick(jazz);
    if (chord)
        Q_EMIT BarChordSelected(cursor.barIndex, chord);
    return chord;
}

bool TNotation::BarLabelClicked()
{
    TNotationBarWidget *widget = cursor.barWidget;
    if (!widget)
        return false;
    // Only one kind of label answers at a time: while figured bass is edited, plain labels do not
    // count as clicked, and the other way round.
    const int labelKind = mouseMode == TNotationMouseModeNS::EditingFiguredBass ? TNotationBarWidgetTypeNS::bwtLabelFiguredBass
                                                                                : TNotationBarWidgetTypeNS::bwtLabel;
    return widget->WidgetType() == labelKind && widget->editor && widget->IsEnabled() && widget->editable
        && !deleteMode;
}

void TNotation::BarWidgetClicked()
{
    TNotationBarWidget *widget = cursor.barWidget;
    // A chord symbol placed above is handled as a jazz chord. The result can be ignored, since
    // BarChordDrillClick sends the signal itself.
    if (widget && widget->WidgetType() == TNotationBarWidgetTypeNS::bwtChordSymbol)
        BarChordDrillClick(widget->above);
}

void TNotation::Clear()
{
    TNotationScore::Clear();
    // Removes the widgets only; their settings stay in eventWidgets.
    EventWidgetsClear();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TNotation::ClickIconPlace()
{
    if (!clickIcon)
        return;
    // The viewport's width leaves out both margins, so they are added back. With margin 10,
    // viewport 400 and an icon 16 wide, the icon goes to 420 - 16 - 1 = 403.
    const int right = 2 * pageMargin + viewport()->contentsRect().width();
    clickIcon->move(right - clickIcon->width() - 1, 4);
}

void TNotation::ClickIconVisibleSet(bool visible)
{
    // The wish is stored in every mode, but the icon itself changes only in SelectToPlay.
    clickIconVisible = visible;
    if (clickIcon && mouseMode == TNotationMouseModeNS::SelectToPlay) {
        ClickIconPlace();
        clickIcon->setVisible(visible);
    }
}

QWidget *TNotation::EditorParent() const
{
    return innerWidget;
}

void TNotation::EnsureRectVisible(QScrollArea *area, QRect rect, int xMargin, int yMargin)
{
    const QWidget *inner = area->widget();
    if (!inner)
        return;
    const QSize view = area->viewport()->size();
    // The inner widget's position is the negative scroll offset, so negating it gives the visible
    // part in the inner widget's own coordinates.
    const QRect visible(-inner->pos(), view);
    // Tested before the margins are added: a rectangle that just fits does not cause scrolling.
    if (visible.contains(rect))
        return;
    rect.adjust(-xMargin, -yMargin, xMargin, yMargin);

    QScrollBar *horizontal = area->horizontalScrollBar();
    if (rect.width() > visible.width())
        horizontal->setValue(rect.center().x() - view.width() / 2);
    else
        // The rectangle's left edge goes to a tenth of the view.
        horizontal->setValue(rect.left() + xMargin - int(visible.width() * 10.0 / 100));

    QScrollBar *vertical = area->verticalScrollBar();
    // Too tall a rectangle is centred; otherwise the view moves only as far as needed. A bottom at
    // 700 in a view 300 high scrolls to 400.
    if (rect.height() > visible.height())
        vertical->setValue(rect.center().y() - view.height() / 2);
    else if (rect.top() < visible.top())
        vertical->setValue(rect.top());
    else if (rect.bottom() > visible.bottom())
        vertical->setValue(rect.bottom() - view.height());
}

void TNotation::EnsureVisible(const QRect &rect, int xMargin, int yMargin)
{
    EnsureRectVisible(this, rect, xMargin, yMargin);
    const QList<QWidget *> children = innerWidget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        child->update();
    // Sent even when nothing moved here, because an outer area may still have to scroll.
    Q_EMIT ScrolledTo(rect, xMargin, yMargin);
}

void TNotation::Layout(int &height, int &width)
{
    // The viewport size is stored before the score's layout runs, so that the layout finds current
    // values.
    viewportWidth = viewport()->width();
    viewportHeight = viewport()->height();
    TNotationScore::Layout(height, width);
    innerWidget->setFixedSize(width, height);

    // Alignment matters to a scroll area only while its content is smaller than the viewport.
    if (height < viewportHeight) {
        switch (systemsVAlign) {
        case TNotationVAlignNS::VAlignTop:
            setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        case TNotationVAlignNS::VAlignMiddle:
            setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case TNotationVAlignNS::VAlignBottom:
            setAlignment(Qt::AlignLeft | Qt::AlignBottom);
            break;
        default:
            break;
        }
    }
    // During a resize this would make the parent's layout set the size again and could start a
    // loop.
    if (!resizing && sizeToContents)
        updateGeometry();
    // Comes after the score's layout, since the columns are read from the laid-out events.
    EventWidgetsLayout();

    // Palette voice buttons follow the part only when every part has fixed stems for both
    // voices and lets exactly one of them be edited.
    voiceFollow = true;
    // Stops at the first part that does not qualify; a score without parts leaves the flag true.
    for (int i = 0; i < parts.Count() && voiceFollow; ++i) {
        const TNotationPart *part = parts.Part(i);
        voiceFollow = part->VoiceOptions(0).stemDir != TNotationStemDirectionNS::StemEither
            && part->VoiceOptions(1).stemDir != TNotationStemDirectionNS::StemEither
            && part->VoiceOptions(0).editable != part->VoiceOptions(1).editable;
    }
}

void TNotation::MarginSet(int pixels)
{
    setViewportMargins(pixels, pixels, pixels, pixels);
    TNotationScore::MarginSet(pixels);
}

QSize TNotation::minimumSizeHint() const
{
    QSize size = QScrollArea::minimumSizeHint();
    if (!sizeToContents || systems.IsEmpty())
        return size;
    const int frame = 2 * frameWidth();
    const int extra = highDpiExtra(this);
    int height = TNotationScore::PreferredHeight() + frame + extra;
    // isVisibleTo also answers correctly before the window is shown. A horizontal bar costs
    // height, a vertical one width.
    if (horizontalScrollBar()->isVisibleTo(this))
        height += horizontalScrollBar()->sizeHint().height();
    size.setHeight(height);
    // With JustifyMulti the width stays the scroll area's own minimum, so only the height follows
    // the score.
    if (justified != TNotationJustifyNS::JustifyMulti) {
        int width = TNotationScore::PreferredWidth() + frame + extra;
        if (verticalScrollBar()->isVisibleTo(this))
            width += verticalScrollBar()->sizeHint().width();
        size.setWidth(width);
    }
    return size;
}

void TNotation::ModifiedSet(bool value)
{
    if (modified == value)
        return;
    // Stored before the signal goes out, so a slot that reads the flag sees the new value.
    modified = value;
    Q_EMIT ModifiedChanged(value);
}

// Here the caller decides whether to count the scroll bar, whereas minimumSizeHint goes by its
// visibility.
int TNotation::PreferredHeight(bool withScrollBar) const
{
    int height = TNotationScore::PreferredHeight() + 2 * frameWidth() + highDpiExtra(this);
    if (withScrollBar)
        height += horizontalScrollBar()->sizeHint().height();
    return height;
}

int TNotation::PreferredWidth(bool withScrollBar) const
{
    int width = TNotationScore::PreferredWidth() + 2 * frameWidth() + highDpiExtra(this);
    if (withScrollBar)
        width += verticalScrollBar()->sizeHint().width();
    return width;
}

void TNotation::PromptVoiceSet(int voice)
{
    // Voices count from 1 here and from 0 in voiceIndex. Voice 2 forces the stem down; voice 1
    // only turns a downward stem up, so StemEither survives. Other numbers change nothing.
    if (voice == 2) {
        prompt->stemDirection = TNotationStemDirectionNS::StemDown;
        prompt->voiceIndex = 1;
    } else if (voice == 1) {
        if (prompt->stemDirection == TNotationStemDirectionNS::StemDown)
            prompt->stemDirection = TNotationStemDirectionNS::StemUp;
        prompt->voiceIndex = 0;
    }
}

void TNotation::Reset()
{
    TNotationScore::Reset();
    TapLegendSet(nullptr, Tapping::TapCounts());
    clickIconVisible = true;
    // Looks at the mouse mode after the score's own Reset, which has already run.
    if (clickIcon && mouseMode == TNotationMouseModeNS::SelectToPlay) {
        ClickIconPlace();
        clickIcon->show();
    }
}

void TNotation::resizeEvent(QResizeEvent *event)
{
    // Stays set throughout Relayout, so that Layout skips updateGeometry.
    resizing = true;
    Relayout();
    QScrollArea::resizeEvent(event);
    // Placed last, once the scroll area has handled its new size.
    ClickIconPlace();
    resizing = false;
}

void TNotation::ScrollAreaFollow(QScrollArea *outer)
{
    // With outer as the context object, the connection ends when either side is destroyed, so the
    // captured pointers are not used afterwards.
    connect(this, &TNotation::ScrolledTo, outer, [this, outer](QRect rect, int xmargin, int ymargin) {
        QWidget *outerInner = outer->widget();
        if (!outerInner)
            return;
        // mapTo needs outerInner to be an ancestor of the inner widget, so this notation must lie
        // inside the outer area's content.
        const QRect mapped(innerWidget->mapTo(outerInner, rect.topLeft()), rect.size());
        EnsureRectVisible(outer, mapped, xmargin, ymargin);
    });
}

QSize TNotation::sizeHint() const
{
    // A small fixed wish; with sizeToContents the real demand comes from minimumSizeHint.
    return QSize(20, 20);
}

void TNotation::Update()
{
    innerWidget->update();
}
