/*
 * Lets the user choose a chord from four dependent combos or from a page of buttons, and set a key
 * or modulation below them. buildKeyTable fills the table of one mode, and setTonality makes a
 * table current, refills the combos and rebuilds the buttons. User choices leave through
 * chordClicked and modulationChanged, while setCurrent brings the caller's state in. The busy flag
 * marks changes made by the code so that slots don't report them as user input, and inRelayout
 * stops page switching from re-entering itself.
 */
#include "notation/controls/chopro_combos.h"

#include "content/music/key_lists.h"
#include "widget/chord/chord_button.h"
#include "widget/chord/chord_combo.h"
#include "widget/controls/button_group.h"
#include "widget/controls/group_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtCore/QEvent>
#include <QtCore/QLoggingCategory>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcChoProCombos, "kd.widget.chopro_combos", QtWarningMsg)

// The button page is offered for tables below this size.
constexpr int MaxButtonChords = 60;
// Stands for "no key chosen" while setTonality swaps the key list. Zero can't serve, because the
// constructor selects key value 0 as a real entry.
constexpr int NoValue = -100;

// Works on the absolute value because currentBase negates chromatic bases: 29 gives true, while 31
// and -31 both give false. For a false result updateFigures selects no figure in advance and keeps
// the table's own text for figure 0.
bool hasDefaultFigure(int base)
{
    const int absolute = qAbs(base);
    return absolute < 30 || absolute > 32;
}

// Installs the new grid on the box at once, so the box must have no layout left when this is
// called. The index is the group's place in the fixed order and must be 0 to 4.
QGridLayout *newGroupGrid(TGroupBox *box, int index)
{
    static const char *const names[] = {"gridLayout", "gridLayout_2", "gridLayout_5", "gridLayout_3", "gridLayout_4"};
    auto *grid = new QGridLayout(box);
    grid->setObjectName(QLatin1String(names[index]));
    return grid;
}

} // namespace

TChoProCombos::TChoProCombos(QWidget *parent)
    : QFrame(parent)
{
    buildForm();
    for (QObject *sender : {static_cast<QObject *>(btnModulation), static_cast<QObject *>(checkPivot)})
        connect(qobject_cast<QAbstractButton *>(sender), &QAbstractButton::clicked, this, &TChoProCombos::modulationSlot);
    connect(comboTonality, &QComboBox::activated, this, &TChoProCombos::modulationSlot);
    connect(comboKeySig, &QComboBox::activated, this, &TChoProCombos::modulationSlot);
    // Unlike clicked and activated, valueChanged also fires when code sets the value. That is why
    // setCurrent holds busy while it fills in the overlap.
    connect(spinOverlap, &QSpinBox::valueChanged, this, &TChoProCombos::modulationSlot);

    comboTonality->addItem(tr("Major"), 1);
    comboTonality->addItem(tr("Minor"), 2);
    comboKeySig->setValueList(keyNameList(0), 0);
    comboKeySig->setCurrentValue(0);
    comboTonality->setEnabled(false);
    comboKeySig->setEnabled(false);
    checkPivot->setEnabled(false);
    spinOverlap->hide();

    // The order is a contract: buildButtonPage uses a button's kind as the index into this list
    // and into its titles, so a new order here must be matched there.
    groups = {groupTriads, groupSevenths, groupCad64, groupChromatics, groupApplieds};
    connect(btnNewChord, &QToolButton::clicked, this, &TChoProCombos::addChordClicked);
    // The choice of page depends on the parent's width, so the parent's resize events are watched
    // as well as the widget's own.
    if (parent)
        parent->installEventFilter(this);
    // Binds the on_<object name>_<signal> slots by name, for example comboDiatonic with
    // on_comboDiatonic_activated. It must run after buildForm has created and named the children,
    // and renaming one of those objects would leave its slot unconnected.
    QMetaObject::connectSlotsByName(this);
}

TChoProCombos::~TChoProCombos() = default;

