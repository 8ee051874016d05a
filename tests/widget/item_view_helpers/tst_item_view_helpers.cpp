#include "widget/value/item_view_helpers.h"

#include <QtGui/QHoverEvent>
#include <QtGui/QPointingDevice>
#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>

namespace {

// Records the hover-leave events a viewport receives.
class THoverRecorder : public QObject
{
public:
    struct Leave
    {
        QPointF position;
        QPointF oldPosition;
        QPointF globalPosition;
        Qt::KeyboardModifiers modifiers;
        const QPointingDevice *device;
    };
    QList<Leave> leaves;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::HoverLeave) {
            const auto *hover = static_cast<QHoverEvent *>(event);
            leaves.append({hover->position(), hover->oldPosF(), hover->globalPosition(), hover->modifiers(),
                           hover->pointingDevice()});
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TItemViewHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resetHoverLeavesTheViewport();
    void scrollToCurrent();
};

void TItemViewHelpersTest::resetHoverLeavesTheViewport()
{
    QListWidget list;
    THoverRecorder recorder;
    list.viewport()->installEventFilter(&recorder);

    resetHover(&list);
    resetHover(nullptr);

    QCOMPARE(recorder.leaves.size(), 1);
    const THoverRecorder::Leave &leave = recorder.leaves.first();
    QCOMPARE(leave.position, QPointF(-1, -1));
    QCOMPARE(leave.oldPosition, QPointF(-1, -1));
    QCOMPARE(leave.globalPosition, QPointF(-1, -1));
    QCOMPARE(leave.modifiers, Qt::NoModifier);
    QCOMPARE(leave.device, QPointingDevice::primaryPointingDevice());
}

void TItemViewHelpersTest::scrollToCurrent()
{
    QListWidget list;
    for (int i = 0; i < 200; ++i)
        list.addItem(QStringLiteral("Item %1").arg(i));
    list.resize(200, 120);
    list.setAutoScroll(false);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentRow(150);
    const auto currentVisible = [&list] {
        return list.viewport()->rect().contains(list.visualItemRect(list.currentItem()));
    };
    QVERIFY(!currentVisible());

    ::scrollToCurrent(&list);
    QVERIFY(currentVisible());
}

QTEST_MAIN(TItemViewHelpersTest)
#include "tst_item_view_helpers.moc"
