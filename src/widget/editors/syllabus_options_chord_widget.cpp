/*
 * Edits a record's figured chord choice and its enabled chord symbols through a working copy.
 * Leaving a row of the chord list stores its ticks in symbolOptions, then the new row's symbols
 * are drawn into the frames and boxes; scrapeOptions moves the result into the drill options once
 * the checks pass. currentChordNum names the chord whose ticks are on screen, and updating mutes
 * the list handler while code changes the widgets. loadChords has to fill the list before
 * showOptions, which starts at row 0.
 */
#include "widget/editors/syllabus_options_chord_widget.h"

#include "ui_syllabus_options_chord_widget.h"

#include "content/drill_options.h"
#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_symbol.h"
#include "core/guards/bool_guard.h"
#include "core/int_text_list.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/message_routines.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>

Q_LOGGING_CATEGORY(lcSyllabusOptionsChord, "kd.widget.syllabus_options_chord")

TSyllabusOptionsChordWidget::TSyllabusOptionsChordWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::syllabusOptionsChordWidget>())
{
    // setupUi connects on_chordList_currentItemChanged by its name, so the handler can be called
    // from here on; updating starts true and holds it off until the constructor ends.
    ui->setupUi(this);
    const int minimumWidth = qRound(300 * dpiScaleForDevice(this));
    ui->chordList->setMinimumWidth(minimumWidth);
    ui->symbols->setMinimumWidth(minimumWidth);
    // Frames and boxes are parallel lists: index i in both stands for symbol i of the shown chord.
    // Both need SymbolSlotCount entries, since the loops call at(i) up to that limit.
    symbolFrames = {ui->chordSymbol1, ui->chordSymbol2, ui->chordSymbol3,  ui->chordSymbol4,
                    ui->chordSymbol5, ui->chordSymbol6, ui->chordSymbol7,  ui->chordSymbol8,
                    ui->chordSymbol9, ui->chordSymbol10, ui->chordSymbol11, ui->chordSymbol12};
    symbolBoxes = {ui->chordSymbolCheck1, ui->chordSymbolCheck2,  ui->chordSymbolCheck3,  ui->chordSymbolCheck4,
                   ui->chordSymbolCheck5, ui->chordSymbolCheck6,  ui->chordSymbolCheck7,  ui->chordSymbolCheck8,
                   ui->chordSymbolCheck9, ui->chordSymbolCheck10, ui->chordSymbolCheck11, ui->chordSymbolCheck12};
    cad64Buttons.addButton(ui->radioV64, 2);
    cad64Buttons.addButton(ui->radioCad64, 3);
    cad64Buttons.addButton(ui->radioI64, 1);
    updating = false;
}

TSyllabusOptionsChordWidget::~TSyllabusOptionsChordWidget() = default;

void TSyllabusOptionsChordWidget::loadChords()
{
    const TBoolGuard guard(&updating);
    ui->chordList->setValueList(TChordData::instance()->symbolChordValues(), currentChordNum, 0);
}

void TSyllabusOptionsChordWidget::retranslate()
{
    ui->retranslateUi(this);
    loadChords();
}

void TSyllabusOptionsChordWidget::showOptions(const TDrillOptions &options)
{
    // The chord being edited belongs to the previous record.
    currentChordNum = 0;
    symbolOptions = TChordSymbolOptions();
    for (const auto &[symbolNum, enabled] : options.jazzSymbols)
        symbolOptions.setEnabled(symbolNum, enabled);
    cad64Buttons.setCheckedId(options.figuredChordsSystem());
    // Selecting another row runs the handler, which shows the chord; if row 0 is already current
    // no change is signalled, so it is shown directly. The zeroed currentChordNum keeps the
    // handler from storing the previous record's ticks.
    if (ui->chordList->currentRow() != 0)
        ui->chordList->selectRow(0);
    else
        showCurrentChord();
}

