#include "widget/controls/stacked_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QVBoxLayout>

namespace {

class TFixedPage : public QWidget
{
public:
    TFixedPage(const QSize &hint, const QSize &minimum)
        : mHint(hint)
        , mMinimum(minimum)
    {
    }
    QSize sizeHint() const override { return mHint; }
    QSize minimumSizeHint() const override { return mMinimum; }

private:
    QSize mHint;
    QSize mMinimum;
};

} // namespace

class TStackedWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void hintsFollowCurrentPageWhenAsked();
    void switchingPagesInvalidatesLayout();
};

void TStackedWidgetTest::hintsFollowCurrentPageWhenAsked()
{
    TStackedWidget stack;
    stack.addWidget(new TFixedPage(QSize(50, 40), QSize(30, 20)));
    stack.addWidget(new TFixedPage(QSize(400, 300), QSize(200, 150)));
    stack.setCurrentIndex(0);

    QVERIFY(stack.sizeHint().width() >= 400);
    QVERIFY(stack.minimumSizeHint().width() >= 200);

    stack.setProperty("adjustSizeToCurrent", true);
    QVERIFY(stack.adjustSizeToCurrent());
    QCOMPARE(stack.sizeHint(), QSize(50, 40));
    QCOMPARE(stack.minimumSizeHint(), QSize(30, 20));
    stack.setCurrentIndex(1);
    QCOMPARE(stack.sizeHint(), QSize(400, 300));
}

void TStackedWidgetTest::switchingPagesInvalidatesLayout()
{
    QWidget form;
    auto *outer = new QVBoxLayout(&form);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *stack = new TStackedWidget(&form);
    outer->addWidget(stack);
    stack->addWidget(new TFixedPage(QSize(50, 40), QSize(30, 20)));
    stack->addWidget(new TFixedPage(QSize(400, 300), QSize(200, 150)));
    stack->setFitCurrentPage(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.sizeHint(), QSize(50, 40));

    // The form's layout asks again once the stack's layout request is handled.
    stack->setCurrentIndex(1);
    QTRY_COMPARE(form.sizeHint(), QSize(400, 300));
    stack->setCurrentIndex(0);
    QTRY_COMPARE(form.sizeHint(), QSize(50, 40));
}

QTEST_MAIN(TStackedWidgetTest)
#include "tst_stacked_widget.moc"
