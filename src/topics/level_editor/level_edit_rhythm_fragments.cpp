/*
 * Lets the user tick rhythm or tuplet fragments from a generator's pool, each drawn as notation in
 * a table row. The constructor notes the candidates and fills the rows, mouse presses and header
 * double clicks change the ticks, and closing the dialog collects them into selectedFragments. In
 * rhythm mode closing also tries a generation with the ticked fragments and may refuse. A table
 * row, its entry in mViews and its index in the generator's pool are the same number, so the three
 * must keep one order.
 */
#include "topics/level_editor/level_edit_rhythm_fragments.h"

#include "content/music/time_sig_data.h"
#include "notation/model/notation_enums.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"

#include "ui_level_edit_rhythm_fragments.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QHeaderView>

namespace {

// Data roles on a row's table item: the fragment's rhythmNum, by which ticks are matched and
// returned, and the tupletKind result that the filter compares.
constexpr int FragmentRole = Qt::UserRole;
constexpr int TupletKindRole = Qt::UserRole + 1;
constexpr int PercussionClef = 5;
constexpr int ViewZoom = 75;
constexpr int MinimumViewHeight = 30;
constexpr int ViewPadding = 6;
constexpr int FragmentMidiNote = 60;

// A bare one-line rhythm: no frame, clef, time signature, system line, margins or bar line.
void setUpRhythmView(TNotation *view)
{
    view->setFrameShape(QFrame::NoFrame);
    view->barLineTypesAuto = false;
    view->defaultClefValue = PercussionClef;
    view->clefDraw = false;
    view->timeSigDraw = false;
    view->systemLineDraw = false;
    view->MarginSet(0);
    // showFragments relies on the bar, part and measure added here: it addresses them as Bar(0),
    // Part(0) and MeasureAt(0).
    view->BarAdd(-1)->barLineType = TBarLineTypeNS::blNone;
    TNotationPart *part = view->PartAdd(-1);
    part->MeasureAdd(-1);
    part->StaffLinesSet(0);
    view->ZoomSet(ViewZoom);
}

} // namespace

TLevelEditRhythmFragments::TLevelEditRhythmFragments(const TRhy_Generator &generator, bool tuplets, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::formLevelRhythmFragments>())
    , mGenerator(generator)
    , mTuplets(tuplets)
{
    // Generating refills the generator's pool: the candidates are taken first.
    for (int index = 0; index < mGenerator.fragmentCount(); ++index)
        mCandidates.append(mGenerator.fragment(index).fragment->rhythmNum);
    ui->setupUi(this);
    ui->fragments->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->tupletGroup->setVisible(tuplets);
    // The three choices stay disabled until the filter box is ticked; filterChanged switches them.
    for (QWidget *radio : {static_cast<QWidget *>(ui->tripletsOnly), static_cast<QWidget *>(ui->dupletsOnly),
                           static_cast<QWidget *>(ui->others)})
        radio->setEnabled(false);
    setCaption();
    showFragments(tuplets ? mGenerator.selectedTupletFragments : mGenerator.selectedFragments);
    connect(ui->fragments->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TLevelEditRhythmFragments::onColDoubleClicked);
    connect(ui->tupletFilter, &QCheckBox::clicked, this, &TLevelEditRhythmFragments::filterChanged);
    connect(ui->dupletsOnly, &QRadioButton::toggled, this, &TLevelEditRhythmFragments::filterChanged);
    connect(ui->tripletsOnly, &QRadioButton::toggled, this, &TLevelEditRhythmFragments::filterChanged);
    connect(ui->others, &QRadioButton::toggled, this, &TLevelEditRhythmFragments::filterChanged);
    // Mouse events of a table go to its viewport, so the filter has to sit there and not on the
    // table.
    ui->fragments->viewport()->installEventFilter(this);
}

TLevelEditRhythmFragments::~TLevelEditRhythmFragments() = default;

