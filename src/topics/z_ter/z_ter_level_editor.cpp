/*
 * Fills a selector with terms and carries the choice between it and the level. The filter slots
 * call fillTerms with saveFirst set, which stores the choice in the level, rebuilds the entries
 * and lets showLevel select the level's terms again. The level thus holds the choice while the
 * selector is empty, and a refill without saving goes back to what the level last held.
 */
#include "topics/z_ter/z_ter_level_editor.h"

#include "content/reference/term.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_ter/z_ter_level.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/value/list_widget.h"

#include "ui_z_ter_level_editor.h"

#include <QtCore/QSet>

#include <cmath>

TZTerLevelEditor::TZTerLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZTerEditForm>())
{
    ui->setupUi(this);
    const double scale = uiScale();
    ui->selectAvailable->setMinimumSize(int(std::lround(600 * scale)), int(std::lround(300 * scale)));
    // Terms are one line each: the lists need not measure every item when they are refilled.
    ui->selectAvailable->availableList()->setUniformItemSizes(true);
    ui->selectAvailable->includedList()->setUniformItemSizes(true);
    ui->rbTermsAll->setChecked(true);
    fillTerms(-1, false);
}

TZTerLevelEditor::~TZTerLevelEditor() = default;

void TZTerLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TSelectAvailable *TZTerLevelEditor::termSelector() const
{
    return ui->selectAvailable;
}

QRadioButton *TZTerLevelEditor::allTermsButton() const
{
    return ui->rbTermsAll;
}

QRadioButton *TZTerLevelEditor::filteredTermsButton() const
{
    return ui->rbTermFiltered;
}

QComboBox *TZTerLevelEditor::categoryFilter() const
{
    return ui->lbTermFilter;
}

TZTerLevel *TZTerLevelEditor::termLevel() const
{
    return qobject_cast<TZTerLevel *>(level());
}

void TZTerLevelEditor::init(TDrill *drill)
{
    TLevelEditor::init(drill);
    // The level is reached through the base class, so its init comes first. Saving now would
    // replace the level's terms with whatever the selector held before.
    fillTerms(-1, false);
}

void TZTerLevelEditor::fillTerms(int category, bool saveFirst)
{
    TZTerLevel *current = termLevel();
    // Must come before clear(), which discards the picks, and before the level's own numbers are
    // gathered below.
    if (saveFirst && current)
        saveLevel();
    const TWidgetRefreshGuard guard(ui->selectAvailable);
    ui->selectAvailable->clear();
    // Only a custom level drill leaves out a language; 0 keeps them all.
    const int excluded = isCustomLevelDrill() ? TTermData::excludedQuestionLanguage() : 0;
    // A set, because it is searched once for every term in the whole list.
    QSet<int> own;
    if (current) {
        for (const auto &term : std::as_const(current->terms))
            own.insert(term->number);
    }
    for (const auto &term : *TTermData::instance()) {
        const bool languageKept = excluded == 0 || term->questionLanguage != excluded;
        // The level's own terms pass both tests: with category 2, an own term of category 5 or of
        // the excluded language is still added, so showLevel can select it.
        if (own.contains(term->number) || (languageKept && (category < 0 || term->category == category)))
            ui->selectAvailable->addItem(term->number, term->question, false);
    }
    ui->selectAvailable->sortItems(Qt::AscendingOrder);
    if (current)
        showLevel();
}

void TZTerLevelEditor::showLevel()
{
    if (const TZTerLevel *current = termLevel())
        ui->selectAvailable->setSelectedValues(TTermData::termNumbers(current->terms));
}

void TZTerLevelEditor::saveLevel()
{
    TZTerLevel *current = termLevel();
    if (!current)
        return;
    const QList<int> chosen = ui->selectAvailable->selectedValues();
    // Compared before termsByNumbers overwrites the level's list. The same numbers in another
    // order also count as a change.
    if (chosen != TTermData::termNumbers(current->terms))
        current->childrenModified = true;
    TTermData::instance()->termsByNumbers(current->terms, chosen);
    // The bag may still hold terms that are no longer chosen, so the next question starts a new
    // round.
    current->bag.clear();
}

void TZTerLevelEditor::on_lbTermFilter_currentIndexChanged(int index)
{
    fillTerms(index, true);
}

void TZTerLevelEditor::on_rbTermFiltered_clicked()
{
    ui->lbTermFilter->setEnabled(true);
    fillTerms(ui->lbTermFilter->currentIndex(), true);
}

void TZTerLevelEditor::on_rbTermsAll_clicked()
{
    // Passes -1 and leaves the combo box at its category, which the next click on the filter
    // button uses again.
    fillTerms(-1, true);
    ui->lbTermFilter->setEnabled(false);
}
