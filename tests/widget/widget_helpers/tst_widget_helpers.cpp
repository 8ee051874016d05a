/*
 * Tests the free widget helpers and the refresh guard on small widgets that each test builds for
 * itself. Two pieces of state outlive a single test: the application's override cursor, which the
 * guard tests expect to find cleared again, and the list of invalidated layouts, which its one
 * reader empties before use. Several tests also pass null, which the helpers have to accept. Where
 * a test slot has the name of the helper it tests, the helper is called with a leading :: because
 * the member would otherwise hide it.
 */
#include "widget/helpers/high_contrast.h"
#include "widget/helpers/widget_helpers.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtGui/QFontInfo>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWizard>

namespace {

// Layout names in the order of their invalidate calls, repeats included. Building a layout adds
// entries too, so a test has to clear the list just before the call it watches.
QStringList invalidated;

// Records when the layout is invalidated, which activateLayouts does before it
// activates the layout.
class TRecordingLayout : public QVBoxLayout
{
public:
    TRecordingLayout(QWidget *parent, const QString &name)
        : QVBoxLayout(parent)
        , mName(name)
    {
    }

    void invalidate() override
    {
        invalidated.append(mName);
        // The base class still has to drop its cached sizes, or the layout would go on working
        // with old ones.
        QVBoxLayout::invalidate();
    }

private:
    QString mName;
};

// Qt returns null when no override cursor is set; BitmapCursor stands for that case here, so that
// a comparison with WaitCursor fails instead of reading through null.
Qt::CursorShape cursorShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

} // namespace

class TestWidgetHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refreshGuard();
    void refreshGuardKeepsWhatItFound();
    void refreshGuardOutlivesItsWidget();
    void activateLayoutsChildrenFirst();
    void focusNextChild();
    void focusNextChildFindsNone();
    void resolvedFont();
    void scrollBarExtent();
    void wizardButtonTexts_data();
    void wizardButtonTexts();
    void highContrast();
};