void TLevelEditRhythmFragments::applyFilter()
{
    for (int row = 0; row < ui->fragments->rowCount(); ++row) {
        const QTableWidgetItem *item = ui->fragments->item(row, 0);
        const int kind = item ? item->data(TupletKindRole).toInt() : 0;
        // Hiding a row leaves its tick alone, so ticked fragments that the filter hides still
        // count when the dialog closes.
        ui->fragments->setRowHidden(row, mFilter != ffNone && kind != mFilter);
    }
}

void TLevelEditRhythmFragments::closeEvent(QCloseEvent *event)
{
    // Filled before the checks, so after a rejected close the list still holds the refused ticks.
    selectedFragments.clear();
    for (int row = 0; row < ui->fragments->rowCount(); ++row) {
        const QTableWidgetItem *item = ui->fragments->item(row, 0);
        if (item && item->checkState() == Qt::Checked)
            selectedFragments.append(item->data(FragmentRole).toInt());
    }
    // In tuplet mode the ticks are taken as they are, even none at all.
    if (!mTuplets) {
        QString problem;
        if (selectedFragments.isEmpty())
            problem = tr("You must select at least one fragment!");
        else if (!generates(selectedFragments))
            problem = tr("Cannot generate a rhythm with these selections!");
        if (!problem.isEmpty()) {
            warning(problem);
            // No choice could satisfy the check: leave with the caller's list untouched.
            if (mCandidates.isEmpty() || !generates(mCandidates)) {
                event->accept();
                done(QDialog::Rejected);
                return;
            }
            // Some other choice can still work: an ignored close event keeps the dialog open for
            // it.
            event->ignore();
            return;
        }
    }
    event->accept();
    done(QDialog::Accepted);
}

bool TLevelEditRhythmFragments::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->fragments->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Only the pointer's height picks the row, so a press beside the check box toggles it too.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const int row = ui->fragments->rowAt(at.y());
        // rowAt gives -1 below the last row, and such presses go on to the base class.
        if (row >= 0) {
            if (QTableWidgetItem *item = ui->fragments->item(row, 0);
                item && (item->flags() & Qt::ItemIsUserCheckable)) {
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            }
            ui->fragments->setCurrentCell(row, 0);
            // The press ends here; if it were passed on, the table would handle it too and could
            // toggle the box a second time on release.
            return true;
        }
    }
    return TKoldarForm::eventFilter(watched, event);
}

void TLevelEditRhythmFragments::filterChanged()
{
    // Switching from triplets to duplets calls this twice, as one button goes off and the other
    // on. The filter is worked out afresh from the buttons each time, so the last call settles it.
    const bool filtering = ui->tupletFilter->isChecked();
    ui->tripletsOnly->setEnabled(filtering);
    ui->dupletsOnly->setEnabled(filtering);
    ui->others->setEnabled(filtering);
    if (!filtering)
        mFilter = ffNone;
    else if (ui->tripletsOnly->isChecked())
        mFilter = ffTriplet;
    else if (ui->dupletsOnly->isChecked())
        mFilter = ffDuplet;
    else
        mFilter = ffOther;
    applyFilter();
}

bool TLevelEditRhythmFragments::generates(const QList<int> &fragments) const
{
    // The trial selection is set on a copy, so mGenerator keeps its own.
    TRhy_Generator trial(mGenerator);
    trial.useFragmentSelection = true;
    trial.selectedFragments = fragments;
    return trial.generate();
}

void TLevelEditRhythmFragments::onColDoubleClicked(int column)
{
    QList<QTableWidgetItem *> checkable;
    for (int row = 0; row < ui->fragments->rowCount(); ++row) {
        QTableWidgetItem *item = ui->fragments->item(row, column);
        if (item && (item->flags() & Qt::ItemIsUserCheckable))
            checkable.append(item);
    }
    if (checkable.isEmpty())
        return;
    // The first checkable row decides for the whole column: if it is ticked the others are cleared
    // with it, otherwise they are ticked with it, whatever mix they were in.
    const Qt::CheckState state = checkable.constFirst()->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    for (QTableWidgetItem *item : std::as_const(checkable))
        item->setCheckState(state);
}

