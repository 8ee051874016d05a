#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/harmony/har_symbol_map.h"
#include "content/harmony/prepare_figured_params.h"
#include "notation/bar/widgets/figured_chord_key_details.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtWidgets/QFrame>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class TButtonGroup;
class TChordCombo;
class TComboBox;
class TGroupBox;

// The palette for choosing a figured (Roman-numeral) chord for the selected chord slot of
// a score, and a key change at it. A chord is chosen as a diatonic or chromatic base, a
// figure and, for an applied chord, its target, from the key table of the current
// tonality; or, when the host is wide enough, with one button per chord grouped as triads,
// sevenths, cadential six-fours, chromatic and applied chords. The frame below sets the
// key or modulation. The palette holds no score: the host tells it the options, the tables
// and the chord shown, and listens to its signals.
class TChoProCombos : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool allowButtons READ allowButtons WRITE setAllowButtons)
    Q_PROPERTY(bool showAdd READ showAdd WRITE setShowAdd)
    Q_PROPERTY(bool showClear READ showClear WRITE setShowClear)

public:
    explicit TChoProCombos(QWidget *parent = nullptr);
    ~TChoProCombos() override;

    bool allowButtons() const { return mAllowButtons; }
    void setAllowButtons(bool on) { mAllowButtons = on; }
    bool showAdd() const;
    void setShowAdd(bool on);
    bool showClear() const;
    void setShowClear(bool on);

    void setOptions(const PrepareFiguredParams &options);
    const PrepareFiguredParams &options() const { return mOptions; }
    void buildKeyTable(const QList<int> &allowed, const TChordLabelOptions &labelOptions, bool minor,
                       bool assessInversions);
    void setTonality(bool minor, bool resetModulation = true);
    void setCurrent(int chordNum, int previousChord, const TFiguredChordKeyDetails &details, bool editable);
    void clearSelection(bool resetModulation);
    // The chord the palette shows; 0 when none matches or no button is checked.
    int chordNum() const;
    void setAddEnabled(bool on);

    const THar_SymbolMap &currentTable() const { return *mTable; }
    int buttonsWidth() const { return mButtonsWidth; }
    TButtonGroup *buttonGroup() const { return mButtonGroup; }
    bool keyOnly() const;

    QSize minimumSizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The form; hosts and tests reach the controls by these names.
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *pageCombos = nullptr;
    QGridLayout *gridLayoutCombos = nullptr;
    QLabel *labelDiatonic = nullptr;
    QLabel *labelChromatic = nullptr;
    QLabel *labelFigures = nullptr;
    QLabel *labelApplied = nullptr;
    TChordCombo *comboDiatonic = nullptr;
    TChordCombo *comboChromatic = nullptr;
    TChordCombo *comboFigure = nullptr;
    TChordCombo *comboApplied = nullptr;
    QToolButton *btnNewChord = nullptr;
    QPushButton *btnClear = nullptr;
    QWidget *pageButtons = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    TGroupBox *groupTriads = nullptr;
    TGroupBox *groupSevenths = nullptr;
    TGroupBox *groupCad64 = nullptr;
    TGroupBox *groupChromatics = nullptr;
    TGroupBox *groupApplieds = nullptr;
    QFrame *groupModulation = nullptr;
    QLabel *groupModulationHeading = nullptr;
    QToolButton *btnModulation = nullptr;
    TComboBox *comboTonality = nullptr;
    TComboBox *comboKeySig = nullptr;
    QCheckBox *checkPivot = nullptr;
    QSpinBox *spinOverlap = nullptr;

Q_SIGNALS:
    void addChordClicked();
    void chordClicked(int chordNum, bool autoStep);
    void modulationChanged(TFiguredChordKeyDetails newMod);

protected:
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void on_comboDiatonic_activated(int index);
    void on_comboChromatic_activated(int index);
    void on_comboFigure_activated(int index);
    void on_comboApplied_activated(int index);
    void on_btnClear_clicked();
    void modulationSlot();

private:
    void buildForm();
    void fillChordCombo(const QMap<int, QString> &map, TChordCombo *combo, QLabel *label, bool separators);
    void buildButtonPage();
    void choosePage(bool updateGeometry);
    bool buttonPageWanted() const;
    void updateFigures();
    void updateApplied();
    int currentBase() const;
    void setModulationButton(bool checked);
    void enableModulationControls(bool enable);

    bool mAllowButtons = false;
    TButtonGroup *mButtonGroup = nullptr;
    QList<TGroupBox *> groups;
    QMargins groupMargins;
    int groupSpacing = 0;
    int buttonHeight = 0;
    int maxRows = 0;
    int mButtonsWidth = 0;
    bool inRelayout = false;
    bool needsRelayout = true;
    bool resized = false;
    TChordLabelOptions labelOptions;
    TFiguredChordKeyDetails keyDetails;
    PrepareFiguredParams mOptions;
    bool pagesEnabled = true;
    bool busy = false;
    THar_SymbolMap majorTable;
    THar_SymbolMap minorTable;
    THar_SymbolMap *mTable = &majorTable;
};
