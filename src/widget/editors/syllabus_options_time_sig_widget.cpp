/*
 * Edits the groupings allowed for each time signature through a working copy of the record's
 * multimap. Leaving a row of the time signature list replaces that signature's entries with the
 * ticked ones, then the new row's groupings are listed and ticked; scrapeOptions copies the map
 * back if the checks pass. currentTimeSig tells whose ticks are on screen, and updating mutes the
 * list handler during changes made by code.
 */
#include "widget/editors/syllabus_options_time_sig_widget.h"

#include "ui_syllabus_options_time_sig_widget.h"

#include "content/drill_options.h"
#include "content/music/duration.h"
#include "content/music/time_sig_data.h"
#include "core/guards/bool_guard.h"
#include "core/int_text_list.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/message_routines.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>

Q_LOGGING_CATEGORY(lcSyllabusOptionsTimeSig, "kd.widget.syllabus_options_time_sig")

TSyllabusOptionsTimeSigWidget::TSyllabusOptionsTimeSigWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::syllabusOptionsTimeSigWidget>())
    , currentTimeSig(TTimeSigNS::tsNone)
{
    ui->setupUi(this);
    ui->timeSigList->setMinimumWidth(qRound(120 * dpiScaleForDevice(this)));
    // The flag has to drop only after setupUi, which connects the list handler by name;
    // fillTimeSigList raises it again for its own work.
    updating = false;
    fillTimeSigList();
    showCurrentTimeSig();
}

TSyllabusOptionsTimeSigWidget::~TSyllabusOptionsTimeSigWidget() = default;

void TSyllabusOptionsTimeSigWidget::fillTimeSigList()
{
    const TBoolGuard guard(&updating);
    // Code 0 is a time signature: -1 stands for no value.
    ui->timeSigList->setValueList(TTimeSigData::timeSigList(), currentTimeSig, -1);
}

void TSyllabusOptionsTimeSigWidget::loadTimeSignatures()
{
    fillTimeSigList();
    // The guarded fill keeps the handler from running, so the groupings have to be shown from
    // here.
    showCurrentTimeSig();
}

void TSyllabusOptionsTimeSigWidget::retranslate()
{
    // This plain title remains when no time signature is current; otherwise showCurrentTimeSig
    // replaces it with one that names the note value.
    ui->groupBoxGroupings->setTitle(tr("Groupings"));
    loadTimeSignatures();
}

void TSyllabusOptionsTimeSigWidget::showOptions(const TDrillOptions &options)
{
    groupings.groupings = options.groupings;
    // Set before any row is shown, because the title built in showCurrentTimeSig depends on it.
    rhythmUS = options.isRhythmUS() ? 1 : 0;
    // Whatever was being edited belongs to the previous record.
    currentTimeSig = TTimeSigNS::tsNone;
    if (ui->timeSigList->currentRow() != 0)
        ui->timeSigList->selectRow(0);
    else
        showCurrentTimeSig();
}

bool TSyllabusOptionsTimeSigWidget::scrapeOptions(TDrillOptions &options)
{
    if (!storeCurrentTimeSig(true))
        return false;
    // Multimaps compare entry by entry in key order, each code's groupings in their order.
    if (groupings.groupings != options.groupings) {
        options.groupings = groupings.groupings;
        options.groupingsChanged = true;
    }
    return true;
}

void TSyllabusOptionsTimeSigWidget::showCurrentTimeSig()
{
    currentTimeSig = ui->timeSigList->currentItem() ? ui->timeSigList->currentValue(TTimeSigNS::tsNone)
                                                    : TTimeSigNS::tsNone;
    if (currentTimeSig == TTimeSigNS::tsNone)
        return;
    const TBoolGuard guard(&updating);
    const TTimeSigItem &timeSig = TTimeSigData::timeSig(currentTimeSig);
    ui->beamGroupList->clear();
    ui->beamGroupList->setValueList(timeSig.groupingList(true), 0, -1, true);
    const QList<int> enabled = groupings.groupings.values(currentTimeSig);
    qCDebug(lcSyllabusOptionsTimeSig) << "timeSig: " << currentTimeSig << "number of options on: " << enabled.size();
    ui->beamGroupList->setCheckedValues(enabled, true);
    // A beatType of 16 names the notes of duration 16 in the title; any other beat type names
    // those of duration 8.
    const QString tag = timeSig.beatType == 16 ? QStringLiteral("[[ duration=16 plural ]]")
                                               : QStringLiteral("[[ duration=8 plural ]]");
    ui->groupBoxGroupings->setTitle(
        tr("Groupings (%1)")
            .arg(TDuration::expandTags(tag, rhythmUS ? TDuration::American : TDuration::British)));
}

bool TSyllabusOptionsTimeSigWidget::storeCurrentTimeSig(bool checkAll)
{
    if (currentTimeSig == TTimeSigNS::tsNone)
        return true;
    const QList<int> checked = ui->beamGroupList->checkedValues();
    qCDebug(lcSyllabusOptionsTimeSig) << "number of groupings " << checked.size();
    // Entries are replaced as a whole. With 1 and 2 stored and 2 and 3 ticked, both old entries go
    // and 2 and 3 are added; without the removal 1 would survive its unticking.
    groupings.groupings.remove(currentTimeSig);
    for (int groupingNum : checked)
        groupings.append(currentTimeSig, groupingNum);
    // The check reads the map, so it has to follow the update. Changing rows checks this time
    // signature alone; a scrape also checks the whole map.
    QString message = groupings.checkTimeSig(currentTimeSig);
    if (message.isEmpty() && checkAll)
        message = groupings.check();
    if (message.isEmpty())
        return true;
    IMessageRoutines::warningBox(this, tr("Time Signatures"), message);
    return false;
}

void TSyllabusOptionsTimeSigWidget::on_timeSigList_currentItemChanged(QListWidgetItem *current,
                                                                      QListWidgetItem *previous)
{
    Q_UNUSED(current)
    if (updating)
        return;
    const int previousValue = previous ? ui->timeSigList->itemValue(previous, 0) : 0;
    // On a refusal currentTimeSig is left unchanged, which is how reselectTimeSig knows the row to
    // return to.
    if (previousValue == currentTimeSig && !storeCurrentTimeSig(false)) {
        // The list is changing its current item: go back once it has.
        QTimer::singleShot(0, this, &TSyllabusOptionsTimeSigWidget::reselectTimeSig);
        return;
    }
    showCurrentTimeSig();
}

void TSyllabusOptionsTimeSigWidget::reselectTimeSig()
{
    if (currentTimeSig == TTimeSigNS::tsNone)
        return;
    // The groupings on screen already belong to this time signature, so the move back needs
    // neither a store nor a redraw.
    const TBoolGuard guard(&updating);
    ui->timeSigList->setCurrentValueOrFirst(currentTimeSig);
}