void TLevelEditRhythmFragments::retranslateUi()
{
    ui->retranslateUi(this);
    // The form's own texts have just been set again, so the caption that depends on the mode must
    // follow.
    setCaption();
}

void TLevelEditRhythmFragments::setCaption()
{
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(mTuplets ? tr("Select tuplet fragments") : tr("Select rhythm fragments"));
}

void TLevelEditRhythmFragments::showFragments(const QList<int> &ticked)
{
    const int count = mGenerator.fragmentCount();
    // Views are reused from an earlier filling: with 5 present and 3 needed two are dropped, with
    // 3 present and 5 needed two are made.
    while (mViews.size() > count)
        mViews.takeLast()->deleteLater();
    while (mViews.size() < count) {
        auto *view = new TNotation;
        view->setObjectName(QStringLiteral("Notation%1").arg(mViews.size()));
        setUpRhythmView(view);
        mViews.append(view);
    }
    ui->fragments->setRowCount(count);
    const TTimeSigItem &timeSig = TTimeSigData::timeSig(mGenerator.timeSigNum);
    for (int row = 0; row < count; ++row) {
        QTableWidgetItem *item = ui->fragments->item(row, 0);
        if (!item) {
            item = new QTableWidgetItem;
            ui->fragments->setItem(row, 0, item);
        }
        const TRhy_DBFragment &fragment = *mGenerator.fragment(row).fragment;
        const int kind = tupletKind(fragment);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Clears the tick of an earlier filling; the loop at the end sets the wanted ones.
        item->setCheckState(Qt::Unchecked);
        item->setData(FragmentRole, fragment.rhythmNum);
        item->setData(TupletKindRole, kind);

        TMidiPlayList notes;
        mGenerator.appendFragmentNotes(notes, row, FragmentMidiNote);
        TNotation *view = mViews.at(row);
        TNotationBar *bar = view->Bar(0);
        bar->meterCode = mGenerator.timeSigNum;
        bar->beatGrouping = timeSig.defaultGroupingText();
        bar->beamGrouping = timeSig.defaultGroupingLabel();
        TNotationMeasure *measure = view->parts.Part(0)->MeasureAt(0);
        measure->meterCode = mGenerator.timeSigNum;
        measure->Voice(0)->PlayNotesLoadAll(notes, 0);
        // The minimum size read next depends on the layout, so the layout is redone first, with
        // the notes loaded.
        view->Relayout();
        QSize size = view->InnerWidget()->minimumSize();
        // A height of 24 is raised to 30 and becomes 36 with the padding, while 40 becomes 46; the
        // view's minimum and the row both use the result.
        size.setHeight(std::max(size.height(), MinimumViewHeight));
        size += QSize(ViewPadding, ViewPadding);
        view->setMinimumSize(size);
        // Setting a cell widget deletes the one it replaces, so handing the same view over again
        // would destroy it.
        if (ui->fragments->cellWidget(row, 0) != view)
            ui->fragments->setCellWidget(row, 0, view);
        ui->fragments->setRowHeight(row, size.height());
        ui->fragments->setRowHidden(row, mFilter != ffNone && kind != mFilter);
    }
    // Each listed number ticks the first row that carries it; a number without a row is passed
    // over.
    for (const int number : ticked) {
        for (int row = 0; row < count; ++row) {
            QTableWidgetItem *item = ui->fragments->item(row, 0);
            if (item->data(FragmentRole).toInt() != number)
                continue;
            if (item->flags() & Qt::ItemIsUserCheckable)
                item->setCheckState(Qt::Checked);
            break;
        }
    }
}

int TLevelEditRhythmFragments::tupletKind(const TRhy_DBFragment &fragment)
{
    if (!fragment.hasTuplets)
        return 0;
    // Greater than 0 means the marker needs at least one character before it: in "x:3:2" it is
    // found at 1. Triplets are tested first, so a rhythm with both markers counts as ffTriplet.
    if (fragment.rhythm.indexOf(QLatin1String(":3:2")) > 0)
        return ffTriplet;
    if (fragment.rhythm.indexOf(QLatin1String(":2:3")) > 0)
        return ffDuplet;
    return ffOther;
}
