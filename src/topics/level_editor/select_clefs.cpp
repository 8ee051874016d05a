/*
 * Presents five clef check boxes whose button ids are clef type numbers, so clicks, queries and
 * selections all use the same number. box() maps a number to its check box, and the checked and
 * shown accessors build on it. Being shown and being checked are independent states. A change to
 * which boxes show, to percussion's place or to the direction ends in updateLayout, which builds
 * the layout afresh.
 */
#include "topics/level_editor/select_clefs.h"

#include "content/music/clef_type.h"
#include "topics/level_duration/level_clefs.h"
#include "widget/controls/button_group.h"

#include "ui_select_clefs.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// Used only when there is no earlier layout whose margins could be kept.
constexpr int DefaultMargin = 6;

} // namespace

TSelectClefs::TSelectClefs(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::clefs_widget>())
    , mGroup(new TButtonGroup(this))
{
    ui->setupUi(this);
    // Starts as multiple choice; the selectSingle property is this same flag of the group.
    mGroup->setExclusive(false);
    mGroup->addButton(ui->clef_treble, TClefTypeNS::ctTreble);
    mGroup->addButton(ui->clef_alto, TClefTypeNS::ctAlto);
    mGroup->addButton(ui->clef_tenor, TClefTypeNS::ctTenor);
    mGroup->addButton(ui->clef_bass, TClefTypeNS::ctBass);
    mGroup->addButton(ui->clef_percussion, TClefTypeNS::ctPercussion);
    connect(mGroup, &QButtonGroup::idClicked, this, &TSelectClefs::buttonClicked);

    // Until the host's properties say otherwise, only treble and bass are on offer. Both layout
    // flags are set before updateLayout because it reads them.
    ui->clef_alto->hide();
    ui->clef_tenor->hide();
    ui->clef_percussion->hide();
    mVerticalLayout = true;
    mPercussionFirst = false;
    updateLayout();
}

TSelectClefs::~TSelectClefs() = default;

bool TSelectClefs::altoClef() const
{
    return boxShown(TClefTypeNS::ctAlto);
}

bool TSelectClefs::bassClef() const
{
    return boxShown(TClefTypeNS::ctBass);
}

// The null result for a number without a box, ctNone included, is what lets isClefChecked and
// setClefChecked accept any number.
QCheckBox *TSelectClefs::box(int clef) const
{
    switch (clef) {
    case TClefTypeNS::ctTreble:
        return ui->clef_treble;
    case TClefTypeNS::ctBass:
        return ui->clef_bass;
    case TClefTypeNS::ctAlto:
        return ui->clef_alto;
    case TClefTypeNS::ctTenor:
        return ui->clef_tenor;
    case TClefTypeNS::ctPercussion:
        return ui->clef_percussion;
    default:
        return nullptr;
    }
}

// isHidden reports the box's own setting, whereas isVisible would also be false while the parent
// is not on screen. The clef must be one of the five with a box, since the pointer is used
// unchecked; the same holds for setBoxShown.
bool TSelectClefs::boxShown(int clef) const
{
    return !box(clef)->isHidden();
}

bool TSelectClefs::isClefChecked(int clef) const
{
    const QCheckBox *clefBox = box(clef);
    return clefBox && clefBox->isChecked();
}

bool TSelectClefs::percussionClef() const
{
    return boxShown(TClefTypeNS::ctPercussion);
}

QString TSelectClefs::percussionLabel() const
{
    return ui->clef_percussion->text();
}

void TSelectClefs::retranslate()
{
    ui->retranslateUi(this);
}

void TSelectClefs::scrapeClefs(TLevelClefs &clefs) const
{
    clefs.treble = ui->clef_treble->isChecked();
    clefs.alto = ui->clef_alto->isChecked();
    clefs.tenor = ui->clef_tenor->isChecked();
    clefs.bass = ui->clef_bass->isChecked();
    // Where the level does not offer percussion, its flag keeps the value it had.
    if (clefs.percussionOffered)
        clefs.percussion = ui->clef_percussion->isChecked();
}

int TSelectClefs::selectedClef() const
{
    const QList<int> clefs = selectedClefs();
    return clefs.isEmpty() ? int(TClefTypeNS::ctNone) : clefs.first();
}

QList<int> TSelectClefs::selectedClefs() const
{
    QList<int> clefs;
    // Walking the type numbers upwards gives the ascending order, and selectedClef relies on it to
    // return the lowest checked clef.
    for (int clef = TClefTypeNS::ctTreble; clef <= TClefTypeNS::ctPercussion; ++clef) {
        if (isClefChecked(clef))
            clefs.append(clef);
    }
    return clefs;
}

bool TSelectClefs::selectSingle() const
{
    return mGroup->exclusive();
}

void TSelectClefs::setAltoClef(bool shown)
{
    setBoxShown(TClefTypeNS::ctAlto, shown);
}

void TSelectClefs::setBassClef(bool shown)
{
    setBoxShown(TClefTypeNS::ctBass, shown);
}