void TestWidgetHelpers::refreshGuard()
{
    QWidget widget;
    {
        TWidgetRefreshGuard guard(&widget);
        QVERIFY(!widget.updatesEnabled());
        QCOMPARE(cursorShape(), Qt::WaitCursor);
    }
    QVERIFY(widget.updatesEnabled());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    {
        // Without a widget the guard still shows the wait cursor and takes it back.
        TWidgetRefreshGuard guard(nullptr);
        QCOMPARE(cursorShape(), Qt::WaitCursor);
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestWidgetHelpers::refreshGuardKeepsWhatItFound()
{
    QWidget widget;
    {
        TWidgetRefreshGuard outer(&widget);
        {
            TWidgetRefreshGuard inner(&widget);
        }
        // Updates stay off until the outermost guard ends.
        QVERIFY(!widget.updatesEnabled());
        QCOMPARE(cursorShape(), Qt::WaitCursor);
    }
    QVERIFY(widget.updatesEnabled());

    // Updates that were off before the guard began have to stay off after it, so the guard may not
    // simply switch them on when it ends.
    widget.setUpdatesEnabled(false);
    {
        TWidgetRefreshGuard guard(&widget);
    }
    QVERIFY(!widget.updatesEnabled());
}

void TestWidgetHelpers::refreshGuardOutlivesItsWidget()
{
    auto *widget = new QWidget;
    {
        TWidgetRefreshGuard guard(widget);
        // The widget goes while the guard is still alive; the guard's end must then leave the
        // widget alone and still restore the cursor.
        delete widget;
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestWidgetHelpers::activateLayoutsChildrenFirst()
{
    QWidget top;
    auto *child = new QWidget;
    auto *grandchild = new QWidget;
    auto *topLayout = new TRecordingLayout(&top, QStringLiteral("top"));
    auto *childLayout = new TRecordingLayout(child, QStringLiteral("child"));
    new TRecordingLayout(grandchild, QStringLiteral("grandchild"));
    childLayout->addWidget(grandchild);
    topLayout->addWidget(child);
    // Drops what addWidget and the constructors have recorded, so that only activateLayouts fills
    // the list.
    invalidated.clear();
    activateLayouts(&top);
    QVERIFY(invalidated.contains(QStringLiteral("top")));
    // indexOf gives the first entry of a name, so later repeats do not matter: grandchild, child,
    // top gives 0 < 1 < 2.
    QVERIFY(invalidated.indexOf(QStringLiteral("grandchild")) < invalidated.indexOf(QStringLiteral("child")));
    QVERIFY(invalidated.indexOf(QStringLiteral("child")) < invalidated.indexOf(QStringLiteral("top")));
    // Null has to be accepted without a crash; there is no result to compare.
    activateLayouts(nullptr);
}

void TestWidgetHelpers::focusNextChild()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *disabled = new QLineEdit;
    disabled->setEnabled(false);
    auto *hidden = new QLineEdit;
    auto *label = new QLabel(QStringLiteral("Name"));
    auto *clickOnly = new QLineEdit;
    clickOnly->setFocusPolicy(Qt::ClickFocus);
    auto *target = new QLineEdit;
    // The order of adding is the order in the focus chain. Each of the four widgets before the
    // target is passed over for a different reason: disabled, hidden, no focus policy, and focus
    // by click but not by Tab.
    for (QWidget *w : {static_cast<QWidget *>(disabled), static_cast<QWidget *>(hidden), static_cast<QWidget *>(label),
                       static_cast<QWidget *>(clickOnly), static_cast<QWidget *>(target)})
        layout->addWidget(w);
    window.show();
    hidden->hide();
    QCOMPARE(::focusNextChild(&window), target);
    // Asks the window for its focus widget, which does not need the window to be active as
    // hasFocus would.
    QCOMPARE(window.focusWidget(), target);
    QVERIFY(!::focusNextChild(nullptr));
}

void TestWidgetHelpers::focusNextChildFindsNone()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit;
    auto *container = new QWidget;
    auto *inner = new QVBoxLayout(container);
    inner->addWidget(new QLabel(QStringLiteral("Nothing to type here")));
    auto *after = new QLineEdit;
    layout->addWidget(before);
    layout->addWidget(container);
    layout->addWidget(after);
    window.show();
    // The chain leaves the container before it meets anything that takes focus.
    QVERIFY(!::focusNextChild(container));
    // A widget alone comes back to itself.
    QLabel alone(QStringLiteral("alone"));
    // The focus chain is a ring, so a lone widget is its own successor and the search has to stop
    // there.
    QVERIFY(!::focusNextChild(&alone));
}

void TestWidgetHelpers::resolvedFont()
{
    QFont requested(QStringLiteral("Liberation Sans"), 13);
    requested.setBold(true);
    requested.setItalic(true);
    requested.setUnderline(true);
    const QFont font = ::resolvedFont(requested);
    const QFontInfo info(requested);
    // Compared with what QFontInfo reports and not with the requested name, so the test also holds
    // where that family is not installed.
    QCOMPARE(font.family(), info.family());
    QCOMPARE(font.pointSize(), 13);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    QVERIFY(font.underline());
    QVERIFY(!font.strikeOut());

    // A family that does not exist resolves to the one actually used.
    const QFont fallback = ::resolvedFont(QFont(QStringLiteral("No Such Family 4711")));
    QVERIFY(fallback.family() != QStringLiteral("No Such Family 4711"));
    QCOMPARE(fallback.family(), QFontInfo(QFont(QStringLiteral("No Such Family 4711"))).family());
}

void TestWidgetHelpers::scrollBarExtent()
{
    QCOMPARE(::scrollBarExtent(nullptr), 0);
    QScrollBar vertical(Qt::Vertical);
    QScrollBar horizontal(Qt::Horizontal);
    // A scroll bar's natural thickness is its extent.
    QVERIFY(::scrollBarExtent(&vertical) > 0);
    // The extent is measured across the bar: the width of a vertical one, the height of a
    // horizontal one.
    QCOMPARE(::scrollBarExtent(&vertical), vertical.sizeHint().width());
    QCOMPARE(::scrollBarExtent(&horizontal), horizontal.sizeHint().height());
}

void TestWidgetHelpers::wizardButtonTexts_data()
{
    // The style travels as an int and is cast back in the test, so the enum needs no metatype for
    // the column.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("next");
    QTest::newRow("modern") << int(QWizard::ModernStyle) << "&Next";
    QTest::newRow("classic") << int(QWizard::ClassicStyle) << "&Next >";
}

void TestWidgetHelpers::wizardButtonTexts()
{
    QFETCH(int, style);
    QFETCH(QString, next);
    QWizard wizard;
    wizard.setWizardStyle(QWizard::WizardStyle(style));
    QString nextText, finishText;
    setWizardButtonTexts(&wizard, &nextText, &finishText);
    QCOMPARE(wizard.button(QWizard::NextButton)->text(), next);
    QCOMPARE(wizard.button(QWizard::FinishButton)->text(), QStringLiteral("&Finish"));
    QCOMPARE(wizard.button(QWizard::BackButton)->text(), QStringLiteral("< &Back"));
    QCOMPARE(wizard.button(QWizard::CancelButton)->text(), QStringLiteral("Cancel"));
    // The returned texts carry neither the mnemonic nor the arrow: "&Next" and "&Next >" both give
    // "Next".
    QCOMPARE(nextText, QStringLiteral("Next"));
    QCOMPARE(finishText, QStringLiteral("Finish"));
    // Either text pointer may be null, and so may the wizard.
    setWizardButtonTexts(&wizard, nullptr, nullptr);
    setWizardButtonTexts(nullptr, &nextText, nullptr);
}

void TestWidgetHelpers::highContrast()
{
    QVERIFY(!isHighContrastEnabled());
    setHighContrastForced(true);
    QVERIFY(isHighContrastEnabled());
    // The forced setting outlasts the call, so it is taken back here, which also checks that the
    // starting state returns.
    setHighContrastForced(false);
    QVERIFY(!isHighContrastEnabled());
}

QTEST_MAIN(TestWidgetHelpers)
#include "tst_widget_helpers.moc"
