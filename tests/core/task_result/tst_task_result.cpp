/*
 * Checks how TTaskResult stores an error's kind, message, detail and code, how wrapping pushes
 * older messages into the detail, and what gets logged under kd.task_result. For the log checks a
 * TLogCapture installs a category filter and a message handler for as long as it lives and
 * collects the entries in gLog. It has to be created before the calls it should record. Since the
 * list and the saved filter are global, one capture at a time can be alive.
 */
#include "core/task_result.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>
#include <QtTest/QtTest>

namespace {

struct TLogEntry
{
    QtMsgType type;
    QString category;
    QString text;
};

// Global because a Qt message handler is a plain function with no place for an object of its own.
QList<TLogEntry> gLog;
QLoggingCategory::CategoryFilter gPreviousFilter = nullptr;

// The former filter goes first, so that the debug level switched on afterwards is not turned off
// again by its rules.
void enableTaskResultDebug(QLoggingCategory *category)
{
    // Still null while installFilter() makes its first pass over the existing categories, before
    // it has returned the old filter.
    if (gPreviousFilter)
        gPreviousFilter(category);
    if (qstrcmp(category->categoryName(), "kd.task_result") == 0)
        category->setEnabled(QtDebugMsg, true);
}

void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    gLog.append({type, QString::fromUtf8(context.category), text});
}

// Captures what kd.task_result writes while it lives, with every level enabled.
class TLogCapture
{
public:
    TLogCapture()
    {
        // Entries of an earlier capture would otherwise be counted in this one.
        gLog.clear();
        gPreviousFilter = QLoggingCategory::installFilter(enableTaskResultDebug);
        mPrevious = qInstallMessageHandler(captureLog);
    }
    ~TLogCapture()
    {
        qInstallMessageHandler(mPrevious);
        QLoggingCategory::installFilter(gPreviousFilter);
        // Without this the next capture's first pass would call a filter left over from this one.
        gPreviousFilter = nullptr;
    }
    // The handler receives messages of every category, so foreign ones are sifted out here. The
    // result is a copy that does not grow with later messages.
    QList<TLogEntry> entries() const
    {
        QList<TLogEntry> result;
        for (const TLogEntry &entry : gLog)
            if (entry.category == QLatin1String("kd.task_result"))
                result.append(entry);
        return result;
    }

private:
    QtMessageHandler mPrevious = nullptr;
};

} // namespace

class TestTaskResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void errorKindsKeepTheirProtocolNumbers();
    void setErrorLogsByKind_data();
    void setErrorLogsByKind();
    void fullMessage_data();
    void fullMessage();
    void wrapChainKeepsEveryMessage();
    void wrapOnEmptyDetailMovesMessageUnchanged();
    void wrapOkResultStaysOk();
    void cancelAndClear();
    void databaseError();
    void travelsInVariant();
};

void TestTaskResult::errorKindsKeepTheirProtocolNumbers()
{
    // The cloud protocol carries kinds as numbers: the names and numbers must not move.
    const QMetaEnum kinds = QMetaEnum::fromType<TErrorType>();
    // keyToValue() gives -1 for an unknown name, so a renamed kind fails here just as a renumbered
    // one does.
    QCOMPARE(kinds.keyToValue("etNoError"), 0);
    QCOMPARE(kinds.keyToValue("etNetworkError"), 4);
    QCOMPARE(kinds.keyToValue("etProgramDisabled"), 11);
    QCOMPARE(kinds.keyToValue("etDatabaseError"), 15);
    QCOMPARE(kinds.keyToValue("etNetworkKilled"), 17);
    QCOMPARE(kinds.keyToValue("etSessionTimeout"), 24);
    QCOMPARE(kinds.keyToValue("etResourceNotFound"), 33);
    QCOMPARE(kinds.keyToValue("etUnauthorizedContent"), 42);
    // One past the highest kind, 42, so adding a kind at the end moves this number.
    QCOMPARE(kinds.keyToValue("ERROR_TYPE_COUNT"), 43);
    // Reserved numbers have no name.
    for (int reserved : {10, 13, 23, 32})
        QVERIFY(!kinds.valueToKey(reserved));
}

