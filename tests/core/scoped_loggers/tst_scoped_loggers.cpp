/*
 * Checks the lines that the duration and memory loggers write when they go out of scope, and the
 * function that reads a process's resident size from a statm file. A category filter reads two
 * global flags, and a message handler appends what is logged to g_messages, where the cases look
 * for it. init() empties that list and clears both flags before each case or data row. The filter
 * and handler that were in place before are kept and put back at the end.
 */
#include "core/guards/duration_logger.h"
#include "core/guards/memory_usage_logger.h"
#include "core/process_memory.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cstring>
#include <limits>
#include <optional>

#include <sys/mman.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcLoggerTest, "kd.test.loggers")

namespace {

struct TCapturedMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Which levels the test filter enables for "kd.test.loggers" and "default"; the test
// environment switches debug output off by rule, so the filter decides instead.
bool g_debugEnabled = false;
bool g_infoEnabled = false;
// The filter that was active before; testFilter passes it the categories that this test does not
// control.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;
QList<TCapturedMessage> g_messages;
QtMessageHandler g_previousHandler = nullptr;

void testFilter(QLoggingCategory *category)
{
    const QByteArray name(category->categoryName());
    if (name == "kd.test.loggers" || name == "default") {
        category->setEnabled(QtDebugMsg, g_debugEnabled);
        category->setEnabled(QtInfoMsg, g_infoEnabled);
    } else if (g_previousFilter) {
        // Leaves the levels of foreign categories to the rules that held before the test.
        g_previousFilter(category);
    }
}

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The context holds a bare pointer to the category name, so the name is copied into the list.
    g_messages.append({type, QByteArray(context.category), text});
}

// Anonymous memory that is really resident: every page is written once.
class TTouchedMemory
{
public:
    // Untouched pages of a fresh mapping take up no physical memory, so without the memset the
    // resident size would hardly move.
    explicit TTouchedMemory(size_t size)
        : m_size(size)
    {
        m_data = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure as MAP_FAILED, which is not null; turning it into null lets
        // isValid() and release() use one test.
        if (m_data == MAP_FAILED)
            m_data = nullptr;
        else
            std::memset(m_data, 1, m_size);
    }
    ~TTouchedMemory() { release(); }

    bool isValid() const { return m_data != nullptr; }
    // May be called early and is called again by the destructor; the null pointer makes the second
    // call do nothing.
    void release()
    {
        // Unmapping returns the pages to the system at once, whereas a heap allocator may hold on
        // to freed memory.
        if (m_data)
            munmap(m_data, m_size);
        m_data = nullptr;
    }

private:
    void *m_data = nullptr;
    size_t m_size;
};

// 32 MiB, counted in kb like the logged figures. With the slack taken off, a change of at least
// 30720 kb has to show up.
constexpr qint64 touchedKb = 32 * 1024;
// Room for whatever else the process maps or frees meanwhile.
constexpr qint64 slackKb = 2 * 1024;

} // namespace

class TestScopedLoggers : public QObject
{
    Q_OBJECT

private:
    // The single captured memory message as (increase, size now) in kb.
    std::optional<std::pair<qint64, qint64>> memoryReport(const QString &label) const;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void durationLogger_data();
    void durationLogger();
    void memoryLoggerGrowth();
    void memoryLoggerShrink();
    void memoryLoggerDebugDisabled();
    void workingSetFromStatm_data();
    void workingSetFromStatm();
    void workingSetOfThisProcess();
};

