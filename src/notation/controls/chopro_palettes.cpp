/*
 * Lays out a strip with a two-page stack of palettes on the left and a box of mode controls on the
 * right, and reports which mode is clicked. The constructor creates the widgets, sets the starting
 * state and then connects the mode group. From there a click on either radio button runs one
 * lambda, which enables or disables the delete-all button and passes the mode on as a signal. The
 * minimum height follows the page shown, so the figured palette is not squeezed.
 */
#include "notation/controls/chopro_palettes.h"

#include "notation/controls/chopro_combos.h"
#include "notation/controls/jazz_chord_buttons.h"
#include "widget/controls/button_group.h"
#include "widget/controls/group_box.h"
#include "widget/controls/stacked_widget.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

// The widgets belong to their Qt parents, while the button group has no parent and is owned by the
// unique_ptr.
TChoProPalettes::TChoProPalettes(QWidget *parent)
    : QFrame(parent)
    , group(std::make_unique<TButtonGroup>())
{
    setObjectName(QStringLiteral("TChoProPalettes"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("#scrollArea, #scrollAreaWidgetContents { background-color: transparent; }"));
    horizontalLayout_2 = new QHBoxLayout(this);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSizeConstraint(QLayout::SetMinimumSize);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);

    chordPalettes = new TStackedWidget(this);
    chordPalettes->setObjectName(QStringLiteral("chordPalettes"));
    pageFiguredPalette = new QWidget(chordPalettes);
    pageFiguredPalette->setObjectName(QStringLiteral("pageFiguredPalette"));
    auto *figuredLayout = new QHBoxLayout(pageFiguredPalette);
    figuredLayout->setObjectName(QStringLiteral("horizontalLayout"));
    figuredLayout->setSizeConstraint(QLayout::SetMinimumSize);
    figuredLayout->setContentsMargins(0, 0, 0, 0);
    // Equal stretches before and after the palette keep it centred in a wide strip.
    figuredLayout->addStretch(1);
    figuredPalette = new TChoProCombos(pageFiguredPalette);
    figuredPalette->setObjectName(QStringLiteral("figuredPalette"));
    figuredPalette->setAllowButtons(true);
    figuredPalette->setShowAdd(false);
    figuredLayout->addWidget(figuredPalette);
    figuredLayout->addStretch(1);
    pageJazzPalette = new QWidget(chordPalettes);
    pageJazzPalette->setObjectName(QStringLiteral("pageJazzPalette"));
    auto *jazzLayout = new QVBoxLayout(pageJazzPalette);
    jazzLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    jazzLayout->setSizeConstraint(QLayout::SetMinimumSize);
    jazzLayout->setContentsMargins(0, 0, 0, 0);
    jazzPalette = new TJazChoProButtons(pageJazzPalette);
    jazzPalette->setObjectName(QStringLiteral("jazzPalette"));
    jazzLayout->addWidget(jazzPalette);
    // The order of these two calls sets the page indexes: 0 is the figured page, 1 the jazz page.
    chordPalettes->addWidget(pageFiguredPalette);
    chordPalettes->addWidget(pageJazzPalette);
    chordPalettes->setCurrentIndex(0);
    horizontalLayout_2->addWidget(chordPalettes);

    groupChordMode = new TGroupBox(this);
    groupChordMode->setObjectName(QStringLiteral("groupChordMode"));
    groupChordMode->setTitle(tr("Chord Mode"));
    groupChordMode->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *grid = new QGridLayout(groupChordMode);
    grid->setObjectName(QStringLiteral("gridLayout"));
    chordModeEdit = new QRadioButton(tr("Edit"), groupChordMode);
    chordModeEdit->setObjectName(QStringLiteral("chordModeEdit"));
    chordModeDelete = new QRadioButton(tr("Delete"), groupChordMode);
    chordModeDelete->setObjectName(QStringLiteral("chordModeDelete"));
    btnChordDeleteAll = new QPushButton(tr("Delete All"), groupChordMode);
    btnChordDeleteAll->setObjectName(QStringLiteral("btnChordDeleteAll"));
    btnChordDeleteAll->setProperty("style", QStringLiteral("btnBlank"));
    grid->addWidget(chordModeEdit, 0, 0, 1, 2);
    grid->addWidget(chordModeDelete, 1, 0, 1, 2);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Fixed), 2, 0);
    grid->addWidget(btnChordDeleteAll, 2, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    horizontalLayout_2->addWidget(groupChordMode);

    // Edit mode is the start state, so the delete-all button starts disabled to match it.
    chordModeEdit->setChecked(true);
    btnChordDeleteAll->setEnabled(false);
    group->setExclusive(true);
    // The ids carry the mode: the lambda below takes 1 as deleting, so 0 and 1 must not be
    // swapped.
    group->addButton(chordModeEdit, 0);
    group->addButton(chordModeDelete, 1);
    // idClicked answers to clicks and not to setChecked(), so checking a radio button in code
    // neither emits chordModeClicked nor changes the delete-all button.
    connect(group.get(), &QButtonGroup::idClicked, this, [this](int id) {
        btnChordDeleteAll->setEnabled(id == 1);
        Q_EMIT chordModeClicked(id == 1);
    });
}

// Defined here because the header only forward-declares TButtonGroup, and unique_ptr needs the
// complete type to delete it.
TChoProPalettes::~TChoProPalettes() = default;

QSize TChoProPalettes::minimumSizeHint() const
{
    QSize size = QFrame::minimumSizeHint();
    // Only the height is raised, and only while the figured page is current: a frame hint of 90
    // with a palette hint of 120 gives 120, and the width stays as it was.
    if (chordPalettes->currentWidget() == pageFiguredPalette)
        size.setHeight(qMax(size.height(), figuredPalette->minimumSizeHint().height()));
    return size;
}
