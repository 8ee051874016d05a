/*
 * Shows the topics of one class in a table of ticks, retries and minimum levels, and stores cell
 * edits as they are made. A changed cell becomes the current one, and scrapePage then takes that
 * row into the class record and writes the class list. A level goes another way: the delegate
 * hands the choice to storeLevelChoice, which changes the record and then the cell's text, and the
 * text change starts the write. mShowing marks the page's own fills, which are not stored, and
 * mEnablingRow silences changes that only enable or disable cells.
 */
#include "forms/admin/pages/class_topics_page.h"

#include "application/session/app_session.h"
#include "content/topics/class.h"
#include "content/topics/class_list.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_manager.h"
#include "core/int_text_list.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/class_page_rights.h"
#include "widget/controls/check_box_table.h"
#include "widget/delegates/spin_box_delegate.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/value/combo_box.h"

#include "ui_class_topics_page.h"

#include <QtCore/QDebug>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QHeaderView>

namespace {

// The tick column has to stay first: enableTopicRow treats every column from RetriesColumn on as
// depending on it.
constexpr int TopicColumn = 0;
constexpr int RetriesColumn = 1;
constexpr int LevelColumn = 2;
constexpr int RetriesWidth = 60;
constexpr int LevelWidth = 160;
constexpr int MaximumRetries = 100;

} // namespace

// The page is also the QObject parent, so the delegate is deleted along with the page it points
// to.
TClassLevelsDelegate::TClassLevelsDelegate(TClassTopicsPage *page)
    : QStyledItemDelegate(page)
    , mPage(page)
{
}

// The level column needs a list that depends on the row's topic and the chosen syllabus, so the
// page builds that editor.
QWidget *TClassLevelsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    if (index.column() != LevelColumn)
        return QStyledItemDelegate::createEditor(parent, option, index);
    return mPage->createLevelEditor(parent, index.row());
}

void TClassLevelsDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The editor's type picks the path here and in setModelData: the combo came from the page, and
    // anything else is left to the base class.
    if (auto *combo = qobject_cast<TComboBox *>(editor))
        mPage->setLevelEditorData(index.row(), combo);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

// For the combo the model is not written here. storeLevelChoice sets the class record and then the
// cell itself.
void TClassLevelsDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<TComboBox *>(editor))
        mPage->storeLevelChoice(index.row(), combo);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

TClassTopicsPage::TClassTopicsPage(int formId, TAdminSession *session, QWidget *parent, int classNum)
    : TAdminPage(formId, session, parent)
    , ui(std::make_unique<Ui::classTopicsPage>())
{
    mNotSelected = tr("--- Not selected ---");
    // setupUi connects the on_ slots by name, so the flag goes up first and nothing reported
    // during the build is taken as an edit.
    mShowing = true;
    ui->setupUi(this);

    TCheckBoxTable *table = ui->topics;
    table->setCheckOnClick(false);
    table->verticalHeader()->hide();
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({tr("Topic"), tr("Retries"), tr("Minimum Level")});
    table->horizontalHeader()->setSectionResizeMode(TopicColumn, QHeaderView::Stretch);
    table->setColumnWidth(RetriesColumn, RetriesWidth);
    table->fitColumnToHeader(RetriesColumn);
    table->setColumnWidth(LevelColumn, LevelWidth);

    TAppSession *app = this->session();
    if (app && app->syllabi()) {
        TSyllabusList::Filter filter;
        filter.contentType = kctAll;
        filter.excludeAdminHidden = true;
        filter.excludeDeprecated = true;
        filter.checkTranslation = false;
        filter.country = app->systemIso();
        // A refill sends no change signal.
        mSyllabusRow = ui->comboSyllabus->setValueList(app->syllabi()->getValuesAllowed(filter),
                                                       TClass::DefaultSyllabusNum);
    }

    // A view does not take ownership of its delegates; the page as their parent deletes them.
    table->setItemDelegateForColumn(RetriesColumn, new TSpinBoxDelegate(0, MaximumRetries, this));
    table->setItemDelegateForColumn(LevelColumn, new TClassLevelsDelegate(this));

    mShowing = false;
    // Runs while mClass is still null, so no class title has to be kept yet; it is set below once
    // the class is found.
    refreshPage();

    if (app && app->classes())
        mClass = app->classes()->findByNum(classNum);
    if (!mClass) {
        // Nothing to show and nothing to store.
        qDebug() << "TClassTopicsPage: no class numbered" << classNum;
        setEnabled(false);
        return;
    }
    setWindowTitle(tr("Active Topics - %1").arg(mClass->name.text()));
    showTopicsPage();
    // Done after the fill, so a user without the right sees the class's topics but cannot edit
    // them.
    setEnabled(mayChangeClassSettings(appSession()));
}