void TChoProCombos::buildForm()
{
    setObjectName(QStringLiteral("TChoProCombos"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    pageCombos = new QWidget(this);
    pageCombos->setObjectName(QStringLiteral("pageCombos"));
    gridLayoutCombos = new QGridLayout(pageCombos);
    gridLayoutCombos->setObjectName(QStringLiteral("gridLayoutCombos"));
    gridLayoutCombos->setContentsMargins(0, 0, 0, 0);
    auto label = [this](const char *name, const QString &text) {
        auto *result = new QLabel(text, pageCombos);
        result->setObjectName(QLatin1String(name));
        return result;
    };
    labelDiatonic = label("labelDiatonic", tr("Diatonic"));
    labelChromatic = label("labelChromatic", tr("Chromatic"));
    labelFigures = label("labelFigures", tr("Figures"));
    labelApplied = label("labelApplied", tr("Applied"));
    auto combo = [this](const char *name) {
        auto *result = new TChordCombo(pageCombos);
        result->setObjectName(QLatin1String(name));
        return result;
    };
    comboDiatonic = combo("comboDiatonic");
    comboChromatic = combo("comboChromatic");
    comboFigure = combo("comboFigure");
    comboApplied = combo("comboApplied");
    btnNewChord = new QToolButton(pageCombos);
    btnNewChord->setObjectName(QStringLiteral("btnNewChord"));
    btnNewChord->setProperty("style", QStringLiteral("btnTool"));
    btnClear = new QPushButton(tr("Clear"), pageCombos);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setProperty("style", QStringLiteral("btnBlank"));
    gridLayoutCombos->addWidget(labelDiatonic, 0, 0);
    gridLayoutCombos->addWidget(labelChromatic, 0, 1);
    gridLayoutCombos->addWidget(labelFigures, 0, 2);
    gridLayoutCombos->addWidget(labelApplied, 0, 3);
    gridLayoutCombos->addWidget(comboDiatonic, 1, 0);
    gridLayoutCombos->addWidget(comboChromatic, 1, 1);
    gridLayoutCombos->addWidget(comboFigure, 1, 2);
    gridLayoutCombos->addWidget(comboApplied, 1, 3);
    gridLayoutCombos->addWidget(btnNewChord, 1, 4);
    gridLayoutCombos->addWidget(btnClear, 1, 5);
    verticalLayout->addWidget(pageCombos);

    pageButtons = new QWidget(this);
    pageButtons->setObjectName(QStringLiteral("pageButtons"));
    pageButtons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout = new QHBoxLayout(pageButtons);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char *name;
        const char *title;
        const char *button;
    } boxes[] = {{"groupTriads", QT_TR_NOOP("Triads"), "chord_button"},
                 {"groupSevenths", QT_TR_NOOP("Sevenths"), "chord_button_2"},
                 {"groupCad64", QT_TR_NOOP("Cadential 64"), "chord_button_5"},
                 {"groupChromatics", QT_TR_NOOP("Chromatic"), "chord_button_3"},
                 {"groupApplieds", QT_TR_NOOP("Applied"), "chord_button_4"}};
    QList<TGroupBox *> made;
    for (int i = 0; i < 5; ++i) {
        auto *box = new TGroupBox(pageButtons);
        box->setObjectName(QLatin1String(boxes[i].name));
        box->setTitle(tr(boxes[i].title));
        QGridLayout *grid = newGroupGrid(box, i);
        // Only fills the grid until buildButtonPage runs, which deletes every chord button
        // directly inside the box before adding the real ones.
        auto *placeholder = new TChordButton(box);
        placeholder->setObjectName(QLatin1String(boxes[i].button));
        grid->addWidget(placeholder, 0, 0);
        horizontalLayout->addWidget(box);
        made.append(box);
    }
    groupTriads = made.at(0);
    groupSevenths = made.at(1);
    groupCad64 = made.at(2);
    groupChromatics = made.at(3);
    groupApplieds = made.at(4);
    verticalLayout->addWidget(pageButtons, 0, Qt::AlignHCenter);

    groupModulation = new QFrame(this);
    groupModulation->setObjectName(QStringLiteral("groupModulation"));
    groupModulation->setFrameShape(QFrame::Box);
    auto *modLayout = new QHBoxLayout(groupModulation);
    modLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    modLayout->setContentsMargins(6, 6, 6, 6);
    groupModulationHeading = new QLabel(tr("Key / Modulation"), groupModulation);
    groupModulationHeading->setObjectName(QStringLiteral("groupModulationHeading"));
    groupModulationHeading->setProperty("style", QStringLiteral("adminSubHeading"));
    btnModulation = new QToolButton(groupModulation);
    btnModulation->setObjectName(QStringLiteral("btnModulation"));
    btnModulation->setCheckable(true);
    btnModulation->setFocusPolicy(Qt::NoFocus);
    btnModulation->setText(tr("Set"));
    btnModulation->setProperty("style", QStringLiteral("btnBlank"));
    comboTonality = new TComboBox(groupModulation);
    comboTonality->setObjectName(QStringLiteral("comboTonality"));
    comboKeySig = new TComboBox(groupModulation);
    comboKeySig->setObjectName(QStringLiteral("comboKeySig"));
    checkPivot = new QCheckBox(tr("Pivot"), groupModulation);
    checkPivot->setObjectName(QStringLiteral("checkPivot"));
    spinOverlap = new QSpinBox(groupModulation);
    spinOverlap->setObjectName(QStringLiteral("spinOverlap"));
    spinOverlap->setMinimum(1);
    for (QWidget *widget : {static_cast<QWidget *>(groupModulationHeading), static_cast<QWidget *>(btnModulation),
                            static_cast<QWidget *>(comboTonality), static_cast<QWidget *>(comboKeySig),
                            static_cast<QWidget *>(checkPivot), static_cast<QWidget *>(spinOverlap)})
        modLayout->addWidget(widget);
    verticalLayout->addWidget(groupModulation);
}

bool TChoProCombos::showAdd() const
{
    // isHidden reports the button's own setting. isVisible would also be false whenever a parent
    // is hidden, for example while the button page is showing.
    return !btnNewChord->isHidden();
}

void TChoProCombos::setShowAdd(bool on)
{
    btnNewChord->setVisible(on);
}

bool TChoProCombos::showClear() const
{
    return !btnClear->isHidden();
}

void TChoProCombos::setShowClear(bool on)
{
    btnClear->setVisible(on);
}

void TChoProCombos::setAddEnabled(bool on)
{
    btnNewChord->setEnabled(on);
}

// True when the start key is the only thing that can be edited. choosePage then hides both chord
// pages, and the modulation row loses its heading and gets a different button text.
bool TChoProCombos::keyOnly() const
{
    return !mOptions.symbolsEdit && mOptions.startKeyAction == TFiguredChordsSelectionTypeNS::Edit
        && mOptions.modsAction != TFiguredChordsSelectionTypeNS::Edit;
}

void TChoProCombos::setOptions(const PrepareFiguredParams &options)
{
    mOptions = options;
    using namespace TFiguredChordsSelectionTypeNS;
    groupModulation->setVisible(options.startKeyAction == Edit || options.allowDirect || options.allowPivot);
    checkPivot->setVisible(options.modsAction == Edit && options.allowPivot);
    groupModulationHeading->setVisible(!keyOnly());
    // The pages aren't switched here. The flag makes the next choosePage apply everything again,
    // even if the wanted page seems to be showing already.
    needsRelayout = true;
}

// Fills one of the two mode tables and leaves the combos and buttons as they are, so setTonality
// has to follow before the new content shows.
void TChoProCombos::buildKeyTable(const QList<int> &allowed, const TChordLabelOptions &options, bool minor,
                                  bool assessInversions)
{
    labelOptions = options;
    (minor ? minorTable : majorTable).build(allowed, options, minor, assessInversions);
}

void TChoProCombos::fillChordCombo(const QMap<int, QString> &map, TChordCombo *combo, QLabel *label,
                                   bool separators)
{
    combo->clear();
    if (map.isEmpty()) {
        combo->hide();
        label->hide();
        return;
    }
    bool first = true;
    int previous = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Keys that don't follow on from each other mark a new block: keys 1, 2, 4 put a separator
        // between 2 and 4. The first entry is exempt, so the list can't open with a separator.
        if (separators && !first && it.key() != previous + 1)
            combo->insertSeparator(combo->count());
        combo->addItem(it.value(), it.key());
        previous = it.key();
        first = false;
    }
    combo->show();
    label->show();
    // The count includes separators, so the popup can show the whole list without scrolling.
    combo->setMaxVisibleItems(combo->count());
}

