/*
 * Works the date range editor and the custom range dialog as a user would, and compares table,
 * message boxes, in-memory list and stored rows with what is expected. An editor test opens a
 * database, fills the shared TDateRangeList from it through readList, then builds an editor on the
 * same connection. The list is a singleton that outlives each test, so init empties it first.
 * Message boxes are answered by TBoxAnswerer, which has to exist before the action that opens one.
 * The last editor test talks to a separate server process that can be made to refuse a commit.
 */
#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include "content/date_range.h"
#include "core/task_result.h"
#include "forms/date_ranges_editor.h"
#include "forms/input_date_range.h"
#include "widget/value/table_widget.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Fixed, so that the dates a newly added range receives can be compared exactly; initTestCase
// hands it to TDateRange.
const QDate Today(2026, 3, 9);

// Answers every message box that opens while it lives: question boxes with the button
// set in answer, others with OK; keeps each box's text.
class TBoxAnswerer : public QObject
{
public:
    // Polling starts with construction. A modal box blocks the test function in its own event
    // loop, and the timer still fires there, which is how the box gets its click.
    explicit TBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Yes)
        : mAnswer(answer)
    {
        connect(&mPoll, &QTimer::timeout, this, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(window);
                // A box may still be visible at a later tick; the property keeps it from being
                // clicked and its text from being recorded a second time, which would upset the
                // counts in the tests.
                if (!box || !box->isVisible() || box->property("answered").toBool())
                    continue;
                box->setProperty("answered", true);
                texts.append(box->text());
                // button() gives null when the box lacks that standard button, so a plain notice
                // falls through to OK. A box must offer one of the two.
                QAbstractButton *button = box->button(mAnswer);
                (button ? button : box->button(QMessageBox::Ok))->click();
            }
        });
        // An interval of 0 fires on each pass of the event loop.
        mPoll.start(0);
    }

    // Applies from the next box on, because the timer's lambda reads mAnswer when it clicks.
    void setAnswer(QMessageBox::StandardButton answer) { mAnswer = answer; }

    // In order of opening and never emptied, so the sizes the tests compare are running totals.
    QStringList texts;

private:
    QMessageBox::StandardButton mAnswer;
    QTimer mPoll;
};

// Reads the table itself rather than the list, so it shows what was really written. The order by
// number lets whole lists be compared.
QStringList storedRanges(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("select DATE_RANGE_NUM, DATE_RANGE_NAME, DATE_FROM, DATE_TO from G_DATE_RANGE "
                                 "order by DATE_RANGE_NUM"));
}

// Builds a row in the form storedRanges returns: 1000001, "Autumn term" and its two dates give
// "1000001|Autumn term|2025-09-01|2025-12-19".
QString rangeRow(int number, const QString &name, const QDate &from, const QDate &to)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(number)
        .arg(name, from.toString(Qt::ISODate), to.toString(Qt::ISODate));
}

// Row 0 of the editor is the autumn term and row 1 the spring term; the tests address them by
// these positions.
const QStringList TwoRanges{
    QStringLiteral("insert into G_DATE_RANGE values (1000001, 'Autumn term', '2025-09-01', '2025-12-19')"),
    QStringLiteral("insert into G_DATE_RANGE values (1000002, 'Spring term', '2026-01-05', '2026-03-27')")};

// Borrowed pointers into the editor, valid as long as it lives.
struct TEditorParts
{
    TTableWidget *table = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
};

// Looks the widgets up by object name; a name that is not found leaves a null pointer, which the
// first test checks for.
TEditorParts parts(TDateRangesEditor &editor)
{
    return {editor.findChild<TTableWidget *>(QStringLiteral("ranges")),
            editor.findChild<QPushButton *>(QStringLiteral("btnAddRange")),
            editor.findChild<QPushButton *>(QStringLiteral("btnDeleteRange"))};
}

// Columns are 0 for the name, 1 for the start and 2 for the end. The value goes in as a QDate
// under the edit role, as the editor's cells hold dates and not text.
void setDate(QTableWidget *table, int row, int column, const QDate &date)
{
    table->item(row, column)->setData(Qt::EditRole, date);
}

} // namespace

class TstDateRangesEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void showsTheListAndSavesARowWhenLeft();
    void endBeforeStartKeepsTheUserOnTheRow();
    void addsAndDeletes();
    void failedWriteIsWrittenByTheNextSave();
    void refusedCommitIsWrittenByTheNextSave();
    void customRangeDialog_data();
    void customRangeDialog();

private:
    bool readList(const QSqlDatabase &database);

    // Supplies the local databases; the server process works on its own file in mFolder instead.
    TPackagedTestDatabase mDatabases;
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Declared after mFolder, so the process object is destroyed before the folder with its
    // database file is removed.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Path of a file whose presence tells the server process to refuse a commit.
    QString mSwitch;
};

// The order matters: the authority and the database file must be ready before the process that
// uses both is started.
void TstDateRangesEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(mFolder.isValid());
    TDateRange::setToday(Today);
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, TwoRanges, &error), qPrintable(error));
    mSwitch = mFolder.filePath(QStringLiteral("refuse-commit"));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--refuse-commit-switch"), mSwitch});
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstDateRangesEditor::cleanupTestCase()
{
    TDateRangeList::instance().clear();
    mStandIn.reset();
}

void TstDateRangesEditor::init()
{
    TDateRangeList::instance().clear();
}

// Fills the shared list and logs the full message on failure, since the caller's QVERIFY would
// report no more than "false".
bool TstDateRangesEditor::readList(const QSqlDatabase &database)
{
    TTaskResult result;
    const bool ok = TDateRangeList::instance().readDB(result, database);
    if (!ok)
        qWarning().noquote() << result.fullMessage();
    return ok;
}

