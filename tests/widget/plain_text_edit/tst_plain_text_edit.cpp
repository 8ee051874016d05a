/*
 * Checks that a plain text edit asks for only 20 by 20 pixels whatever it contains, leaving its
 * real size to the layout.
 */
#include "widget/controls/plain_text_edit.h"

#include <QtTest/QtTest>
#include <QtWidgets/QVBoxLayout>

class TPlainTextEditTest : public QObject
{
    Q_OBJECT

private slots:
    void layoutDecidesSize();
};

void TPlainTextEditTest::layoutDecidesSize()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    // Margins would be added to the form's size hint, which must equal the edit's own.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *edit = new TPlainTextEdit(&form);
    edit->setPlainText(QStringLiteral("Several lines\nof text\nthat would\nask for room"));
    layout->addWidget(edit);

    QCOMPARE(edit->sizeHint(), QSize(20, 20));
    QCOMPARE(edit->minimumSizeHint(), QSize(20, 20));
    QVERIFY(QPlainTextEdit().sizeHint().height() > 20);
    QCOMPARE(form.sizeHint(), QSize(20, 20));
}

QTEST_MAIN(TPlainTextEditTest)
#include "tst_plain_text_edit.moc"