void TSelectClefs::setBoxShown(int clef, bool shown)
{
    // Hiding leaves the check mark alone, so a checked box that gets hidden still counts in
    // selectedClefs and scrapeClefs.
    box(clef)->setHidden(!shown);
    updateLayout();
}

void TSelectClefs::setClefChecked(int clef, bool checked)
{
    if (QCheckBox *clefBox = box(clef))
        clefBox->setChecked(checked);
}

void TSelectClefs::setPercussionClef(bool shown)
{
    setBoxShown(TClefTypeNS::ctPercussion, shown);
}

void TSelectClefs::setPercussionFirst(bool first)
{
    mPercussionFirst = first;
    updateLayout();
}

void TSelectClefs::setPercussionLabel(const QString &label)
{
    ui->clef_percussion->setText(label);
}

void TSelectClefs::setSelectedClef(int clef)
{
    setSelectedClefs({clef});
}

void TSelectClefs::setSelectedClefs(const QList<int> &clefs)
{
    // Each clef is set one way or the other, so those missing from the list lose their check. In
    // single choice Qt refuses to uncheck the group's checked button; the old check goes when the
    // new box is checked, and of several given clefs the last in type order stays.
    for (int clef = TClefTypeNS::ctTreble; clef <= TClefTypeNS::ctPercussion; ++clef)
        setClefChecked(clef, clefs.contains(clef));
}

void TSelectClefs::setSelectSingle(bool single)
{
    mGroup->setExclusive(single);
}

void TSelectClefs::setTenorClef(bool shown)
{
    setBoxShown(TClefTypeNS::ctTenor, shown);
}

void TSelectClefs::setTrebleClef(bool shown)
{
    setBoxShown(TClefTypeNS::ctTreble, shown);
}

void TSelectClefs::setVerticalLayout(bool vertical)
{
    // Setting the direction it already has would only rebuild the same layout.
    if (vertical == mVerticalLayout)
        return;
    mVerticalLayout = vertical;
    updateLayout();
}

void TSelectClefs::showClefs(const TLevelClefs &clefs)
{
    ui->clef_treble->setChecked(clefs.treble);
    ui->clef_alto->setChecked(clefs.alto);
    ui->clef_tenor->setChecked(clefs.tenor);
    ui->clef_bass->setChecked(clefs.bass);
    if (clefs.percussionOffered)
        ui->clef_percussion->setChecked(clefs.percussion);
}

bool TSelectClefs::tenorClef() const
{
    return boxShown(TClefTypeNS::ctTenor);
}

bool TSelectClefs::trebleClef() const
{
    return boxShown(TClefTypeNS::ctTreble);
}

void TSelectClefs::updateLayout()
{
    QMargins margins(DefaultMargin, DefaultMargin, DefaultMargin, DefaultMargin);
    // A widget accepts a new layout only when it has none, so the old one is deleted first, after
    // its margins are saved. The check boxes survive this, as they belong to the widget and not to
    // the layout.
    if (QLayout *old = layout()) {
        margins = old->contentsMargins();
        delete old;
    }
    if (mVerticalLayout) {
        auto *column = new QVBoxLayout;
        column->setContentsMargins(margins);
        // Hidden boxes are added too: a layout gives them no room, but they keep their place for
        // when they are shown.
        if (mPercussionFirst)
            column->addWidget(ui->clef_percussion);
        column->addWidget(ui->clef_treble);
        column->addWidget(ui->clef_alto);
        column->addWidget(ui->clef_tenor);
        column->addWidget(ui->clef_bass);
        if (!mPercussionFirst)
            column->addWidget(ui->clef_percussion);
        setLayout(column);
    } else {
        auto *grid = new QGridLayout;
        grid->setContentsMargins(margins);
        // The four staff clefs move down a row when percussion leads. With percussion first, it
        // takes row 0 and the others rows 1 and 2; otherwise they take rows 0 and 1 and percussion
        // row 2, across both columns either way.
        const int r = mPercussionFirst ? 1 : 0;
        if (mPercussionFirst)
            grid->addWidget(ui->clef_percussion, 0, 0, 1, 2);
        grid->addWidget(ui->clef_treble, r, 0);
        grid->addWidget(ui->clef_alto, r, 1);
        // Bass stands below treble, so with alto and tenor hidden the remaining two share the left
        // column.
        grid->addWidget(ui->clef_bass, r + 1, 0);
        grid->addWidget(ui->clef_tenor, r + 1, 1);
        if (!mPercussionFirst)
            grid->addWidget(ui->clef_percussion, 2, 0, 1, 2);
        setLayout(grid);
    }
    // A box that is fixed in either direction keeps its size; any other takes the size hint of the
    // new layout.
    if (sizePolicy().horizontalPolicy() != QSizePolicy::Fixed && sizePolicy().verticalPolicy() != QSizePolicy::Fixed)
        resize(sizeHint());
}
