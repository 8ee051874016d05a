#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/music/key.h"
#include "notation/feedback/notation_feedback_mark.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/model/notation_cursor.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_select_mode.h"
#include "notation/model/notation_selection.h"
#include "notation/model/notation_widget_row.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part_list.h"
#include "notation/range/notation_range_list.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/symbols/notation_symbol_list.h"
#include "notation/voice/notation_entry_request.h"
#include "widget/drill/tapping_names.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRect>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <cstring>
#include <memory>
#include <vector>

class INotationDelegate;
class INotationReader;
class INotationWriter;
class QButtonGroup;
class QStringListModel;
class QWidget;
class TDrill;
class TNotationBar;
class TNotationMeasure;
class TNotationDivision;
class TNotationCreativeOptions;
class TMidiPlayParts;
class TNotationPart;
class TNotationSystem;
// Bar-widget rows and bar widgets
class QObject;
class TCanvas;
class TIntTextList;
class TNotationBarChord;
class TNotationBarWidget;
struct TNotationContentOptions;

// The score model: parts, bars, measures and every display and editing setting. Drill
// records hold scores through shared pointers. Hosts such as the notation widget derive
// from it and replace the virtual hooks, so it is polymorphic; a score without a host
// (clones, answer scores, a reader's target) keeps the score's own behaviour.
//
// Every change to what is shown ends in Relayout: the layout-valid flag, Layout, Update.
class TNotationScore
{
public:
    explicit TNotationScore(QWidget *host = nullptr);
    TNotationScore(const TNotationScore &) = delete;
    TNotationScore &operator=(const TNotationScore &) = delete;
    virtual ~TNotationScore();

    // Hooks a host fills in; the score itself does nothing or answers no.
    virtual void BarWidgetClicked();
    virtual bool BarChordEditable();
    virtual void TextEditStart();
    virtual bool BarLabelClicked();
    virtual void EditorsDelete();
    virtual void EditorsPlace();
    virtual void EditorsCreate();
    // Breaks the score into systems; height and width are the pixels it needs.
    virtual void Layout(int &height, int &width);
    // Repaints the host.
    virtual void Update();
    virtual void EnsureVisible(const QRect &rect, int xMargin, int yMargin);
    virtual TDrill *DrillContext() const { return drillContext; }
    // The widget that parents editors; none without a host.
    virtual QWidget *EditorParent() const;
    virtual void EditorsUpdate();
    // Removes the content and the transient state; settings stay.
    virtual void Clear();
    virtual double DeviceScale() const { return 1.0; }
    // Clear, then every setting back to its default (the library settings, the scale
    // factor, the tag, the drill context and the page margin stay).
    virtual void Reset();
    virtual void MarginSet(int pixels);
    virtual void PaletteSync();
    virtual void ZoomIn();
    virtual void ZoomOut();
    // Switches zoom to fit off; 0 means 100. A new value relayouts.
    virtual void ZoomSet(int percent);

    // Flips one symbol's highlight in the highlight colour, keeping the list of
    // highlighted symbols, and repaints; a null symbol does nothing.
    virtual void HighlightToggle(TNotationSymbol *symbol, bool foreground);

    // Click of DrillSelectAnswerPart: the editable part under the cursor becomes the
    // only highlighted one, or loses its highlight.
    void AnswerPartToggle();
    // Click of EditingNotes, EditingChords and EditingFiguredBass: a label or chord
    // symbol under the cursor goes to the host; otherwise the prompt's note is entered
    // in the measure under the cursor. Nothing, not even a relayout, when there is no
    // measure, the prompt holds no note or the part refuses entry.
    void EntryClick();
    // Click of SelectToClear: empties the measure, bar, part or whole score under the
    // cursor, by the selection scope, with their phrase marks and bar widgets.
    void ClearSelection();

    // Makes this score a copy of other: its settings and, with content, its parts (only
    // the editable ones when asked), bars and phrase marks; then relayouts. Without
    // content nothing is laid out.
    void Assign(const TNotationScore &other, bool keepPartEditable, bool editablePartsOnly, bool withContent);
    // A free-standing copy made by Assign; the caller owns it.
    TNotationScore *Clone(bool keepPartEditable, bool editablePartsOnly, bool withContent) const;

    bool EditOption(int bit) const;
    void EditOptionSet(int bit, bool on);

    // The feedback marks. Set and Detach first undo what the marks did to the symbols;
    // the next layout applies the list again.
    void FeedbackItemsAdd(const TNotationFeedbackItemList &items);
    int FeedbackItemsCount() const { return feedbackItems.size(); }
    void FeedbackItemsDetach();
    // Copies of the items as they were handed over, in order.
    TNotationFeedbackItemList FeedbackItemsGet() const;
    void FeedbackItemsSet(const TNotationFeedbackItemList &items);

    // Switches every highlight off, last first, and repaints.
    void HighlightClear();
    // Flips the foreground highlight of one event; nothing when an index is outside its
    // list.
    void HighlightToggleAt(int part, int measure, int voice, int event);

    // The jazz key when it is in use, else the score key.
    TKey JazzKeyGet() const;
    TKey KeyGet() const;
    void KeySet(const TKey &key);
    TKeySignature KeySigGet() const;
    void KeySigSet(const TKeySignature &value);
    // Positive for sharps, negative for flats, 0 for none.
    int KeySigSigned() const;
    // False, with the key signature unchanged, outside -7..7.
    bool KeySigSetSigned(int n);

