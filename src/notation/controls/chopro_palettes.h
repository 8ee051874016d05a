#pragma once

#include <QtWidgets/QFrame>

#include <memory>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TButtonGroup;
class TChoProCombos;
class TGroupBox;
class TJazChoProButtons;
class TStackedWidget;

// The strip under a score while chord symbols are entered: the figured palette and the
// jazz palette on two pages, and a "Chord Mode" group that switches between editing and
// deleting chord symbols. The host handles "Delete All" with its own slot.
class TChoProPalettes : public QFrame
{
    Q_OBJECT

public:
    explicit TChoProPalettes(QWidget *parent = nullptr);
    ~TChoProPalettes() override;

    QSize minimumSizeHint() const override;
    TButtonGroup *modeGroup() const { return group.get(); }

    // The form.
    QHBoxLayout *horizontalLayout_2 = nullptr;
    TStackedWidget *chordPalettes = nullptr;
    QWidget *pageFiguredPalette = nullptr;
    QWidget *pageJazzPalette = nullptr;
    TChoProCombos *figuredPalette = nullptr;
    TJazChoProButtons *jazzPalette = nullptr;
    TGroupBox *groupChordMode = nullptr;
    QRadioButton *chordModeEdit = nullptr;
    QRadioButton *chordModeDelete = nullptr;
    QPushButton *btnChordDeleteAll = nullptr;

Q_SIGNALS:
    void chordModeClicked(bool deleting);

private:
    std::unique_ptr<TButtonGroup> group;
};