// Makes the table of the given mode current and rebuilds all that depends on it. The chord
// selection is lost at the end, so a caller that wants a chord shown must select it afterwards, as
// setCurrent does.
void TChoProCombos::setTonality(bool minor, bool resetModulation)
{
    {
        const QScopedValueRollback<bool> guard(busy, true);
        mTable = minor ? &minorTable : &majorTable;
        // The list of key names differs between the modes, so the chosen value is remembered and
        // selected again by value after the list is replaced. An empty choice stays empty.
        const int keySig = comboKeySig->currentIndex() >= 0 ? comboKeySig->currentValue(NoValue) : NoValue;
        comboKeySig->setValueList(keyNameList(minor ? 1 : 0), 0);
        if (keySig == NoValue)
            comboKeySig->setCurrentIndex(-1);
        else
            comboKeySig->setCurrentValue(keySig);
        TWidgetRefreshGuard refresh(this);
        fillChordCombo(mTable->diatonicBases, comboDiatonic, labelDiatonic, true);
        fillChordCombo(mTable->chromaticBases, comboChromatic, labelChromatic, true);
        fillChordCombo(mTable->figureTexts, comboFigure, labelFigures, true);
        fillChordCombo(mTable->appliedTexts, comboApplied, labelApplied, false);
        labelDiatonic->setText(comboChromatic->isHidden() ? tr("Chord") : tr("Diatonic"));
    }

    // A table of 59 chords can still have buttons and one of 60 can't. A width of 0 then serves as
    // the "no button page" mark that buttonPageWanted and chordNum test.
    if (!mAllowButtons || mTable->chordToSymbol.size() >= MaxButtonChords) {
        mButtonsWidth = 0;
        if (pageCombos->isHidden()) {
            // Before the first resize the parent's width says nothing useful yet, so the pages are
            // swapped directly instead of through choosePage.
            if (resized) {
                choosePage(false);
            } else {
                pageButtons->hide();
                pageCombos->show();
            }
        }
    } else {
        buildButtonPage();
    }
    if (layout())
        layout()->invalidate();
    updateGeometry();
    clearSelection(resetModulation);
}