// Gives nothing unless exactly one debug message was captured and its whole text fits the format
// with this label. "grow net memory increase: 32800 kb, size now: 51200 kb" becomes the pair 32800
// and 51200.
std::optional<std::pair<qint64, qint64>> TestScopedLoggers::memoryReport(const QString &label) const
{
    if (g_messages.size() != 1 || g_messages.first().type != QtDebugMsg)
        return std::nullopt;
    // The increase may carry a minus sign, because a process that shrinks reports a negative one;
    // the size may not.
    static const QRegularExpression format(
        QStringLiteral("^(.*) net memory increase: (-?\\d+) kb, size now: (\\d+) kb$"));
    const QRegularExpressionMatch match = format.match(g_messages.first().text);
    if (!match.hasMatch() || match.captured(1) != label)
        return std::nullopt;
    return std::make_pair(match.captured(2).toLongLong(), match.captured(3).toLongLong());
}

void TestScopedLoggers::initTestCase()
{
    // installFilter() runs the new filter over the existing categories before it returns, while
    // g_previousFilter is still null; the null check in testFilter covers that pass.
    g_previousFilter = QLoggingCategory::installFilter(testFilter);
    g_previousHandler = qInstallMessageHandler(captureMessage);
}

void TestScopedLoggers::init()
{
    g_messages.clear();
    g_debugEnabled = false;
    g_infoEnabled = false;
}

void TestScopedLoggers::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
    QLoggingCategory::installFilter(g_previousFilter);
}

void TestScopedLoggers::durationLogger_data()
{
    QTest::addColumn<bool>("ownCategory");
    QTest::addColumn<bool>("debugEnabled");
    QTest::addColumn<bool>("infoEnabled");
    QTest::addColumn<bool>("logAsInfo");
    QTest::addColumn<int>("expectedType"); // -1: nothing logged

    QTest::newRow("debug") << true << true << true << false << int(QtDebugMsg);
    QTest::newRow("info with debug off") << true << false << true << true << int(QtInfoMsg);
    // A message whose level is off is dropped, not sent at the other level, even though debug is
    // on here.
    QTest::newRow("info wanted but off") << true << true << false << true << -1;
    QTest::newRow("debug wanted but off") << true << false << true << false << -1;
    QTest::newRow("no category") << false << true << false << false << int(QtDebugMsg);
}

void TestScopedLoggers::durationLogger()
{
    QFETCH(bool, ownCategory);
    QFETCH(bool, debugEnabled);
    QFETCH(bool, infoEnabled);
    QFETCH(bool, logAsInfo);
    QFETCH(int, expectedType);
    g_debugEnabled = debugEnabled;
    g_infoEnabled = infoEnabled;

    {
        // Nothing is logged until the closing brace destroys the logger, so the messages are
        // examined after the block.
        TDurationLogger logger(QStringLiteral("load \"things\""),
                               ownCategory ? &lcLoggerTest() : nullptr, logAsInfo);
    }

    if (expectedType < 0) {
        QVERIFY(g_messages.isEmpty());
        return;
    }
    QCOMPARE(g_messages.size(), 1);
    const TCapturedMessage &message = g_messages.first();
    QCOMPARE(int(message.type), expectedType);
    // Without a category of its own the logger writes to Qt's default category, whose name is
    // "default".
    QCOMPARE(message.category, ownCategory ? QByteArray("kd.test.loggers") : QByteArray("default"));
    // The label goes out as it is, without quotes or escapes.
    QVERIFY2(QRegularExpression(QStringLiteral("^load \"things\" duration: \\d+ ms$"))
                 .match(message.text).hasMatch(),
             qPrintable(message.text));
}

void TestScopedLoggers::memoryLoggerGrowth()
{
    g_debugEnabled = true;
    // Declared outside the block so that the memory is still mapped when the logger takes its
    // final reading and when the size is read again below.
    std::optional<TTouchedMemory> memory;
    {
        TMemoryUsageLogger logger(QStringLiteral("grow"), &lcLoggerTest());
        // Built in place, because a copy would leave two objects that unmap the same range.
        memory.emplace(touchedKb * 1024);
        QVERIFY(memory->isValid());
    }
    const qint64 sizeAfterKb = processWorkingSetSize() / 1024;

    const auto report = memoryReport(QStringLiteral("grow"));
    QVERIFY2(report, g_messages.isEmpty() ? "nothing logged" : qPrintable(g_messages.first().text));
    QCOMPARE(g_messages.first().category, QByteArray("kd.test.loggers"));
    QVERIFY2(report->first >= touchedKb - slackKb, qPrintable(g_messages.first().text));
    // The logged size and the later reading are taken at slightly different moments, so they may
    // differ by the slack of 2048 kb.
    QVERIFY2(qAbs(report->second - sizeAfterKb) <= slackKb, qPrintable(g_messages.first().text));
}

