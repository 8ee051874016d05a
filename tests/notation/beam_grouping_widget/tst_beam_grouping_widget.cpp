/*
 * Sets metres and groupings on a TBeamGroupingWidget and checks the letters in its editor, the
 * grouping read back, the effect of keys, and the sizes. initTestCase has to run first: it loads
 * the supplied time signatures, adds a 5/8 of its own and reads the tables into TTimeSigData
 * before a widget is made. A grouping such as "3,2" goes in through setTimeSig, stands in the
 * editor as "QQQ QQ", and comes out of grouping() as numbers again.
 */
#include "packaged_time_signatures.h"

#include "notation/controls/beam_grouping_text_edit.h"
#include "notation/controls/beam_grouping_widget.h"
#include "widget/forms/dpi_scale.h"

#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace {

// Time signature numbers of the supplied tables, and a fixture metre of 5/8 whose only
// grouping is not the default.
constexpr int fourFour = 8;
constexpr int sixEight = 20;
constexpr int sevenSixteen = 28;
// Has to equal the 90 written out in the INSERT statements of initTestCase.
constexpr int fiveEightWithoutDefault = 90;

} // namespace

class TstBeamGroupingWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void letters_data();
    void letters();
    void groupingOfLetters_data();
    void groupingOfLetters();
    void keys_data();
    void keys();
    void sizes();

private:
    TPackagedTimeSignatures mMetres;
};

void TstBeamGroupingWidget::initTestCase()
{
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QSqlDatabase database = mMetres.connection();
    QSqlQuery query(database);
    // The rows go in before readDB, which would otherwise not see them. DEFAULT_GROUPING 0 on the
    // metre's one grouping is what leaves it without a default.
    for (const char *sql :
         {"INSERT INTO C_TIME_SIG (TIME_SIG_NUM, CODE_TIME_SIG_NUM, BEAT_COUNT, BEAT_TYPE, METER_TYPE_NUM) "
          "VALUES (90, 90, 5, 8, 7)",
          "INSERT INTO C_TIME_SIG_GROUPING (GROUPING_NUM, TIME_SIG_NUM, TIME_SIG_GROUPING, TIME_SIG_BEAMING, "
          "BEAT_STRENGTHS, DEFAULT_GROUPING) VALUES (900, 90, '3,2', '3,2', '13323', 0)"})
        QVERIFY2(query.exec(QLatin1String(sql)), qPrintable(query.lastError().text()));
    if (database.driver()->hasFeature(QSqlDriver::Transactions))
        database.commit();
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    // Five beats prove that the added metre was read and not replaced by 4/4, which the widget
    // shows for an unknown number.
    QCOMPARE(TTimeSigData::timeSig(TTimeSigData::codeForTimeSigNum(fiveEightWithoutDefault)).beatCount, 5);
}

void TstBeamGroupingWidget::letters_data()
{
    QTest::addColumn<int>("timeSigNum");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("letters");
    QTest::newRow("6/8 3,3") << sixEight << "3,3" << "QQQ QQQ";
    // A list that falls short of the six quavers starts again: 2, 2, 2.
    QTest::newRow("6/8 repeats a short list") << sixEight << "2" << "QQ QQ QQ";
    // After one group of 4 two quavers are left, but the second group is not cut, so eight letters
    // stand there.
    QTest::newRow("6/8 last word whole") << sixEight << "4" << "QQQQ QQQQ";
    QTest::newRow("7/16 in semiquavers") << sevenSixteen << "2,2,3" << "SS SS SSS";
    // The 3 before the x is kept and repeated; the 2 after it is not read, or the line would hold
    // a group of two.
    QTest::newRow("stops at a part that is no number") << sixEight << "3,x,2" << "QQQ QQQ";
    QTest::newRow("blanks around numbers") << sixEight << " 1 , 2 " << "Q QQ Q QQ";
    QTest::newRow("6/8 default") << sixEight << "" << "QQQ QQQ";
    QTest::newRow("4/4 default") << fourFour << "" << "QQQQ QQQQ";
    // The blank first part ends the reading before the 3, so no group is found and the default
    // steps in.
    QTest::newRow("no group read gives the default") << fourFour << ",3" << "QQQQ QQQQ";
    QTest::newRow("no default grouping") << fiveEightWithoutDefault << "" << "";
    QTest::newRow("no default grouping, given one") << fiveEightWithoutDefault << "3,2" << "QQQ QQ";
    QTest::newRow("unknown metre reads as 4/4") << 999 << "" << "QQQQ QQQQ";
}

void TstBeamGroupingWidget::letters()
{
    QFETCH(int, timeSigNum);
    QFETCH(QString, grouping);
    QFETCH(QString, letters);
    TBeamGroupingWidget widget;
    widget.setTimeSig(timeSigNum, 0, grouping);
    auto *editor = widget.findChild<TBeamGroupingTextEdit *>(QStringLiteral("lineEditor"));
    QVERIFY(editor);
    QCOMPARE(editor->toPlainText(), letters);
}

void TstBeamGroupingWidget::groupingOfLetters_data()
{
    QTest::addColumn<int>("timeSigNum");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("read");
    QTest::newRow("3,3") << sixEight << "3,3" << "3,3";
    QTest::newRow("2,3,1") << sixEight << "2,3,1" << "2,3,1";
    // What comes back is the filled-up line of three groups, not the "2" that was given.
    QTest::newRow("repeated") << sixEight << "2" << "2,2,2";
    QTest::newRow("empty line") << fiveEightWithoutDefault << "" << "";
}