void TChoProCombos::buildButtonPage()
{
    static const char *const titles[] = {QT_TR_NOOP("Triads"), QT_TR_NOOP("Sevenths"), QT_TR_NOOP("Cadential 64"),
                                         QT_TR_NOOP("Chromatic"), QT_TR_NOOP("Applied")};
    // Deleting a button group doesn't delete its buttons; those belong to the boxes and are
    // removed in the loop below.
    delete mButtonGroup;
    mButtonGroup = nullptr;
    QList<QGridLayout *> grids;
    for (int i = 0; i < groups.size(); ++i) {
        TGroupBox *box = groups.at(i);
        // Sets the proper title again, because an earlier build may have replaced it with "Chords"
        // when only one group was showing.
        box->setTitle(tr(titles[i]));
        const QList<TChordButton *> old = box->findChildren<TChordButton *>(Qt::FindDirectChildrenOnly);
        qDeleteAll(old);
        // The old layout has to go first, since Qt won't install a second layout on a widget that
        // still has one.
        delete box->layout();
        QGridLayout *grid = newGroupGrid(box, i);
        groupMargins = grid->contentsMargins();
        groupSpacing = grid->verticalSpacing();
        grids.append(grid);
    }
    mButtonGroup = new TButtonGroup(this);
    connect(mButtonGroup, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT chordClicked(id, true); });

    maxRows = 0;
    // One weight per group. It grows with each new column, and in the cadential group also with
    // each new row start. A group left at 0 is hidden, and a positive weight becomes the group's
    // stretch factor.
    int weights[5] = {0, 0, 0, 0, 0};
    int previousKind = -1;
    int row = 0;
    int column = -1;
    int previousPosition = 0;
    bool previousSeventh = false;
    // Placement depends on the map's key order, because each button is compared only with the one
    // before it. A change of kind restarts the rows and columns.
    for (auto it = mTable->buttonSequences.cbegin(); it != mTable->buttonSequences.cend(); ++it) {
        const THar_ButtonSequence &entry = it.key();
        const int kind = qBound(0, entry.kind, 4);
        if (kind != previousKind) {
            row = 0;
            column = -1;
        }
        auto *button = new TChordButton(groups.at(kind));
        button->setChord(entry.text);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        mButtonGroup->addButton(button, it.value());
        const int number = it.value();
        if (kind == THar_ButtonSequence::bkCadentialV64) {
            // In this group the chord number decides the place: 2048, 2049 and 4096 each open a
            // row at column 0, and 2050 and 2051 go to the right of the row that is open. The
            // sequence 2048, 2050, 2049, 2051 lands on (0,0), (0,1), (1,0), (1,1).
            if (number == 2048 || number == 2049 || number == 4096) {
                column = 0;
                row = kind != previousKind ? 0 : row + 1;
                ++weights[kind];
            } else if (number == 2050 || number == 2051) {
                ++column;
                if (row == 0)
                    ++weights[kind];
            } else if (column < 0) {
                column = 0;
            }
        } else if (kind == previousKind && entry.position == previousPosition && entry.seventh == previousSeventh) {
            ++row;
        } else {
            ++column;
            row = 0;
            ++weights[kind];
        }
        grids.at(kind)->addWidget(button, row, qMax(0, column));
        maxRows = qMax(maxRows, row + 1);
        previousKind = kind;
        previousPosition = entry.position;
        previousSeventh = entry.seventh;
    }

    int visibleGroups = 0;
    for (int weight : weights)
        visibleGroups += weight > 0 ? 1 : 0;
    for (int i = 0; i < groups.size(); ++i) {
        TGroupBox *box = groups.at(i);
        box->setVisible(weights[i] > 0);
        if (weights[i] <= 0)
            continue;
        if (visibleGroups == 1)
            box->setTitle(tr("Chords"));
        QGridLayout *grid = grids.at(i);
        // A group with fewer rows than the tallest gets an expanding spacer below its buttons,
        // which takes up the spare height and keeps them at the top.
        if (grid->rowCount() < maxRows)
            grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Fixed, QSizePolicy::Expanding), grid->rowCount(), 0);
        if (weights[i] == 1) {
            for (int r = 0; r < grid->rowCount(); ++r) {
                QLayoutItem *item = grid->itemAtPosition(r, 0);
                // A cell may be empty or hold the spacer, which has no widget.
                if (item && item->widget())
                    item->widget()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            }
        }
        horizontalLayout->setStretchFactor(box, weights[i]);
    }
    // Forces the layout to be recalculated now; the minimum width read next would otherwise still
    // describe the previous buttons.
    horizontalLayout->invalidate();
    horizontalLayout->activate();
    mButtonsWidth = horizontalLayout->minimumSize().width();
    const QList<QAbstractButton *> made = mButtonGroup->buttons();
    if (!made.isEmpty())
        buttonHeight = made.first()->sizeHint().height();
    gridLayoutCombos->invalidate();
    gridLayoutCombos->activate();
    if (resized)
        choosePage(false);
}

