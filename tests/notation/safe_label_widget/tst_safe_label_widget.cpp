#include "notation/controls/safe_label_widget.h"

#include <QtTest/QtTest>

// Rich label texts are measured by the document that draws them, so line breaks written
// as markup take as many lines as plain line breaks do.
class TestSafeLabelWidget : public QObject
{
    Q_OBJECT

private slots:
    void heightCountsMarkupLines_data();
    void heightCountsMarkupLines();
    void plainTextKeepsTheLabelsOwnHeight();
};

void TestSafeLabelWidget::heightCountsMarkupLines_data()
{
    QTest::addColumn<QString>("rich");
    QTest::addColumn<QString>("plain");
    QTest::newRow("two lines") << QStringLiteral("<b>Adagio</b><br>cresc.") << QStringLiteral("Adagio\ncresc.");
    QTest::newRow("three lines") << QStringLiteral("I<br>IV<br><i>V</i>") << QStringLiteral("I\nIV\nV");
}

void TestSafeLabelWidget::heightCountsMarkupLines()
{
    QFETCH(QString, rich);
    QFETCH(QString, plain);
    TSafeLabelWidget oneLine;
    oneLine.setText(QStringLiteral("<b>Adagio</b>"));
    TSafeLabelWidget richLabel;
    richLabel.setText(rich);
    TSafeLabelWidget plainLabel;
    plainLabel.setText(plain);

    const int lineHeight = oneLine.heightForWidth(QWIDGETSIZE_MAX);
    const int richHeight = richLabel.heightForWidth(QWIDGETSIZE_MAX);
    QVERIFY(lineHeight > 0);
    // Every markup line break adds a line: at least one more line height each.
    const int breaks = int(rich.count(QStringLiteral("<br>")));
    QVERIFY2(richHeight >= lineHeight + breaks * (lineHeight * 3 / 4),
             qPrintable(QStringLiteral("%1 vs one line %2").arg(richHeight).arg(lineHeight)));
    // And as much as the same lines written as plain text, give or take a pixel a line.
    QVERIFY(qAbs(richHeight - plainLabel.heightForWidth(QWIDGETSIZE_MAX)) <= breaks + 1);
    // The size hint, which places the label, agrees.
    QCOMPARE(richLabel.sizeHint().height(), richHeight);
}

void TestSafeLabelWidget::plainTextKeepsTheLabelsOwnHeight()
{
    TSafeLabelWidget label;
    label.setText(QStringLiteral("Allegro"));
    QLabel reference;
    reference.setFont(label.font());
    reference.setText(QStringLiteral("Allegro"));
    QCOMPARE(label.heightForWidth(200), reference.heightForWidth(200));
}

QTEST_MAIN(TestSafeLabelWidget)
#include "tst_safe_label_widget.moc"
