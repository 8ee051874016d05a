#pragma once

#include <QtWidgets/QFrame>

#include <memory>

class QToolButton;

namespace Ui {
class TPartLabelButtons;
}

// The strip of tool buttons beside one staff with which a teacher chooses, per voice
// (0 and 1, one row each), whether the voice is played, shown or editable, and whether
// the part plays as rhythm only; beside an extra score row, whether the row is shown.
// Owners write partIndex (a part strip) or above and widgetType (an extra row's strip),
// then call setPart, connect the signals and load and save the choices as a whole.
class TPartLabelButtons : public QFrame
{
    Q_OBJECT

public:
    // The choices of a strip: voices 0 nothing, 1 played or shown, 2 editable.
    struct State
    {
        bool rhythmOnly = false;
        int voice0 = 0;
        int voice1 = 0;
        friend bool operator==(const State &, const State &) = default;
    };

    explicit TPartLabelButtons(QWidget *parent = nullptr);
    ~TPartLabelButtons() override;

    // Mode 0 plays, 1 shows, 2 shows and edits. Without interactive the buttons ignore
    // the mouse but still show their state. Hides the up and down buttons.
    void setPart(int mode, bool rhythmOnlyVisible, bool interactive, bool twoVoices);
    int mode() const { return mMode; }
    State state() const;
    // Applies a state without the part signals.
    void setState(const State &state);
    // Voice 0, 1, or -1 for both. Setting a button to the state it has runs its handler
    // all the same, so the signals and enabling rules apply.
    void setPlayChecked(int voice, bool checked);
    void setViewChecked(int voice, bool checked);
    // Each addressed voice yields one editToggled, unless the strip is updating.
    void setEditChecked(int voice, bool checked);
    // The edit buttons serve assessing or highlighting instead.
    void setEditButtonsAssess();
    void setEditButtonsHighlight();

    // Identify an extra score row (partIndex -1) or the part; written by the owner.
    bool above = false;
    int widgetType = -1;
    int partIndex = -1;

signals:
    void editToggled(int partIndex, int voiceIndex, bool checked);
    void percussionToggled(int partIndex, int voiceIndex, bool checked);
    void playToggled(int partIndex, int voiceIndex, bool checked);
    void viewToggled(int partIndex, int voiceIndex, bool checked);
    void viewToggledWidget(bool above, int widgetType, bool checked);
    void moveDown(bool above, int widgetType);
    void moveUp(bool above, int widgetType);

private:
    QToolButton *playButton(int voice) const;
    QToolButton *viewButton(int voice) const;
    QToolButton *editButton(int voice) const;
    void editChanged(int voice, bool checked);
    void percussionChanged(bool checked);
    void playChanged(int voice, bool checked);
    void viewChanged(int voice, bool checked);
    // Runs the body with updating set, restoring it afterwards.
    template<typename Body>
    void whileUpdating(Body body);
    void editButtonsSet(const QString &imageName, const QString &toolTip);

    std::unique_ptr<Ui::TPartLabelButtons> ui;
    bool interactive = false;
    int mMode = 1;
    bool updating = false;
};