// Compares with the parent's width rather than the widget's own, which can itself change with the
// page shown. With a button width of 400, a parent content width of 400 selects the buttons and
// 399 the combos. Without a parent the answer is false.
bool TChoProCombos::buttonPageWanted() const
{
    const QWidget *parent = parentWidget();
    return mButtonsWidth > 0 && parent && parent->contentsRect().width() >= mButtonsWidth;
}

void TChoProCombos::choosePage(bool updateGeometryToo)
{
    // Showing or hiding a page can resize the parent, and the event filter would then call back
    // into this method. The nested call ends here and the outer one finishes the switch.
    if (inRelayout) {
        needsRelayout = false;
        return;
    }
    const QScopedValueRollback<bool> guard(inRelayout, true);
    // Done before the early return below, so that a change of the enabled state reaches both pages
    // even when the page itself stays the same.
    pageCombos->setEnabled(pagesEnabled);
    pageButtons->setEnabled(pagesEnabled);
    if (keyOnly()) {
        pageCombos->hide();
        pageButtons->hide();
    } else {
        const bool wanted = buttonPageWanted();
        // Only the button page is examined, which isn't enough after key-only mode: both pages are
        // hidden then, and with combos wanted the test would see nothing to do. needsRelayout, set
        // by setOptions, gets past it.
        if (!needsRelayout && pageButtons->isHidden() == !wanted)
            return;
        setSizePolicy(wanted ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
        pageButtons->setVisible(wanted);
        pageCombos->setVisible(!wanted);
    }
    if (updateGeometryToo)
        updateGeometry();
    needsRelayout = false;
}

// Reserves height for the tallest button group when the button page is wanted. Three rows of 24
// with spacing 6, margins of 9 and 9 and a scale of 1 need 72 + 12 + 18 + 22 = 124, and the
// frame's own hint applies if it is larger.
QSize TChoProCombos::minimumSizeHint() const
{
    QSize size = QFrame::minimumSizeHint();
    if (buttonPageWanted()) {
        int height = 0;
        if (maxRows > 0 && buttonHeight > 0)
            height = maxRows * buttonHeight + (maxRows - 1) * groupSpacing + groupMargins.top() + groupMargins.bottom()
                + int(22 * dpiScaleForDevice(this));
        size.setHeight(qMax(size.height(), height));
    }
    return size;
}

bool TChoProCombos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        choosePage(true);
    return QFrame::eventFilter(watched, event);
}

