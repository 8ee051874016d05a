// The time limit editor offscreen: what a shown record enables and reads back as, the
// record each change reports, the limit's range, the warning kept within the limit, the
// two layouts and the alert type texts.

#include "content/course/course_time_limit.h"
#include "forms/admin/time_limit_editor.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTime>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTimeEdit>

namespace {

TCourseTimeLimit limitOf(int limitSecs, int warningSecs, int alertType)
{
    return TCourseTimeLimit{limitSecs, warningSecs, alertType};
}

int secondsOf(const QTimeEdit *edit)
{
    return edit->time().msecsSinceStartOfDay() / 1000;
}

} // namespace

namespace QTest {
template <>
char *toString(const TCourseTimeLimit &limit)
{
    return qstrdup(qPrintable(QStringLiteral("(%1, %2, %3)").arg(limit.limitSecs).arg(limit.warningSecs).arg(limit.timerAlertType)));
}
} // namespace QTest

class TstTimeLimitEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownAndReadBack_data();
    void shownAndReadBack();
    void userChanges_data();
    void userChanges();
    void warningWithinLimit();
    void timeRange_data();
    void timeRange();
    void layouts();
    void alertTypeAt_data();
    void alertTypeAt();
    void refreshKeepsAlertType();

private:
    template <typename T>
    static T *child(TTimeLimitEditor &editor, const char *name)
    {
        return editor.findChild<T *>(QLatin1String(name));
    }
};

void TstTimeLimitEditor::shownAndReadBack_data()
{
    QTest::addColumn<TCourseTimeLimit>("shown");
    QTest::addColumn<TCourseTimeLimit>("read");
    QTest::addColumn<bool>("limitEnabled");
    QTest::addColumn<bool>("warningEnabled");

    QTest::newRow("unlimited, whatever else it holds") << limitOf(0, 30, 2) << limitOf(0, 60, 0) << false << false;
    QTest::newRow("negative limit") << limitOf(-5, 30, 1) << limitOf(0, 60, 0) << false << false;
    QTest::newRow("an hour with a popup") << limitOf(3600, 90, 2) << limitOf(3600, 90, 2) << true << true;
    QTest::newRow("no alert") << limitOf(600, 90, 0) << limitOf(600, 90, 0) << true << false;
    QTest::newRow("warning above the limit") << limitOf(100, 200, 3) << limitOf(100, 100, 3) << true << true;
    // A stored alert type that the box does not offer shows no item and is kept.
    QTest::newRow("unknown alert type") << limitOf(600, 90, 9) << limitOf(600, 90, 9) << true << true;
}

// A shown record reads back as it is, except that an unlimited one reads as no limit with
// the default warning and no alert, and the warning never exceeds the limit; the controls
// are enabled by the limit and the alert type.
void TstTimeLimitEditor::shownAndReadBack()
{
    QFETCH(TCourseTimeLimit, shown);
    QFETCH(TCourseTimeLimit, read);
    QFETCH(bool, limitEnabled);
    QFETCH(bool, warningEnabled);

    TTimeLimitEditor editor;
    QSignalSpy changed(&editor, &TTimeLimitEditor::changed);
    editor.showLimit(shown);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(editor.scrapeLimit(), read);
    QCOMPARE(child<QRadioButton>(editor, "unlimited")->isChecked(), !limitEnabled);
    QCOMPARE(child<QRadioButton>(editor, "limited")->isChecked(), limitEnabled);
    QCOMPARE(child<QTimeEdit>(editor, "timeLimit")->isEnabled(), limitEnabled);
    QCOMPARE(child<TComboBox>(editor, "alertType")->isEnabled(), limitEnabled);
    QCOMPARE(child<QLabel>(editor, "labelAlertType")->isEnabled(), limitEnabled);
    QCOMPARE(child<QTimeEdit>(editor, "warningTime")->isEnabled(), warningEnabled);
    QCOMPARE(child<QLabel>(editor, "labelWarningTime")->isEnabled(), warningEnabled);
}