void TestTaskResult::setErrorLogsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("expectedType"); // -1: nothing logged
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("ok logs message at debug") << 0 << "done" << int(QtDebugMsg) << "done";
    QTest::newRow("login failed is info") << 12 << "bad password" << int(QtInfoMsg) << "bad password";
    QTest::newRow("invalid answer is info") << 37 << "no answer" << int(QtInfoMsg) << "no answer";
    // Reserved numbers do not share one level: 23 is logged as info without the detail, while 10
    // in the next row is a warning with it.
    QTest::newRow("reserved 23 is info") << 23 << "r23" << int(QtInfoMsg) << "r23";
    QTest::newRow("reserved 10 is warning") << 10 << "r10" << int(QtWarningMsg) << "r10\n\nwhy";
    QTest::newRow("general error is warning with detail") << 16 << "failed" << int(QtWarningMsg) << "failed\n\nwhy";
    QTest::newRow("count kind is warning") << 43 << "odd" << int(QtWarningMsg) << "odd\n\nwhy";
    // A number beyond the known kinds is stored unchanged and logged like a general error.
    QTest::newRow("beyond the table is warning") << 99 << "odder" << int(QtWarningMsg) << "odder\n\nwhy";
    // An empty message suppresses the log entry, but the kind, detail and code are still stored.
    QTest::newRow("empty message logs nothing") << 16 << "" << -1 << "";
    QTest::newRow("empty ok message logs nothing") << 0 << "" << -1 << "";
}

void TestTaskResult::setErrorLogsByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(int, expectedType);
    QFETCH(QString, expectedText);

    TLogCapture capture;
    TTaskResult result;
    // The return value tells whether the result is ok, so it is true for kind 0 alone. Kind 16
    // with "failed" returns false and logs the warning "failed", a blank line and "why".
    const bool ok = result.setError(message, TErrorType(kind), QStringLiteral("why"), 77);
    QCOMPARE(ok, kind == 0);
    QCOMPARE(int(result.errorType()), kind);
    QCOMPARE(result.message(), message);
    QCOMPARE(result.detail(), QStringLiteral("why"));
    QCOMPARE(result.code(), 77);

    const QList<TLogEntry> entries = capture.entries();
    if (expectedType < 0) {
        QVERIFY(entries.isEmpty());
        return;
    }
    QCOMPARE(entries.size(), 1);
    QCOMPARE(int(entries.first().type), expectedType);
    QCOMPARE(entries.first().text, expectedText);
}

void TestTaskResult::fullMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << "m" << "d" << "m\n\nd";
    QTest::newRow("no detail") << "m" << "" << "m";
    // The blank line stays even without a message before it; only an empty detail drops it.
    QTest::newRow("no message") << "" << "d" << "\n\nd";
    QTest::newRow("neither") << "" << "" << "";
}

void TestTaskResult::fullMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, detail);
    QFETCH(QString, expected);
    TTaskResult result;
    result.setError(message, TErrorTypeNS::etGeneralError, detail);
    QCOMPARE(result.fullMessage(), expected);
}

void TestTaskResult::wrapChainKeepsEveryMessage()
{
    TLogCapture capture;
    // The constructor logs as well, which makes the first of the three entries counted at the end.
    TTaskResult result(QStringLiteral("disk full"), TErrorTypeNS::etDatabaseError, QStringLiteral("insert into T"), 335544336);
    // The old message goes in front of the old detail, joined by one line break, so the detail is
    // now "disk full" followed by "insert into T".
    result.wrapError(QStringLiteral("We couldn't save the course."));
    // Replaces the kind too, but the code of the first error stays. The detail grows to three
    // lines, newest message first.
    result.wrapErrorType(QStringLiteral("Import failed."), TErrorTypeNS::etGeneralError);

    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.code(), 335544336);
    QCOMPARE(result.message(), QStringLiteral("Import failed."));
    QCOMPARE(result.fullMessage(),
             QStringLiteral("Import failed.\n\nWe couldn't save the course.\ndisk full\ninsert into T"));
    // Each wrap is logged once more under its new message.
    QCOMPARE(capture.entries().size(), 3);
}

