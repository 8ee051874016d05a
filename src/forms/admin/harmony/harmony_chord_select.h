#pragma once

#include "content/harmony/chord_label_options.h"
#include "widget/admin/admin_form.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QToolButton;
class QWidget;
class TAppSession;
class TChoProCombos;
class TChordDelegate;
class TComboBox;
class TListWidget;

Q_DECLARE_LOGGING_CATEGORY(lcAdminHarmony)

namespace Ui {
class harmonyChordSelect;
}

// The Roman-numeral chords a question, level or course entry may use, per tonality: the
// chords its questions already require (shown, never listed as selected) and the chords
// the teacher selects from the palette or adds from a saved preset. The presets editor
// embeds one to show the chords of a preset.
class THarmonyChordSelect : public TAdminForm
{
    Q_OBJECT
    Q_PROPERTY(bool showPresets READ showPresets WRITE setShowPresets)

public:
    explicit THarmonyChordSelect(QWidget *parent = nullptr);
    ~THarmonyChordSelect() override;

    void setAppSession(TAdminSession *session) override;
    // Loads a selection: the required sets are copied (null leaves a tonality's set empty).
    // tonalityMode 0 edits both tonalities, 1 major only, 2 minor only.
    void setChordSelection(const QList<int> &major, const QList<int> &minor, bool readOnly, int tonalityMode,
                           bool editingPreset, const TChordLabelOptions &options, const QSet<int> *requiredMajor,
                           const QSet<int> *requiredMinor);
    void selectedChords(QList<int> &major, QList<int> &minor);
    bool showPresets() const;
    void setShowPresets(bool show);
    bool isReadOnly() const { return readOnly; }
    int shownTonality() const { return tonality; }

    // The controls of the Designer form; hosts and tests reach them by these names.
    TListWidget *tonalities = nullptr;
    QWidget *presetGroup = nullptr;
    TComboBox *comboPreset = nullptr;
    QToolButton *btnNewPreset = nullptr;
    QToolButton *btnNewChordHeading = nullptr;
    QToolButton *btnMiscChords = nullptr;
    TChoProCombos *chordCombos = nullptr;
    QToolButton *btnDeleteDiatonic = nullptr;
    QToolButton *btnDeleteChromatic = nullptr;
    TListWidget *selectedDiatonics = nullptr;
    TListWidget *selectedChromatics = nullptr;
    TListWidget *extractDiatonics = nullptr;
    TListWidget *extractChromatics = nullptr;
    QLabel *tonalityHeading = nullptr;
    QFrame *frameTonality = nullptr;
    QLabel *extractChordsHeading = nullptr;
    QWidget *extractChordsGroup = nullptr;
    QAction *actionRemoveAllDiatonics = nullptr;
    QAction *actionRemoveAllChromatics = nullptr;
    QAction *actionEditPresets = nullptr;
    QAction *actionSaveToNewPreset = nullptr;

    // Public so that the presets editor retranslates the selection it embeds.
    void retranslateUi() override;

public Q_SLOTS:
    void addSelectedChord();
    void setButtons();

private Q_SLOTS:
    void on_actionEditPresets_triggered();
    void on_actionRemoveAllChromatics_triggered();
    void on_actionRemoveAllDiatonics_triggered();
    void on_actionSaveToNewPreset_triggered();
    void on_btnDeleteChromatic_clicked();
    void on_btnDeleteDiatonic_clicked();
    void on_btnNewPreset_clicked();
    void on_tonalities_currentRowChanged(int row);

private:
    void addChord(int chordNum, bool select, bool required);
    void fillPresetCombo();
    void reloadPresets();
    void removeCurrent(TListWidget *list);
    // The tonality on show holds its listed chords and those of its held chords that the
    // questions require, ascending.
    void scrapeSelection();
    bool mayChangePresets() const;

    std::unique_ptr<Ui::harmonyChordSelect> ui;
    TAppSession *mSession = nullptr;
    TChordLabelOptions labelOptions;
    bool editingPreset = false;
    QList<int> majorChords;
    QList<int> minorChords;
    QSet<int> requiredMajor;
    QSet<int> requiredMinor;
    bool readOnly = false;
    bool loading = true;
    int tonality = 0;
    int tonalityMode = 0;
    TChordDelegate *mDelegate = nullptr;
};