void TstTimeLimitEditor::userChanges_data()
{
    QTest::addColumn<TCourseTimeLimit>("shown");
    // "unlimited", "limited", "limit N", "warning N" or "alert N".
    QTest::addColumn<QString>("change");
    QTest::addColumn<TCourseTimeLimit>("reported");
    QTest::addColumn<bool>("warningEnabled");

    QTest::newRow("to unlimited") << limitOf(3600, 60, 2) << "unlimited" << limitOf(0, 60, 0) << false;
    // Not the edit's minimum of a second, but ten minutes.
    QTest::newRow("back to a limit") << limitOf(0, 60, 0) << "limited" << limitOf(600, 60, 0) << false;
    QTest::newRow("limit below the warning") << limitOf(3600, 60, 2) << "limit 30" << limitOf(30, 30, 2) << true;
    QTest::newRow("longer limit") << limitOf(3600, 60, 1) << "limit 5400" << limitOf(5400, 60, 1) << true;
    QTest::newRow("alert type none") << limitOf(3600, 60, 2) << "alert 0" << limitOf(3600, 60, 0) << false;
    QTest::newRow("alert type from none") << limitOf(3600, 60, 0) << "alert 3" << limitOf(3600, 60, 3) << true;
    QTest::newRow("warning") << limitOf(3600, 60, 2) << "warning 150" << limitOf(3600, 150, 2) << true;
}

// Every change of a control reports the record read from the controls once, and the
// controls then show that record.
void TstTimeLimitEditor::userChanges()
{
    QFETCH(TCourseTimeLimit, shown);
    QFETCH(QString, change);
    QFETCH(TCourseTimeLimit, reported);
    QFETCH(bool, warningEnabled);

    TTimeLimitEditor editor;
    editor.show();
    editor.showLimit(shown);
    QSignalSpy changed(&editor, &TTimeLimitEditor::changed);
    const QStringList words = change.split(QLatin1Char(' '));
    const int seconds = words.size() > 1 ? words.at(1).toInt() : 0;
    if (words.at(0) == QLatin1String("unlimited") || words.at(0) == QLatin1String("limited"))
        QTest::mouseClick(child<QRadioButton>(editor, qPrintable(words.at(0))), Qt::LeftButton, {}, QPoint(6, 6));
    else if (words.at(0) == QLatin1String("limit"))
        child<QTimeEdit>(editor, "timeLimit")->setTime(QTime(0, 0).addSecs(seconds));
    else if (words.at(0) == QLatin1String("warning"))
        child<QTimeEdit>(editor, "warningTime")->setTime(QTime(0, 0).addSecs(seconds));
    else if (words.at(0) == QLatin1String("alert"))
        child<TComboBox>(editor, "alertType")->setCurrentValue(seconds);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<TCourseTimeLimit>(), reported);
    QCOMPARE(editor.scrapeLimit(), reported);
    QCOMPARE(child<QTimeEdit>(editor, "warningTime")->isEnabled(), warningEnabled);
    if (reported.limitSecs <= 0) {
        QCOMPARE(child<TComboBox>(editor, "alertType")->currentValue(-1), 0);
        QCOMPARE(secondsOf(child<QTimeEdit>(editor, "timeLimit")), 1);
    }
}

// The warning cannot be set above the limit now shown.
void TstTimeLimitEditor::warningWithinLimit()
{
    TTimeLimitEditor editor;
    editor.showLimit(limitOf(90, 60, 1));
    auto *warning = child<QTimeEdit>(editor, "warningTime");
    QCOMPARE(warning->maximumTime(), QTime(0, 1, 30));
    warning->setTime(QTime(0, 5));
    QVERIFY(secondsOf(warning) <= 90);
    QCOMPARE(editor.scrapeLimit().warningSecs, secondsOf(warning));
    warning->setTime(QTime(0, 1, 30));
    warning->stepBy(10);
    QVERIFY(secondsOf(warning) <= 90);
    warning->setTime(QTime(0, 1, 30));
    QCOMPARE(editor.scrapeLimit(), limitOf(90, 90, 1));
    // A longer limit lets the warning go higher.
    child<QTimeEdit>(editor, "timeLimit")->setTime(QTime(0, 10));
    warning->setTime(QTime(0, 5));
    QCOMPARE(editor.scrapeLimit(), limitOf(600, 300, 1));
}

void TstTimeLimitEditor::timeRange_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("shownLimit");
    QTest::addColumn<int>("readLimit");
    QTest::addColumn<int>("minimumAfter");
    QTest::addColumn<int>("maximumAfter");

    QTest::newRow("entries page range, above it") << 1 << 18000 << 20000 << 18000 << 1 << 18000;
    QTest::newRow("course total as minimum, below it") << 1200 << 18000 << 600 << 1200 << 1200 << 18000;
    QTest::newRow("negative minimum left as it is") << -1 << 600 << 700 << 600 << 1 << 600;
    QTest::newRow("negative maximum left as it is") << 30 << -1 << 10 << 30 << 30 << 86399;
    QTest::newRow("minimum above the maximum raises it") << 900 << 600 << 100 << 900 << 900 << 900;
}

