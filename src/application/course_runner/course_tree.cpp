#include "application/course_runner/course_tree.h"

#include "ui_course_tree.h"

#include "application/course_runner/course_runner_base.h"
#include "application/course_runner/course_timer.h"
#include "content/content_settings.h"
#include "content/music/duration.h"
#include "core/scaled_value.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/window_flags_helper.h"
#include "widget/html_delegate/html_delegate.h"
#include "widget/html_delegate/icon_delegate.h"
#include "widget/skin/button_image_table.h"

#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtGui/QShowEvent>
#include <QtWidgets/QHeaderView>

#include <array>

Q_LOGGING_CATEGORY(lcCourseTree, "kd.course_tree")

using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// The state icon of an entry or question: done or not, timed out or not.
QIcon stateIcon(bool done, bool timedOut)
{
    static const std::array<QString, 4> names = {
        QStringLiteral("coursenav_notAttempted"),
        QStringLiteral("coursenav_notAttemptedTimedOut"),
        QStringLiteral("coursenav_attempted"),
        QStringLiteral("coursenav_attemptedTimedOut"),
    };
    return TButtonImageTable::instance()->buttonIcon(names[(done ? 2 : 0) + (timedOut ? 1 : 0)]);
}

// The setters below leave a row alone when nothing changes: every change makes the tree
// measure the row's HTML again, and a refresh mostly finds rows as they were.
void setStateIcon(QTreeWidgetItem *item, bool done, bool timedOut)
{
    const QIcon icon = stateIcon(done, timedOut);
    if (item->icon(TCourseTree::colState).cacheKey() != icon.cacheKey())
        item->setIcon(TCourseTree::colState, icon);
}

void setRowText(QTreeWidgetItem *item, const QString &text)
{
    if (item->text(TCourseTree::colText) != text)
        item->setText(TCourseTree::colText, text);
}

void setRowDisabled(QTreeWidgetItem *item, bool disabled)
{
    if (item->isDisabled() != disabled)
        item->setDisabled(disabled);
}

void setRowSelectable(QTreeWidgetItem *item, bool selectable)
{
    if (bool(item->flags() & Qt::ItemIsSelectable) != selectable)
        item->setFlags(selectable ? item->flags() | Qt::ItemIsSelectable : item->flags() & ~Qt::ItemIsSelectable);
}

QString boldText(const QString &text)
{
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

// The height the rows of the tree need when all are expanded, as the delegates measure them;
// counting stops once it reaches limit.
int contentHeight(const QTreeWidget *tree, int limit)
{
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.font = tree->font();
    option.fontMetrics = tree->fontMetrics();
    const QAbstractItemModel *model = tree->model();
    int height = 0;
    const auto addRows = [&](const QModelIndex &parent, auto &&self) -> void {
        for (int row = 0; row < model->rowCount(parent) && height < limit; ++row) {
            int rowHeight = 0;
            for (int column = 0; column < model->columnCount(parent); ++column) {
                if (tree->isColumnHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column, parent);
                rowHeight = qMax(rowHeight, tree->itemDelegateForIndex(index)->sizeHint(option, index).height());
            }
            height += rowHeight;
            self(model->index(row, 0, parent), self);
        }
    };
    addRows(QModelIndex(), addRows);
    return height;
}

// The HTML of column 2, whose rows keep the height measured when the heights were last
// stored, so that the tree does not lay out the HTML of a row again on every change. While
// the heights are stored, rows of the same text are measured once.
class TStoredHeightDelegate : public THtmlDelegate
{
public:
    using THtmlDelegate::THtmlDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!measuring) {
            const int height = index.siblingAtColumn(TCourseTree::colNumber).data(TCourseTree::RowHeightRole).toInt();
            if (height > 0)
                return QSize(qMax(0, columnWidth), height);
            return THtmlDelegate::sizeHint(option, index);
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        const auto found = measured.constFind(text);
        if (found != measured.cend())
            return *found;
        const QSize size = THtmlDelegate::sizeHint(option, index);
        measured.insert(text, size);
        return size;
    }

    void startMeasuring()
    {
        measured.clear();
        measuring = true;
    }

    void endMeasuring()
    {
        measuring = false;
        measured.clear();
    }

private:
    bool measuring = false;
    mutable QHash<QString, QSize> measured;
};

} // namespace

