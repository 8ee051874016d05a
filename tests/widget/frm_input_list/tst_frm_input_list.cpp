#include "widget/controls/frm_input_list.h"

#include "core/int_text_list.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

// Plays the user's part once a modal window is up: message boxes are read and closed,
// and the chooser gets the script's actions.
class TModalScript : public QObject
{
public:
    std::function<void(TfrmInputList *)> chooserActions;
    QStringList boxTexts;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(object)) {
            boxTexts.append(box->text());
            QMetaObject::invokeMethod(box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        } else if (auto *chooser = qobject_cast<TfrmInputList *>(object); chooser && chooserActions) {
            QMetaObject::invokeMethod(chooser, [this, chooser] { chooserActions(chooser); }, Qt::QueuedConnection);
        }
        return false;
    }
};

TListWidget *listBox(TfrmInputList *chooser)
{
    return chooser->findChild<TListWidget *>(QStringLiteral("listBox"));
}

void clickSelect(TfrmInputList *chooser)
{
    chooser->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
}

const TIntTextList courses{{7, QStringLiteral("Harmony")}, {3, QStringLiteral("Rhythm")}, {9, QStringLiteral("Ear")}};

} // namespace

class TfrmInputListTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formShowsCallerTexts();
    void selectValuesReturnsSelection_data();
    void selectValuesReturnsSelection();
    void nothingSelectedWarnsAndStaysOpen_data();
    void nothingSelectedWarnsAndStaysOpen();
    void singleSelectionWarning();

private:
    TModalScript mScript;
};

void TfrmInputListTest::init()
{
    mScript.boxTexts.clear();
    mScript.chooserActions = nullptr;
    qApp->installEventFilter(&mScript);
}

void TfrmInputListTest::cleanup()
{
    qApp->removeEventFilter(&mScript);
}

void TfrmInputListTest::formShowsCallerTexts()
{
    TfrmInputList chooser(nullptr, courses, QStringLiteral("Course Selection"), QStringLiteral("Pick courses."),
                          false);
    QCOMPARE(chooser.objectName(), QStringLiteral("frmInputList"));
    QCOMPARE(chooser.windowTitle(), QStringLiteral(" "));
    QCOMPARE(chooser.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Course Selection"));
    QCOMPARE(chooser.findChild<QLabel *>(QStringLiteral("lblInstructions"))->text(), QStringLiteral("Pick courses."));
    QCOMPARE(chooser.findChild<QPushButton *>(QStringLiteral("btnOk"))->text(), QStringLiteral("Select"));
    QCOMPARE(listBox(&chooser)->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(listBox(&chooser)->count(), 3);
    QCOMPARE(listBox(&chooser)->rowValue(2), 9);

    // A language change keeps the caller's texts.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&chooser, &change);
    QCOMPARE(chooser.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Course Selection"));
    QCOMPARE(chooser.windowTitle(), QStringLiteral(" "));
}

void TfrmInputListTest::selectValuesReturnsSelection_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("values");

    QTest::newRow("one") << QList<int>{1} << QList<int>{3};
    // In the order the selection lists the rows.
    QTest::newRow("several") << QList<int>{2, 0} << QList<int>{9, 7};
}

void TfrmInputListTest::selectValuesReturnsSelection()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, values);

    QSize minimum;
    mScript.chooserActions = [&](TfrmInputList *chooser) {
        minimum = chooser->minimumSize();
        TListWidget *list = listBox(chooser);
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        list->selectionModel()->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
        clickSelect(chooser);
    };
    const QList<int> result = TfrmInputList::selectValues(nullptr, courses, QStringLiteral("Course Selection"),
                                                          QStringLiteral("Pick."), 400, 300);
    QCOMPARE(result, values);
    QCOMPARE(minimum, QSize(400, 300));
    QVERIFY(mScript.boxTexts.isEmpty());
}

void TfrmInputListTest::nothingSelectedWarnsAndStaysOpen_data()
{
    QTest::addColumn<TIntTextList>("list");
    QTest::newRow("entries, none selected") << courses;
    QTest::newRow("empty list") << TIntTextList();
}

void TfrmInputListTest::nothingSelectedWarnsAndStaysOpen()
{
    QFETCH(TIntTextList, list);

    bool stayedOpen = false;
    mScript.chooserActions = [&](TfrmInputList *chooser) {
        listBox(chooser)->selectionModel()->clearSelection();
        clickSelect(chooser);
        stayedOpen = chooser->isVisible();
        // The close button is the only other way out.
        chooser->close();
    };
    const QList<int> result =
        TfrmInputList::selectValues(nullptr, list, QStringLiteral("Course Selection"), QString(), 400, 300);
    QVERIFY(stayedOpen);
    QCOMPARE(mScript.boxTexts, QStringList{QStringLiteral("Please select at least one entry.")});
    QVERIFY(result.isEmpty());
}

void TfrmInputListTest::singleSelectionWarning()
{
    TfrmInputList chooser(nullptr, courses, QString(), QString(), false);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    listBox(&chooser)->selectionModel()->clearSelection();
    QSignalSpy accepted(&chooser, &QDialog::accepted);

    clickSelect(&chooser);
    QCOMPARE(mScript.boxTexts, QStringList{QStringLiteral("Please select an entry.")});
    QCOMPARE(accepted.size(), 0);

    listBox(&chooser)->setCurrentRow(1);
    clickSelect(&chooser);
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(mScript.boxTexts.size(), 1);
}

QTEST_MAIN(TfrmInputListTest)
#include "tst_frm_input_list.moc"