// The range bounds the limit shown and read back; a negative end is left, and a minimum
// above the maximum raises the maximum.
void TstTimeLimitEditor::timeRange()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, shownLimit);
    QFETCH(int, readLimit);
    QFETCH(int, minimumAfter);
    QFETCH(int, maximumAfter);

    TTimeLimitEditor editor;
    QSignalSpy changed(&editor, &TTimeLimitEditor::changed);
    editor.setTimeRange(minimum, maximum);
    editor.showLimit(limitOf(shownLimit, 10, 1));
    auto *limit = child<QTimeEdit>(editor, "timeLimit");
    QCOMPARE(limit->minimumTime().msecsSinceStartOfDay() / 1000, minimumAfter);
    QCOMPARE(limit->maximumTime().msecsSinceStartOfDay() / 1000, maximumAfter);
    QCOMPARE(editor.scrapeLimit().limitSecs, readLimit);
    QCOMPARE(changed.count(), 0);
}

// The vertical layout puts the controls in a grid of four rows; setting the present value
// leaves the layout object alone; the horizontal row comes back in its order.
void TstTimeLimitEditor::layouts()
{
    TTimeLimitEditor editor;
    QCOMPARE(editor.verticalLayout(), false);
    QLayout *first = editor.layout();
    editor.setVerticalLayout(false);
    QCOMPARE(editor.layout(), first);
    QVERIFY(editor.setProperty("verticalLayout", true));
    auto *grid = qobject_cast<QGridLayout *>(editor.layout());
    QVERIFY(grid);
    QCOMPARE(grid->contentsMargins(), QMargins());
    const QList<std::pair<const char *, std::pair<int, int>>> cells = {
        {"unlimited", {0, 0}},   {"limited", {1, 0}},          {"timeLimit", {1, 1}},  {"labelAlertType", {2, 0}},
        {"alertType", {2, 1}},   {"labelWarningTime", {3, 0}}, {"warningTime", {3, 1}}};
    for (const auto &[name, cell] : cells) {
        const int index = grid->indexOf(child<QWidget>(editor, name));
        QVERIFY2(index >= 0, name);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(std::pair(row, column), cell);
        QCOMPARE(columnSpan, QLatin1String(name) == QLatin1String("unlimited") ? 2 : 1);
    }
    QLayout *vertical = editor.layout();
    editor.setVerticalLayout(true);
    QCOMPARE(editor.layout(), vertical);
    editor.setVerticalLayout(false);
    auto *row = qobject_cast<QHBoxLayout *>(editor.layout());
    QVERIFY(row);
    QCOMPARE(row->indexOf(child<QWidget>(editor, "unlimited")), 0);
    QCOMPARE(row->indexOf(child<QWidget>(editor, "timeLimit")), 2);
    QVERIFY(row->itemAt(3)->spacerItem());
    QCOMPARE(row->indexOf(child<QWidget>(editor, "alertType")), 5);
    QCOMPARE(row->stretch(5), 1);
    QCOMPARE(row->indexOf(child<QWidget>(editor, "warningTime")), 7);
}

void TstTimeLimitEditor::alertTypeAt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << -1 << QString();
    QTest::newRow("none") << 0 << QStringLiteral("None");
    QTest::newRow("highlight") << 1 << QStringLiteral("Highlight timer");
    QTest::newRow("popup") << 2 << QStringLiteral("Show popup alert");
    QTest::newRow("both") << 3 << QStringLiteral("Highlight and popup");
    QTest::newRow("past the end") << 4 << QString();
}

void TstTimeLimitEditor::alertTypeAt()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    TTimeLimitEditor editor;
    QCOMPARE(editor.alertTypeAt(index), text);
    if (!text.isEmpty())
        QCOMPARE(child<TComboBox>(editor, "alertType")->itemText(index), text);
}

// A refill of the texts keeps the chosen alert type and reports nothing.
void TstTimeLimitEditor::refreshKeepsAlertType()
{
    TTimeLimitEditor editor;
    editor.showLimit(limitOf(600, 30, 2));
    QSignalSpy changed(&editor, &TTimeLimitEditor::changed);
    editor.refreshAlertTypes();
    QCOMPARE(editor.scrapeLimit(), limitOf(600, 30, 2));
    QCOMPARE(child<TComboBox>(editor, "alertType")->count(), 4);
    QCOMPARE(changed.count(), 0);
}

QTEST_MAIN(TstTimeLimitEditor)
#include "tst_time_limit_editor.moc"