TClassTopicsPage::~TClassTopicsPage()
{
    // What the widgets report while they are taken down is not heard.
    for (QObject *object : findChildren<QObject *>())
        object->disconnect(this);
}

TAdminForm *TClassTopicsPage::createForm(int formId, TAdminSession *session, QWidget *mainWindow, int classNum)
{
    auto *page = new TClassTopicsPage(formId, session, nullptr, classNum);
    return new TAdminFormGeneric(page, mainWindow,
                                 Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

TAppSession *TClassTopicsPage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

QString TClassTopicsPage::helpUrl() const
{
    return QStringLiteral("/admin/class_topics.html");
}

void TClassTopicsPage::refreshPage()
{
    const QString title = windowTitle();
    ui->retranslateUi(this);
    // The Designer's title stands only while no class is shown.
    if (mClass)
        setWindowTitle(title);
    ui->topics->setHorizontalHeaderLabels({tr("Topic"), tr("Retries"), tr("Minimum Level")});
}

bool TClassTopicsPage::scrapePage()
{
    return scrapeRetriesTopic();
}

// The topic number is the value that setCheckCell stored in the first cell. It has no fixed
// relation to the row index.
int TClassTopicsPage::rowTopic(int row) const
{
    return ui->topics->cellValue(row, TopicColumn);
}

// 0 means that no minimum level is set; the first entry of the level editor carries the same
// value.
int TClassTopicsPage::classLevelNum(int topicNum) const
{
    if (!mClass || !mSyllabus)
        return 0;
    return mClass->minimumLevel(topicNum, mSyllabus->syllabusNum);
}

QString TClassTopicsPage::levelText(int topicNum) const
{
    const int levelNum = classLevelNum(topicNum);
    if (levelNum <= 0)
        return mNotSelected;
    // mSyllabus cannot be null here, because classLevelNum gives 0 without a syllabus. A level
    // number that the syllabus does not know reads as not selected.
    const TLevelPtr level = mSyllabus->findTopicLevel(topicNum, levelNum);
    return level ? level->name.text() : mNotSelected;
}

void TClassTopicsPage::showTopicsPage()
{
    TAppSession *app = session();
    if (!mClass || !app)
        return;
    mShowing = true;
    ui->retry_wrong->setChecked(mClass->retryWrong);
    // The syllabus is set before the rows are filled, since levelText looks the levels up in it.
    mSyllabus = app->syllabi() ? app->syllabi()->findSyllabus(ui->comboSyllabus->currentValue(0)) : TSyllabusPtr();
    mSyllabusRow = ui->comboSyllabus->currentIndex();
    const TIntTextList topicPairs = app->topicManager() ? app->topicManager()->allTopics().values(false) : TIntTextList();
    TCheckBoxTable *table = ui->topics;
    {
        TWidgetRefreshGuard guard(table);
        table->clearContents();
        table->setRowCount(int(topicPairs.size()));
        for (int row = 0; row < int(topicPairs.size()); ++row) {
            const int topicNum = topicPairs.at(row).value;
            // A topic for which the class holds no record counts as active, with the default
            // number of retries.
            bool active = true;
            int retries = TClassTopic::DefaultNumRetries;
            if (const TClassTopicPtr topic = mClass->classTopic(topicNum)) {
                active = topic->topicActive;
                retries = topic->numRetries;
            }
            table->setCheckCell(row, TopicColumn, topicPairs.at(row).text, topicNum, active);
            auto *retriesCell = new QTableWidgetItem(QString::number(retries));
            retriesCell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, RetriesColumn, retriesCell);
            table->setItem(row, LevelColumn, new QTableWidgetItem(levelText(topicNum)));
            // Comes last, when all three cells of the row exist.
            enableTopicRow(row);
        }
    }
    table->fitColumnToHeader(RetriesColumn);
    table->resizeColumnToContents(LevelColumn);
    // LevelWidth is a lower bound: contents of 120 pixels still get 160, while contents of 210
    // keep 210.
    if (table->columnWidth(LevelColumn) < LevelWidth)
        table->setColumnWidth(LevelColumn, LevelWidth);
    // Gives scrapeRetriesTopic, which stores the current row, a defined row from the start.
    if (table->rowCount() > 0)
        table->setCurrentCell(0, TopicColumn);
    table->scrollToTop();
    mShowing = false;
}

// Retries can be edited only when the topic is ticked and retrying is on; the level needs just the
// tick. A ticked topic with retry_wrong off therefore has its retries greyed and its level open.
// Changing an item's flags makes the table report a cell change, and mEnablingRow stops that
// report from leading back here.
void TClassTopicsPage::enableTopicRow(int row)
{
    mEnablingRow = true;
    TCheckBoxTable *table = ui->topics;
    const bool ticked = table->isCellChecked(row, TopicColumn);
    const bool retry = ui->retry_wrong->isChecked();
    for (int column = RetriesColumn; column < table->columnCount(); ++column)
        table->setCellEnabled(row, column, column == RetriesColumn ? ticked && retry : ticked);
    mEnablingRow = false;
}

void TClassTopicsPage::setAllTopics(bool active)
{
    if (!mClass || !mayChangeClassSettings(appSession()))
        return;
    // Select all and none go on whether or not the pending edit could be stored.
    scrapePage();
    // Without the flag each tick that changes would run scrapePage and write the whole class list,
    // once per row.
    mShowing = true;
    if (active)
        ui->topics->checkAll(TopicColumn);
    else
        ui->topics->uncheckAll(TopicColumn);
    // The cell-change path stores nothing while mShowing is set, so each row is put into the
    // record here.
    for (int row = 0; row < ui->topics->rowCount(); ++row)
        mClass->topics.update(mClass->classNum, rowTopic(row), active);
    mShowing = false;
}

void TClassTopicsPage::on_btnSelectNoneTopics_clicked()
{
    setAllTopics(false);
}

void TClassTopicsPage::on_btnSelectAllTopics_clicked()
{
    setAllTopics(true);
}

void TClassTopicsPage::on_comboSyllabus_currentIndexChanged(int row)
{
    syllabusChanged(row);
}

// The box governs the retries cell of every row, so the whole table is updated. Its own value
// reaches the record the next time scrapeRetriesTopic runs.
void TClassTopicsPage::on_retry_wrong_clicked()
{
    for (int row = 0; row < ui->topics->rowCount(); ++row)
        enableTopicRow(row);
}

// scrapeRetriesTopic stores the current row and knows nothing of the changed one. That is why the
// changed cell is made current before the store; otherwise another row would be saved.
void TClassTopicsPage::on_topics_cellChanged(int row, int column)
{
    if (mEnablingRow)
        return;
    TCheckBoxTable *table = ui->topics;
    // While the page fills itself the current cell stays where the fill puts it.
    if (!mShowing && (table->currentRow() != row || table->currentColumn() != column))
        table->setCurrentCell(row, column);
    if (column == TopicColumn)
        enableTopicRow(row);
    if (!mShowing)
        scrapePage();
}

void TClassTopicsPage::syllabusChanged(int row)
{
    TAppSession *app = session();
    const QSharedPointer<TSyllabusList> syllabi = app ? app->syllabi() : QSharedPointer<TSyllabusList>();
    const int syllabusNum = row >= 0 ? ui->comboSyllabus->valueAt(row, -1) : -1;
    qDebug() << "Syllabus_currentIndexChanged: row" << row << "syllabusNum" << syllabusNum
                               << "showingClass" << mShowing;
    // Set before the mShowing test, so the notice follows the combo even while the page is being
    // filled.
    setCopyright(syllabi ? syllabi->copyrightMessage(syllabusNum) : QString());
    if (mShowing)
        return;
    // mSyllabus and mSyllabusRow move only after the pending edit is stored. Until then
    // mSyllabusRow still names the row to go back to if the write fails.
    if (!scrapePage()) {
        // The levels shown stay those of the previous syllabus, and so does the combo.
        const QSignalBlocker blocker(ui->comboSyllabus);
        // The signal is blocked because stepping back would otherwise enter this method again and
        // try the failed write once more.
        ui->comboSyllabus->setCurrentIndex(mSyllabusRow);
        const int previousNum = mSyllabusRow >= 0 ? ui->comboSyllabus->valueAt(mSyllabusRow, -1) : -1;
        setCopyright(syllabi ? syllabi->copyrightMessage(previousNum) : QString());
        return;
    }
    mShowing = true;
    mSyllabus = syllabi ? syllabi->findSyllabus(syllabusNum) : TSyllabusPtr();
    mSyllabusRow = row;
    {
        TWidgetRefreshGuard guard(ui->topics);
        // Only the level texts depend on the syllabus; ticks and retries stay as they are. With
        // mShowing set, the new texts are not stored as edits.
        for (int tableRow = 0; tableRow < ui->topics->rowCount(); ++tableRow) {
            const QString text = levelText(rowTopic(tableRow));
            if (QTableWidgetItem *cell = ui->topics->item(tableRow, LevelColumn))
                cell->setText(text);
            else
                ui->topics->setItem(tableRow, LevelColumn, new QTableWidgetItem(text));
        }
    }
    mShowing = false;
}

TComboBox *TClassTopicsPage::createLevelEditor(QWidget *parent, int row) const
{
    auto *editor = new TComboBox(parent);
    if (mClass && mSyllabus) {
        if (const QSharedPointer<TSyllabusTopic> topic = mSyllabus->findTopic(rowTopic(row))) {
            QList<TLevelPtr> levels;
            topic->levelsFrom(levels, 0, 0);
            editor->setValueList(TSyllabusTopic::values(levels));
        }
    }
    // Added whether or not the topic has levels, so the editor has at least this entry, and its
    // value 0 matches what classLevelNum gives for no level.
    editor->insertItem(0, mNotSelected, 0);
    setLevelEditorData(row, editor);
    return editor;
}

void TClassTopicsPage::setLevelEditorData(int row, TComboBox *editor) const
{
    editor->setCurrentValue(classLevelNum(rowTopic(row)));
}

void TClassTopicsPage::storeLevelChoice(int row, TComboBox *editor)
{
    if (!mClass || !mSyllabus || !mayChangeClassSettings(appSession()))
        return;
    // The record is changed before the cell, because the cell's change writes the class list at
    // once. In the other order the list would be written with the old level.
    mClass->setMinimumLevel(rowTopic(row), mSyllabus->syllabusNum, editor->currentValue(0));
    // The new text raises the cell's change, which stores the class list.
    if (QTableWidgetItem *cell = ui->topics->item(row, LevelColumn))
        cell->setText(editor->currentText());
}

bool TClassTopicsPage::scrapeRetriesTopic()
{
    TCheckBoxTable *table = ui->topics;
    qDebug() << "scrapeRetriesTopic: current row" << table->currentRow() << "showingClass" << mShowing;
    TAppSession *app = session();
    if (!mClass || !app)
        return true;
    // Without the right to change classes the page shows and keeps nothing of its own.
    if (!mayChangeClassSettings(appSession()))
        return true;
    const bool retryWrong = ui->retry_wrong->isChecked();
    // This switch belongs to the whole class, so it is taken whichever row is current.
    if (mClass->retryWrong != retryWrong) {
        mClass->retryWrong = retryWrong;
        mClass->setModified();
    }
    const int row = table->currentRow();
    // The current row is -1 when no cell is current, for example in an empty table. Then only the
    // retry switch is taken.
    if (row >= 0 && table->item(row, TopicColumn)) {
        const QTableWidgetItem *retriesCell = table->item(row, RetriesColumn);
        // The fill puts the number in as text, while an editor may leave a number; toInt reads
        // both, so "3" and 3 give 3.
        const int retries = retriesCell ? retriesCell->data(Qt::EditRole).toInt() : TClassTopic::DefaultNumRetries;
        mClass->setRetriesTopic(rowTopic(row), table->isCellChecked(row, TopicColumn), retries);
    }
    if (app->writeClasses())
        return true;
    // The record keeps the new values although the write failed. False makes syllabusChanged
    // return to the previous syllabus.
    errorResult(tr("We couldn't save class details."), app->taskResult());
    return false;
}
