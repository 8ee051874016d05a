// The dialog that hosts one widget: a widget that refuses its close keeps the dialog open,
// the widget's message boxes come up over the dialog, the title bar carries a single space,
// and a stored preferred size fits the dialog into its parent.

#include "forms/admin/admin_form_koldar.h"

#include "message_box_catcher.h"
#include "widget/message/message_routines.h"

#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>

namespace {

// A settings widget with the message-box routines, built without a parent, as callers
// build the widget they wrap; its close is refused while it is told to.
class THostedWidget : public QFrame, public IMessageRoutines
{
    Q_OBJECT
    Q_INTERFACES(IMessageRoutines)

public:
    THostedWidget()
        : IMessageRoutines(nullptr)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(9, 9, 9, 9);
    }

    bool refuseClose = false;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

constexpr Qt::WindowFlags DialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

} // namespace

class TstAdminFormKoldar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closeGoesToTheWidgetFirst_data();
    void closeGoesToTheWidgetFirst();
    void widgetBoxesComeUpOverTheDialog();
    void preferredSizeFitsIntoTheParent();
};

void TstAdminFormKoldar::closeGoesToTheWidgetFirst_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("widget refuses") << true;
    QTest::newRow("widget accepts") << false;
}

void TstAdminFormKoldar::closeGoesToTheWidgetFirst()
{
    QFETCH(bool, refuse);
    auto *widget = new THostedWidget;
    widget->refuseClose = refuse;
    TAdminFormKoldar dialog(widget, nullptr, DialogFlags);
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QCOMPARE(dialog.content(), widget);
    QCOMPARE(widget->parentWidget(), &dialog);
    QCOMPARE(widget->layout()->contentsMargins(), QMargins());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.close();
    QCOMPARE(widget->closes, 1);
    QCOMPARE(dialog.isVisible(), refuse);
    QCOMPARE(finished.count(), refuse ? 0 : 1);
}

void TstAdminFormKoldar::widgetBoxesComeUpOverTheDialog()
{
    auto *widget = new THostedWidget;
    TAdminFormKoldar dialog(widget, nullptr, DialogFlags);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget *boxParent = nullptr;
    TMessageBoxCatcher catcher([&boxParent] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                boxParent = box->parentWidget();
        }
    });
    widget->warning(QStringLiteral("Check the settings."));
    QCOMPARE(catcher.texts, QStringList{QStringLiteral("Check the settings.")});
    QCOMPARE(boxParent, &dialog);
}

void TstAdminFormKoldar::preferredSizeFitsIntoTheParent()
{
    QWidget parent;
    parent.resize(900, 700);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    TAdminFormKoldar dialog(new THostedWidget, &parent, DialogFlags);
    dialog.setSizeHint(2000, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // As wide as the parent leaves inside its margins and the dialog's frame, no taller than
    // preferred.
    const QMargins frame(dialog.geometry().left() - dialog.frameGeometry().left(),
                         dialog.geometry().top() - dialog.frameGeometry().top(),
                         dialog.frameGeometry().right() - dialog.geometry().right(),
                         dialog.frameGeometry().bottom() - dialog.geometry().bottom());
    QCOMPARE(dialog.width(), 900 - 2 * 20 - frame.left() - frame.right());
    QCOMPARE(dialog.height(), 300);
}

QTEST_MAIN(TstAdminFormKoldar)
#include "tst_admin_form_koldar.moc"
