/*
 * Checks a countdown class by calling its tick by hand, so no test waits for real seconds and
 * every result is exact. TTimerLog turns each signal into a line of text stamped with the current
 * tick number, and the tests compare those lines with expected lists, which checks order and
 * timing together. Each test builds its own timer, so rows share no state. Whether the log is
 * attached before or after the countdowns start decides whether the signals of the starts are
 * recorded.
 */
#include "application/course_runner/course_timer.h"

#include "content/course/course_type_enums.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

namespace {

using TCourseTypeEnumNS::TCourseTimerAlertType;

// These numbers are the levels given to startTimer, and the signals report them back: "2 warning
// 0" is the entry's warning. warnings() also needs them to be 0 and 1, since it finds the other
// countdown with 1 - level.
constexpr int Whole = 1;
constexpr int Entry = 0;

// The timer takes the alert type as a plain int, and the test tables store it in int columns, so
// the enum is converted here once.
int alert(TCourseTimerAlertType type)
{
    return int(type);
}

// The exact markup expected from the timer. The tests compare whole strings, so a change of tag,
// attribute or quoting in the timer must be repeated here.
QString red(const QString &text)
{
    return QStringLiteral("<font color=\"red\"><b>%1</b></font>").arg(text);
}

// What the timer reports, one line per signal, each with the number of the tick it came in
// (0 for the starts): "2 warning 0", "3 expired 1", "1 entry 00:00:04 false", "1 whole ...".
class TTimerLog : public QObject
{
public:
    // The log keeps only a reference, so the timer must outlive it; the tests declare the timer
    // first, which destroys it last. Passing this as the context drops the connections when the
    // log goes.
    explicit TTimerLog(TCourseTimer &timer)
        : timer(timer)
    {
        connect(&timer, &TCourseTimer::wholeTicking, this,
                [this](const QString &html) { add(QStringLiteral("whole %1").arg(html)); });
        connect(&timer, &TCourseTimer::entryTicking, this, [this](const QString &html, bool expired) {
            add(QStringLiteral("entry %1 %2").arg(html, expired ? u"true" : u"false"));
        });
        connect(&timer, &TCourseTimer::showWarning, this,
                [this](int level) { add(QStringLiteral("warning %1").arg(level)); });
        connect(&timer, &TCourseTimer::expired, this,
                [this](int level) { add(QStringLiteral("expired %1").arg(level)); });
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Counted up before the tick runs, so signals sent during the first tick carry 1 and
            // those of a start before it carry 0.
            ++tick;
            timer.timerTick();
        }
    }

    // The lines whose signal is one of kinds ("warning", "expired", "entry", "whole").
    QStringList only(const QStringList &kinds) const
    {
        QStringList kept;
        for (const QString &line : lines) {
            // The second field is the kind: "2 warning 0" gives "warning". Field 0 is the tick
            // number.
            if (kinds.contains(line.section(u' ', 1, 1)))
                kept << line;
        }
        return kept;
    }

    // Tests clear this between phases. Clearing does not reset the tick number, so later lines go
    // on counting from where they were.
    QStringList lines;

private:
    void add(const QString &what) { lines << QStringLiteral("%1 %2").arg(tick).arg(what); }

    TCourseTimer &timer;
    int tick = 0;
};

} // namespace

// TCourseTimer's countdown texts, warnings, expiries and ticker, driven by calling its tick.
class TstCourseTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls each _data slot first and then runs the slot of the same name once for every
    // row it added.
    void timeText_data();
    void timeText();
    void remainingText_data();
    void remainingText();
    void warnings_data();
    void warnings();
    void expiry_data();
    void expiry();
    void expiredEntryRepeatsUntilEndedOrRestarted_data();
    void expiredEntryRepeatsUntilEndedOrRestarted();
    void endEntryTimer_data();
    void endEntryTimer();
};