    // Bar spacing from a ratio of note values: 24 b / a. Refused (false, spacing kept)
    // when a is 0 or the result is not a usable int.
    bool BarSpacingSet(float a, float b);
    // The scale of a tapping display: each bar as wide as 24 of the shortest note of the
    // question (the ticks given), so that taps per bar are laid out and drawn by their
    // time. Refused like BarSpacingSet.
    bool TapScaleSet(int shortestNoteTicks, int barTicks);
    // Layout valid, Layout, Update.
    void Relayout();
    // Edit marks: an edit path that knows everything it changed since the last layout
    // marks those measures (or a bar: all its measures), and the next layout then takes
    // every unmarked measure as unchanged without reading its content. Without a mark the
    // layout compares the content of every measure with its last layout. A mark promises
    // that nothing unmarked changed since the last layout; the next layout clears them.
    void EditMark(const TNotationMeasure *measure);
    void EditMark(const class TNotationBar *bar);
    // Whether this layout takes unmarked measures as unchanged, and whether measure is
    // marked (by an edit, or by this layout's preparation, which copies clefs, keys and
    // meters into later measures).
    bool EditMarksTrusted() const { return editMarksTrusted; }
    bool EditMarked(const TNotationMeasure *measure) const;
    // The bars this relayout visits (one flag a bar), null when it visits every bar.
    const char *RelayoutVisit() const { return relayoutSparse ? relayoutVisit.data() : nullptr; }
    // The first visited bar from index from on, among count flags; count when none is.
    static int RelayoutVisitNext(const char *visit, int from, int count)
    {
        if (from >= count)
            return count;
        const void *next = std::memchr(visit + from, 1, size_t(count - from));
        return next ? int(static_cast<const char *>(next) - visit) : count;
    }
    // With KD_NOTATION_EDIT_MARKS_CHECK=1 in the environment (the tests set it) every
    // measure and bar taken as unchanged by the marks is compared with its last layout as
    // well, and a difference (a change no edit marked) ends the program.
    static bool EditMarksChecked();
    void EditMarkCheck(bool unchanged, const char *what, int index) const;
    // The check of a bar a relayout did not visit: it and its measures as last laid out.
    void UnvisitedBarCheck(int index) const;

    // The bar-widget rows of a side; Row does not check n.
    TNotationWidgetRow &Row(bool above, int n) { return above ? rowsAbove[n] : rowsBelow[n]; }
    const TNotationWidgetRow &Row(bool above, int n) const { return above ? rowsAbove.at(n) : rowsBelow.at(n); }
    int RowCount(bool above) const { return int(above ? rowsAbove.size() : rowsBelow.size()); }
    // Removes the record and disposes of its editor; the bars keep their widgets.
    void RowRemove(bool above, int n);
    // Removes every row, above first, each side from its last row.
    void RowsClear();

    double ScaleFactor() const { return scaleFactor; }
    bool SizeToContents() const { return sizeToContents; }
    // True when the value changed.
    bool SizeToContentsSet(bool on);
    int Tag() const { return tag; }
    void TagSet(int value) { tag = value; }

    // The zoom in percent with 0 read as 100, and as a factor.
    int ZoomPercent() const { return zoom == 0 ? 100 : zoom; }
    double ZoomFactor() const { return ZoomPercent() / 100.0; }
    // int(units x zoom x scale / 100) and back, truncated.
    int UnitsToPixels(int units) const;
    int PixelsToUnits(int pixels) const;

    // Document
    // The native notation document. Readers return an error text, empty for success; the
    // first error ends a read and leaves what was read so far in the score.
    // Loads native XML, plain or behind "KDML"; topName receives the XML root element name.
    QString LoadData(const QByteArray &data, QString *topName = nullptr);
    // The whole file through LoadData.
    virtual QString LoadFile(const QString &path, QString *topName = nullptr);
    // Content handed over by a caller, shown at the zoom the user chose for the previous
    // content; unreadable data leaves a one-part score with a whole note C and a debug line.
    void LoadRequest(const QByteArray &data);
    // The native XML, or "KDML" followed by the compressed XML.
    QByteArray SaveData(bool compressed) const;
    // The compressed form and the plain XML; written through a temporary file that replaces
    // the target only once complete. An error text, empty on success.
    QString SaveFile(const QString &path) const;
    QString SaveXmlFile(const QString &path) const;
    // A whole document from XML or its JSON form: Reset, the root attributes, the children,
    // then the completion steps and a layout.
    QString Read(INotationReader &reader);
    void Write(INotationWriter &writer) const;

    // Bar-widget rows
    // Rows count outward from the staff on both sides. Inserting or deleting a row
    // renumbers the widgets of every bar; the other side is never touched.
    // The record of the current row; the current row must exist.
    const TNotationWidgetRow &CurrentRow() const { return Row(currentRowAbove, currentRow); }
    // The first row of the widget type on that side, -1 when none.
    int RowIndexOf(bool above, int type) const;
    // The editor of the first row of that type; null when none or it has no editor.
    QWidget *RowEditorFind(bool above, int type) const;
    // The widgets of one row across all bars, in bar order, then each bar's order.
    QList<TNotationBarWidget *> RowWidgets(bool above, int row) const;
    QList<TNotationBarWidget *> CurrentRowWidgets() const;
    int BarWidgetCountOf(bool above, int type) const;
    // n + 1 when row n + 1 below exists and holds chord symbols, else -1.
    int NextChordRowBelow(int n) const;
    // Inserts a record at n (height 0: the type's default height) and moves the widgets
    // of that side in rows >= n one row out.
    void RowInsert(bool above, int n, int widgetType, int height, int minWidth, int noteAlign);
    // Removes the record and the row's widgets; widgets of higher rows move one in.
    void RowDelete(bool above, int n);
    void RowsOfTypeDelete(bool above, int type);
    void RowWidgetSet(bool above, int n, QWidget *widget);
    // The current row becomes (above, n); delete mode goes off.
    void CurrentRowSet(bool above, int n);
    // Deletes the widgets of the row in every bar; the row stays.
    void RowClear(bool above, int n);
    void CurrentRowClear();
    // Every bar fills the current row with widgets of the type (a TNotationRowFillMode).
    void CurrentRowFill(int widgetType, int fillMode);
    // The first label row of the side (appended when none) takes the alignment and
    // becomes current; returns its index.
    int LabelRowEnsure(bool above, int noteAlign);
    // The first chord-symbol row of the side, inserted when none: above at 0, below after
    // the first figured-bass row (at 0 when none).
    int ChordRowEnsure(bool above);
    // ChordRowEnsure, and the row becomes current.
    int ChordRowSelect(bool above);
    // Makes row n + 1 below a chord-symbol row, inserting one when needed; returns n + 1.
    int ChordRowBelowEnsure(int n);
    // The first figured-bass label row below, inserted at 0 when none.
    int FiguredBassRowEnsure();
    // The top of a row in score units, from the origin of its side's block.
    int RowTop(bool above, int row) const;
    // The host sets the origins of the two blocks after layout: top is where the rows
    // above start, bottom where the rows below end.
    void RowOriginsSet(int top, int bottom);
    // Replaces row n with a fresh record, or appends it for n equal to the row count;
    // any other n is ignored.
    void RowStore(bool above, int n, int widgetType, int height, int minWidth, int noteAlign);
    void RowMeasuredHeightSet(bool above, int n, int height);
    // Moves the record only; the host moves the widgets.
    void RowMoveTo(bool above, int from, int to);
    // Centres every row editor vertically in its row, at x (score units).
    void RowEditorsPlace(int x);
    // The system margins grow to hold the rows of each side.
    void SystemMarginsFitRows();