bool TSyllabusOptionsChordWidget::scrapeOptions(TDrillOptions &options)
{
    // The ticks on screen may not be in symbolOptions yet, so they are stored first; a refusal
    // returns before the record is written.
    if (!storeCurrentChord(true))
        return false;
    // A stored value no button stands for stays as it is.
    const int figuredSystem = cad64Buttons.checkedId();
    if (figuredSystem >= 0 && figuredSystem != options.figChordsSystem) {
        options.figChordsSystem = figuredSystem;
        options.optionsChanged = true;
    }
    if (symbolOptions.entries() != options.jazzSymbols) {
        options.jazzSymbols = symbolOptions.entries();
        options.symbolsChanged = true;
    }
    return true;
}

void TSyllabusOptionsChordWidget::showCurrentChord()
{
    currentChordNum = ui->chordList->currentItem() ? ui->chordList->currentValue(0) : 0;
    const QSharedPointer<TChord> chord = TChordData::instance()->chords.findChord(currentChordNum);
    qCDebug(lcSyllabusOptionsChord) << "showCurrentChord: chord" << currentChordNum << "updating" << updating;
    const TBoolGuard guard(&updating);
    // Each slot is rewritten, so nothing of the previous chord stays. A chord with 3 symbols fills
    // slots 0 to 2 and leaves 3 to 11 empty, unticked and disabled.
    for (int i = 0; i < SymbolSlotCount; ++i) {
        const bool hasSymbol = chord && i < chord->symbols.size();
        symbolFrames.at(i)->setChord(hasSymbol ? chord->symbols.at(i)->symbol : QString());
        symbolBoxes.at(i)->setChecked(hasSymbol && symbolOptions.isEnabled(chord->symbols.at(i)->symbolNum, false));
        symbolBoxes.at(i)->setEnabled(hasSymbol);
    }
}

bool TSyllabusOptionsChordWidget::storeCurrentChord(bool checkAll)
{
    const QSharedPointer<TChord> chord = TChordData::instance()->chords.findChord(currentChordNum);
    if (!chord)
        return true;
    // Symbols beyond the slots have no box: of 14 symbols the first 12 are read and the other two
    // keep their state.
    const int shownSymbols = int(std::min<qsizetype>(chord->symbols.size(), SymbolSlotCount));
    for (int i = 0; i < shownSymbols; ++i) {
        const int symbolNum = chord->symbols.at(i)->symbolNum;
        const bool checked = symbolBoxes.at(i)->isChecked();
        if (checked != symbolOptions.isEnabled(symbolNum, false))
            symbolOptions.setEnabled(symbolNum, checked);
    }
    // The chord on screen is checked before the rest, so its own problem is reported first. A
    // refused state stays in symbolOptions and does not reach the record.
    QString message = symbolOptions.check(chord);
    if (message.isEmpty() && checkAll)
        message = symbolOptions.checkAll();
    if (message.isEmpty())
        return true;
    IMessageRoutines::warningBox(this, tr("Chord Symbols"), message);
    return false;
}

void TSyllabusOptionsChordWidget::on_chordList_currentItemChanged(QListWidgetItem *current,
                                                                  QListWidgetItem *previous)
{
    Q_UNUSED(current)
    if (updating)
        return;
    const int previousValue = previous ? ui->chordList->itemValue(previous, 0) : 0;
    if (previousValue == currentChordNum && !storeCurrentChord(false)) {
        // The list is changing its current item: go back once it has.
        QTimer::singleShot(0, this, &TSyllabusOptionsChordWidget::reselectChord);
        return;
    }
    showCurrentChord();
}

void TSyllabusOptionsChordWidget::reselectChord()
{
    if (currentChordNum <= 0)
        return;
    // The boxes still show the refused chord's ticks, so only the list has to move and the handler
    // is kept out.
    const TBoolGuard guard(&updating);
    ui->chordList->setCurrentValueOrFirst(currentChordNum);
}