void TstCourseTimer::timeText_data()
{
    QTest::addColumn<int>("secs");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0 << "00:00:00";
    QTest::newRow("hour, minutes, seconds") << 3725 << "01:02:05";
    QTest::newRow("last second of the day") << 86399 << "23:59:59";
    // 86461 seconds is one day and 61 seconds; the day is dropped and 61 seconds remain.
    QTest::newRow("wraps after a day") << 86400 + 61 << "00:01:01";
}

void TstCourseTimer::timeText()
{
    QFETCH(int, secs);
    QFETCH(QString, text);
    QCOMPARE(formatSecondsAsTime(secs), text);
}

void TstCourseTimer::remainingText_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("warning");
    QTest::addColumn<int>("alertType");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("text");

    const int none = alert(TCourseTimerAlertType::None);
    const int highlight = alert(TCourseTimerAlertType::Highlight);
    const int popup = alert(TCourseTimerAlertType::Popup);
    const int both = alert(TCourseTimerAlertType::HighlightPopup);
    QTest::newRow("whole, plain") << Whole << 3725 << 0 << none << 0 << "01:02:05";
    QTest::newRow("entry ticks down") << Entry << 60 << 0 << none << 3 << "00:00:57";
    // Red needs a time strictly below the warning time: 10 with a warning at 10 stays plain, while
    // in the next row 11 after two ticks is 9 and turns red.
    QTest::newRow("at the warning time, not yet red") << Entry << 10 << 10 << highlight << 0 << "00:00:10";
    QTest::newRow("below the warning time, red") << Entry << 11 << 10 << highlight << 2 << red("00:00:09");
    QTest::newRow("highlight and popup, red") << Whole << 11 << 10 << both << 2 << red("00:00:09");
    QTest::newRow("popup only, never red") << Whole << 11 << 10 << popup << 2 << "00:00:09";
    QTest::newRow("no alert, never red") << Entry << 11 << 10 << none << 2 << "00:00:09";
    QTest::newRow("no warning time, never red") << Entry << 5 << 0 << highlight << 2 << "00:00:03";
    // A start at 0 does not count as expired by itself; the next row shows that the first tick
    // makes it so.
    QTest::newRow("started at 0, nothing yet") << Entry << 0 << 0 << none << 0 << "";
    QTest::newRow("started at 0, expired after a tick") << Entry << 0 << 0 << none << 1 << red("Expired!");
    QTest::newRow("ran out") << Whole << 2 << 0 << none << 2 << red("Expired!");
    QTest::newRow("stays expired") << Whole << 2 << 0 << none << 3 << red("Expired!");
    QTest::newRow("below 0 never ticks nor expires") << Entry << -3 << 0 << highlight << 2 << "";
    // An unknown level yields an empty text. The check of the signals is skipped for this row, as
    // no signal belongs to level 2.
    QTest::newRow("no such countdown") << 2 << 60 << 0 << none << 0 << "";
}

void TstCourseTimer::remainingText()
{
    QFETCH(int, level);
    QFETCH(int, remaining);
    QFETCH(int, warning);
    QFETCH(int, alertType);
    QFETCH(int, ticks);
    QFETCH(QString, text);

    TCourseTimer timer;
    // Attached before the start, because rows with 0 ticks have only the signal sent by startTimer
    // to check.
    TTimerLog log(timer);
    QCOMPARE(timer.remainingText(Whole), QString());
    QCOMPARE(timer.remainingText(Entry), QString());
    timer.startTimer(level, remaining, warning, alertType);
    log.ticks(ticks);
    QCOMPARE(timer.remainingText(level), text);

    // The displays were told the same text when it last changed.
    if (level == Whole || level == Entry) {
        const bool whole = level == Whole;
        const QStringList shown = log.only({whole ? QStringLiteral("whole") : QStringLiteral("entry")});
        QVERIFY(!shown.isEmpty());
        const QString expired = timer.countdown(Entry).runOut ? QStringLiteral(" true") : QStringLiteral(" false");
        // Everything from the third field on is compared, since the red markup contains a space
        // itself. An entry line also ends in its expired flag, so "0 entry 00:00:10 false" gives
        // "00:00:10 false".
        QCOMPARE(shown.last().section(u' ', 2), whole ? text : text + expired);
    }
}