    // Bar widgets and chord symbols
    // The chord symbols of a side and row (-1: all rows), in bar and widget order; each
    // gets the index of the bar it stands in.
    QList<TNotationBarChord *> BarChordList(bool above, int row);
    // The chord at the place becomes the only current widget of the score.
    TNotationBarChord *BarChordSelect(int barIndex, int offset, bool above, int row);
    // The chord symbol at the cursor, made there in the current row when none.
    virtual TNotationBarChord *BarChordAtCursor();
    // The enabled, editable chord clicked in a drill, selected; null when none.
    virtual TNotationBarChord *BarChordDrillClick(bool jazz);
    // Chord numbers of the chords below the staff, by the tonality of their key.
    void ChordNumbersCollect(QSet<int> &major, QSet<int> &minor) const;
    // The figured chords a notation needs: the numbers above 0 of its chords below the
    // staff, into minor when the chord lies in a minor key, else into major; an empty
    // symbol names no chord.
    static void collectFiguredChords(TNotationScore &score, QSet<int> &major, QSet<int> &minor);
    // Whether some chord after the first sets a key with a pivot span, or without one.
    void KeyChangesFind(bool &withPivot, bool &withoutPivot) const;
    // Recomputes the keys and pivot spans of the chords below the staff and refreshes
    // their editors; without chordsOnly every other widget's editor too.
    void ChordKeysUpdate(bool chordsOnly);
    // Folds the two chord rows below into one over the pivot span of chords[start];
    // returns the chord that carries the start chord's role afterwards.
    TNotationBarChord *ChordRowsMerge(const QList<TNotationBarChord *> &chords, int start, bool keep);
    // Shows cadential six-fours by the score's figured system.
    void FiguredSystemApply();
    bool Cadential64Present() const;
    // Extender lines of cadential six-four figures and pivot brackets.
    void FigureLinesDraw(TCanvas *canvas);
    // The widget of the current row at the cursor, made when the place is empty.
    TNotationBarWidget *BarWidgetAtCursor();
    // Deletes the widget from its bar; false when it is not found there.
    bool BarWidgetRemove(TNotationBarWidget *widget);
    TNotationBarWidget *BarWidgetOfEditor(const QObject *object) const;
    // Shows the prompt over the bar-widget row under the cursor, or resets it.
    void BarWidgetPrompt(bool centre);
    // Repairs the rows after a document was read.
    void BarWidgetsLoaded();
    // Marks the score as the chosen one of a multiple choice.
    void ChoiceHighlightSet(bool on);
    // Library question widgets: one new row on the options' side, after its first chord
    // row, filled from the options' widget entries; the row becomes current.
    void LibraryCheckBoxesAdd(const TNotationContentOptions &options, bool applyStates);
    void LibraryRadiosAdd(const TNotationContentOptions &options, bool applyStates);
    void LibraryEditsAdd(const TNotationContentOptions &options);
    void LibraryCombosAdd(const TNotationContentOptions &options, bool showTexts, int durationStyle);
    // The library text model the combo boxes share, made when the score has none.
    QStringListModel *LibraryTextModelEnsure();
    // Highlights the measures named in the library selected measures, and writes them back.
    void LibrarySelectedMeasuresApply();
    void LibrarySelectedMeasuresFromHighlight(bool allParts);
    // The entry modes of the editors' mode choosers.
    static TIntTextList EntryModeNames(bool withFiguredBass);

    // Palette
    // The "palette" element: library and entry settings, and the bar-extra, feedback and
    // courtesy blocks. Read only when it carries "version5"="yes", else skipped whole; never
    // fails the document (problems are logged), so the result is always empty. Leaves the
    // reader after the element's end.
    QString PaletteRead(INotationReader &reader);
    // Writes the element when some setting or block needs it, else nothing.
    void PaletteWrite(INotationWriter &writer) const;
    // Whether PaletteWrite writes anything; the writer holds the courtesy notes collected
    // while the parts were written.
    bool PaletteNeedsWriting(const INotationWriter &writer) const;
    // The three blocks inside "palette". The feedback reader refuses a second block and
    // stops at a bad item (the score's list then stays as it was); it consumes the element
    // either way. The other two only log.
    QString FeedbackItemsRead(INotationReader &reader);
    void CourtesyAccsRead(INotationReader &reader);
    void BarsExtraRead(INotationReader &reader);

    // Feedback marks
    // Before layout: dots above notes go into measure labels and annotations into the
    // label row below the staves.
    void FeedbackAttachmentsApply();
    // After layout: notes take their colours and line marks their end points.
    void FeedbackApply();
    // Draws the applied line marks whose first-pass flag equals pass; the score's drawing
    // draws pass true, then pass false, after the phrase marks.
    void FeedbackDraw(TCanvas *canvas, bool pass) const;

    // Bar-widget editors
    // The button group that takes the library radio buttons and check boxes; none in a
    // score that is not shown.
    virtual QButtonGroup *LibraryButtonGroup() const { return nullptr; }

    // Entry modes
    // The note prompt of EditingNotes and EditingChords at (x, y) in units, on the cursor
    // the hit test there left: the prompt takes the staff place and snaps to the entry
    // position the measure would use, or is reset where nothing may be entered.
    virtual void NoteInput(int x, int y);
    // The hover step of the entry modes (notes, chords, bar lines, key signature,
    // beaming, chord and bar-widget columns) on the cursor of the last hit test; other
    // modes show no prompt.
    void EntryHover();
    // The click of the entry modes at the cursor; false, having done nothing, in every
    // other mode.
    bool EntryRelease();