void TChoProCombos::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // From here on setTonality and buildButtonPage may let choosePage decide by width.
    resized = true;
}

// Puts both base combos into one number range: a diatonic key is returned as it is, a chromatic
// key 5 as -5, and 0 means no base. The sign keeps equal keys of the two combos apart in the
// figure and applied lookups.
int TChoProCombos::currentBase() const
{
    if (comboDiatonic->currentIndex() >= 0)
        return comboDiatonic->currentValue(0);
    if (comboChromatic->currentIndex() >= 0)
        return -comboChromatic->currentValue(0);
    return 0;
}

// Refills the figure combo for the chosen base. It must run before updateApplied, which looks up
// its entries by base and selected figure.
void TChoProCombos::updateFigures()
{
    const QScopedValueRollback<bool> guard(busy, true);
    comboFigure->clear();
    const int base = currentBase();
    if (base == 0) {
        comboFigure->setEnabled(false);
        return;
    }
    const bool defaultFigure = hasDefaultFigure(base);
    if (mTable->figureTexts.isEmpty()) {
        comboFigure->setEnabled(false);
        return;
    }
    // This is a copy, so the cadential changes below affect this refill only and leave the table
    // intact.
    QSet<int> figures = mTable->figuresAt.value(base);
    if (base == mTable->cadentialPosition) {
        // After chord 2048 only figure 2050 is offered, and after 2049 only 2051. After any other
        // chord these two are withdrawn. The preceding chord comes from setCurrent.
        if (mTable->pendingCadentialCode == 2048) {
            figures = {2050};
        } else if (mTable->pendingCadentialCode == 2049) {
            figures = {2051};
        } else {
            figures.remove(2050);
            figures.remove(2051);
        }
    }
    int previous = 0;
    bool first = true;
    for (auto it = mTable->figureTexts.cbegin(); it != mTable->figureTexts.cend(); ++it) {
        if (!figures.contains(it.key()))
            continue;
        if (!first && it.key() != previous + 1)
            comboFigure->insertSeparator(comboFigure->count());
        const QString text = it.key() == 0 && defaultFigure ? QStringLiteral("|(5|3)") : it.value();
        comboFigure->addItem(text, it.key());
        previous = it.key();
        first = false;
    }
    if (comboFigure->count() > 0) {
        comboFigure->setMaxVisibleItems(comboFigure->count());
        // Separators are items too, recognised by their accessible description, and must not count
        // as choices. With fewer than two real figures the combo is disabled, which the slots read
        // as "no figure left to choose".
        int items = 0;
        for (int i = 0; i < comboFigure->count(); ++i)
            items += comboFigure->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")
                ? 0
                : 1;
        comboFigure->setEnabled(items >= 2);
        comboFigure->setCurrentIndex(defaultFigure ? 0 : -1);
    } else {
        comboFigure->setEnabled(false);
    }
}

// Refills the applied combo for the current base and figure, with -1 as the figure when none is
// selected. A single match is selected at once and the combo disabled; with two or more, nothing
// is selected until the user picks.
void TChoProCombos::updateApplied()
{
    const QScopedValueRollback<bool> guard(busy, true);
    comboApplied->clear();
    const int base = currentBase();
    const int figure = comboFigure->currentIndex() >= 0 ? comboFigure->currentValue(-1) : -1;
    const QSet<int> applieds = mTable->appliedsAt.value({base, figure});
    if (base != 0 && !mTable->appliedTexts.isEmpty() && !applieds.isEmpty()) {
        for (auto it = mTable->appliedTexts.cbegin(); it != mTable->appliedTexts.cend(); ++it) {
            if (applieds.contains(it.key()))
                comboApplied->addItem(it.value(), it.key());
        }
    }
    const int count = comboApplied->count();
    if (count > 0)
        comboApplied->setMaxVisibleItems(count);
    comboApplied->setCurrentIndex(count == 1 ? 0 : -1);
    comboApplied->setEnabled(count >= 2);
    labelApplied->setEnabled(count >= 2);
}