void TstDateRangesEditor::showsTheListAndSavesARowWhenLeft()
{
    const QSqlDatabase database = mDatabases.open(TwoRanges);
    QVERIFY(database.isOpen());
    QVERIFY(readList(database));
    TDateRangesEditor editor(nullptr, database);
    const TEditorParts ui = parts(editor);
    QVERIFY(ui.table && ui.add && ui.remove);

    QCOMPARE(ui.table->rowCount(), 2);
    QCOMPARE(ui.table->item(0, 0)->text(), QStringLiteral("Autumn term"));
    // The name cell also carries the range's number, which is how a row leads back to its record.
    QCOMPARE(ui.table->cellValue(0, 0), 1000001);
    QCOMPARE(ui.table->item(1, 1)->data(Qt::EditRole).toDate(), QDate(2026, 1, 5));
    QCOMPARE(ui.table->item(1, 2)->data(Qt::EditRole).toDate(), QDate(2026, 3, 27));
    QCOMPARE(ui.table->item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(ui.remove->isEnabled());
    QCOMPARE(ui.table->currentRow(), 0);

    // A range whose end is its start is accepted.
    ui.table->item(0, 0)->setText(QStringLiteral("Autumn term 2025"));
    setDate(ui.table, 0, 1, QDate(2025, 9, 3));
    setDate(ui.table, 0, 2, QDate(2025, 9, 3));
    // No box is expected here; if one came, the answerer would close it and the check below would
    // fail instead of the test hanging.
    TBoxAnswerer boxes;
    // Moving to another row is what saves row 0; no button is pressed.
    ui.table->setCurrentCell(1, 0);
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(storedRanges(database),
             (QStringList{rangeRow(1000001, QStringLiteral("Autumn term 2025"), QDate(2025, 9, 3), QDate(2025, 9, 3)),
                          rangeRow(1000002, QStringLiteral("Spring term"), QDate(2026, 1, 5), QDate(2026, 3, 27))}));
    // The record no longer counts as modified once it is written.
    QVERIFY(!TDateRangeList::instance().findByNum(1000001)->modified());
}

void TstDateRangesEditor::endBeforeStartKeepsTheUserOnTheRow()
{
    const QSqlDatabase database = mDatabases.open(TwoRanges);
    QVERIFY(database.isOpen());
    QVERIFY(readList(database));
    const QStringList before = storedRanges(database);
    TDateRangesEditor editor(nullptr, database);
    const TEditorParts ui = parts(editor);
    // One day before the start of 1 September, the smallest step that makes the range invalid.
    setDate(ui.table, 0, 2, QDate(2025, 8, 31));

    TBoxAnswerer boxes;
    ui.table->setCurrentCell(1, 0);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Date from must be before date to!")});
    // Waits with the event loop running, so the check holds whether the row is set back at once or
    // a little later.
    QTRY_COMPARE(ui.table->currentRow(), 0);
    QCOMPARE(storedRanges(database), before);

    // Nor can the editor be closed on it, until the dates are mended.
    editor.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    // The result is also Rejected before anything is clicked, so the second box is what shows that
    // OK was handled and refused.
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(boxes.texts.size(), 2);
    setDate(ui.table, 0, 2, QDate(2025, 12, 20));
    editor.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(storedRanges(database).constFirst(),
             rangeRow(1000001, QStringLiteral("Autumn term"), QDate(2025, 9, 1), QDate(2025, 12, 20)));
}

void TstDateRangesEditor::addsAndDeletes()
{
    const QSqlDatabase database = mDatabases.open({TwoRanges.constFirst()});
    QVERIFY(database.isOpen());
    QVERIFY(readList(database));
    TDateRangesEditor editor(nullptr, database);
    const TEditorParts ui = parts(editor);

    // Answering No from the start does not disturb the add: the comparison of texts below shows
    // that the delete question was the first box.
    TBoxAnswerer boxes(QMessageBox::No);
    ui.add->click();
    QCOMPARE(ui.table->rowCount(), 2);
    QCOMPARE(ui.table->currentRow(), 1);
    QCOMPARE(ui.table->item(1, 0)->text(), QStringLiteral("--- New Item ---"));
    // Kept now, because the row it is read from is gone after the delete.
    const int added = ui.table->cellValue(1, 0);
    QVERIFY(added >= 1000000);
    QCOMPARE(TDateRangeList::instance().size(), 2);
    // Saved as soon as the user is on it.
    QVERIFY(storedRanges(database).contains(rangeRow(added, QStringLiteral("--- New Item ---"), Today, Today)));

    // No keeps row and record.
    ui.remove->click();
    QCOMPARE(boxes.texts,
             QStringList{QStringLiteral("Are you sure you wish to delete this date range?\n\n--- New Item ---")});
    QCOMPARE(ui.table->rowCount(), 2);
    QCOMPARE(storedRanges(database).size(), 2);

    boxes.setAnswer(QMessageBox::Yes);
    ui.remove->click();
    QCOMPARE(ui.table->rowCount(), 1);
    QVERIFY(ui.remove->isEnabled());
    QCOMPARE(storedRanges(database),
             QStringList{rangeRow(1000001, QStringLiteral("Autumn term"), QDate(2025, 9, 1), QDate(2025, 12, 19))});
    QVERIFY(!TDateRangeList::instance().findByNum(added));

    // Chosen explicitly, so that the second delete does not depend on which row became current
    // after the first.
    ui.table->setCurrentCell(0, 0);
    ui.remove->click();
    QCOMPARE(ui.table->rowCount(), 0);
    QVERIFY(!ui.remove->isEnabled());
    QVERIFY(storedRanges(database).isEmpty());
    QVERIFY(TDateRangeList::instance().isEmpty());
}

// A write the database refuses (a name longer than the column) leaves the record marked;
// once the name fits, the next save writes it.
void TstDateRangesEditor::failedWriteIsWrittenByTheNextSave()
{
    const QSqlDatabase database = mDatabases.open(TwoRanges);
    QVERIFY(database.isOpen());
    QVERIFY(readList(database));
    const QStringList before = storedRanges(database);
    TDateRangesEditor editor(nullptr, database);
    const TEditorParts ui = parts(editor);

    // 101 characters, more than the column accepts, so the database itself rejects the write.
    ui.table->item(0, 0)->setText(QString(101, QLatin1Char('x')));
    TBoxAnswerer boxes;
    ui.add->click();
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.constFirst().contains(QStringLiteral("Unable to save changes")),
             qPrintable(boxes.texts.constFirst()));
    // Still two rows: the add first saves the row being left, and a failed save stops it before a
    // new row appears.
    QCOMPARE(ui.table->rowCount(), 2);
    QCOMPARE(storedRanges(database), before);
    QVERIFY(TDateRangeList::instance().findByNum(1000001)->modified());

    ui.table->item(0, 0)->setText(QStringLiteral("Autumn"));
    ui.add->click();
    // No further box, and three rows below: the corrected record was saved and the add went
    // through.
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(ui.table->rowCount(), 3);
    const QStringList stored = storedRanges(database);
    QVERIFY(stored.contains(rangeRow(1000001, QStringLiteral("Autumn"), QDate(2025, 9, 1), QDate(2025, 12, 19))));
    QCOMPARE(stored.size(), 3);
}

