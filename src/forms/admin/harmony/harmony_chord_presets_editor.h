#pragma once

#include "content/harmony/chord_label_options.h"
#include "widget/admin/admin_form.h"

#include <QtCore/QList>

#include <memory>

class QAction;
class QActionGroup;
class QFrame;
class QRadioButton;
class QToolButton;
class TAppSession;
class TButtonGroup;
class THar_DBPresetChords;
class THarmonyChordSelect;
class TLineEdit;
class TTableWidget;

namespace Ui {
class harmonyChordPresetsEditor;
}

// The school's chord presets: named chord sets of one tonality that the chord selection
// adds in one go. A preset on show is checked and written as soon as it is left (another
// preset, a filter, new, copy or the close); supplied presets are shown read-only and are
// never deleted. Changing presets is the teacher's right: below it the editor only shows.
class THarmonyChordPresetsEditor : public TAdminForm
{
    Q_OBJECT

public:
    THarmonyChordPresetsEditor(const TChordLabelOptions &options, TAppSession *session, QWidget *parent);
    ~THarmonyChordPresetsEditor() override;

    // Runs the editor modally in a dialog whose title bar offers only a close button.
    static void editPresets(const TChordLabelOptions &options, TAppSession *session, QWidget *parent);
    // The same on a new preset of the tonality holding the chords; false, opening nothing,
    // without the right to change presets.
    static bool editNewPreset(int tonality, const QList<int> &chords, const TChordLabelOptions &options,
                              TAppSession *session, QWidget *parent);

    // Checks and writes the preset on show; true when it may be left.
    bool scrapePreset();
    void showPreset();
    void reloadPresetList(int selectNum);
    void newPreset(int tonality, const QList<int> &chords = {});
    bool savePresets();
    int shownPresetNum() const { return mShownPresetNum; }

    // The controls of the Designer form; hosts and tests reach them by these names.
    TTableWidget *presetList = nullptr;
    QToolButton *btnNew = nullptr;
    QToolButton *btnDelete = nullptr;
    QToolButton *btnCopy = nullptr;
    QToolButton *btnMiscPresets = nullptr;
    QFrame *frameDetails = nullptr;
    TLineEdit *preset_name = nullptr;
    QRadioButton *tonMajor = nullptr;
    QRadioButton *tonMinor = nullptr;
    THarmonyChordSelect *selectChords = nullptr;
    QAction *actionFilterMajor = nullptr;
    QAction *actionFilterMinor = nullptr;

public Q_SLOTS:
    void refreshPresetList();
    void reselectPreset();
    void selectPresetRow(int row);
    void tonalities_buttonClicked(int id);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnCopy_clicked();
    void on_btnDelete_clicked();
    void on_btnNew_clicked();
    void on_preset_name_textEditedDelayed();
    void on_presetList_itemSelectionChanged();
    void changeFilter(QAction *action);

private:
    void scrapeDetails(THar_DBPresetChords &preset);
    bool mayChange() const;
    std::shared_ptr<THar_DBPresetChords> shownPreset() const;
    QString rowText(const QString &name, int tonality) const;

    std::unique_ptr<Ui::harmonyChordPresetsEditor> ui;
    TAppSession *mSession = nullptr;
    TChordLabelOptions labelOptions;
    bool showing = false;
    int mShownPresetNum = 0;
    TButtonGroup *tonalities = nullptr;
    QActionGroup *filterGroup = nullptr;
};