void TstCourseTimer::warnings_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("warning");
    QTest::addColumn<int>("alertType");
    QTest::addColumn<QStringList>("warnings");

    const int none = alert(TCourseTimerAlertType::None);
    const int popup = alert(TCourseTimerAlertType::Popup);
    // From 5, the first tick leaves 4 and the second leaves 3, the warning time, so the warning
    // carries tick 2. The later ticks below 3 must not repeat it.
    QTest::newRow("entry warns once on reaching the time") << Entry << 5 << 3 << popup << QStringList{"2 warning 0"};
    QTest::newRow("whole warns once on reaching the time") << Whole << 5 << 3 << popup << QStringList{"2 warning 1"};
    QTest::newRow("no alert still warns") << Entry << 5 << 3 << none << QStringList{"2 warning 0"};
    // The first tick already leaves 2, so the countdown never arrives at 3 from above and no
    // warning is due.
    QTest::newRow("started at the warning time") << Entry << 3 << 3 << popup << QStringList{};
    QTest::newRow("started inside the warning time") << Whole << 3 << 5 << popup << QStringList{};
    QTest::newRow("no warning time: it runs out unwarned") << Entry << 2 << 0 << popup << QStringList{};
}

void TstCourseTimer::warnings()
{
    QFETCH(int, level);
    QFETCH(int, remaining);
    QFETCH(int, warning);
    QFETCH(int, alertType);
    QFETCH(QStringList, warnings);

    // The other countdown runs long, so the ticker keeps going past the expiry.
    TCourseTimer timer;
    TTimerLog log(timer);
    // Its warning time of 0 keeps this countdown from adding warnings of its own to the log.
    timer.startTimer(1 - level, 100, 0, alertType);
    timer.startTimer(level, remaining, warning, alertType);
    log.ticks(remaining + 2);
    QCOMPARE(log.only({QStringLiteral("warning")}), warnings);

    // Each start of the countdown may warn once again.
    log.lines.clear();
    timer.startTimer(level, remaining, warning, alertType);
    log.ticks(remaining);
    // Only the number of warnings is compared, because the tick count runs on: with 5 seconds and
    // a warning at 3, seven ticks have passed and the second warning comes in tick 9.
    QCOMPARE(log.only({QStringLiteral("warning")}).size(), warnings.size());
}

void TstCourseTimer::expiry_data()
{
    // Seconds each countdown starts with; below 0: not started.
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("entryWarning");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("ticking");

    QTest::newRow("entry from 0 runs out on the first tick")
        << 0 << -1 << 0 << 1 << QStringList{"1 entry " + red("Expired!") + " true", "1 expired 0"} << false;
    QTest::newRow("entry alone stops the ticker")
        << 2 << -1 << 0 << 2 << QStringList{"1 entry 00:00:01 false", "2 entry " + red("Expired!") + " true",
                                            "2 expired 0"}
        << false;
    // Within a tick the whole countdown reports before the entry. The expired entry reports again
    // in tick 2, because the whole countdown still runs.
    QTest::newRow("entry runs out, the whole goes on")
        << 1 << 5 << 0 << 2
        << QStringList{"1 whole 00:00:04", "1 entry " + red("Expired!") + " true", "1 expired 0",
                       "2 whole 00:00:03", "2 entry " + red("Expired!") + " true", "2 expired 0"}
        << true;
    // The entry reaches its warning time of 2 in this very tick, yet no warning is expected: the
    // expiry of the whole countdown takes precedence.
    QTest::newRow("whole runs out, the entry is not looked at")
        << 3 << 1 << 2 << 1
        << QStringList{"1 whole " + red("Expired!"), "1 entry 00:00:02 false", "1 expired 1"} << false;
    QTest::newRow("both run out, only the whole expires")
        << 1 << 1 << 0 << 1
        << QStringList{"1 whole " + red("Expired!"), "1 entry " + red("Expired!") + " true", "1 expired 1"}
        << false;
}

