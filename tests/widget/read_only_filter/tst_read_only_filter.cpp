/*
 * Checks an event filter that keeps user input from a widget without disabling it. The tests send
 * real input to a line edit, hand bare events straight to eventFilter(), and let one filter serve
 * two widgets. A result of true means that the event is swallowed and never reaches the widget.
 */
#include "widget/drill/read_only_filter.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

class TReadOnlyFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void inputChangesNothing();
    void eventTypes_data();
    void eventTypes();
    void oneFilterWatchesManyWidgets();
};

void TReadOnlyFilterTest::inputChangesNothing()
{
    QLineEdit edit(QStringLiteral("answer"));
    // The filter is a child of the edit although both are on the stack. It is declared later and
    // so destroyed first, which takes it off the edit's child list before the edit deletes its
    // children.
    TReadOnlyFilter filter(&edit);
    edit.installEventFilter(&filter);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    QTest::keyClicks(&edit, QStringLiteral("xyz"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Select-all and the double click would leave the text as it is but mark it, hence the check
    // for a selection below.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::mouseDClick(&edit, Qt::LeftButton);
    QCOMPARE(edit.text(), QStringLiteral("answer"));
    QVERIFY(!edit.hasSelectedText());
    QVERIFY(edit.isEnabled());
}

void TReadOnlyFilterTest::eventTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("swallowed");
    const QList<QEvent::Type> swallowed{
        QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseMove,
        QEvent::KeyPress,         QEvent::KeyRelease,         QEvent::Wheel,               QEvent::ContextMenu,
        QEvent::TabletMove,       QEvent::TabletPress,        QEvent::TabletRelease,       QEvent::TouchBegin,
        QEvent::TouchUpdate,      QEvent::TouchEnd,           QEvent::TouchCancel};
    for (QEvent::Type type : swallowed)
        QTest::addRow("swallows %d", int(type)) << int(type) << true;
    // Painting, focus, hover and tool tips still work, so the widget looks alive. ShortcutOverride
    // may pass because the KeyPress after it is swallowed.
    const QList<QEvent::Type> passed{QEvent::Paint,       QEvent::Resize,     QEvent::FocusIn, QEvent::FocusOut,
                                     QEvent::HoverEnter,  QEvent::HoverMove,  QEvent::ToolTip, QEvent::Show,
                                     QEvent::ShortcutOverride};
    for (QEvent::Type type : passed)
        QTest::addRow("passes %d", int(type)) << int(type) << false;
}

void TReadOnlyFilterTest::eventTypes()
{
    QFETCH(int, type);
    QFETCH(bool, swallowed);

    QWidget widget;
    TReadOnlyFilter filter;
    // The event carries nothing but its type, so the filter has to decide by type() alone, without
    // casting to a mouse or key event.
    QEvent event{QEvent::Type(type)};
    QCOMPARE(filter.eventFilter(&widget, &event), swallowed);
}

void TReadOnlyFilterTest::oneFilterWatchesManyWidgets()
{
    QWidget host;
    auto *filter = new TReadOnlyFilter(&host);
    auto *combo = new QComboBox(&host);
    // Adding items to an empty combo box makes the first one current, so the index is 0 before any
    // input.
    combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    auto *edit = new QLineEdit(&host);
    combo->installEventFilter(filter);
    edit->installEventFilter(filter);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QTest::keyClick(combo, Qt::Key_Down);
    // A turn of -120 is one notch down, which would select the next item just as the Down key
    // would.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QTest::keyClicks(edit, QStringLiteral("typed"));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(edit->text(), QString());
}

QTEST_MAIN(TReadOnlyFilterTest)
#include "tst_read_only_filter.moc"