// Takes the number from the page in use: the checked button's id, or a lookup by the texts of the
// combos. A combination that isn't in the table, such as one still waiting for its applied part,
// gives 0.
int TChoProCombos::chordNum() const
{
    if (!pageButtons->isHidden() && mButtonsWidth > 0) {
        const int checked = mButtonGroup ? mButtonGroup->checkedId() : -1;
        // Nothing checked is no chord, as when the combos match nothing.
        return checked > 0 ? checked : 0;
    }
    QString chord;
    if (comboDiatonic->currentIndex() >= 0)
        chord = comboDiatonic->currentText();
    else if (comboChromatic->currentIndex() >= 0)
        chord = comboChromatic->currentText();
    // Figure value 0 is looked up as an empty text, because its label in the combo may have been
    // replaced by updateFigures.
    const QString figure =
        comboFigure->currentIndex() >= 0 && comboFigure->currentValue(0) > 0 ? comboFigure->currentText() : QString();
    // Only a base text ending in "/ " takes an applied part; for other bases a selection in that
    // combo is ignored.
    const QString applied = chord.endsWith(QLatin1String("/ ")) && comboApplied->currentIndex() >= 0
        ? comboApplied->currentText()
        : QString();
    return mTable->symbolToChord.value({chord, figure, applied}, 0);
}

void TChoProCombos::on_comboDiatonic_activated(int)
{
    if (busy)
        return;
    if (comboChromatic->currentIndex() >= 0) {
        const QScopedValueRollback<bool> guard(busy, true);
        comboChromatic->setCurrentIndex(-1);
    }
    updateFigures();
    updateApplied();
    // The second argument is true when the figure combo leaves nothing more to choose, and false
    // while the chord may still be refined.
    Q_EMIT chordClicked(chordNum(), !comboFigure->isEnabled());
}

void TChoProCombos::on_comboChromatic_activated(int)
{
    if (busy)
        return;
    // The two base combos exclude each other. The diatonic one must be emptied before the refills,
    // because currentBase asks it first and would otherwise ignore the new chromatic choice.
    if (comboDiatonic->currentIndex() >= 0) {
        const QScopedValueRollback<bool> guard(busy, true);
        comboDiatonic->setCurrentIndex(-1);
    }
    updateFigures();
    updateApplied();
    Q_EMIT chordClicked(chordNum(), !comboFigure->isEnabled() && !comboApplied->isEnabled());
}

void TChoProCombos::on_comboFigure_activated(int)
{
    if (busy)
        return;
    updateApplied();
    Q_EMIT chordClicked(chordNum(), !comboApplied->isEnabled());
}

void TChoProCombos::on_comboApplied_activated(int)
{
    if (busy)
        return;
    const int number = chordNum();
    // This is the last combo in the chain, so any chord found here counts as complete.
    Q_EMIT chordClicked(number, number > 0);
}

void TChoProCombos::on_btnClear_clicked()
{
    clearSelection(true);
    Q_EMIT chordClicked(0, false);
}

// Empties the chord choice on both pages without emitting chordClicked; the clear button's slot
// does that itself. With resetModulation false the key controls keep what setCurrent put in them.
void TChoProCombos::clearSelection(bool resetModulation)
{
    const QScopedValueRollback<bool> guard(busy, true);
    comboDiatonic->setCurrentIndex(-1);
    comboChromatic->setCurrentIndex(-1);
    comboFigure->setCurrentIndex(-1);
    comboApplied->setCurrentIndex(-1);
    comboFigure->setEnabled(false);
    comboApplied->setEnabled(false);
    labelApplied->setEnabled(false);
    if (mButtonGroup)
        mButtonGroup->uncheckAll();
    if (resetModulation) {
        setModulationButton(false);
        comboTonality->setEnabled(false);
        comboKeySig->setEnabled(false);
        checkPivot->setEnabled(false);
        spinOverlap->hide();
    }
}

// The text names what the next click will do, so it has to change together with the checked state.
// setOptions doesn't refresh it, so a changed key-only mode shows here at the next call.
void TChoProCombos::setModulationButton(bool checked)
{
    btnModulation->setChecked(checked);
    if (checked)
        btnModulation->setText(tr("Clear"));
    else
        btnModulation->setText(keyOnly() ? tr("Set key") : tr("Set"));
}

void TChoProCombos::enableModulationControls(bool enable)
{
    comboTonality->setEnabled(enable);
    comboKeySig->setEnabled(enable);
    // The pivot box is a choice between two kinds of modulation, so it opens only when both are
    // allowed.
    checkPivot->setEnabled(enable && mOptions.allowPivot && mOptions.allowDirect);
    spinOverlap->hide();
}

