#pragma once

#include "notation/palette/note_palette_flags.h"

#include <QtWidgets/QFrame>

#include <functional>
#include <memory>

class QAbstractButton;
class QKeyEvent;
class QToolButton;
class TButtonGroup;

namespace Ui {
class frmNotePalette;
}

// The strip of tool buttons with which the user chooses what the next click on a score
// enters: a note or rest value, dots, tie, tuplet, accidental, voice, a slur or hairpin,
// the eraser or text. The palette holds no score state: after every change it reports its
// whole selection in selectionChanged, which a notation widget connects to.
//
// Button ids: durations are note value codes (5 breve, 1, 2, 4, 8, 16, 32), rest values
// the code plus 100; accidentals 1 double flat, 2 flat, 3 natural, 4 sharp, 5 double
// sharp; phrase marks 1 slur above, 2 slur below, 3 crescendo, 4 decrescendo. Every
// button has one bit of TNotePaletteFlags (the crescendo and decrescendo buttons the two
// bits without a name).
class TfrmNotePalette : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(Layout buttonLayout READ buttonLayout WRITE setMode)

public:
    // Which buttons a palette offers by default: all of them in one strip, only the five
    // accidentals, or only the two voices side by side (content selections).
    enum Layout { V5Horizontal = 0, V5AccsNoNatural = 1, V61ContentSelections = 2 };
    Q_ENUM(Layout)

    static constexpr int RestIdOffset = 100;
    enum AccidentalId { AccNone = 0, AccDoubleFlat = 1, AccFlat = 2, AccNatural = 3, AccSharp = 4, AccDoubleSharp = 5 };
    enum PhraseId {
        PhraseNone = 0,
        PhraseSlurAbove = 1,
        PhraseSlurBelow = 2,
        PhraseCrescendo = 3,
        PhraseDecrescendo = 4
    };

    explicit TfrmNotePalette(QWidget *parent = nullptr);
    ~TfrmNotePalette() override;

    Layout buttonLayout() const { return mButtonLayout; }
    void setMode(Layout layout);

    // Unchecks the accidentals, the tie and the tuplet; reports nothing.
    void clearModifiers();
    // Reports the current selection through selectionChanged.
    void emitSelectionChanged();
    // Acts on a palette key of the numeric keypad (the digits choose durations and
    // accidentals, "0" the rest, "." the dot, "-" and Ctrl+3 the tuplet, "+", Enter and
    // Ctrl with "+", "=" or "-" zoom); true when the key is a palette key, also when its
    // button is disabled.
    bool handleKey(QKeyEvent *event);
    // Unchecks the slur and hairpin buttons; reports nothing.
    void clearPhrase();
    // The text button is shown and enabled.
    bool isTextAvailable() const;
    // Unchecks every choice and chooses the duration (see buttonForId); then reports.
    void resetSelection(int noteId);
    // Offers the note and rest values that fit a bar of the time signature, or its beam
    // grouping when one is given (group sizes in beaming units); a checked value that no
    // longer fits gives way to the longest that does. Then reports.
    void setMeter(int timeSigNum, const QString &beamGrouping);
    // Turns the palette for good into a display of which entry elements are allowed:
    // any number of buttons of a group may be checked, a plain rest excludes the rest
    // values, and nothing is reported but the text button. Without interactive the
    // buttons ignore the mouse.
    void setMultiSelect(const TNotePaletteFlags &allowed, const TNotePaletteFlags &checked, bool interactive);
    bool isMultiSelect() const { return multiSelect; }
    // Presses the duration button (a note value code, rests 100 more) when it is enabled
    // and not pressed yet, and sets the dots (0, 1 or 2) where their buttons allow; then
    // reports the selection.
    void setDuration(int noteId, int dots);
    // Enables the two voice buttons and checks voice 2 when voice is 2, else voice 1;
    // reports nothing.
    void setVoices(bool voice1Enabled, bool voice2Enabled, int voice);

    // The buttons shown, enabled and checked, one bit each; setEnabledButtons and
    // setCheckedButtons also take the tuplet ratio from the flags. None of them reports.
    void setButtons(const TNotePaletteFlags &flags);
    void setEnabledButtons(const TNotePaletteFlags &flags);
    void setCheckedButtons(const TNotePaletteFlags &flags);
    // Enables by the flags, then chooses the first available duration and the voice the
    // flags select.
    void setEnabledAndVoice(const TNotePaletteFlags &flags);
    // The bit of every button that is shown, enabled or checked, with the tuplet ratio.
    TNotePaletteFlags visibleButtons() const;
    TNotePaletteFlags enabledButtons() const;
    TNotePaletteFlags checkedButtons() const;
    // The three sets together, so that a tool can take the palette over and give it back
    // exactly as it was.
    void stateSave(TNotePaletteFlags &visible, TNotePaletteFlags &enabled, TNotePaletteFlags &checked) const;
    void stateRestore(const TNotePaletteFlags &visible, const TNotePaletteFlags &enabled,
                      const TNotePaletteFlags &checked);

    // The button of one mask bit; null for a bit without a button.
    QToolButton *button(quint64 bit) const;

signals:
    void selectionChanged(int voice, int notePressed, int dots, bool restPressed, int accPressed, int tupletLeft,
                          int tupletRight, bool tied, int phrasePressed, bool eraserPressed, bool textPressed);
    void zoomIn();
    void zoomOut();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Asks the user for the tuplet ratio, preset with left and right; false when the
    // ratio is to stay. The palette opens the tuplet ratio dialog.
    virtual bool tupletRatioAsk(int &left, int &right);

private slots:
    void accReleased(int id);
    void dotReleased(int id);
    void noteReleased();
    void phraseReleased(int id);
    void voiceReleased();
    void on_btnEraser_released();
    void on_btnPalText_released();
    void on_btnRest_toggled(bool checked);
    void on_btnTie_toggled(bool checked);
    void on_btnTuplet_released();
    void btnZoomIn_released();
    void btnZoomOut_released();

private:
    struct ButtonBit;
    // Keeps the dots, accidentals and tie consistent with the chosen duration.
    void applyRules();
    // The buttons and their bits, in the order of the mask table.
    QList<ButtonBit> buttonBits() const;
    // The duration button of the id when it is available, else the first available one,
    // else the whole note.
    QToolButton *buttonForId(int id) const;
    // The bit of every button that passes the test, with the tuplet ratio.
    TNotePaletteFlags buttonsWhere(const std::function<bool(const QToolButton *)> &test) const;
    bool isAvailable(const QAbstractButton *button) const;
    // Checks a duration button (when enabled) as a click of the user would.
    void durationSelect(QToolButton *button);
    // Toggles an accidental button (when enabled) as a click of the user would.
    void accidentalSelect(QToolButton *button);
    // In multi-select mode a plain rest and the rest values exclude each other.
    void multiSelectRestRule();
    // The exclusive groups follow the mode: never exclusive in multi-select mode.
    void exclusiveGroupsRestore();
    // Reports the selection after the rules, unless the palette is changing itself.
    void selectionReport();

    std::unique_ptr<Ui::frmNotePalette> ui;
    TButtonGroup *accidentals;
    TButtonGroup *dots;
    TButtonGroup *durations;
    TButtonGroup *phrases;
    TButtonGroup *voices;
    QList<QToolButton *> durationButtons;
    int lastNoteId = 0;
    int tupletLeft = 2;
    int tupletRight = 3;
    Layout mButtonLayout = V5Horizontal;
    bool multiSelect = false;
    // Set while the palette changes its own buttons: the handlers do nothing then.
    bool updating = false;
};
