/*
 * Lets the user pick a level's concepts from the full concept list. The selector holds record
 * numbers with expanded names; showing selects the level's numbers, and saving resolves the
 * selected numbers to concepts again. The note names follow the user's setting until a drill is
 * being edited, whose own option then takes over.
 */
#include "topics/z_con/z_con_level_editor.h"

#include "content/music/duration.h"
#include "content/reference/concept.h"
#include "core/drill_settings.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_con/z_con_level.h"
#include "widget/value/list_widget.h"

#include "ui_z_con_level_editor.h"

#include <cmath>

TZConLevelEditor::TZConLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZConEditForm>())
    , mAmerican(TDrillSettings::current().rhythmTerminology == TDuration::American)
{
    ui->setupUi(this);
    const double scale = uiScale();
    ui->selectAvailable->setMinimumSize(int(std::lround(500 * scale)), int(std::lround(220 * scale)));
    // Uniform sizes spare Qt from measuring each row of a long list.
    ui->selectAvailable->availableList()->setUniformItemSizes(true);
    ui->selectAvailable->includedList()->setUniformItemSizes(true);
    fillConcepts();
}

TZConLevelEditor::~TZConLevelEditor() = default;

void TZConLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TSelectAvailable *TZConLevelEditor::conceptSelector() const
{
    return ui->selectAvailable;
}

TZConLevel *TZConLevelEditor::conceptLevel() const
{
    return qobject_cast<TZConLevel *>(level());
}

void TZConLevelEditor::fillConcepts()
{
    // Clearing also discards the selection, so a refill must be followed by selecting the level's
    // concepts again.
    ui->selectAvailable->clear();
    const int terminology = mAmerican ? TDuration::American : TDuration::British;
    for (const auto &item : *TConceptData::instance())
        ui->selectAvailable->addItem(item->number, TDuration::expandTags(item->question.text(), terminology), false);
    ui->selectAvailable->sortItems(Qt::AscendingOrder);
}

void TZConLevelEditor::showLevel()
{
    if (TDrill *edited = drill()) {
        // The names depend on this option, so the list is refilled before the selection is set.
        mAmerican = edited->options.isRhythmUS();
        fillConcepts();
    }
    if (const TZConLevel *current = conceptLevel())
        ui->selectAvailable->setSelectedValues(current->conceptNumbers());
}

void TZConLevelEditor::saveLevel()
{
    TZConLevel *current = conceptLevel();
    if (!current)
        return;
    const QList<int> chosen = ui->selectAvailable->selectedValues();
    // Must compare before the concepts are replaced below, or the two lists would match and the
    // change would go unmarked. Order counts: 3, 7 differs from 7, 3.
    if (chosen != current->conceptNumbers())
        current->childrenModified = true;
    TConceptData::instance()->conceptsByNumbers(current->concepts, chosen);
    // Starts a new round, so concepts removed from the level cannot still come from the bag.
    current->bag.clear();
}