// Shows the caller's chord and key state. The order matters: key controls first, then a possible
// change of mode, which clears the chord, then base, figure and applied part, each refill
// depending on the selection before it.
void TChoProCombos::setCurrent(int number, int previousChord, const TFiguredChordKeyDetails &details, bool editable)
{
    if (editable != pagesEnabled) {
        pagesEnabled = editable;
        choosePage(true);
    }
    // Kept as the starting point for modulationSlot, which copies it and overwrites only what the
    // controls can express.
    keyDetails = details;
    {
        const QScopedValueRollback<bool> guard(busy, true);
        const bool open = details.editable && details.visible;
        groupModulation->setEnabled(open);
        btnModulation->setEnabled(open);
        setModulationButton(details.isSet);
        enableModulationControls(details.isSet && details.editable);
        // An unanswered mode or key leaves its combo blank, so that a default isn't mistaken for
        // an answer.
        if (details.visible && details.isSet && details.tonMinorAnswered)
            comboTonality->setCurrentValue(details.tonMinor ? 2 : 1);
        else
            comboTonality->setCurrentIndex(-1);
        if (details.visible && details.isSet && details.keySigAnswered)
            comboKeySig->setCurrentValue(details.keySig);
        else
            comboKeySig->setCurrentIndex(-1);
        checkPivot->setChecked(details.pivotChords > 0);
        // The spin box starts at 1, so a count of 0 shows as 1; the unchecked pivot box is what
        // says there is none.
        spinOverlap->setValue(qMax(1, details.pivotChords));
        spinOverlap->setEnabled(checkPivot->isChecked());
    }
    if (details.tonMinor != mTable->minorKey)
        setTonality(details.tonMinor, false);
    // Must follow setTonality, which may have made the other table current, and come before
    // updateFigures, which reads the code.
    mTable->pendingCadentialCode = previousChord;

    const auto entry = mTable->chordToSymbol.constFind(number);
    if (number <= 0 || entry == mTable->chordToSymbol.cend()) {
        clearSelection(false);
        return;
    }
    if (mButtonGroup) {
        if (mButtonGroup->button(number))
            mButtonGroup->setCheckedId(number);
        else
            mButtonGroup->uncheckAll();
    }
    {
        const QScopedValueRollback<bool> guard(busy, true);
        TChordCombo *chosen = entry->diatonic ? comboDiatonic : comboChromatic;
        TChordCombo *other = entry->diatonic ? comboChromatic : comboDiatonic;
        other->setCurrentIndex(-1);
        chosen->setCurrentIndex(chosen->findText(entry->base));
    }
    updateFigures();
    {
        const QScopedValueRollback<bool> guard(busy, true);
        // An empty figure is selected by its value 0, since its visible text may differ from the
        // table's. Bases starting with "Aug 6" are matched by text instead.
        if (entry->figure.isEmpty() && !entry->base.startsWith(QLatin1String("Aug 6")))
            comboFigure->setCurrentValue(0);
        else
            comboFigure->setCurrentIndex(comboFigure->findText(entry->figure));
    }
    updateApplied();
    {
        const QScopedValueRollback<bool> guard(busy, true);
        comboApplied->setCurrentIndex(comboApplied->findText(entry->applied));
    }
    qCDebug(lcChoProCombos) << "setCurrent" << number;
}

void TChoProCombos::modulationSlot()
{
    // Stands before the busy test so that the overlap field follows the pivot box even when code
    // changes the value.
    spinOverlap->setEnabled(checkPivot->isChecked());
    if (busy || !keyDetails.editable)
        return;
    TFiguredChordKeyDetails newMod = keyDetails;
    newMod.isSet = btnModulation->isChecked();
    if (comboTonality->currentIndex() >= 0) {
        newMod.tonMinorAnswered = true;
        // The item values come from the constructor: 1 for major and 2 for minor.
        newMod.tonMinor = comboTonality->currentValue(0) == 2;
    } else {
        newMod.tonMinorAnswered = false;
    }
    if (comboKeySig->currentIndex() >= 0) {
        newMod.keySigAnswered = true;
        newMod.keySig = comboKeySig->currentValue(0);
    } else {
        newMod.keySigAnswered = false;
    }
    // Zero reports that there is no pivot, whatever number is left in the spin box: 3 with the box
    // checked gives 3, unchecked 0.
    newMod.pivotChords = checkPivot->isChecked() ? spinOverlap->value() : 0;
    Q_EMIT modulationChanged(newMod);
}