void TstBeamGroupingWidget::groupingOfLetters()
{
    QFETCH(int, timeSigNum);
    QFETCH(QString, grouping);
    QFETCH(QString, read);
    TBeamGroupingWidget widget;
    widget.setTimeSig(timeSigNum, 3, grouping);
    QCOMPARE(widget.grouping(), read);
}

// Positions lie between characters: in "QQQ QQQ" 3 is just before the blank and 4 just after it.
// In these rows a key may add or remove a blank, but the six letters stay.
void TstBeamGroupingWidget::keys_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");
    // The columns are int, and Qt Test refuses a value of another type such as the enum, hence the
    // conversions.
    const int none = Qt::NoModifier;
    QTest::newRow("space splits a group") << "6" << 3 << 3 << int(Qt::Key_Space) << none << "QQQ QQQ";
    QTest::newRow("space with shift") << "6" << 1 << 1 << int(Qt::Key_Space) << int(Qt::ShiftModifier) << "Q QQQQQ";
    // Splitting here or at 4 would leave an empty group between two blanks.
    QTest::newRow("space before a space") << "3,3" << 3 << 3 << int(Qt::Key_Space) << none << "QQQ QQQ";
    QTest::newRow("space after a space") << "3,3" << 4 << 4 << int(Qt::Key_Space) << none << "QQQ QQQ";
    QTest::newRow("space at the start") << "6" << 0 << 0 << int(Qt::Key_Space) << none << "QQQQQQ";
    QTest::newRow("space at the end") << "6" << 6 << 6 << int(Qt::Key_Space) << none << "QQQQQQ";
    QTest::newRow("delete joins") << "3,3" << 3 << 3 << int(Qt::Key_Delete) << none << "QQQQQQ";
    QTest::newRow("backspace joins") << "3,3" << 4 << 4 << int(Qt::Key_Backspace) << none << "QQQQQQ";
    QTest::newRow("delete a letter") << "3,3" << 2 << 2 << int(Qt::Key_Delete) << none << "QQQ QQQ";
    QTest::newRow("backspace a letter") << "3,3" << 3 << 3 << int(Qt::Key_Backspace) << none << "QQQ QQQ";
    // The same cursor position joins the groups when nothing is selected, so it is the selection
    // that blocks the key.
    QTest::newRow("delete with a selection") << "3,3" << 3 << 5 << int(Qt::Key_Delete) << none << "QQQ QQQ";
    QTest::newRow("backspace with a selection") << "3,3" << 4 << 2 << int(Qt::Key_Backspace) << none << "QQQ QQQ";
    QTest::newRow("typing a letter") << "3,3" << 2 << 2 << int(Qt::Key_Q) << none << "QQQ QQQ";
}

void TstBeamGroupingWidget::keys()
{
    QFETCH(QString, grouping);
    QFETCH(int, position);
    QFETCH(int, anchor);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    TBeamGroupingWidget widget;
    widget.setTimeSig(sixEight, 0, grouping);
    auto *editor = widget.findChild<TBeamGroupingTextEdit *>(QStringLiteral("lineEditor"));
    // Being read-only, the editor gets no editing from Qt itself; the changes come from its own
    // handling of the keys.
    QVERIFY(editor->isReadOnly());
    QTextCursor cursor = editor->textCursor();
    // The first call moves cursor and anchor together, the second moves the cursor alone. Equal
    // positions leave no selection.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor->toPlainText(), result);
}

void TstBeamGroupingWidget::sizes()
{
    TBeamGroupingWidget widget;
    auto *editor = widget.findChild<TBeamGroupingTextEdit *>(QStringLiteral("lineEditor"));
    widget.setTimeSig(sixEight, 0, QString());
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QSize size = editor->sizeHint();
    // A line of twelve letters, at least 20 pixels high.
    QPlainTextEdit sample;
    sample.setPlainText(QStringLiteral("QQQQQQ QQQQQQ"));
    sample.ensurePolished();
    sample.adjustSize();
    const QSizeF line = sample.document()->size();
    QCOMPARE(size, QSize(qRound(line.width()), qRound(line.height())).expandedTo(QSize(1, 20)));
    QCOMPARE(editor->minimumSizeHint(), size);
    QCOMPARE(widget.sizeHint(), size);
    QCOMPARE(widget.minimumSizeHint(), size);
    QCOMPARE(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(editor->document()->maximumBlockCount(), 1);
    QVERIFY(!editor->document()->isUndoRedoEnabled());
    QVERIFY(editor->tabChangesFocus());

    // The least height follows the UI scale.
    setSimulatedDpi(192);
    TBeamGroupingWidget scaled;
    scaled.ensurePolished();
    const QSize scaledSize = scaled.findChild<TBeamGroupingTextEdit *>(QStringLiteral("lineEditor"))->sizeHint();
    // Reset before the check, because a failing QCOMPARE returns at once and would leave the
    // simulated DPI on.
    setSimulatedDpi(0);
    // 192 is twice the usual 96 DPI, so the least height of 20 becomes 40.
    QCOMPARE(scaledSize.height(), 40);
}

QTEST_MAIN(TstBeamGroupingWidget)
#include "tst_beam_grouping_widget.moc"