void TstCourseTimer::expiry()
{
    QFETCH(int, entry);
    QFETCH(int, whole);
    QFETCH(int, entryWarning);
    QFETCH(int, ticks);
    QFETCH(QStringList, events);
    QFETCH(bool, ticking);

    TCourseTimer timer;
    const int plain = alert(TCourseTimerAlertType::None);
    if (whole >= 0)
        timer.startTimer(Whole, whole, 0, plain);
    if (entry >= 0)
        timer.startTimer(Entry, entry, entryWarning, plain);
    // Holds even for a countdown started at 0, which still needs one tick to expire.
    QVERIFY(timer.isTicking());
    // Attached after the starts, so the expected events begin with tick 1.
    TTimerLog log(timer);
    log.ticks(ticks);
    QCOMPARE(log.lines, events);
    QCOMPARE(timer.isTicking(), ticking);
}

void TstCourseTimer::expiredEntryRepeatsUntilEndedOrRestarted_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("ended") << false;
    QTest::newRow("started anew") << true;
}

void TstCourseTimer::expiredEntryRepeatsUntilEndedOrRestarted()
{
    QFETCH(bool, restart);

    TCourseTimer timer;
    const int plain = alert(TCourseTimerAlertType::None);
    timer.startTimer(Whole, 100, 0, plain);
    timer.startTimer(Entry, 1, 0, plain);
    TTimerLog log(timer);
    log.ticks(3);
    // The entry started at 1 expires in the first tick and reports again in each following one
    // until something stops it.
    QCOMPARE(log.only({QStringLiteral("expired")}), (QStringList{"1 expired 0", "2 expired 0", "3 expired 0"}));
    QVERIFY(timer.countdown(Entry).runOut);

    log.lines.clear();
    if (restart)
        timer.startTimer(Entry, 10, 0, plain);
    else
        timer.endEntryTimer();
    // Both ways out must clear the flag at once, before another tick.
    QVERIFY(!timer.countdown(Entry).runOut);
    log.ticks(2);
    QCOMPARE(log.only({QStringLiteral("expired")}), QStringList());
    QCOMPARE(timer.remainingText(Entry), restart ? QStringLiteral("00:00:08") : QString());
    // Five ticks in all, three before and two after the change, take 100 down to 95 seconds:
    // ending or restarting the entry leaves the whole countdown alone.
    QCOMPARE(timer.remainingText(Whole), QStringLiteral("00:01:35"));
}

void TstCourseTimer::endEntryTimer_data()
{
    QTest::addColumn<bool>("wholeRuns");
    QTest::addColumn<bool>("ticking");
    QTest::newRow("entry alone: the ticker stops") << false << false;
    QTest::newRow("with the whole: the ticker goes on") << true << true;
}

void TstCourseTimer::endEntryTimer()
{
    QFETCH(bool, wholeRuns);
    QFETCH(bool, ticking);

    TCourseTimer timer;
    const int plain = alert(TCourseTimerAlertType::None);
    if (wholeRuns)
        timer.startTimer(Whole, 100, 0, plain);
    timer.startTimer(Entry, 30, 0, plain);
    TTimerLog log(timer);
    log.ticks(1);
    log.lines.clear();

    timer.endEntryTimer();
    // The two spaces enclose an empty text, which tells the displays to clear the entry's time.
    // The line carries 1 because no further tick has run.
    QCOMPARE(log.lines, QStringList{"1 entry  false"});
    QVERIFY(!timer.countdown(Entry).active);
    QCOMPARE(timer.remainingText(Entry), QString());
    QCOMPARE(timer.isTicking(), ticking);

    // The whole countdown goes on alone; the ended entry no longer reports.
    log.lines.clear();
    log.ticks(1);
    // The tick is called directly, so it runs even with the ticker stopped; with no countdown left
    // it must report nothing. With the whole one, two ticks take 100 to 98 seconds, 00:01:38.
    QCOMPARE(log.lines, wholeRuns ? QStringList{"2 whole 00:01:38"} : QStringList());
}

// The timer needs no widgets, so the program runs with a core application and no display.
QTEST_GUILESS_MAIN(TstCourseTimer)
#include "tst_course_timer.moc"