TCourseTree::TCourseTree(QWidget *parent)
    : QWidget(parent)
    , fadeAnimation(this, QByteArrayLiteral("windowOpacity"))
    , ui(std::make_unique<Ui::CourseTree>())
{
    const Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    setWindowFlags(flags);
    mFlagsHelper = new TWindowFlagsHelper(this, flags);

    ui->setupUi(this);
    setAttribute(Qt::WA_AlwaysShowToolTips);

    connect(ui->entryTree->header(), &QHeaderView::sectionResized, this, &TCourseTree::sectionResized);

    htmlDelegate = new TStoredHeightDelegate(4, 1, ui->entryTree);
    htmlDelegate->wordWrap = true;
    ui->entryTree->setItemDelegateForColumn(colText, htmlDelegate);
    mStateDelegate = new TIconDelegate(ui->entryTree);
    ui->entryTree->setItemDelegateForColumn(colState, mStateDelegate);
    mKindDelegate = new TIconDelegate(ui->entryTree);
    ui->entryTree->setItemDelegateForColumn(colKind, mKindDelegate);

    connect(&fadeAnimation, &QPropertyAnimation::finished, this, &TCourseTree::courseNavAnimFinished);

    mToggleAction = new QAction(this);
    mToggleAction->setCheckable(true);
    mToggleAction->setChecked(mShown);
    TButtonImageTable::instance()->setActionIcon(mToggleAction, QStringLiteral("btnNavigator"));
    connect(mToggleAction, &QAction::toggled, this, &TCourseTree::courseNavVisToggled);

    connect(ui->btnSubmitTest, &QPushButton::clicked, this, &TCourseTree::submitTest);
}

TCourseTree::~TCourseTree()
{
    fadeAnimation.stop();
}

void TCourseTree::setRunner(TCourseRunnerBase *newRunner)
{
    runner = newRunner;
    rebuildTree();
}

void TCourseTree::retranslate()
{
    ui->retranslateUi(this);
    updateEntriesInTree();
}

void TCourseTree::setupColumns(double scale)
{
    TTreeWidget *tree = ui->entryTree;
    tree->setColumnCount(columnCount);
    QHeaderView *header = tree->header();
    header->hide();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(int(10 * scale));
    tree->setUniformRowHeights(false);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);

    const int stateIconWidth = int(8 * scale);
    const int kindIconWidth = int(12 * scale);
    mStateDelegate->iconSize = QSize(stateIconWidth, stateIconWidth);
    mKindDelegate->iconSize = QSize(kindIconWidth, kindIconWidth);

    header->setSectionResizeMode(colNumber, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(colState, QHeaderView::Fixed);
    header->resizeSection(colState, int(1.5 * stateIconWidth));
    header->setSectionResizeMode(colText, QHeaderView::Stretch);
    header->setSectionResizeMode(colScore, QHeaderView::Fixed);
    header->resizeSection(colScore, 60);
    header->setSectionResizeMode(colKind, QHeaderView::Fixed);
    header->resizeSection(colKind, kindIconWidth);
    tree->headerItem()->setText(colScore, tr("Score"));
    tree->headerItem()->setTextAlignment(colScore, Qt::AlignCenter);
    tree->setColumnHidden(colNumber, !mShowNumbers);
    tree->setColumnHidden(colScore, !mShowScores);
}