// The service refuses the commit of a delete: the record comes back into the list, still
// marked deleted, and the next save deletes it together with what else changed.
void TstDateRangesEditor::refusedCommitIsWrittenByTheNextSave()
{
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("date-ranges-cloud"), *mStandIn, nullptr);
    QVERIFY(cloud.isOpen());
    QVERIFY(readList(cloud));
    QCOMPARE(TDateRangeList::instance().size(), 2);
    TDateRangesEditor editor(nullptr, cloud);
    const TEditorParts ui = parts(editor);
    {
        // An empty file is enough to arm the refusal. The block closes it before the delete is
        // sent.
        QFile armed(mSwitch);
        QVERIFY(armed.open(QIODevice::WriteOnly));
    }

    TBoxAnswerer boxes(QMessageBox::Yes);
    ui.remove->click();
    // The first box is the delete question, the second the failed commit.
    QCOMPARE(boxes.texts.size(), 2);
    QVERIFY2(boxes.texts.constLast().contains(QStringLiteral("Unable to commit changes")),
             qPrintable(boxes.texts.constLast()));
    // The file is gone once a commit was refused, so the refusal works once and the next save can
    // succeed.
    QVERIFY(!QFile::exists(mSwitch));
    QCOMPARE(ui.table->rowCount(), 1);
    TDateRange *kept = TDateRangeList::instance().findByNum(1000001);
    QVERIFY(kept);
    QVERIFY(kept->deletedFlag());
    // The refused delete was undone in the database, although the table above no longer shows its
    // row.
    QCOMPARE(TPackagedTestDatabase::value(cloud, QStringLiteral("select count(*) from G_DATE_RANGE")).toInt(), 2);

    ui.table->item(0, 0)->setText(QStringLiteral("Spring"));
    // Adding triggers the save that carries the pending delete, the new name and the new row
    // together.
    ui.add->click();
    QCOMPARE(boxes.texts.size(), 2);
    QStringList expected{QStringLiteral("1000002|Spring"),
                         QStringLiteral("%1|--- New Item ---").arg(ui.table->cellValue(1, 0))};
    // The new number may lie on either side of 1000002. Sorting as text matches the query's
    // numeric order while the numbers have equally many digits.
    expected.sort();
    QCOMPARE(TPackagedTestDatabase::rows(cloud, QStringLiteral("select DATE_RANGE_NUM, DATE_RANGE_NAME from "
                                                                 "G_DATE_RANGE order by DATE_RANGE_NUM")),
             expected);
    QVERIFY(!TDateRangeList::instance().findByNum(1000001));
}

void TstDateRangesEditor::customRangeDialog_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("end after start") << QDate(2026, 1, 5) << QDate(2026, 3, 27) << true;
    QTest::newRow("end on start") << QDate(2026, 1, 5) << QDate(2026, 1, 5) << true;
    // One day too early; together with "end on start" it fixes the limit exactly at equal dates.
    QTest::newRow("end before start") << QDate(2026, 1, 5) << QDate(2026, 1, 4) << false;
}

void TstDateRangesEditor::customRangeDialog()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, accepted);

    TInputDateRange dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("InputDateRange"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Custom Date Range"));
    QVERIFY(dialog.findChild<QGroupBox *>(QStringLiteral("GroupBox1")));
    QVERIFY(dialog.dateFrom()->calendarPopup() && dialog.dateTo()->calendarPopup());
    dialog.show();
    dialog.dateFrom()->setDate(from);
    dialog.dateTo()->setDate(to);
    TBoxAnswerer boxes;
    dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
    // A refused range leaves the dialog open for correction.
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(boxes.texts,
             accepted ? QStringList() : QStringList{QStringLiteral("Date from must be before date to!")});
}

// Supplies the main function with a QApplication, which widgets need.
QTEST_MAIN(TstDateRangesEditor)
#include "tst_date_ranges_editor.moc"