    // Mouse and cursor
    // The host hands the pointer over in integer pixels; the score converts to units, hit
    // tests the layout into the cursor, shows the hover of the mouse mode and, on release,
    // performs the mode's click. An active edit tool takes moves and clicks instead.
    // A (part index, voice index) pair.
    using PartVoice = QPair<int, int>;
    // Pixels to units (truncated), then CursorUpdate.
    virtual void MouseMove(int x, int y);
    // The click of the current mouse mode at the cursor; afterwards the hover runs again at
    // the same place so that it shows the state after the click.
    virtual void MouseRelease();
    // Switches the mouse mode, first switching every highlight off when asked; the prompt
    // is active in the editing modes (3 and above) only.
    virtual void MouseModeSet(int mode, bool clearHighlight);
    // Empties the cursor and stores the point (units), the mouse mode and whether the score
    // is one system. Answers the active edit tool's press, else that single-system flag.
    virtual bool CursorReset(int x, int y);
    // The prompt's note value; with refresh the hover runs again at the cursor.
    virtual void PromptDurationSet(int duration, int dots, bool refresh);
    // Hit test at (x, y) in units, then the hover of the mouse mode.
    void CursorUpdate(int x, int y);
    // CursorUpdate at the cursor's position while the mouse is over the score, then Update.
    void CursorRefresh();
    // The mouse left the host: the selection modes drop their selection, the prompt goes.
    void MouseLeave();
    // The note the prompt points at loses the highlight the prompt gave it (the pointer
    // over it shows it again): what is read of the score then shows no pointer.
    void PromptHighlightRelease();
    // MouseMove, then MouseRelease; pixels.
    void MouseReleaseAt(int x, int y);
    // The selection a pointer at (x, y) in units picks within the scopes (TNotationPlayMode
    // bits); true when the selection changed, which also repaints.
    bool SelectionHover(int x, int y, int scopes);
    // Sticky selection: flips the selected marking of what the selection covers.
    void SelectionToggle();
    // The empty selection, and a repaint.
    void SelectionClear();
    // The selection's part and bar indexes lie inside the score.
    bool SelectionValid() const;
    // Plays what the selection scope under the cursor covers; with nothing there the
    // player is only stopped.
    void SelectionPlay();

    // Playback through the program's MIDI player. Parts are numbered from 1; a part
    // index of -1 means every part.
    void PlayPartsHeaderFill(TMidiPlayParts &parts) const;
    void SMFBuild(TMidiPlayParts &parts, int part, bool assignChannels) const;
    // Rebuilds the score from play parts: their key, tempo, metre and anacrusis, and one
    // part per play part (a drum part on a one-line staff without key signature).
    void SMFLoad(const TMidiPlayParts &parts);
    bool Play();
    void PlayOnePart(int part);
    // A bar index, or -1 for the stored part range.
    void PlayBar(int bar);
    void PlayPrepared(TMidiPlayParts &parts, int metronomeBars, int firstPart, int lastPart, int playOffset);
    void PlayRangeSet(int firstPart, int lastPart, int playOffset);
    // Ticks at 1,024 to the whole note to bar (the anacrusis is bar 0), beat and remainder.
    bool PlayTickToBarBeat(int ticks, int &bar, int &beat, int &remainder) const;
    // (part, 0) and (part, 1) for each part whose voice 1 or 2 is marked editable.
    QList<PartVoice> EditableVoices() const;
    // The voices that take an answer: the editable voices, or when none is marked, those the
    // parts' editable flags and voice limits and the palette's voice buttons allow.
    QList<PartVoice> AnswerVoices() const;

    // Drawing
    // Paints the laid-out score within the visible area (score units) in a fixed order:
    // systems, phrase marks and chord linking lines (one system only), feedback marks,
    // the prompt, the cross marker, the selection frame, tap marks and the play-position
    // line. A score whose layout is not valid is laid out first; a zoom or scale of 0 is
    // stored back as 100 and 1.0.
    void Draw(TCanvas *canvas, int top, int bottom, int left, int right);
    // Draws the play-position line and gives its extent in score units; false, drawing
    // nothing, when no line is shown. The widget scrolls the rectangle into view.
    virtual bool PlayPositionRect(TCanvas *canvas, int &top, int &bottom, int &left, int &right);
    // The frame around the selection; nothing unless all its indexes lie in the layout.
    void SelectionDraw(TCanvas *canvas);
    // The expected and the recorded taps of one part, below its staff.
    void TapMarksDraw(TCanvas *canvas, int part);
    // The part's taps become the list, which stays shared with the caller (a null list
    // removes them); an index outside the parts does nothing.
    void TapItemsSet(int part, const QSharedPointer<Tapping::TapList> &items);
    // Every event of the part's voice in the laid-out systems gets the minimum width on
    // the sides asked for; returns the number of systems. withWidgets is the host's: the
    // widget also sizes its event widgets.
    virtual int EventMinWidthsSet(int width, bool left, bool right, int part, int voice, bool withWidgets = false);
    void ModifiedSet(bool on) { modified = on; }

    // Notation widget
    // The player's position in ticks at 1,024 to the whole note, negative when stopped:
    // stored in score ticks with the play offset (and the play-position factor when both
    // are positive), then Update.
    virtual void PlayPositionSet(int ticks);

    // Edit delegates
    // Tells the active edit tool, if any, to stop.
    void DelegateFinish();

    // Content options
    // Applies a question's content options to a freshly loaded extract: hides what the
    // options hide, sets per part and voice what is played, shown and editable, makes the
    // selected events editable or highlights them, creates the library widgets and sets the
    // figured chords up; voices and parts the question does not use are removed. Every
    // selection entry is checked first: false, with the score untouched, when one names a
    // part, measure or measure run the score does not have. The caller relayouts.
    bool ContentOptionsApply(const TNotationContentOptions &options, const struct ContentApplyContext &context);
    // The options' lists emptied, then one part entry per score part: voice 1 editable for
    // a single part under Edit, else active; voice 2 the same when the part has events in
    // it, else not active.
    void ContentOptionsPartsGet(TNotationContentOptions &options) const;
    // Shows, hides or opens for entry the keys of the figured chords of the first chord row
    // below, by the options' key actions; creates a start chord when asked and none exists.
    void FiguredChordsApply(bool keepEditing, bool figuredEditable, bool figuredCreate,
                            const TNotationContentOptions &options);
    // Whether the selection lies in the score and runs forward.
    bool RangeValid(const TNotationSelection &range) const;

    // MusicXML import
    // Partwise MusicXML documents, plain or compressed (.mxl), into this score. Each returns
    // an error text, empty for success; a target key whose tonality is not 0 transposes the
    // music into that key. The two device loads are virtual so that a host can show
    // progress around them.
    // The compressed form from a zip archive on the device (opened by the zip layer).
    virtual QString MusicXmlMxlLoad(class QIODevice *device, const TKey &targetKey);
    // The plain form from a device open for reading.
    virtual QString MusicXmlLoad(class QIODevice *device, const TKey &targetKey);
    QString MusicXmlMxlLoadFile(const QString &fileName, const TKey &targetKey);
    // The plain form from bytes; "Unable to open XML blob" when they cannot be read.
    QString MusicXmlLoadData(const QByteArray &data, const TKey &targetKey);

