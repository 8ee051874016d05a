#pragma once

#include "notation/model/notation_score.h"
#include "notation/widget/notation_event_widgets.h"
#include "widget/drill/tapping_names.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

class HtmlEditor;
class QEvent;
class QResizeEvent;
class QSvgWidget;
class TCanvasQt;
class TfrmNotePalette;
class TNotationBarChord;
class TNotationEditEraser;
class TNotationEditPhrase;
class TNotationEditText;

// The widget that shows and edits a score: a scroll area that is at the same time the
// score. It fills the score's host hooks (repaint, layout into the viewport, scrolling
// into view, bar-widget editors, mouse hand-over, drill-click signals, loading with
// progress, note-palette coupling), paints the score on its inner widget and turns the
// inner widget's mouse and key events into calls of the score. It owns the edit tools
// and the widgets attached to events; the palette, label editor and tap legend belong to
// the host form and are held in guarded pointers.
class TNotation : public QScrollArea, public TNotationScore
{
    Q_OBJECT
    Q_PROPERTY(int zoom READ ZoomPercent WRITE ZoomSet)

public:
    explicit TNotation(QWidget *parent = nullptr);
    ~TNotation() override;

    // Scrolls area so that rect (in the coordinates of the area's inner widget) shows with
    // the margins; nothing when it is visible already.
    static void EnsureRectVisible(QScrollArea *area, QRect rect, int xMargin, int yMargin);
    // Sets the modified flag; emits ModifiedChanged only when it changes.
    void ModifiedSet(bool value);
    // The pixels the widget needs for the laid-out score, frame included.
    int PreferredWidth(bool withScrollBar) const;
    int PreferredHeight(bool withScrollBar) const;
    // Draws the part of the score that the scroll bars show.
    void PaintScore(TCanvasQt &canvas);
    // Keeps this widget's scroll target visible inside an outer scrolling page too.
    void ScrollAreaFollow(QScrollArea *outer);
    // The label that shows the tap-result legend, and the counts it shows; null detaches.
    void TapLegendSet(QLabel *label, const Tapping::TapCounts &counts);
    void ClickIconVisibleSet(bool visible);
    // Puts the play-selection click icon at the top right of the score.
    void ClickIconPlace();
    // The prompt takes the stem direction and voice index of palette voice 1 or 2.
    void PromptVoiceSet(int voice);
    // The click icon, null before the first switch to SelectToPlay.
    QSvgWidget *ClickIcon() const { return clickIcon; }
    QWidget *InnerWidget() const { return innerWidget; }
    // The host's group for the radio buttons and check boxes of library questions, which
    // editors made from now on join; null leaves them without a group.
    void LibraryButtonGroupSet(QButtonGroup *group) { libraryButtonGroup = group; }
    QButtonGroup *LibraryButtonGroup() const override { return libraryButtonGroup; }

    // The score's names win over the widget's: cursor is the hit-test record (the mouse
    // cursor shape is QWidget::cursor()).
    using TNotationScore::cursor;
    using TNotationScore::PreferredHeight;
    using TNotationScore::PreferredWidth;

    // Replaced hooks of the score.
    // The base, and the line it drew scrolled into view.
    bool PlayPositionRect(TCanvas *canvas, int &top, int &bottom, int &left, int &right) override;
    void BarWidgetClicked() override;
    bool BarChordEditable() override;
    bool BarLabelClicked() override;
    void Layout(int &height, int &width) override;
    void Update() override;
    void EnsureVisible(const QRect &rect, int xMargin, int yMargin) override;
    TNotationBarChord *BarChordDrillClick(bool jazz) override;
    TNotationBarChord *BarChordAtCursor() override;
    QWidget *EditorParent() const override;
    void Clear() override;
    void Reset() override;
    void MarginSet(int pixels) override;
    // Mouse hand-over: only while the widget is enabled, then MouseMoved or Clicked.
    void MouseRelease() override;
    void MouseModeSet(int mode, bool clearHighlight) override;
    void MouseMove(int x, int y) override;
    bool CursorReset(int x, int y) override;
    // A score file with a wait cursor, and the progress window for a large file.
    QString LoadFile(const QString &path, QString *topName = nullptr) override;

    // MusicXML loading
    // The score's own loads with a wait cursor, and the progress window for a large
    // device (compressed above 102,400 bytes, plain above 512,000).
    QString MusicXmlMxlLoad(class QIODevice *device, const TKey &targetKey) override;
    QString MusicXmlLoad(class QIODevice *device, const TKey &targetKey) override;

    // Qt
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // >>> Event widgets and editors (public)
    // Replaces the event widgets: removes the current ones, relayouts, takes the settings
    // (all but the widget rows; the item model is shared) and adds widgets for them.
    // Returns the new widget rows.
    QList<TNotationEventWidgetRow> EventWidgetsSet(const TNotationEventWidgets &settings);
    // Hides every event widget, deletes it later and empties the rows; the settings stay.
    void EventWidgetsClear();
    // Makes the widgets the settings ask for, one per column in every row, and makes room
    // for their band in the system margin.
    void EventWidgetsAdd();
    // Moves the event widgets to their columns; runs at the end of every layout.
    void EventWidgetsLayout();
    const TNotationEventWidgets &EventWidgets() const { return eventWidgets; }
    // The cursor's staff margin while event widgets exist: the band size, negative when
    // the band lies below the staves; 0 without event-widget rows.
    int EventWidgetsStaffMargin() const;
    void EditorsCreate() override;
    void EditorsDelete() override;
    void EditorsPlace() override;
    void EditorsUpdate() override;
    // The score's own, then with withWidgets every event widget gets the minimum width
    // int(width x scale) pixels and is resized to it.
    int EventMinWidthsSet(int width, bool left, bool right, int part, int voice, bool withWidgets = false) override;
    // <<< Event widgets and editors (public)