void TestScopedLoggers::memoryLoggerShrink()
{
    g_debugEnabled = true;
    // Mapped before the logger starts, so its pages are part of the starting size and releasing
    // them shows as a decrease.
    TTouchedMemory memory(touchedKb * 1024);
    QVERIFY(memory.isValid());
    {
        TMemoryUsageLogger logger(QStringLiteral("shrink"));
        memory.release();
    }

    const auto report = memoryReport(QStringLiteral("shrink"));
    QVERIFY2(report, g_messages.isEmpty() ? "nothing logged" : qPrintable(g_messages.first().text));
    QCOMPARE(g_messages.first().category, QByteArray("default"));
    // At least 30720 kb must be gone, so the increase has to be -30720 or lower.
    QVERIFY2(report->first <= -(touchedKb - slackKb), qPrintable(g_messages.first().text));
    QVERIFY(report->second > 0);
}

void TestScopedLoggers::memoryLoggerDebugDisabled()
{
    // The memory report is a debug message, so having info on must not bring it out.
    g_infoEnabled = true;
    {
        TMemoryUsageLogger logger(QStringLiteral("quiet"), &lcLoggerTest());
        TTouchedMemory memory(1024 * 1024);
    }
    QVERIFY(g_messages.isEmpty());
}

void TestScopedLoggers::workingSetFromStatm_data()
{
    // statm counts in pages while the function returns bytes, so the expected values are scaled by
    // the page size of the machine.
    const qint64 pageSize = sysconf(_SC_PAGESIZE);
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("expected");

    // The second field is the resident size: 1287 pages of 4096 bytes give 5271552 bytes.
    QTest::newRow("all fields") << QByteArray("5230 1287 842 198 0 1043 0\n") << 1287 * pageSize;
    QTest::newRow("two fields") << QByteArray("5230 7") << 7 * pageSize;
    QTest::newRow("no resident pages") << QByteArray("5230 0 0 0 0 0 0\n") << qint64(0);
    QTest::newRow("empty") << QByteArray() << qint64(0);
    QTest::newRow("one field") << QByteArray("5230\n") << qint64(0);
    QTest::newRow("not a number") << QByteArray("5230 many 842\n") << qint64(0);
    QTest::newRow("negative") << QByteArray("5230 -4 842\n") << qint64(0);
    // This page count still fits a qint64, but multiplied by the page size it does not, and the
    // result must be 0 rather than a wrapped number.
    QTest::newRow("overflowing")
        << QByteArray("1 " + QByteArray::number(std::numeric_limits<qint64>::max() / 2) + " 1\n")
        << qint64(0);
}

void TestScopedLoggers::workingSetFromStatm()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("statm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the content, which the function then reads through its own handle by name.
    file.close();

    QCOMPARE(processWorkingSetSize(file.fileName()), expected);
}

void TestScopedLoggers::workingSetOfThisProcess()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A file that cannot be read gives 0, the same answer as malformed content.
    QCOMPARE(processWorkingSetSize(dir.filePath(QStringLiteral("missing"))), qint64(0));

    const qint64 size = processWorkingSetSize();
    QVERIFY(size > 0);
    // A size made from whole pages leaves no remainder.
    QCOMPARE(size % sysconf(_SC_PAGESIZE), 0);
}

QTEST_GUILESS_MAIN(TestScopedLoggers)
#include "tst_scoped_loggers.moc"