    // MusicXML export
    // The score as a MusicXML 2.0 partwise document, from its layout (a score never laid
    // out is laid out first). The file is replaced only once it is completely written;
    // false, leaving any existing file alone, when it cannot be written.
    bool MusicXmlSave(const QString &path);
    // The document as bytes; empty when the buffer cannot be opened.
    QByteArray MusicXmlData();

    // Structure
    // The grid of parts and bars: every part holds one measure per bar once
    // PartsMeasuresEqualize has run (every layout runs it); in between parts may lag, and
    // Part(n).Measure(count) grows them. Bar and part operations keep the phrase marks on
    // the same notes. Part, BarAt and Bar do not check n.
    struct VoiceEditingFlags
    {
        // Some part edits voice 1 with free stems, both voices, voice 1, voice 2.
        bool voice1StemFree = false;
        bool bothVoices = false;
        bool voice1 = false;
        bool voice2 = false;
    };
    struct StructureChanges
    {
        bool clef = false;
        bool keySig = false;
        bool timeSig = false;
    };
    // A beat at which an extract may start or end; bars count from 1 (0: the anacrusis).
    struct BeatPosition
    {
        int bar = 0;
        int beatsInBar = 0;
        int beat = 0;
        friend bool operator==(const BeatPosition &, const BeatPosition &) = default;
    };
    TNotationPart *Part(int n) const;
    int PartCount() const;
    int PartIndexOf(const TNotationPart *part) const;
    // A new part with no measures: appended for n < 0, else inserted at n.
    TNotationPart *PartAdd(int n);
    int PartAppend(TNotationPart *part);
    // Leaves the phrase marks alone.
    void PartInsert(int n, TNotationPart *part);
    void PartDelete(int n);
    void PartMove(int from, int to);
    int PartsEditableCount() const;
    int PartEditableFirst() const;
    // The lowest channel 1..15 no part plays on (10 always counts as used); 0 when none.
    int PlayChannelFree() const;
    VoiceEditingFlags VoiceEditingSummary() const;
    // Between the two middle staves at the cursor's bar; 0 without parts or cursor bar.
    int PartsMiddleY() const;
    int BarCount() const;
    TNotationBar *BarAt(int n) const;
    // Bar n; n equal to the count appends a bar that continues the last one.
    TNotationBar *Bar(int n);
    // A bar with the score defaults: appended (without measures) for n < 0 or n >= count,
    // else inserted at n with a new measure in every part.
    TNotationBar *BarAdd(int n);
    void BarDelete(int n);
    void BarInsertAtEnd();
    // Bar n joins bar n - 1, for 0 < n < count.
    void BarJoinPrevious(int n);
    void BarSplit(int n, int offset, bool firstPartOnly);
    // Without the anacrusis bar.
    int BarCountFull() const;
    QList<int> BarLengths() const;
    void BarClear(int n);
    void BeatPositions(QList<BeatPosition> &list) const;
    void PartsMeasuresEqualize();
    // Completes a score a reader has filled.
    void LoadFinish();
    bool BarBeatsTrim(int beats, bool atStart);
    void ExtractApply(int firstBar, int lastBar, int startBeat, int endBeat, bool mergeChordRows);
    void CreativeOptionsMerge(TNotationCreativeOptions *options) const;
    void CreativeOptionsApply(const TNotationCreativeOptions *options);
    StructureChanges ChangesFind() const;
    bool AnswerPartFilled() const;
    bool PartIsWholeNoteLine(int n) const;
    bool DefaultMeterInSet() const;
    // Walks part A of score A and part B of score B side by side, splitting the longer
    // measure where the shorter ends; returns the matching bar lines. A null score splits
    // in the part alone.
    static int BarLinesCompare(TNotationScore *scoreA, TNotationPart *partA, TNotationScore *scoreB,
                               TNotationPart *partB);
    // The phrase marks (slurs and hairpins).
    Notation::RangeList phrases{this};

    // Layout
    // Layout runs in two steps. The first settles everything the layout writes into the
    // score's own data: inherited meters, clefs and keys, bar lines, added measures,
    // accidentals, beams, stems and tuplets, ties (across bars too), what measures and
    // parts take from their bar and their neighbours.
    void LayoutContent();
    // The second places bars, staves and systems from what the first step left and writes
    // positions only; height and width are the pixels the score needs. With fitZoom the
    // zoom is lowered until the score fits the viewport height.
    void LayoutGeometry(int &height, int &width, bool fitZoom);
    // A document read into a score of this very type (no host to size) gets the first
    // step only: the second runs when positions are first asked for. Every function that
    // reads positions, systems or the links the placement makes (the bar columns, the
    // column of a bar widget) calls this first.
    void GeometryEnsure() const
    {
        if (geometryPending)
            GeometryPlace();
    }
    bool GeometryPending() const { return geometryPending; }
    // What the placement of the systems writes besides positions, done without it: the
    // part below a braced one loses its name, the measures take their bar's repeat marks
    // and lose their bar rest when the score draws none, an entered key signature follows
    // its measure's clef, ties link across bars.
    void SystemsContentComplete();
    // What every bar shows before the line breaking: clef, key and time signature, bar
    // lines, inherited meters, measure margins. Layout runs it first.
    void LayoutPrepare();
    // Lays out bar index of all parts with the score's spacing settings.
    void BarLayout(class TNotationBar *bar, int index);
    // Ticks before an anacrusis: bar 0 is laid out as the end of a full bar.
    int BarAnacrusisOffset(int index) const;
    // Lays out every bar; bars that all fit in width are spread over it when the bar
    // spacing is positive.
    void BarsLayout(int width);
    // Rebuilds the systems for an available width in units.
    void LayoutSystems(int width);
    void SystemsArrange(bool names, int width, int labelWidth);
    // Places the systems one below the other and takes their bounds.
    void SystemsStack();
    // The same, after a relayout that left each system flagged in place where the last
    // stacking had it: a run of such systems moves as its first one does.
    void SystemsStackKept(const std::vector<char> &inPlace);
    // Whether the systems are those the last stacking placed, in its order.
    bool SystemsStacked() const;
    void SystemsStackRecord();
    void SystemsBreakFixed(bool names, int width);
    void SystemsBreakToWidth(bool names, int width);
    void LastSystemFill(int width);
    // Spreads extra units over the note columns of the system's bars.
    void SystemJustify(class TNotationSystem *system, int extra);
    // Shares extra units among the system's bars by their event columns.
    void ExtraWidthDistribute(class TNotationSystem *system, int extra);
    class TNotationSystem *System(int n) const;
    // Set while a relayout of what changed lays out the parts: measures found unchanged
    // keep what their last layout placed until their bar is laid out again.
    bool LayoutKeepDeferred() const { return layoutKeepDeferred; }
    int SystemCount() const
    {
        GeometryEnsure();
        return systems.Count();
    }
    // Top and bottom of system n (-1: the last), in pixels when asked; 0 without systems.
    int SystemTop(int n, bool pixels) const;
    int SystemBottom(int n, bool pixels) const;
    // Pixels the laid-out score asks for, page margins included.
    int PreferredWidth() const;
    int PreferredHeight() const;
    // Pushes settings a settings dialog changed down into bars, parts and measures, then
    // relayouts. previousAnacrusis is the anacrusis length before the edit.
    void SettingsApply(int fullBars, int previousAnacrusis, bool keepClefs, bool keepKeys, bool keepBars);