void TCourseTree::rebuildTree()
{
    if (!runner)
        return;
    TTreeWidget *tree = ui->entryTree;
    tree->clear();
    mCurrentItem = nullptr;
    const TCourse &course = *runner->course;
    mIsTest = course.COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest;
    mShowQuestions = runner->isReviewableTest();
    mShowScores = mIsTest;
    mShowNumbers = course.SHOW_ENTRY_NUMBER;

    const double scale = dpiScaleForWidget(this);
    setupColumns(scale);
    ui->btnSubmitTest->setVisible(mShowQuestions);
    setWindowTitle(course.COURSE_NAME.text());

    const Qt::Alignment topCentre = Qt::AlignHCenter | Qt::AlignTop;
    // Entry names follow the rhythm names the user chose in the settings.
    const int terminology = TContentSettings::instance().rhythmNaming();
    qsizetype maxLen = 25;
    int total = 0;
    for (const TCourseRunnerEntryPtr &entry : std::as_const(runner->entries)) {
        const TCourseEntry &courseEntry = *entry->courseEntry;
        auto *item = new QTreeWidgetItem(rtEntry);
        item->setData(colNumber, KindRole, 0);
        if (mShowNumbers) {
            item->setText(colNumber, QString::number(courseEntry.ENTRY_NUM));
            item->setTextAlignment(colNumber, topCentre);
        }
        item->setTextAlignment(colScore, topCentre);
        tree->addTopLevelItem(item);

        const TCourseEntryDrillPtr drill = courseEntry.drill();
        if (mIsTest && drill) {
            const int marks = drill->QUESTIONS * drill->MARKS_PER_QUESTION;
            item->setText(colScore, QString::number(marks));
            total += marks;
        }
        item->setIcon(colKind, courseEntry.icon());
        // The rows that the refresh gives a state icon start with the one of a new attempt.
        if (!mShowQuestions || courseEntry.ENTRY_TYPE == TCourseEntryType::cetDisplay)
            item->setIcon(colState, stateIcon(false, false));

        QString text = entry->navigatorText(terminology);
        if (courseEntry.ENTRY_TYPE != TCourseEntryType::cetTest)
            maxLen = qMax(maxLen, text.length());
        if (mIsTest)
            text = boldText(text);
        if (courseEntry.hasTimeLimit()) {
            item->setData(colText, BaseTextRole, text);
            text += tr("<br /><i>Time limit %1</i>").arg(formatSecondsAsTime(courseEntry.TIME_LIMIT_SECS));
        }
        item->setText(colText, text);
        if (courseEntry.ENTRY_TYPE == TCourseEntryType::cetDrillLevel) {
            const QString title = entry->entryTitle();
            if (!title.isEmpty())
                item->setToolTip(colText, title);
        }

        if (mShowQuestions) {
            for (qsizetype i = 0; i < entry->questions.size(); ++i) {
                auto *questionItem = new QTreeWidgetItem(item, rtQuestion);
                questionItem->setData(colNumber, KindRole, 1);
                questionItem->setTextAlignment(colScore, topCentre);
                questionItem->setText(colText, tr("Question %1").arg(i + 1));
                if (courseEntry.isDrill())
                    questionItem->setIcon(colState, stateIcon(false, false));
                if (entry->questions.at(i)->questionNum < 1)
                    questionItem->setDisabled(true);
            }
        }
    }

    if (mIsTest) {
        auto *totalItem = new QTreeWidgetItem(rtEntry);
        totalItem->setData(colNumber, KindRole, 0);
        totalItem->setTextAlignment(colScore, topCentre);
        totalItem->setText(colText, boldText(tr("Total")));
        totalItem->setText(colScore, QString::number(total));
        tree->addTopLevelItem(totalItem);
        tree->setItemFlags(totalItem, Qt::ItemIsSelectable, false);
    }

    // Expanded row by row: unlike expanding all, this leaves the layout to the tree's next
    // pass instead of laying out every row at once.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->childCount() > 0)
            item->setExpanded(true);
    }

    const QWidget *anchor = parentWidget() ? parentWidget() : this;
    const QScreen *screen = anchor->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const int width = qMin(int((maxLen + 25) * 6 * scale), available.width() / 3);
    qCDebug(lcCourseTree) << "courseNav: screenAvailable" << available << "calculated width" << width;
    resize(width, 50);
    const int minHeight = available.height() * 30 / 100;
    const int maxHeight = available.height() * 70 / 100;
    tree->setMinimumHeight(qMax(minHeight, qMin(maxHeight, contentHeight(tree, maxHeight))));
    // The window takes the height its rows need now, not when it is first shown: a window
    // resized while it is being mapped is placed by its inner corner rather than its frame.
    layout()->activate();
    // New rows: once shown, the navigator measures them now rather than on each change.
    if (rowHeightsReady)
        storeRowHeights();

    QTimer::singleShot(10, this, &TCourseTree::updateEntriesInTree);
}

