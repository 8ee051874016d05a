#include "widget/forms/koldar_form.h"
#include "widget/forms/koldar_show_form.h"
#include "widget/forms/window_flags_helper.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"
#include "widget/skin/button_image_table.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtGui/QResizeEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

class TTestForm : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TTestForm(QWidget *parent = nullptr)
        : TKoldarForm(parent, defaultDialogFlags)
    {
    }

    using IMessageRoutines::owner;
    int retranslations = 0;

protected:
    void retranslateUi() override { ++retranslations; }
};

class TTestShowForm : public TKoldarShowForm
{
    Q_OBJECT

public:
    explicit TTestShowForm(QWidget *parent = nullptr)
        : TKoldarShowForm(parent, defaultDialogFlags)
    {
    }

    void done(int result) override
    {
        doneResults.append(result);
        TKoldarShowForm::done(result);
    }

    using IMessageRoutines::owner;
    QList<int> doneResults;
    int retranslations = 0;

protected:
    void retranslateUi() override { ++retranslations; }
};

// Screens that are placed differently on show; the bases know them by class name.
class TLessonViewer : public TTestShowForm
{
    Q_OBJECT
};

class TfrmNotePalette : public TTestShowForm
{
    Q_OBJECT
};

// Sends a key and tells whether the form took it.
bool keyAccepted(QWidget *form, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    event.setAccepted(true);
    QCoreApplication::sendEvent(form, &event);
    return event.isAccepted();
}

struct TButtons
{
    QToolButton *tool;
    QPushButton *plain;
    QPushButton *withText;
    QToolButton *optedOut;
    QCheckBox *check;
    QToolButton *ownIcon;
    QToolButton *unknown;
};

TButtons addButtons(QWidget *form)
{
    auto *layout = new QVBoxLayout(form);
    const auto add = [&](auto *button, const char *name) {
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        return button;
    };
    TButtons b;
    b.tool = add(new QToolButton, "btnAdd");
    b.plain = add(new QPushButton, "btnNext");
    b.withText = add(new QPushButton(QStringLiteral("Next")), "btnNext_2");
    b.optedOut = add(new QToolButton, "btnDelete");
    b.optedOut->setProperty("no-add-image", true);
    b.check = add(new QCheckBox, "btnEdit");
    b.ownIcon = add(new QToolButton, "btnCopy");
    b.ownIcon->setIcon(QIcon(QStringLiteral(":/images/tool_buttons/btn_help.png")));
    b.unknown = add(new QToolButton, "btnNoPicture");
    return b;
}

QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

} // namespace

class TestKoldarForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void sizeHint_data();
    void sizeHint();
    void dialogKeys();
    void showFormKeys();
    void showFormReturnKey();
    void finishing_data();
    void finishing();
    void closeWithoutDone();
    void retranslateOnLanguageChange();
    void buttonImagesOnPolish();
    void adjustSizeOnPolish();
    void showFormCentring();
    void centreKeptThroughAResize_data();
    void centreKeptThroughAResize();
    void oversizedDialogWarns();
    void windowFlagsHelperKeepsOnTop();
    void dialogDuringATask_data();
    void dialogDuringATask();
};

void TestKoldarForm::construction()
{
    TTestForm dialog;
    TTestShowForm frame;
    QCOMPARE(dialog.property("mobile"), QVariant(false));
    QCOMPARE(frame.property("mobile"), QVariant(false));
    QVERIFY(!dialog.owner());
    QVERIFY(dialog.messageTitle().isEmpty());
    QVERIFY(!dialog.storedSizeHint().isValid());
    QCOMPARE(frame.result(), 0);
    QCOMPARE(frame.showCount(), 0);
    QCOMPARE(dialog.windowFlags() & defaultDialogFlags, defaultDialogFlags);

    QWidget parent;
    TTestShowForm child(&parent);
    QCOMPARE(child.owner(), &parent);
    // Both bases answer to the message-box interface through the meta-object.
    QCOMPARE(qobject_cast<IMessageRoutines *>(&dialog), static_cast<IMessageRoutines *>(&dialog));
    QCOMPARE(qobject_cast<IMessageRoutines *>(&child), static_cast<IMessageRoutines *>(&child));
    QVERIFY(dialog.qt_metacast("IMessageRoutines"));
}

void TestKoldarForm::sizeHint_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<bool>("expands");
    QTest::newRow("large") << QSize(900, 700) << true;
    QTest::newRow("zero width is empty") << QSize(0, 500) << false;
    QTest::newRow("invalid") << QSize() << false;
}