    // Note indexes
    // The symbols an address names, as far as its indexes are in range; creates nothing.
    TNotationNoteRefs NoteIndexesResolve(const TNotationNoteIndexes &indexes) const;

    // The bars (TNotationBar), owned; a bar spans all parts.
    TNotationSymbolList bars;
    QList<TNotationWidgetRow> rowsAbove;
    QList<TNotationWidgetRow> rowsBelow;
    // Where the host placed the editors of the bar-widget rows above and below.
    qint32 rowsAboveOrigin = 0;
    qint32 rowsBelowOrigin = 0;
    // The current bar-widget row: its side and index (-1: none).
    bool currentRowAbove = false;
    // The host's delete mode for bar widgets.
    bool deleteMode = false;
    qint32 currentRow = -1;
    // Set before every layout and cleared when a change that deletes bars, parts or
    // measures drops the laid-out systems: drawing lays out a score that is not laid out.
    bool layoutValid = false;
    // Set by a read while it lays out the score's content: the measures then keep no key
    // of their layout, so the next layout lays every measure out again.
    bool layoutKeysSkipped = false;
    // The host's visible area in device pixels.
    qint32 viewportHeight = 0;
    qint32 viewportWidth = 0;
    QWidget *hostWidget = nullptr;
    // The mouse-editing tool in use, if any.
    INotationDelegate *activeDelegate = nullptr;
    double scaleFactor = 1.0;
    // Set while an author marks parts, voices and bars of an extract: content options
    // then leave the editable flags and edit options alone.
    bool keepEditingState = false;
    // Ticks cut from the front of the source material by an extract.
    qint32 extractStartOffset = 0;
    // The placed feedback marks, owned; each remembers what it did to the symbols.
    TNotationFeedbackMarkList feedbackItems;
    // Fixed spacing of every bar (positive: bars also stretch to the width) and the
    // spacing the last layout used.
    qint32 barSpacing = 0;
    qint32 currentBarSpacing = 0;
    TNotationSymbolRefList highlightedSymbols;
    bool sizeToContents = false;
    bool modified = false;
    // A TNotationMouseMode: what a click means now.
    qint32 mouseMode = TNotationMouseModeNS::Nothing;
    // The mouse mode the document was saved with (a TNotationMouseMode); element readers
    // highlight by it.
    qint32 documentMouseMode = TNotationMouseModeNS::Nothing;
    // The parts (staves), top first, owned.
    TNotationPartList parts;
    // The parts the play-position line covers, its position in ticks (negative: none)
    // and what is added to the positions the player reports.
    qint32 playPositionFirstPart = 0;
    qint32 playPositionLastPart = 0;
    qint32 playPosition = -1;
    qint32 playOffset = 0;
    // What the mouse selection covers: TNotationPlayMode bits.
    qint32 selectionScope = 0;
    // A number the host keeps with the score.
    qint32 tag = 0;
    TNotationSelection selection;
    bool resizing = false;
    // Left indents of the first and the other systems, set by layout.
    qint32 firstSystemIndent = 0;
    qint32 systemIndent = 0;
    // The laid-out lines of music (TNotationSystem), owned, rebuilt by every layout.
    TNotationSymbolList systems;
    // The first system indent plus the widths of all bars.
    qint32 barsWidth = 0;
    // Percent; 0 reads as 100 (ZoomPercent).
    qint32 zoom = 100;
    // The zoom of the last content loaded on request.
    qint32 documentZoom = 100;
    // Score units added to the first system indent.
    qint32 leftMarginExtra = 0;
    // Pixels around the laid-out score.
    qint32 pageMargin = 10;
    TDrill *drillContext = nullptr;
    bool clefDraw = true;
    // The clef of the first part, taken when a document is completed.
    qint32 defaultClefValue = 0;
    qint32 defaultClefKind = 0;
    bool keySigDraw = true;
    // The score key signature: 0..7 accidentals of kind 0 sharps, 1 flats, 2 none.
    qint32 keySigCount = 0;
    qint32 keySigKind = 2;
    // A signed accidental count (-7..7) that JazzKeyGet answers with when in use.
    bool jazzKeyUse = false;
    qint32 jazzKeyValue = 0;
    // A TTonality (0..13).
    qint32 keyTonality = TTonalityNS::tonMajor;
    bool timeSigDraw = true;
    // The last bar is short and completes the anacrusis to a full bar.
    bool anacrusisCompensating = false;
    // Ticks (0..38,400) of the first bar when it is an anacrusis.
    qint32 anacrusisLength = 0;
    // What the last MusicXML import left out of the document, one line each; empty after a
    // reset and after an import that kept everything.
    QStringList importWarnings;
    // What new bars get: a TBarLineType, groupings and a meter code.
    qint32 defaultBarLine = TBarLineTypeNS::blSingle;
    QString defaultBeatGrouping;
    QString defaultBeamGrouping;
    qint32 defaultMeter = 8;
    bool barRestsDraw = true;
    bool bracesDraw = true;
    bool partNamesDraw = true;
    // Every system shows the part names and takes the first system's indent.
    bool partNamesOnAllSystems = false;
    // The line joining the staves of a system.
    bool systemLineDraw = true;
    // A cross drawn at (markerX, markerY) when both are non-zero.
    qint32 markerX = 0;
    qint32 markerY = 0;
    QColor markerColor = Qt::green;
    qint32 markerArmLength = 8;
    qint32 markerPenWidth = 3;
    // TNotationEditOption bits; by default check bar length, fill empty voices with
    // rests and allow mixed tuplets.
    qint32 editOptions = TNotationEditOptionNS::CheckBarLength | TNotationEditOptionNS::FillEmptyWithRests
        | TNotationEditOptionNS::AllowTupletsMixed;
    // The colour of highlighted symbols; invalid: the default highlight colour.
    QColor highlightColor;
    // The hit-test result of the last mouse position.
    TNotationCursor cursor;
    bool promptFollowsDurations = false;
    bool snapToEvents = true;
    QColor playPositionColor;
    // Passed to every part's layout.
    bool partLayoutFlag = false;
    bool evenOutLastSystem = true;
    // Extra width goes to the bars in proportion to their spacing weights.
    bool proportionalStretch = true;
    // A TNotationJustify.
    qint32 justified = TNotationJustifyNS::JustifySingleNone;
    // Percent.
    qint32 minimumStretch = 0;
    // 0..10; bars are laid out with six times this value.
    qint32 minimumEventSpacing = 1;
    bool sizeBarsToEvents = false;
    bool spaceLastEvent = false;
    qint32 measureMarginBottom = 10;
    qint32 measureMarginTop = 10;
    // The least space kept above and below a staff unless a measure asks otherwise.
    qint32 minimumAboveDefault = 40;
    qint32 minimumBelowDefault = 40;
    // Layout raises these to make room for the bar-widget rows.
    qint32 systemMarginBottom = 10;
    qint32 systemMarginTop = 10;
    // A TNotationVAlign.
    qint32 systemsVAlign = TNotationVAlignNS::VAlignMiddle;
    // Layout lowers the zoom until the score fits the viewport height.
    bool zoomToFit = false;
    bool barLineTypesAuto = true;
    qint32 barLinesEnterMax = 0;
    bool barLinesOverBeams = false;
    // Passed to every part's layout.
    bool partLayoutFlag2 = false;
    qint32 legerLinesEnterMax = -1;
    bool showAllAccidentals = false;
    // Layout draws the system line when the score has two or more parts.
    bool systemLineAuto = true;
    // The part of the easy beaming exercise; deleted with the score only when owned.
    TNotationPart *beamEasyPart = nullptr;
    bool beamEasyPartOwned = false;
    QString description;
    // TNotationPlayMode bits.
    qint32 playMode = TNotationPlayModeNS::PlayPart;
    // 0..99 bars.
    qint32 playCountIn = 0;
    bool playMetronome = false;
    // Reported play positions are multiplied by it when both are positive.
    qint32 playPositionFactor = 1;
    // Every part not on channel 10 plays with instrument 1.
    bool defaultInstruments = false;
    // 20..360.
    qint32 playTempo = 90;
    bool tempoFromScore = true;
    bool showPlayPosition = true;
    // The entry prompt, owned.
    std::unique_ptr<TNotationPrompt> prompt;
    qint32 stickySelectScope = 0;
    // A TNotationSelectMode.
    qint32 selectShowMode = TNotationSelectModeNS::SelectModeHighlightNotes;
    bool selectModeExclusive = false;
    // The text tool may add labels in a row above or below the staves.
    bool textEntryAbove = false;
    bool textEntryBelow = false;
    // TNotationAlign values.
    qint32 textAboveNoteAlign = TNotationAlignNS::AlignCenter;
    qint32 textBelowNoteAlign = TNotationAlignNS::AlignCenter;