void TCourseTree::updateEntriesInTree()
{
    if (!runner)
        return;
    TTreeWidget *tree = ui->entryTree;
    const int cur = runner->curEntryNum;
    const int highwater = runner->highwater;
    const TScaledValue noAllowance;
    for (qsizetype i = 0; i < runner->entries.size() && i < tree->topLevelItemCount(); ++i) {
        const TCourseRunnerEntry &entry = *runner->entries.at(i);
        const TCourseEntry &courseEntry = *entry.courseEntry;
        QTreeWidgetItem *item = tree->topLevelItem(int(i));
        const int n = courseEntry.ENTRY_NUM;
        const bool current = n == cur;

        bool timedOut = false;
        if (courseEntry.hasTimeLimit() && entry.usedSecs() > 0) {
            timedOut = entry.entryTimedOut();
            QString remark;
            if (!timedOut)
                remark = tr("<br /><i>Remaining %1</i>").arg(formatSecondsAsTime(entry.remainingSecs(noAllowance)));
            else if (current)
                remark = tr("<br /><i><font color=\"red\">Time expired</font></i>");
            else
                remark = tr("<br /><i>Time expired</i>");
            setRowText(item, item->data(colText, BaseTextRole).toString() + remark);
        }
        // Entries without a time limit, or not timed yet, are enabled.
        bool disabled = timedOut;

        if (mShowQuestions) {
            if (courseEntry.isDrill()) {
                const int count = int(qMin<qsizetype>(item->childCount(), entry.questions.size()));
                for (int j = 0; j < count; ++j) {
                    const bool completed = entry.questions.at(j)->state == TDrill::ContentInfo::qsCompleted;
                    setStateIcon(item->child(j), completed, timedOut);
                }
            } else if (courseEntry.ENTRY_TYPE == TCourseEntryType::cetDisplay) {
                setStateIcon(item, entry.counters.que >= 1, timedOut);
            }
        } else {
            if (mIsTest)
                setRowSelectable(item, current);
            const bool done = n <= highwater
                && entry.entryResult(false, true) == TCourseEnumsNS::cerCompletedAndPassed;
            setStateIcon(item, done, timedOut);
            // The user cannot jump ahead, nor back to a drill that cannot be repeated.
            if (n > highwater && !current) {
                disabled = true;
            } else if (n <= highwater && !current) {
                const TCourseEntryDrillPtr drill = courseEntry.drill();
                disabled = disabled
                    || (drill && drill->USE_ASSESSMENT_PERCENTAGES && !drill->PERC_F_REPEAT && !drill->PERC_S_REPEAT);
            }
        }
        setRowDisabled(item, disabled);
    }

    mCurrentItem = cur >= 1 && cur <= tree->topLevelItemCount() ? tree->topLevelItem(cur - 1) : tree->topLevelItem(0);
    if (mShowQuestions && cur >= 1 && cur <= runner->entries.size() && mCurrentItem
        && mCurrentItem->childCount() > 0) {
        const TCourseRunnerEntry &entry = *runner->entries.at(cur - 1);
        if (entry.courseEntry->isDrill()) {
            int q = runner->currentQuestionIndex();
            if (q < 0)
                q = entry.counters.att;
            mCurrentItem = mCurrentItem->child(qBound(0, q, mCurrentItem->childCount() - 1));
        }
    }
    selectCurrentItem();
}

void TCourseTree::selectCurrentItem()
{
    TTreeWidget *tree = ui->entryTree;
    if (!mCurrentItem)
        return;
    tree->setCurrentItem(mCurrentItem);
    if (tree->isVisible())
        tree->scrollToItem(mCurrentItem, QAbstractItemView::PositionAtCenter);
}