void TestKoldarForm::sizeHint()
{
    QFETCH(QSize, stored);
    QFETCH(bool, expands);
    TTestForm dialog;
    TTestShowForm frame;
    const QSize dialogBase = dialog.sizeHint();
    const QSize frameBase = frame.sizeHint();
    dialog.setSizeHint(stored);
    frame.setSizeHint(stored.width(), stored.height());
    QCOMPARE(dialog.storedSizeHint(), stored);
    QCOMPARE(frame.storedSizeHint(), stored);
    QCOMPARE(dialog.sizeHint(), expands ? dialogBase.expandedTo(stored) : dialogBase);
    QCOMPARE(frame.sizeHint(), expands ? frameBase.expandedTo(stored) : frameBase);
    dialog.clearSizeHint();
    frame.clearSizeHint();
    QCOMPARE(dialog.sizeHint(), dialogBase);
    QCOMPARE(frame.sizeHint(), frameBase);
}

void TestKoldarForm::dialogKeys()
{
    TTestForm dialog;
    dialog.show();
    QVERIFY(keyAccepted(&dialog, Qt::Key_Escape, Qt::NoModifier));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    // With a modifier the key is the dialog base's, which does not use it.
    QVERIFY(!keyAccepted(&dialog, Qt::Key_Escape, Qt::ShiftModifier));
    QVERIFY(dialog.isVisible());
}

void TestKoldarForm::showFormKeys()
{
    TTestShowForm frame;
    QSignalSpy finished(&frame, &TTestShowForm::finished);
    frame.show();
    QVERIFY(keyAccepted(&frame, Qt::Key_Escape, Qt::NoModifier));
    QVERIFY(!keyAccepted(&frame, Qt::Key_Escape, Qt::ShiftModifier));
    QVERIFY(frame.isVisible());
    QCOMPARE(finished.count(), 0);
    // No default button: Return goes to the widget base.
    QVERIFY(!keyAccepted(&frame, Qt::Key_Return, Qt::NoModifier));
}

void TestKoldarForm::showFormReturnKey()
{
    TTestShowForm frame;
    auto *layout = new QVBoxLayout(&frame);
    auto *other = new QPushButton(QStringLiteral("Other"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(other);
    layout->addWidget(ok);
    ok->setDefault(true);
    QSignalSpy otherClicks(other, &QPushButton::clicked);
    QSignalSpy okClicks(ok, &QPushButton::clicked);
    frame.show();

    QVERIFY(keyAccepted(&frame, Qt::Key_Return, Qt::NoModifier));
    QCOMPARE(okClicks.count(), 1);
    QVERIFY(keyAccepted(&frame, Qt::Key_Enter, Qt::KeypadModifier));
    QCOMPARE(okClicks.count(), 2);
    // Enter without the keypad flag, and Return with a modifier, are not the default action.
    QVERIFY(!keyAccepted(&frame, Qt::Key_Enter, Qt::NoModifier));
    QVERIFY(!keyAccepted(&frame, Qt::Key_Return, Qt::ControlModifier));
    QCOMPARE(okClicks.count(), 2);

    // A disabled default button swallows the key without a click.
    ok->setEnabled(false);
    QVERIFY(keyAccepted(&frame, Qt::Key_Return, Qt::NoModifier));
    QCOMPARE(okClicks.count(), 2);
    QCOMPARE(otherClicks.count(), 0);

    // A hidden default button does not count.
    ok->setEnabled(true);
    ok->hide();
    QVERIFY(!keyAccepted(&frame, Qt::Key_Return, Qt::NoModifier));
    QCOMPARE(okClicks.count(), 2);
}

void TestKoldarForm::finishing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("rejected");
    QTest::newRow("accept") << "accept" << 1 << 1 << 0;
    QTest::newRow("reject") << "reject" << 0 << 0 << 1;
    QTest::newRow("done 5") << "done" << 5 << 0 << 0;
    QTest::newRow("done 1") << "done" << 1 << 1 << 0;
}

void TestKoldarForm::finishing()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    TTestShowForm frame;
    QSignalSpy finished(&frame, &TTestShowForm::finished);
    QSignalSpy accepted(&frame, &TTestShowForm::accepted);
    QSignalSpy rejected(&frame, &TTestShowForm::rejected);
    frame.show();
    if (how == QLatin1String("accept"))
        frame.accept();
    else if (how == QLatin1String("reject"))
        frame.reject();
    else
        frame.done(result);
    QVERIFY(!frame.isVisible());
    QCOMPARE(frame.result(), result);
    // accept and reject go through the overridable done.
    QCOMPARE(frame.doneResults, QList<int>{result});
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    QTEST(int(accepted.count()), "accepted");
    QTEST(int(rejected.count()), "rejected");
}