    // Library settings: Reset leaves them alone.
    // For the labels of figured chord symbols; only the figured system is stored.
    TChordLabelOptions chordLabelOptions;
    // The score's own spellings of jazz chord types, shared with copies.
    TChordSymbolMap jazzSymbolMap;
    QString jazzSymbolSingle;
    // Shared with copies.
    QSharedPointer<QStringListModel> libraryTextModel;
    bool libraryTextFirstDisabled = false;
    bool libraryTextOptional = false;
    // Note entry checks the part's voice-editable flags instead of its editable flag.
    bool useVoiceEditable = false;
    QString octavesText;
    QString elementIndexesText;
    bool libraryShowZoom = true;
    bool libraryAccidentalsAsOneBar = true;
    qint32 libraryFiguredQuestionRows = 0;
    // Comma-separated pairs of part index and measure index.
    QString librarySelectedMeasures;
    // Kept and written back; nothing in the score reads it.
    bool webModified = false;
    // Feedback on a wrong answer: the score shows the student's bar lines against the
    // correct ones.
    bool wrongAnswer = false;
    // An answer score whose question score has no key signature of its own.
    bool questionKeySigMissing = false;

    // Bar widgets and chord symbols
    // The laid-out systems show the choice highlight.
    bool choiceHighlight = false;

    // Palette
    // The note-palette buttons library questions offer; a library setting.
    TNotePaletteFlags libraryPalette;

    // Content options
    // The chord numbers of the chord symbols below the staves, by the tonality of their key.
    QSet<int> chordNumbersMajor;
    QSet<int> chordNumbersMinor;

    // Notation widget
    // The counts the host's tap legend shows.
    Tapping::TapCounts tapCounts;

private:
    // The deferred second step of the layout, with the zoom left as it is.
    void GeometryPlace() const;

