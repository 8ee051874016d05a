/*
 * Checks three guards that change some state when built and put it back when destroyed: a bool
 * flag, Qt's override cursor and the signal blocking of an object. The cases open inner blocks so
 * that the checks after a closing brace see what the destructor left behind. Nested guards show
 * that the state found is restored, not a fixed value.
 */
#include "core/guards/bool_guard.h"
#include "core/guards/override_cursor.h"
#include "core/guards/signal_blocker.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <stdexcept>

namespace {

// The shape of the current override cursor, or -1 when none is set.
int overrideShape()
{
    // Cursor shapes count up from 0, so -1 cannot be mistaken for one.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

} // namespace

class TestScopedGuards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boolGuard_data();
    void boolGuard();
    void boolGuardRestoresOnException();
    void overrideCursorNests();
    void signalBlocker_data();
    void signalBlocker();
    void signalBlockerObjectDeleted();
};

void TestScopedGuards::boolGuard_data()
{
    QTest::addColumn<bool>("initial");
    QTest::newRow("false flag") << false;
    // Starting from true tells restoring the old value apart from merely clearing the flag.
    QTest::newRow("already set") << true;
}

void TestScopedGuards::boolGuard()
{
    QFETCH(bool, initial);
    bool flag = initial;
    {
        TBoolGuard guard(&flag);
        QVERIFY(flag);
        {
            TBoolGuard nested(&flag);
            QVERIFY(flag);
        }
        QVERIFY2(flag, "an inner guard must not clear the outer one's flag");
    }
    QCOMPARE(flag, initial);
}

void TestScopedGuards::boolGuardRestoresOnException()
{
    bool flag = false;
    try {
        TBoolGuard guard(&flag);
        // Unwinding destroys the guard before the handler is entered, so the flag is already back
        // when the catch block ends.
        throw std::runtime_error("leaving the block early");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!flag);
}

void TestScopedGuards::overrideCursorNests()
{
    QCOMPARE(overrideShape(), -1);
    {
        TOverrideCursor outer(Qt::WaitCursor);
        QCOMPARE(overrideShape(), int(Qt::WaitCursor));
        {
            TOverrideCursor inner(Qt::ArrowCursor);
            QCOMPARE(overrideShape(), int(Qt::ArrowCursor));
        }
        QCOMPARE(overrideShape(), int(Qt::WaitCursor));
    }
    QCOMPARE(overrideShape(), -1);
}

void TestScopedGuards::signalBlocker_data()
{
    QTest::addColumn<bool>("blockedBefore");
    QTest::addColumn<bool>("block");
    QTest::newRow("block a free object") << false << true;
    QTest::newRow("block a blocked object") << true << true;
    // The guard can also lift a block for a while and set it again at the end.
    QTest::newRow("unblock a blocked object") << true << false;
    QTest::newRow("unblock a free object") << false << false;
}

void TestScopedGuards::signalBlocker()
{
    QFETCH(bool, blockedBefore);
    QFETCH(bool, block);
    QObject object;
    // The signal goes out only when the name really changes; a new object has an empty name, so
    // setting "inside" counts as a change.
    QSignalSpy spy(&object, &QObject::objectNameChanged);
    object.blockSignals(blockedBefore);
    {
        TSignalBlocker blocker(&object, block);
        QCOMPARE(object.signalsBlocked(), block);
        object.setObjectName(QStringLiteral("inside"));
        // Blocked before with block false gives one signal, since only the guard's own setting
        // matters inside the block.
        QCOMPARE(spy.count(), block ? 0 : 1);
    }
    QCOMPARE(object.signalsBlocked(), blockedBefore);
}

void TestScopedGuards::signalBlockerObjectDeleted()
{
    // Would be a use after free (caught by the sanitizers or a crash) if the
    // blocker touched the object on its way out.
    auto *object = new QObject;
    {
        TSignalBlocker blocker(object);
        QVERIFY(object->signalsBlocked());
        delete object;
    }
}

QTEST_MAIN(TestScopedGuards)
#include "tst_scoped_guards.moc"
