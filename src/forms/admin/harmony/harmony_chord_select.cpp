#include "forms/admin/harmony/harmony_chord_select.h"

#include "application/session/app_session.h"
#include "content/harmony/har_data.h"
#include "content/harmony/har_data_updatable.h"
#include "content/music/tonality_data.h"
#include "core/user_access_level.h"
#include "forms/admin/harmony/harmony_chord_presets_editor.h"
#include "notation/controls/chopro_combos.h"
#include "widget/chord/chord_delegate.h"
#include "widget/forms/form_properties.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcAdminHarmony, "kd.admin.harmony")

namespace {

QToolButton *selectToolButton(const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("style", QStringLiteral("btnTool"));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

TListWidget *chordList(const char *name, QWidget *parent, TChordDelegate *delegate)
{
    auto *list = new TListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setItemDelegate(delegate);
    return list;
}

QList<int> listChords(const TListWidget *list)
{
    QList<int> chords;
    for (int row = 0; row < list->count(); ++row)
        chords << list->itemValue(list->item(row));
    return chords;
}

} // namespace

THarmonyChordSelect::THarmonyChordSelect(QWidget *parent)
    : TAdminForm(0, nullptr, parent, Qt::Widget)
{
    buildForm();
    btnNewChordHeading->hide();
    tonalities->addValue(TTonalityData::instance().item(1).displayName(), 1);
    tonalities->addValue(TTonalityData::instance().item(2).displayName(), 2);
    labelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::I64;

    PrepareFiguredParams params;
    params.allowDirect = false;
    params.allowPivot = false;
    params.symbolsEdit = true;
    params.assessInversions = true;
    chordCombos->setOptions(params);
    chordCombos->buildKeyTable({}, labelOptions, false, true);
    chordCombos->buildKeyTable({}, labelOptions, true, true);

    connect(chordCombos, &TChoProCombos::addChordClicked, this, &THarmonyChordSelect::addSelectedChord);
    connect(btnNewChordHeading, &QToolButton::clicked, this, &THarmonyChordSelect::addSelectedChord);
    connect(chordCombos, &TChoProCombos::chordClicked, this, &THarmonyChordSelect::setButtons);
    connect(comboPreset, qOverload<int>(&QComboBox::currentIndexChanged), this, &THarmonyChordSelect::setButtons);
    connect(selectedDiatonics, &QListWidget::currentRowChanged, this, &THarmonyChordSelect::setButtons);
    connect(selectedChromatics, &QListWidget::currentRowChanged, this, &THarmonyChordSelect::setButtons);
    connect(selectedDiatonics, &QListWidget::itemDoubleClicked, this, [this] { removeCurrent(selectedDiatonics); });
    connect(selectedChromatics, &QListWidget::itemDoubleClicked, this, [this] { removeCurrent(selectedChromatics); });
    QMetaObject::connectSlotsByName(this);
    addButtonImages(this);
    loading = false;
    setButtons();
}

THarmonyChordSelect::~THarmonyChordSelect() = default;

void THarmonyChordSelect::buildForm()
{
    setObjectName(QStringLiteral("harmonyChordSelect"));
    resize(627, 245);
    mDelegate = new TChordDelegate(this);
    mGrid = new QGridLayout(this);

    tonalityHeading = new QLabel(this);
    tonalityHeading->setObjectName(QStringLiteral("tonalityHeading"));
    frameTonality = new QFrame(this);
    frameTonality->setObjectName(QStringLiteral("frameTonality"));
    auto *tonalityLayout = new QVBoxLayout(frameTonality);
    tonalities = new TListWidget(frameTonality);
    tonalities->setObjectName(QStringLiteral("tonalities"));
    tonalityLayout->addWidget(tonalities);
    mGrid->addWidget(tonalityHeading, 0, 0);
    mGrid->addWidget(frameTonality, 1, 0);

    auto *selectedHeading = new QFrame(this);
    selectedHeading->setObjectName(QStringLiteral("selectedChordsHeading"));
    auto *headingLayout = new QHBoxLayout(selectedHeading);
    includedLabel = new QLabel(selectedHeading);
    includedLabel->setObjectName(QStringLiteral("includedLabel"));
    btnNewChordHeading = selectToolButton("btnNewChordHeading", selectedHeading);
    btnMiscChords = selectToolButton("btnMiscChords", selectedHeading);
    btnMiscChords->setPopupMode(QToolButton::InstantPopup);
    headingLayout->addWidget(includedLabel, 1);
    headingLayout->addWidget(btnNewChordHeading);
    headingLayout->addWidget(btnMiscChords);
    mGrid->addWidget(selectedHeading, 0, 1);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    presetGroup = new QWidget(body);
    presetGroup->setObjectName(QStringLiteral("presetGroup"));
    auto *presetLayout = new QHBoxLayout(presetGroup);
    labelPreset = new QLabel(presetGroup);
    labelPreset->setObjectName(QStringLiteral("labelPreset"));
    comboPreset = new TComboBox(presetGroup);
    comboPreset->setObjectName(QStringLiteral("comboPreset"));
    btnNewPreset = selectToolButton("btnNewPreset", presetGroup);
    presetLayout->addWidget(labelPreset);
    presetLayout->addWidget(comboPreset, 1);
    presetLayout->addWidget(btnNewPreset);
    bodyLayout->addWidget(presetGroup);
    chordCombos = new TChoProCombos(body);
    chordCombos->setObjectName(QStringLiteral("chordCombos"));
    chordCombos->setShowClear(false);
    bodyLayout->addWidget(chordCombos);

    const auto selectedFrame = [&](const char *frameName, const char *labelName, QLabel *&label, const char *buttonName,
                                   QToolButton *&button, const char *listName, TListWidget *&list) {
        auto *frame = new QFrame(body);
        frame->setObjectName(QString::fromLatin1(frameName));
        auto *layout = new QGridLayout(frame);
        label = new QLabel(frame);
        label->setObjectName(QString::fromLatin1(labelName));
        button = selectToolButton(buttonName, frame);
        list = chordList(listName, frame, mDelegate);
        layout->addWidget(label, 0, 0);
        layout->addWidget(button, 0, 1);
        layout->addWidget(list, 1, 0, 1, 2);
        bodyLayout->addWidget(frame, 1);
    };
    selectedFrame("frameSelectedDiatonics", "label", labelDiatonic, "btnDeleteDiatonic", btnDeleteDiatonic,
                  "selectedDiatonics", selectedDiatonics);
    selectedFrame("frameSelectedChromatics", "label_2", labelChromatic, "btnDeleteChromatic", btnDeleteChromatic,
                  "selectedChromatics", selectedChromatics);
    mGrid->addWidget(body, 1, 1);

    extractChordsHeading = new QLabel(this);
    extractChordsHeading->setObjectName(QStringLiteral("extractChordsHeading"));
    extractChordsHeading->setProperty("style", QStringLiteral("adminFrameHeading"));
    extractChordsGroup = new QWidget(this);
    extractChordsGroup->setObjectName(QStringLiteral("extractChordsGroup"));
    auto *extractLayout = new QVBoxLayout(extractChordsGroup);
    groupBox = new QGroupBox(extractChordsGroup);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    (new QVBoxLayout(groupBox))->addWidget(extractDiatonics = chordList("extractDiatonics", groupBox, mDelegate));
    groupBox_2 = new QGroupBox(extractChordsGroup);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    (new QVBoxLayout(groupBox_2))->addWidget(extractChromatics = chordList("extractChromatics", groupBox_2, mDelegate));
    extractLayout->addWidget(groupBox);
    extractLayout->addWidget(groupBox_2);
    mGrid->addWidget(extractChordsHeading, 0, 2);
    mGrid->addWidget(extractChordsGroup, 1, 2);

    const auto action = [this](const char *name) {
        auto *created = new QAction(this);
        created->setObjectName(QString::fromLatin1(name));
        btnMiscChords->addAction(created);
        return created;
    };
    actionRemoveAllDiatonics = action("actionRemoveAllDiatonics");
    actionRemoveAllChromatics = action("actionRemoveAllChromatics");
    actionEditPresets = action("actionEditPresets");
    actionSaveToNewPreset = action("actionSaveToNewPreset");

    setTabOrder(tonalities, comboPreset);
    setTabOrder(comboPreset, btnNewPreset);
    setTabOrder(btnNewPreset, selectedDiatonics);
    setTabOrder(selectedDiatonics, selectedChromatics);
    setTabOrder(selectedChromatics, extractDiatonics);
    setTabOrder(extractDiatonics, extractChromatics);
    setTabOrder(extractChromatics, btnDeleteChromatic);
    setTabOrder(btnDeleteChromatic, btnDeleteDiatonic);
    retranslateUi();
    mGrid->setColumnStretch(0, 1);
}

void THarmonyChordSelect::retranslateUi()
{
    tonalityHeading->setText(tr("Tonality"));
    includedLabel->setText(tr("Selected Chords"));
    labelPreset->setText(tr("Add Preset:"));
    labelDiatonic->setText(tr("Diatonic"));
    labelChromatic->setText(tr("Chromatic"));
    extractChordsHeading->setText(tr("Required Chords"));
    groupBox->setTitle(tr("Diatonic"));
    groupBox_2->setTitle(tr("Chromatic"));
    actionRemoveAllDiatonics->setText(tr("Remove all diatonics"));
    actionRemoveAllChromatics->setText(tr("Remove all chromatics"));
    actionEditPresets->setText(tr("Edit Presets..."));
    actionSaveToNewPreset->setText(tr("Save a new preset"));
}

void THarmonyChordSelect::setAppSession(TAdminSession *session)
{
    TAdminForm::setAppSession(session);
    mSession = dynamic_cast<TAppSession *>(session);
    reloadPresets();
}

bool THarmonyChordSelect::mayChangePresets() const
{
    return mSession && mSession->userHasAccess(TUserAccessLevel::Teacher);
}

bool THarmonyChordSelect::showPresets() const
{
    return !presetGroup->isHidden();
}

void THarmonyChordSelect::setShowPresets(bool show)
{
    presetGroup->setVisible(show);
    tonalityHeading->setVisible(show);
    frameTonality->setVisible(show);
    actionEditPresets->setVisible(show);
    actionSaveToNewPreset->setVisible(show);
    if (show)
        mGrid->setContentsMargins(0, 0, 0, 0);
    else
        mGrid->unsetContentsMargins();
    mGrid->setColumnStretch(0, show ? 1 : 0);
}

void THarmonyChordSelect::setChordSelection(const QList<int> &major, const QList<int> &minor, bool readOnlyIn,
                                            int tonalityModeIn, bool editingPresetIn, const TChordLabelOptions &options,
                                            const QSet<int> *requiredMajorIn, const QSet<int> *requiredMinorIn)
{
    tonality = 0;
    requiredMajor = requiredMajorIn ? *requiredMajorIn : QSet<int>();
    requiredMinor = requiredMinorIn ? *requiredMinorIn : QSet<int>();
    majorChords = major;
    minorChords = minor;
    tonalityMode = tonalityModeIn;
    readOnly = readOnlyIn;
    editingPreset = editingPresetIn;
    labelOptions = options;
    labelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::I64;

    setShowPresets(!readOnly && !editingPreset);
    tonalityHeading->setVisible(!editingPreset);
    frameTonality->setVisible(!editingPreset);
    chordCombos->setVisible(!readOnly || editingPreset);
    chordCombos->setEnabled(!readOnly);
    btnNewChordHeading->setVisible(!readOnly && !editingPreset);
    btnMiscChords->setVisible(!readOnly && !editingPreset);
    btnDeleteDiatonic->setVisible(!readOnly);
    btnDeleteChromatic->setVisible(!readOnly);
    const bool required = !requiredMajor.isEmpty() || !requiredMinor.isEmpty();
    extractChordsHeading->setVisible(required);
    extractChordsGroup->setVisible(required);

    chordCombos->buildKeyTable({}, labelOptions, false, true);
    chordCombos->buildKeyTable({}, labelOptions, true, true);

    int show = 2;
    if (tonalityMode == 1 || (tonalityMode == 0 && !requiredMajor.isEmpty()))
        show = 1;
    {
        const QSignalBlocker blocker(tonalities);
        tonalities->setCurrentRow(std::max(0, tonalities->rowOfValue(show)));
    }
    tonalities->setEnabled(tonalityMode == 0);
    on_tonalities_currentRowChanged(tonalities->currentRow());
}

void THarmonyChordSelect::scrapeSelection()
{
    if (tonality == 0)
        return;
    QList<int> chords = listChords(selectedDiatonics) + listChords(selectedChromatics);
    std::sort(chords.begin(), chords.end());
    (tonality == 2 ? minorChords : majorChords) = chords;
}

void THarmonyChordSelect::selectedChords(QList<int> &major, QList<int> &minor)
{
    scrapeSelection();
    major = tonalityMode == 2 ? QList<int>() : majorChords;
    minor = tonalityMode == 1 ? QList<int>() : minorChords;
}

void THarmonyChordSelect::on_tonalities_currentRowChanged(int row)
{
    if (loading)
        return;
    scrapeSelection();
    tonality = tonalities->itemValue(tonalities->item(row));
    chordCombos->setTonality(TTonalityData::instance().isMinor(tonality));
    {
        const TWidgetRefreshGuard diatonicGuard(selectedDiatonics);
        const TWidgetRefreshGuard chromaticGuard(selectedChromatics);
        selectedDiatonics->clear();
        selectedChromatics->clear();
        for (int chordNum : std::as_const(tonality == 2 ? minorChords : majorChords))
            addChord(chordNum, false, false);
        selectedDiatonics->setCurrentRow(-1);
        selectedChromatics->setCurrentRow(-1);
    }
    if (!requiredMajor.isEmpty() || !requiredMinor.isEmpty()) {
        extractDiatonics->clear();
        extractChromatics->clear();
        QList<int> required = (tonality == 2 ? requiredMinor : requiredMajor).values();
        std::sort(required.begin(), required.end());
        for (int chordNum : std::as_const(required))
            addChord(chordNum, false, true);
        extractDiatonics->setCurrentRow(-1);
        extractChromatics->setCurrentRow(-1);
    }
    fillPresetCombo();
    setButtons();
}

void THarmonyChordSelect::addChord(int chordNum, bool select, bool required)
{
    const QHash<int, THar_ChordSymbol> &entries = chordCombos->currentTable().chordToSymbol;
    const auto entry = entries.constFind(chordNum);
    const bool diatonic = entry != entries.cend() && entry->diatonic;
    const int position = entry != entries.cend() ? entry->sortOrder : 0;
    TListWidget *list = required ? (diatonic ? extractDiatonics : extractChromatics)
                                 : (diatonic ? selectedDiatonics : selectedChromatics);
    if (!required && (tonality == 2 ? requiredMinor : requiredMajor).contains(chordNum))
        return;
    const int existing = list->rowOfValue(chordNum);
    if (existing >= 0) {
        if (select)
            list->setCurrentRow(existing);
        return;
    }
    int insertRow = 0;
    for (int row = list->count() - 1; row >= 0; --row) {
        const auto other = entries.constFind(list->itemValue(list->item(row)));
        if (other == entries.cend())
            continue;
        if (other->sortOrder < position) {
            insertRow = row + 1;
            break;
        }
    }
    const QString text = THarData::instance().chordLabel(chordNum, true, labelOptions, tonality == 2);
    QListWidgetItem *item = list->insertValue(insertRow, text, chordNum);
    item->setFlags(item->flags() | Qt::ItemIsEnabled);
    if (select)
        list->setCurrentItem(item);
}

void THarmonyChordSelect::addSelectedChord()
{
    const int chordNum = chordCombos->chordNum();
    if (chordNum > 0)
        addChord(chordNum, true, false);
    setButtons();
}

void THarmonyChordSelect::removeCurrent(TListWidget *list)
{
    if (readOnly)
        return;
    delete list->currentItem();
    setButtons();
}

void THarmonyChordSelect::on_btnDeleteDiatonic_clicked()
{
    removeCurrent(selectedDiatonics);
}

void THarmonyChordSelect::on_btnDeleteChromatic_clicked()
{
    removeCurrent(selectedChromatics);
}

void THarmonyChordSelect::on_actionRemoveAllDiatonics_triggered()
{
    if (!readOnly)
        selectedDiatonics->clear();
    setButtons();
}

void THarmonyChordSelect::on_actionRemoveAllChromatics_triggered()
{
    if (!readOnly)
        selectedChromatics->clear();
    setButtons();
}

void THarmonyChordSelect::setButtons()
{
    const bool open = !readOnly;
    btnNewPreset->setEnabled(open && comboPreset->currentIndex() >= 0);
    const bool chord = open && chordCombos->chordNum() > 0;
    chordCombos->setAddEnabled(chord);
    btnNewChordHeading->setEnabled(chord);
    btnDeleteChromatic->setEnabled(open && selectedChromatics->count() > 0 && selectedChromatics->currentRow() >= 0);
    actionRemoveAllChromatics->setEnabled(open && selectedChromatics->count() > 0);
    btnDeleteDiatonic->setEnabled(open && selectedDiatonics->count() > 0 && selectedDiatonics->currentRow() >= 0);
    actionRemoveAllDiatonics->setEnabled(open && selectedDiatonics->count() > 0);
    // Saving a preset writes the school's presets: the teacher's right.
    actionSaveToNewPreset->setEnabled(open && mayChangePresets());
}

void THarmonyChordSelect::fillPresetCombo()
{
    if (!mSession)
        return;
    const QSignalBlocker blocker(comboPreset);
    comboPreset->setValueList(mSession->harmonyData()->presetList(tonality != 2, tonality == 2, true));
    comboPreset->setCurrentIndex(-1);
}

void THarmonyChordSelect::reloadPresets()
{
    if (!mSession)
        return;
    if (mSession->harmonyData()->presets.isEmpty() && !mSession->reloadHarmonyData(true)) {
        errorResult(tr("We couldn't read harmony preset details."), mSession->taskResult());
        return;
    }
    fillPresetCombo();
    setButtons();
}

void THarmonyChordSelect::on_btnNewPreset_clicked()
{
    if (!mSession || readOnly)
        return;
    const auto preset = mSession->harmonyData()->preset(comboPreset->currentValue());
    if (preset) {
        for (int chordNum : std::as_const(preset->chordNums))
            addChord(chordNum, false, false);
    }
    setButtons();
}

void THarmonyChordSelect::on_actionEditPresets_triggered()
{
    scrapeSelection();
    THarmonyChordPresetsEditor::editPresets(labelOptions, mSession, this);
    reloadPresets();
}

void THarmonyChordSelect::on_actionSaveToNewPreset_triggered()
{
    scrapeSelection();
    THarmonyChordPresetsEditor::editNewPreset(tonality, tonality == 2 ? minorChords : majorChords, labelOptions,
                                             mSession, this);
    reloadPresets();
}
