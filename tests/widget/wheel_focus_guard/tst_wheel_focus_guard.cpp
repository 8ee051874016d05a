/*
 * Checks that a wheel notch over an unfocused spin box or combo box scrolls the page and leaves
 * the value alone, while the same notch over a focused one changes the value and leaves the page
 * still. The guard is installed on the application before the first test and stays for the whole
 * run. QtTest calls init and cleanup around each test and each data row, so every row works on a
 * new scroll area. The two wheel tests look their widget up by object name, send one event through
 * turnWheel and compare the value and the scroll bar position.
 */
#include "widget/helpers/wheel_focus_guard.h"

#include <QtTest/QtTest>
#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

// A tall page in a scroll area with a spin box, a double spin box, an editable and a plain
// combo box half way down, as a settings page is; the wheel is turned over one of them as
// the window system sends it.
class TstWheelFocusGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void wheelWithoutFocusScrollsThePage_data();
    void wheelWithoutFocusScrollsThePage();
    void wheelWithFocusChangesTheValue_data();
    void wheelWithFocusChangesTheValue();
    void installedOnce();

private:
    // One notch of the wheel, down, over the widget's middle (its line edit's, when it has
    // one, where a pointer over it is), sent as the window system's is.
    void turnWheel(QWidget *over);
    QWidget *widgetNamed(const QString &name) const;
    QString valueOf(const QString &name) const;

    // Owns the page and, through Qt's parent links, every widget on it. It is set only between
    // init and cleanup, so the helpers that read it can be called only from there.
    std::unique_ptr<QScrollArea> mArea;
};

void TstWheelFocusGuard::initTestCase()
{
    TWheelFocusGuard::install(QCoreApplication::instance());
}

void TstWheelFocusGuard::init()
{
    mArea = std::make_unique<QScrollArea>();
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // This gap and the one at the end are each twice the 300 pixels the area is high, so the boxes
    // start out of sight and there is still room to scroll down once they are shown.
    layout->addSpacing(600);
    auto *spin = new QSpinBox(page);
    spin->setObjectName(QStringLiteral("spin"));
    spin->setRange(0, 500);
    spin->setValue(200);
    layout->addWidget(spin);
    auto *doubleSpin = new QDoubleSpinBox(page);
    doubleSpin->setObjectName(QStringLiteral("doubleSpin"));
    doubleSpin->setRange(0, 10);
    doubleSpin->setValue(5);
    layout->addWidget(doubleSpin);
    for (const bool editable : {false, true}) {
        auto *combo = new QComboBox(page);
        combo->setObjectName(editable ? QStringLiteral("editableCombo") : QStringLiteral("combo"));
        combo->setEditable(editable);
        combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        combo->setCurrentIndex(1);
        layout->addWidget(combo);
    }
    // Holds the focus when a test starts, so that none of the boxes under test has it.
    auto *other = new QLineEdit(page);
    other->setObjectName(QStringLiteral("other"));
    layout->addWidget(other);
    layout->addSpacing(600);
    // The area takes ownership of the page and sizes it from its layout, so the layout has to be
    // filled before this call.
    mArea->setWidget(page);
    mArea->resize(300, 300);
    mArea->show();
    QVERIFY(QTest::qWaitForWindowExposed(mArea.get()));
    // A widget has the focus only while its window is active, and activation can arrive late,
    // hence the waiting check at the end.
    QApplication::setActiveWindow(mArea.get());
    mArea->ensureWidgetVisible(spin, 0, 150);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
}

void TstWheelFocusGuard::cleanup()
{
    mArea.reset();
}

QWidget *TstWheelFocusGuard::widgetNamed(const QString &name) const
{
    return mArea->widget()->findChild<QWidget *>(name);
}

// The name has to be that of a spin box or a combo box, since whatever is not a spin box is read
// as a combo box.
QString TstWheelFocusGuard::valueOf(const QString &name) const
{
    QWidget *widget = widgetNamed(name);
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return QString::number(spin->value());
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
        return QString::number(spin->value());
    return qobject_cast<QComboBox *>(widget)->currentText();
}