void TestKoldarForm::closeWithoutDone()
{
    TTestShowForm frame;
    QSignalSpy finished(&frame, &TTestShowForm::finished);
    QSignalSpy rejected(&frame, &TTestShowForm::rejected);
    frame.show();
    frame.close();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), 0);
    QCOMPARE(rejected.count(), 1);

    // The result stays from the last done.
    frame.show();
    frame.done(7);
    frame.show();
    frame.close();
    QCOMPARE(finished.last().first().toInt(), 7);
}

void TestKoldarForm::retranslateOnLanguageChange()
{
    TTestForm dialog;
    TTestShowForm frame;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    QCoreApplication::sendEvent(&frame, &change);
    QCOMPARE(dialog.retranslations, 1);
    QCOMPARE(frame.retranslations, 1);
}

void TestKoldarForm::buttonImagesOnPolish()
{
    TButtonImageTable *table = TButtonImageTable::instance();
    TTestForm dialog;
    TTestShowForm frame;
    for (QWidget *form : {static_cast<QWidget *>(&dialog), static_cast<QWidget *>(&frame)}) {
        const TButtons b = addButtons(form);
        const qint64 ownKey = b.ownIcon->icon().cacheKey();
        form->ensurePolished();
        const auto same = [](const QIcon &a, const QIcon &b) {
            return a.pixmap(QSize(32, 32), 1.0).toImage() == b.pixmap(QSize(32, 32), 1.0).toImage();
        };
        QVERIFY(same(b.tool->icon(), table->buttonIcon("btnAdd")));
        QVERIFY(b.tool->hasMouseTracking());
        QVERIFY(same(b.plain->icon(), table->buttonIcon("btnNext")));
        QVERIFY(b.withText->icon().isNull());
        QVERIFY(b.optedOut->icon().isNull());
        QVERIFY(b.check->icon().isNull());
        QCOMPARE(b.ownIcon->icon().cacheKey(), ownKey);
        QVERIFY(b.unknown->icon().isNull());
        QVERIFY(!b.unknown->hasMouseTracking());
    }
}

void TestKoldarForm::adjustSizeOnPolish()
{
    for (const bool noAdjust : {false, true}) {
        TTestShowForm frame;
        auto *layout = new QVBoxLayout(&frame);
        auto *content = new QWidget;
        content->setFixedSize(300, 200);
        layout->addWidget(content);
        if (noAdjust)
            frame.setProperty("no-adjust-size", true);
        frame.resize(123, 45);
        frame.ensurePolished();
        if (noAdjust)
            QCOMPARE(frame.size(), QSize(123, 45));
        else
            QCOMPARE(frame.size(), frame.sizeHint());
    }
}

void TestKoldarForm::centreKeptThroughAResize_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("oldSize");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QPoint>("expected");
    // Grown by 40 x 20, it moves back by half of that.
    QTest::newRow("grown") << true << QSize(160, 80) << QPoint(300, 300) << true << QPoint(280, 290);
    QTest::newRow("shrunk") << true << QSize(240, 120) << QPoint(300, 300) << true << QPoint(320, 310);
    // The resize of the first show comes before the form is placed: the centring sees it.
    QTest::newRow("before the first show") << false << QSize(160, 80) << QPoint(300, 300) << false << QPoint();
    QTest::newRow("from no size") << true << QSize() << QPoint(300, 300) << false << QPoint();
    // Never off the screen, the title bar least of all.
    QTest::newRow("at the corner") << true << QSize(100, 40) << QPoint(10, 10) << true << QPoint();
}