    // Relayout of what changed (notation_score_relayout.cpp). A layout that breaks lines
    // to the width records what it depended on besides the bars' content; the next one,
    // when that is unchanged and the bars are the same, lays out again only the bars whose
    // measures or own settings changed and re-breaks the lines from the first line they
    // touch, keeping every old line whose bars are all unchanged and whose start agrees.
    // The key of the score's settings and parts that the layout depends on; 0 when the
    // score is laid out in a way the relayout does not follow.
    quint64 RelayoutSettingsKey() const;
    // The key of what a bar's layout reads besides its measures' content; 0: always anew.
    quint64 BarInputKey(const TNotationBar *bar) const;
    // Whether the settings and bars are those the last layout recorded.
    bool RelayoutPossible() const;
    // The geometry of the bars that changed; false, with the old systems untouched
    // (their bars may have been laid out again), when a full placement is needed.
    bool LayoutGeometryChanged(int &height, int &width);
    // What a full placement needs after a relayout was tried: the deferred measure keeps
    // done and every bar back to its own show flags.
    void RelayoutAbandon();
    // The measures of the bar the relayout left get the state LayoutKeep gives them, with
    // what the content completion then writes, and the bar its own show flags back.
    void BarKeepsDo(class TNotationBar *bar, int index);
    // Records the settings, indents and breaking width of a layout that broke lines.
    void RelayoutRecord();
    // The indents of the systems and the width of the part labels, from the parts;
    // names is whether the first system shows the part names.
    void SystemIndentsSet(bool &names, int &labelWidth);
    // After the content was laid out: the marks are spent.
    void EditMarksClear();
    // The marks of the edits on the measures still in the score, and the first and last
    // bar they mark; false when there are too many to look up.
    bool EditMarksResolve();
    // A mark of this layout's own, on a measure or every measure of a bar.
    void EditMarkSet(TNotationMeasure *measure);
    void EditMarkBarSet(class TNotationBar *bar);
    // The bars a relayout with trusted marks visits, around the marked measures' indices
    // that EditMarksResolve found just before: false when it must visit them all (the bars
    // or measures are not those of the last layout, or too many marks).
    bool RelayoutVisitPlan();
    // Bar index and its neighbours, whose accidentals and ties depend on it, are visited.
    void RelayoutVisitAround(int index);
    bool layoutKeepDeferred = false;
    // The generation of the marks of the edits since the last layout (a measure holds the
    // generation of its last mark), whether one was set, and whether this layout uses them.
    quint32 editMarkGeneration = 1;
    bool editMarksSet = false;
    bool editMarksTrusted = false;
    // The measures the edits marked (compared by address only: one may have gone since),
    // until there are too many to look up; the measure whose event the note prompt
    // highlights (an address as well).
    QList<const TNotationMeasure *> editMarkList;
    bool editMarksMany = false;
    // The index in its part of each marked measure still in the score, as resolved.
    std::vector<int> editMarkIndices;
    const TNotationMeasure *promptMarkMeasure = nullptr;
    // A relayout that visits some bars only: the flags, the first and last marked bar.
    bool relayoutSparse = false;
    std::vector<char> relayoutVisit;
    int relayoutMarkFirst = 0;
    int relayoutMarkLast = -1;
    // What the last layout recorded for the next: the bars, and those whose measures are
    // laid out every time (sorted).
    int relayoutBarCount = -1;
    std::vector<int> relayoutVolatile;
    // What the last stacking placed: the systems and their bounds where they stand.
    std::vector<const TNotationSymbol *> stackedSystems;
    std::vector<TNotationRect> stackedRects;
    // The sum of the bars' natural widths, and whether a relayout kept it up to date.
    qint64 relayoutNaturalTotal = 0;
    bool relayoutNaturalKept = false;
    // What the last layout that broke lines to a width recorded (key 0: nothing).
    quint64 relayoutKey = 0;
    qint32 relayoutTarget = 0;
    qint32 relayoutWidth = 0;
    qint32 relayoutLabelWidth = 0;
    qint32 relayoutFirstIndent = 0;
    qint32 relayoutIndent = 0;
    bool relayoutNames = false;
    // The target the last line breaking to a width broke to, and what the last
    // SystemIndentsSet found.
    qint32 breakTarget = 0;
    qint32 indentLabelWidth = 0;
    bool indentNames = false;
    // Set by a read that left the placement for later; any layout clears it.
    bool geometryPending = false;

    // Drawing
    // The laid-out system of bar barIndex when it has a staff for part; null when the bar,
    // the part's measure, the system or the staff is missing.
    TNotationSystem *DrawSystemOf(int barIndex, int part) const;
    // The height of the bar-widget rows of a side, each with its 4-unit gap.
    int RowsBandHeight(bool above) const;
    // One frame around the selection as it stands.
    void SelectionFrameDraw(TCanvas *canvas);

    // Mouse and cursor
    // The editable rule for a part and a voice index: the part's flag, or with use voice
    // editable the flag of voice 0 or 1 (no other voice is editable).
    bool VoiceEditable(const TNotationPart *part, int voice) const;
    // The hover of the selection modes.
    void SelectionModeHover();
    // The clicks of the highlight and time-signature modes.
    void EventHighlightClick();
    void TimeSigSelectClick();
    // The sticky selection of one scope at the cursor.
    void StickyMeasureToggle();
    void StickyBarToggle();
    void StickyAllToggle();

    // Entry modes
    // The hover steps of the entry modes, on the cursor: true when the prompt was placed.
    bool BarLinePromptPlace();
    // A bar line is not drawn through a beamed group: of the group's start and the column
    // after the group, the one nearer the pointer.
    TNotationDivision *BeamGroupEndNearer(const TNotationBar &bar, TNotationDivision *column,
                                          TNotationDivision *groupStart) const;
    // The cursor's x from the left edge of bar.
    int PointerXInBar(const TNotationBar &bar) const;
    bool KeySigPromptPlace();
    bool BeamPromptPlace();
    bool ChordColumnPrompt();
    // The clicks of the entry modes, on the cursor.
    void BarLineClick();
    void KeySigClick();
    void BeamClickAtCursor();
    // Moves the prompt's highlight to a bar line or key-signature accidental (null: none).
    void PromptHighlightMove(TNotationSymbol *symbol);
    // Whether the symbol is a bar line or a key-signature accidental of this score.
    bool EntrySymbolPresent(const TNotationSymbol *symbol) const;
    // The measure of this score whose voices hold the event; null when none does (the event
    // went with an edit, or it is the prompt itself).
    TNotationMeasure *EntryEventMeasure(const TNotationSymbol *event) const;
    // Switches off the highlight the note prompt gave the event, which it no longer points
    // at, when the event is still in the score; its measure is marked for the next layout.
    void PromptHighlightDrop(TNotationSymbol *event);
    // Set while the note prompt takes the value of the column under the pointer.
    bool promptFollowing = false;
    // Where (units) the last beam click was made: the layout after the click moves the
    // notes, so a preview at that same point would offer another edit (a stub on the note
    // just beamed) and show it in place of the beam made. No preview until the pointer moves.
    QPoint beamClickAt{-1, -1};

    // Whether note entry may change the part: with use voice editable the prompt's voice
    // (1 or 2) must be editable, otherwise the part.
    bool EntryAccepted(const TNotationPart *part) const;
    // Settings of the member table back to their defaults.
    void SettingsDefaultsSet();
    // Copies what Assign copies besides the content.
    void SettingsCopy(const TNotationScore &other);
};