void TstWheelFocusGuard::turnWheel(QWidget *over)
{
    QWidget *target = over;
    if (auto *edit = over->findChild<QLineEdit *>(); edit && edit->isVisible())
        target = edit;
    const QPointF local = QRectF(target->rect()).center();
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The event goes straight to notify because sendEvent would clear the spontaneous mark again.
    // From the target, notify passes an unaccepted wheel event on to the parents, which is how it
    // can reach the scroll area.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);
}

void TstWheelFocusGuard::wheelWithoutFocusScrollsThePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("spin box") << QStringLiteral("spin");
    QTest::newRow("double spin box") << QStringLiteral("doubleSpin");
    QTest::newRow("combo box") << QStringLiteral("combo");
    QTest::newRow("editable combo box") << QStringLiteral("editableCombo");
}

void TstWheelFocusGuard::wheelWithoutFocusScrollsThePage()
{
    QFETCH(QString, name);
    QWidget *widget = widgetNamed(name);
    QVERIFY(widget);
    mArea->ensureWidgetVisible(widget, 0, 100);
    const QString before = valueOf(name);
    // Read after ensureWidgetVisible, which may itself scroll the page.
    const int scrolled = mArea->verticalScrollBar()->value();
    turnWheel(widget);
    // The value stays, the focus is not taken, and the page scrolled down instead.
    QCOMPARE(valueOf(name), before);
    QVERIFY(!widget->hasFocus());
    QVERIFY2(mArea->verticalScrollBar()->value() > scrolled,
             qPrintable(QStringLiteral("%1 -> %2").arg(scrolled).arg(mArea->verticalScrollBar()->value())));
}

void TstWheelFocusGuard::wheelWithFocusChangesTheValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");
    // One notch down is one step: 200 becomes 199, 5.0 becomes 4.0, printed as 4, and index 1 of
    // the combo boxes becomes 2, the third entry.
    QTest::newRow("spin box") << QStringLiteral("spin") << QStringLiteral("199");
    QTest::newRow("double spin box") << QStringLiteral("doubleSpin") << QStringLiteral("4");
    QTest::newRow("combo box") << QStringLiteral("combo") << QStringLiteral("three");
    QTest::newRow("editable combo box") << QStringLiteral("editableCombo") << QStringLiteral("three");
}

void TstWheelFocusGuard::wheelWithFocusChangesTheValue()
{
    QFETCH(QString, name);
    QFETCH(QString, after);
    QWidget *widget = widgetNamed(name);
    mArea->ensureWidgetVisible(widget, 0, 100);
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    const int scrolled = mArea->verticalScrollBar()->value();
    turnWheel(widget);
    QCOMPARE(valueOf(name), after);
    QCOMPARE(mArea->verticalScrollBar()->value(), scrolled);
}

void TstWheelFocusGuard::installedOnce()
{
    // The main window installs it at each start; one guard watches.
    TWheelFocusGuard::install(QCoreApplication::instance());
    // Counts direct children of the application, so the guard has to be parented to it for this to
    // find one.
    QCOMPARE(QCoreApplication::instance()->findChildren<TWheelFocusGuard *>(QString(), Qt::FindDirectChildrenOnly).size(),
             1);
    // A wheel does not give the focus, as a click still does.
    auto *spin = qobject_cast<QSpinBox *>(widgetNamed(QStringLiteral("spin")));
    // A spin box starts with WheelFocus, so StrongFocus, which covers Tab and click, shows that
    // the guard changed the policy.
    QCOMPARE(spin->focusPolicy(), Qt::StrongFocus);
}

// Creates the application before the test object runs, so instance() is set when initTestCase
// passes it on.
QTEST_MAIN(TstWheelFocusGuard)
#include "tst_wheel_focus_guard.moc"