void TestKoldarForm::centreKeptThroughAResize()
{
    QFETCH(bool, shown);
    QFETCH(QSize, oldSize);
    QFETCH(QPoint, position);
    QFETCH(bool, kept);
    QFETCH(QPoint, expected);
    QWidget parent;
    parent.setGeometry(100, 100, 500, 400);
    TTestShowForm form(&parent);
    form.setWindowFlags(Qt::Window);
    form.resize(200, 100);
    if (shown) {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    form.move(position);
    const QRect screen = form.screen()->availableGeometry();
    if (kept && expected.isNull())
        expected = screen.topLeft();
    const QResizeEvent resize(form.size(), oldSize);
    const std::optional<QPoint> result = form.centreKeepingPosition(&resize);
    QCOMPARE(result.has_value(), kept);
    if (kept)
        QCOMPARE(*result, expected);
}

void TestKoldarForm::showFormCentring()
{
    QWidget parent;
    parent.setGeometry(100, 100, 500, 400);
    parent.show();
    const auto centred = [&parent](QWidget *form) {
        // Centring subtracts the frame size of the visible windows (typical values when
        // they cannot be measured).
        QPoint frame = parent.geometry().topLeft() - parent.frameGeometry().topLeft();
        if (frame.x() == 0 || frame.y() == 0 || frame.x() >= 10 || frame.y() >= 40)
            frame = QPoint(10, 40);
        const QPoint centre = parent.mapToGlobal(QPoint(250, 200));
        return form->pos() == centre - QPoint(form->width() / 2, form->height() / 2) - frame;
    };
    const auto showAgain = [](QWidget *form) {
        form->hide();
        form->move(0, 0);
        form->show();
    };

    TTestShowForm plain(&parent);
    plain.setWindowFlags(Qt::Window);
    plain.resize(200, 100);
    plain.show();
    QCOMPARE(plain.showCount(), 1);
    QVERIFY(centred(&plain));
    showAgain(&plain);
    QCOMPARE(plain.showCount(), 2);
    QVERIFY(centred(&plain));

    TLessonViewer viewer;
    viewer.setParent(&parent, Qt::Window);
    viewer.resize(200, 100);
    viewer.show();
    QVERIFY(centred(&viewer));
    showAgain(&viewer);
    QCOMPARE(viewer.pos(), QPoint(0, 0));

    TfrmNotePalette palette;
    palette.setParent(&parent, Qt::Window);
    palette.resize(200, 100);
    palette.move(5, 5);
    palette.show();
    QCOMPARE(palette.pos(), QPoint(5, 5));

    TTestShowForm fixed(&parent);
    fixed.setWindowFlags(Qt::Window);
    fixed.setProperty("no-adjust-size", true);
    fixed.resize(200, 100);
    fixed.move(7, 7);
    fixed.show();
    QCOMPARE(fixed.pos(), QPoint(7, 7));

    // A form inside another widget is left where its parent puts it.
    auto *embedded = new TTestShowForm(&parent);
    embedded->setWindowFlags(Qt::Widget);
    embedded->setGeometry(20, 30, 100, 50);
    embedded->show();
    QCOMPARE(embedded->showCount(), 1);
    QCOMPARE(embedded->pos(), QPoint(20, 30));
}

void TestKoldarForm::oversizedDialogWarns()
{
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    warnings.clear();
    TTestForm dialog;
    dialog.show();
    dialog.hide();
    QVERIFY(!warnings.contains(QStringLiteral("** Form exceeds desktop width or height")));
    const QRect available = dialog.screen()->availableGeometry();
    dialog.resize(available.width() + 100, 100);
    dialog.show();
    qInstallMessageHandler(previous);
    QVERIFY(warnings.contains(QStringLiteral("** Form exceeds desktop width or height")));
    // The check only reports; it neither moves nor shrinks the form.
    QCOMPARE(dialog.width(), available.width() + 100);
}

void TestKoldarForm::windowFlagsHelperKeepsOnTop()
{
    QWidget window;
    const Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint;
    window.setWindowFlags(flags);
    auto *helper = new TWindowFlagsHelper(&window, flags);
    window.installEventFilter(helper);
    window.show();
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.isVisible());

    helper->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());

    helper->applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.isVisible());

    // A second show does not apply it again: the helper took itself off at the first.
    window.hide();
    helper->applicationStateChanged(Qt::ApplicationInactive);
    window.setWindowFlags(flags);
    window.show();
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestKoldarForm::dialogDuringATask_data()
{
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("progressShown");
    // A modal dialog takes the task's window away before it can cover the dialog; a
    // dialog beside the program leaves the task's window to come as planned.
    QTest::newRow("modal") << true << false;
    QTest::newRow("modeless") << false << true;
}

void TestKoldarForm::dialogDuringATask()
{
    QFETCH(bool, modal);
    QFETCH(bool, progressShown);
    QWidget window;
    window.show();
    TLongRunningTask task(true, &window, QStringLiteral("Loading information"), true, 100);
    TProgressForm *progress = TLongRunningTask::sharedForm();
    QVERIFY(progress);
    TTestForm dialog(&window);
    bool progressSeen = false;
    QWidget *modalSeen = nullptr;
    // Looked at well after the task's delay, while the dialog is still open.
    QTimer::singleShot(400, &dialog, [&] {
        progressSeen = progress->isVisible();
        modalSeen = QApplication::activeModalWidget();
        dialog.accept();
    });
    if (modal) {
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(modalSeen, &dialog);
    } else {
        dialog.show();
        QTRY_VERIFY(!dialog.isVisible());
    }
    QCOMPARE(progressSeen, progressShown);
    QCOMPARE(progress->isVisible(), progressShown);
}

QTEST_MAIN(TestKoldarForm)
#include "tst_koldar_form.moc"