void TestTaskResult::wrapOnEmptyDetailMovesMessageUnchanged()
{
    TTaskResult result(QStringLiteral("inner"), TErrorTypeNS::etGeneralError);
    // With no detail to join, the message moves over alone, without a trailing line break.
    result.wrapError(QStringLiteral("outer"));
    QCOMPARE(result.detail(), QStringLiteral("inner"));

    TTaskResult empty;
    empty.setError(QString(), TErrorTypeNS::etGeneralError);
    // Nothing to move at all: the detail must stay empty instead of gaining a stray line break.
    empty.wrapError(QStringLiteral("outer"));
    QVERIFY(empty.detail().isEmpty());
    QCOMPARE(empty.message(), QStringLiteral("outer"));
}

void TestTaskResult::wrapOkResultStaysOk()
{
    TLogCapture capture;
    TTaskResult result;
    // Wrapping does not turn an ok result into an error; the note is logged at debug level.
    result.wrapError(QStringLiteral("note"));
    QVERIFY(result.isOk());
    const QList<TLogEntry> entries = capture.entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().type, QtDebugMsg);
}

void TestTaskResult::cancelAndClear()
{
    TLogCapture capture;
    TTaskResult result(QStringLiteral("x"), TErrorTypeNS::etNetworkKilled, QStringLiteral("y"), 3);
    QVERIFY(result.isNetworkError());
    QVERIFY(!result.isOkOrCancelled());
    // Counted after the constructor has logged, so the comparison at the end shows that cancelling
    // and clearing log nothing.
    const int logged = capture.entries().size();

    // Drops message, detail and code. A cancelled result is not ok, yet isOkOrCancelled() accepts
    // it, so callers can tell it from a real failure.
    result.setUserCancelled();
    QVERIFY(!result.isOk());
    QVERIFY(result.isOkOrCancelled());
    QVERIFY(!result.isNetworkError());
    QVERIFY(result.message().isEmpty() && result.detail().isEmpty());
    QCOMPARE(result.code(), 0);

    result.clear();
    QVERIFY(result.isOk());
    QCOMPARE(capture.entries().size(), logged);
}

void TestTaskResult::databaseError()
{
    TLogCapture capture;
    TTaskResult result;
    // Sets the database kind by itself and returns false, as setError() does for an error.
    QVERIFY(!result.setDatabaseError(QStringLiteral("We couldn't read users."), QStringLiteral("select"), 1));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QCOMPARE(result.code(), 1);
    const QList<TLogEntry> entries = capture.entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().type, QtWarningMsg);
    QCOMPARE(entries.first().text, QStringLiteral("We couldn't read users.\n\nselect"));
}

void TestTaskResult::travelsInVariant()
{
    TTaskResult result(QStringLiteral("m"), TErrorTypeNS::etSoftError, QStringLiteral("d"), 5);
    const QVariant variant = QVariant::fromValue(result);
    // value() gives a default-built result when the stored type does not match, so the fields are
    // compared and not just the conversion.
    const TTaskResult back = variant.value<TTaskResult>();
    QCOMPARE(back.errorType(), TErrorTypeNS::etSoftError);
    QCOMPARE(back.fullMessage(), QStringLiteral("m\n\nd"));
    QCOMPARE(back.code(), 5);
}

QTEST_GUILESS_MAIN(TestTaskResult)
#include "tst_task_result.moc"