    // >>> Edit delegates and text tool (public)
    // Starts label editing for the host: the text tool becomes the active edit tool, in
    // its host-started state, over the label rows, and shows its column prompt.
    void EditTextStart();
    // The rich-text editor the text tool uses for labels instead of a line edit; its
    // container is hidden.
    void LabelEditorSet(HtmlEditor *editor);
    HtmlEditor *LabelEditor() const;
    // The attached note palette; null when none or it is gone.
    TfrmNotePalette *NotePalette() const;
    // The edit tools, each made on first use (stopped, owned by this widget).
    TNotationEditEraser *EraserEnsure();
    TNotationEditPhrase *PhraseToolEnsure();
    TNotationEditText *TextToolEnsure();
    // Null before first use.
    TNotationEditEraser *Eraser() const { return eraser; }
    TNotationEditPhrase *PhraseTool() const { return phraseTool; }
    TNotationEditText *TextTool() const { return textTool; }
    // A label the score hands over goes to the text tool (made on first use).
    void TextEditStart() override;
    // <<< Edit delegates and text tool (public)

    // >>> Note palette and rows (public)
    // Attaches the palette (null detaches): its selection changes steer the prompt and
    // the edit tools. An active prompt asks the new palette for its selection at once.
    void NotePaletteSet(TfrmNotePalette *palette);
    // Delete mode for bar widgets: their editors show they can be deleted, and a press on
    // one deletes its bar widget.
    void DeleteModeSet(bool on);
    // Selects the chord symbol at the place; with scroll, its editor is scrolled into view.
    void BarChordSelect(int bar, int offset, bool above, int row, bool scroll);
    using TNotationScore::BarChordSelect;
    // Deletes the chord-symbol rows whose chord symbols are all empty, and the label rows
    // without any label.
    void EmptyChordRowsDelete();
    void EmptyLabelRowsDelete();
    // Chord symbols below the staves can no longer be answered.
    void BarChordsLock();
    // Enables or disables the editors of the first row of the type on that side; with
    // keepFirst a chord row keeps its first widget (below: its first position) enabled.
    void RowEnable(bool above, int widgetType, bool enabled, bool keepFirst);
    // Moves a bar-widget row one place up or down (a pair of chord rows below the staves
    // counts as one); returns its new index, or the row itself when it cannot move that way.
    int RowMove(bool above, int row, bool up);
    // The palette's voice buttons follow the part under the pointer.
    void NoteInput(int x, int y) override;
    // After an entry the palette drops its accidental, tie and tuplet, and so does the prompt.
    void PaletteSync() override;
    // With a palette attached the palette's duration button is pressed instead, which sets
    // the prompt through the palette's report.
    void PromptDurationSet(int duration, int dots, bool refresh) override;
    // <<< Note palette and rows (public)

Q_SIGNALS:
    void ModifiedChanged(bool newValue);
    void MouseMoved(TNotation *Sender);
    void Clicked();
    void BarChordPreDelete(TNotationBarChord *barChord);
    void BarChordPostDelete();
    void BarChordSelected(int barIndex, TNotationBarChord *pChord);
    void FiguredEditClick();
    void ScrolledTo(QRect rect, int xmargin, int ymargin);

private Q_SLOTS:
    // The attached palette's selection changed (note palette and rows).
    void NotePaletteSelectionChanged(int voice, int notePressed, int dots, bool restPressed, int accPressed,
                                     int tupletLeft, int tupletRight, bool tiePressed, int phrasePressed,
                                     bool eraserPressed, bool textPressed);

public Q_SLOTS:
    // The player's position in ticks at 1,024 to the whole note.
    void PlayPositionChanged(int ticks);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The inner widget's events: mouse, keys, leave and paint go to the score.
    bool InnerEventFilter(QEvent *event);
    // A key press while enabled goes to a visible attached palette; true when it took it.
    bool PaletteKeyPress(QEvent *event);
    // Paints the tap legend on its label.
    void TapLegendPaint();

    // >>> Event widgets and editors (private)
    TNotationEventWidgets eventWidgets;
    // <<< Event widgets and editors (private)

    // >>> Edit delegates and text tool (private)
    // <<< Edit delegates and text tool (private)

    // >>> Note palette and rows (private)
    // In delete mode a press on the editor of a bar widget of the current row deletes that
    // bar widget; true when it did (the event is consumed).
    bool EditorDeletePress(QObject *watched, QEvent *event);
    // The bar widgets whose editors delete mode concerns.
    QList<TNotationBarWidget *> DeleteModeWidgets() const;
    // Set while the palette is asked to press a duration button for the score.
    bool paletteSyncing = false;
    // <<< Note palette and rows (private)

    // A rich-text editor the host hands over for bar labels.
    QPointer<HtmlEditor> labelEditor;
    QPointer<TfrmNotePalette> notePalette;
    QPointer<QButtonGroup> libraryButtonGroup;
    // Recomputed by every layout: the palette's voice buttons follow the part.
    bool voiceFollow = false;
    bool clickIconVisible = false;
    // Created on first use in SelectToPlay; a child of the widget.
    QSvgWidget *clickIcon = nullptr;
    QPointer<QLabel> tapLegend;
    // Created on first use; children of the widget.
    TNotationEditEraser *eraser = nullptr;
    TNotationEditPhrase *phraseTool = nullptr;
    TNotationEditText *textTool = nullptr;
    // The scroll area's widget: the score is painted on it and it takes the mouse.
    QWidget *innerWidget = nullptr;
};
