/*
 * Shows and edits which contexts of one tonality a chord belongs to, as a tree of check boxes.
 * setMode builds the rows from the chord library, showChordContexts ticks them for a chord, clicks
 * change the ticks, and scrapeChordContexts writes them back into a chord. Until then an edit
 * lives only in the tree. The rows of the right mode have to exist before a chord is shown or
 * scraped.
 */
#include "topics/level_editor/chord_contexts_editor.h"

#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_data.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtWidgets/QHeaderView>

namespace {

enum Column { ctxContext = 0, ctxDefault = 1, ctxNonStandard = 2 };

} // namespace

TChordContextsEditor::TChordContextsEditor(QWidget *parent)
    : TTreeWidget(parent)
{
    setColumnCount(3);
    setItemsExpandable(false);
    setRootIsDecorated(false);
    header()->setDefaultSectionSize(10);
    // The user cannot drag fixed sections, so the widths come from the code: setMode fits them
    // once the rows exist.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    connect(this, &QTreeWidget::itemClicked, this, &TChordContextsEditor::myItemClicked);
}

void TChordContextsEditor::myItemClicked(QTreeWidgetItem *item, int column)
{
    if (!isEnabled() || !item)
        return;
    // The view has already toggled a clicked box when itemClicked arrives, so ticked() gives the
    // new state. A context that has just been joined or left starts without default and
    // non-standard marks.
    if (column == ctxContext) {
        showMembership(item, ticked(item, ctxContext));
        setTicked(item, ctxDefault, false);
        setTicked(item, ctxNonStandard, false);
    } else if (column == ctxDefault && ticked(item, ctxDefault)) {
        // The default boxes act like radio buttons: ticking one clears those of the other rows.
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (topLevelItem(i) != item)
                setTicked(topLevelItem(i), ctxDefault, false);
        }
        return;
    }
    // One member row stays the default.
    QTreeWidgetItem *firstMember = nullptr;
    // Reached after a membership or non-standard click, or when a default was unticked. Say the
    // first two rows are members and the second was the default: once its tick is gone no member
    // has one, and the first row gets it. With no members left nothing is ticked.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = topLevelItem(i);
        if (!ticked(row, ctxContext))
            continue;
        if (ticked(row, ctxDefault))
            return;
        if (!firstMember)
            firstMember = row;
    }
    if (firstMember)
        setTicked(firstMember, ctxDefault, true);
}

void TChordContextsEditor::scrapeChordContexts(const QSharedPointer<TChord> &chord)
{
    if (!chord)
        return;
    const QSharedPointer<TChordData> data = TChordData::instance();
    TChordContextEntries entries;
    int defaultContextNum = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = topLevelItem(i);
        if (!ticked(row, ctxContext))
            continue;
        const int contextNum = itemValue(row);
        TChordContextEntry entry;
        entry.context = data->findContext(contextNum);
        entry.nonStandard = ticked(row, ctxNonStandard);
        // A number that findContext cannot resolve gives a null context, and its entry is left
        // out.
        if (entry.context)
            entries.append(entry);
        if (ticked(row, ctxDefault))
            defaultContextNum = contextNum;
    }
    chord->setContexts(mMode, entries, defaultContextNum);
}

void TChordContextsEditor::setMode(int mode)
{
    const TWidgetRefreshGuard guard(this);
    mMode = mode;
    clear();
    setHeaderLabels({tr("Context"), tr("Default"), tr("Non-standard")});
    for (const QSharedPointer<TChordContext> &context : std::as_const(TChordData::instance()->contexts)) {
        if (!context || context->tonality != mode)
            continue;
        auto *item = new QTreeWidgetItem(this);
        item->setText(ctxContext, context->degreeText());
        item->setData(ctxContext, Qt::UserRole, context->contextNum);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // A tree item draws a check box only in columns that have a check state, so even an
        // unticked box has to be set explicitly.
        for (const int column : {ctxContext, ctxDefault, ctxNonStandard})
            setTicked(item, column, false);
    }
    for (const int column : {ctxContext, ctxDefault, ctxNonStandard})
        fitColumnToHeader(column);
}

void TChordContextsEditor::setTicked(QTreeWidgetItem *item, int column, bool on)
{
    item->setCheckState(column, on ? Qt::Checked : Qt::Unchecked);
}

void TChordContextsEditor::showChordContexts(const QSharedPointer<TChord> &chord)
{
    const TWidgetRefreshGuard guard(this);
    const int defaultContextNum = !chord ? 0 : mMode == 1 ? chord->defaultContextMajor : chord->defaultContextMinor;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = topLevelItem(i);
        const int contextNum = itemValue(row);
        // Without a chord, or without an entry for the row's context, the index is -1 and member
        // is false, which also keeps the at(index) below from being evaluated.
        const int index = chord ? TChord::indexOfContextEntry(chord->contexts, contextNum) : -1;
        const bool member = index >= 0;
        setTicked(row, ctxContext, member);
        showMembership(row, member);
        setTicked(row, ctxDefault, member && contextNum == defaultContextNum);
        setTicked(row, ctxNonStandard, member && chord->contexts.at(index).nonStandard);
    }
}

void TChordContextsEditor::showMembership(QTreeWidgetItem *item, bool member)
{
    // A row spanned by its first column hides the other two. The tree keeps this setting, so the
    // item must already belong to one.
    item->setFirstColumnSpanned(!member);
}

QSize TChordContextsEditor::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right() + sizeHintForColumn(ctxContext) + sizeHintForColumn(ctxDefault)
                + sizeHintForColumn(ctxNonStandard),
            20};
}

bool TChordContextsEditor::ticked(const QTreeWidgetItem *item, int column)
{
    return item->checkState(column) == Qt::Checked;
}