void TCourseTree::on_entryTree_itemClicked(QTreeWidgetItem *item)
{
    if (!isEnabled() || !ui->entryTree->isEnabled())
        return;
    TTreeWidget *tree = ui->entryTree;
    const bool valid = item && (item->flags() & Qt::ItemIsSelectable) && !item->isDisabled();
    if (valid && runner && runner->course) {
        int entryNum = 0;
        int questionIndex = -1;
        if (item->type() == rtEntry) {
            const int i = tree->indexOfTopLevelItem(item);
            if (i >= 0 && (!mIsTest || mShowQuestions) && i + 1 != runner->curEntryNum)
                entryNum = i + 1;
        } else if (item->type() == rtQuestion && item->parent()) {
            const int e = tree->indexOfTopLevelItem(item->parent()) + 1;
            const int j = item->parent()->indexOfChild(item);
            if (e >= 1 && (e != runner->curEntryNum || j != runner->currentQuestionIndex())) {
                entryNum = e;
                questionIndex = j;
            }
        }
        if (entryNum >= 1) {
            if (mIsTest) {
                setEnabled(false);
                tree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
            }
            Q_EMIT entryActivated(entryNum, questionIndex);
            return;
        }
    }
    if (runner)
        runner->activateEntryWindow();
    if (!valid)
        selectCurrentItem();
}

void TCourseTree::courseNavAnimFinished()
{
    qCDebug(lcCourseTree) << "courseNavAnimFinished:";
    if (mToggleAction && !mToggleAction->isChecked()) {
        hide();
        Q_EMIT closed();
    }
}

void TCourseTree::courseNavVisToggled(bool show)
{
    qCDebug(lcCourseTree) << "courseNavVisToggled: show" << show;
    fadeAnimation.stop();
    fadeAnimation.setStartValue(windowOpacity());
    if (show) {
        mToggleAction->setToolTip(tr("Click to hide Course Navigator"));
        QWidget::show();
        fadeAnimation.setEndValue(1.0);
        fadeAnimation.setDuration(250);
    } else {
        mToggleAction->setToolTip(tr("Click to show Course Navigator"));
        fadeAnimation.setEndValue(0.0);
        fadeAnimation.setDuration(500);
    }
    fadeAnimation.start();
}

void TCourseTree::sectionResized(int index, int oldSize, int newSize)
{
    qCDebug(lcCourseTree) << "sectionResized:" << index << oldSize << "->" << newSize;
    // The HTML texts wrap at the width of their own column.
    if (index != colText)
        return;
    htmlDelegate->columnWidth = newSize;
    // A rebuild resizes the column several times in a row; the heights are measured once
    // after the last of them.
    if (rowHeightsReady && !mRowHeightsPending) {
        mRowHeightsPending = true;
        QTimer::singleShot(0, this, &TCourseTree::storeRowHeights);
    }
}

void TCourseTree::storeRowHeights()
{
    mRowHeightsPending = false;
    auto *delegate = static_cast<TStoredHeightDelegate *>(htmlDelegate);
    {
        // The tree need not hear of every row, which would make it measure each one again;
        // it lays out all rows once afterwards, at the stored heights.
        const QSignalBlocker blocker(ui->entryTree->model());
        delegate->startMeasuring();
        ui->entryTree->storeRowHeights(RowHeightRole);
        delegate->endMeasuring();
    }
    ui->entryTree->doItemsLayout();
}

void TCourseTree::entryTimerTick(const QString &htmlText, bool expired)
{
    if (!runner)
        return;
    QTreeWidgetItem *item = ui->entryTree->topLevelItem(runner->curEntryNum - 1);
    if (!item)
        return;
    const QVariant base = item->data(colText, BaseTextRole);
    if (!base.isValid())
        return;
    const QString remark = expired ? tr("<br /><i>%1</i>").arg(htmlText) : tr("<br /><i>Time %1</i>").arg(htmlText);
    item->setText(colText, base.toString() + remark);
}

void TCourseTree::runnerChanged(bool curEntryIsTest)
{
    updateEntriesInTree();
    ui->entryTree->setEnabled(!curEntryIsTest);
}

void TCourseTree::closeEvent(QCloseEvent *event)
{
    qCDebug(lcCourseTree) << "courseNavClosed:";
    event->ignore();
    if (mToggleAction)
        mToggleAction->setChecked(false);
}

void TCourseTree::showEvent(QShowEvent *event)
{
    if (!rowHeightsReady) {
        rowHeightsReady = true;
        storeRowHeights();
    }
    QWidget::showEvent(event);
}
