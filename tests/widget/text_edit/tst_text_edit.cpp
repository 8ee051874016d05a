/*
 * Checks that the text edit asks for no more than 20 by 20 pixels, and that switching it to
 * read-only changes its style sheet look without further help.
 */
#include "widget/controls/text_edit.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

class TTextEditTest : public QObject
{
    Q_OBJECT

private slots:
    void layoutDecidesSize();
    void readOnlyRestylesAtOnce();
};

void TTextEditTest::layoutDecidesSize()
{
    TTextEdit edit;
    QCOMPARE(edit.sizeHint(), QSize(20, 20));
    QCOMPARE(edit.minimumSizeHint(), QSize(20, 20));

    // A plain text edit asks for far more; ours shrinks with its window.
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    // With the default margins the form would need more than the 20 by 20 of the edit.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *inside = new TTextEdit(&form);
    layout->addWidget(inside);
    QVERIFY(QTextEdit().sizeHint().height() > 20);
    QCOMPARE(form.minimumSizeHint(), QSize(20, 20));
}

void TTextEditTest::readOnlyRestylesAtOnce()
{
    qApp->setStyleSheet(QStringLiteral("TTextEdit { background: white; border: none; }"
                                       "TTextEdit[readonly=\"true\"] { background: rgb(128, 128, 128); }"));
    TTextEdit edit;
    edit.resize(60, 40);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The centre of the 60 by 40 widget, where only the background is painted.
    QCOMPARE(edit.grab().toImage().pixelColor(30, 20), QColor(Qt::white));

    edit.setReadOnly(true);
    QVERIFY(edit.property("readonly").toBool());
    QCOMPARE(edit.grab().toImage().pixelColor(30, 20), QColor(128, 128, 128));
    // The style sheet belongs to the whole application, so it would reach later tests.
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TTextEditTest)
#include "tst_text_edit.moc"
