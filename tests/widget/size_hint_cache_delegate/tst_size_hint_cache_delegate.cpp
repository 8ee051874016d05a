#include "widget/delegates/size_hint_cache_delegate.h"

#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

namespace {

const QString LongText = QStringLiteral("a name long enough to wrap in a narrow column of the table");

// Rows that repeat a few texts, the long one in a narrow and in a wide column, and one
// cell in a bold font, so that a size kept for the wrong width or font shows.
void fill(QTableWidget &table, bool wordWrap, const QString &styleSheet)
{
    table.setStyleSheet(styleSheet);
    table.setWordWrap(wordWrap);
    table.setColumnCount(3);
    table.setRowCount(12);
    for (int row = 0; row < table.rowCount(); ++row) {
        table.setItem(row, 0, new QTableWidgetItem(row % 3 == 0 ? LongText : QStringLiteral("short")));
        table.setItem(row, 1, new QTableWidgetItem(row % 4 == 1 ? LongText : QString::number(row % 2)));
        auto *last = new QTableWidgetItem(row % 5 == 2 ? LongText : QStringLiteral("x"));
        if (row == 7) {
            QFont bold = last->font();
            bold.setBold(true);
            bold.setPointSize(bold.pointSize() * 2);
            last->setFont(bold);
            last->setText(QStringLiteral("short"));
        }
        table.setItem(row, 2, last);
    }
    // Rows whose size a shortcut gets wrong: a line break, a text that wraps only
    // beside its icon or check box, a font of another size and slant, letters another font
    // draws, and texts growing across the width where the wide column starts to wrap.
    const int extra = table.rowCount();
    table.setRowCount(extra + 8 + 24);
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::darkGreen);
    table.setIconSize(QSize(20, 20));
    table.setItem(extra, 0, new QTableWidgetItem(QStringLiteral("two\nlines")));
    table.setItem(extra + 1, 0, new QTableWidgetItem(QIcon(pixmap), QStringLiteral("short")));
    table.setItem(extra + 2, 2, new QTableWidgetItem(QIcon(pixmap), QStringLiteral("xx xx")));
    auto *checked = new QTableWidgetItem(QStringLiteral("xx xx xx"));
    checked->setCheckState(Qt::Checked);
    table.setItem(extra + 3, 2, checked);
    auto *italic = new QTableWidgetItem(QStringLiteral("slanted"));
    QFont slanted = italic->font();
    slanted.setItalic(true);
    slanted.setPointSize(slanted.pointSize() + 7);
    italic->setFont(slanted);
    table.setItem(extra + 4, 1, italic);
    table.setItem(extra + 5, 1, new QTableWidgetItem(QStringLiteral("Tokyo \u6771\u4eac")));
    table.setItem(extra + 6, 1, new QTableWidgetItem(QStringLiteral("\u0645\u0631\u062d\u0628\u0627")));
    auto *small = new QTableWidgetItem(QStringLiteral("small"));
    QFont smallCaps = small->font();
    smallCaps.setCapitalization(QFont::SmallCaps);
    small->setFont(smallCaps);
    table.setItem(extra + 7, 0, small);
    for (int words = 1; words <= 24; ++words)
        table.setItem(extra + 7 + words, 1,
                      new QTableWidgetItem(QStringLiteral("wide ").repeated(words).trimmed()));
    // Texts growing by a narrow letter, so that one of them ends within a pixel or two of
    // where its second word no longer fits: alone, beside an icon and beside a check box.
    const int fine = table.rowCount();
    table.setColumnCount(5);
    table.setRowCount(fine + 3 * 40);
    for (int letters = 1; letters <= 40; ++letters) {
        const QString text = QStringLiteral("ww ") + QStringLiteral("i").repeated(letters);
        const int row = fine + 3 * (letters - 1);
        table.setItem(row, 2, new QTableWidgetItem(QIcon(pixmap), text));
        auto *box = new QTableWidgetItem(text);
        box->setCheckState(Qt::Unchecked);
        table.setItem(row + 1, 3, box);
        table.setItem(row + 2, 4, new QTableWidgetItem(text));
    }
    // Cells equal to an earlier cell of their column in all but one value: a larger font,
    // a picture, a check box, or the number shown.
    const int alike = table.rowCount();
    table.setColumnCount(7);
    table.setRowCount(alike + 6);
    const QString same = QStringLiteral("alike");
    table.setItem(alike, 1, new QTableWidgetItem(same));
    auto *larger = new QTableWidgetItem(same);
    QFont largerFont = larger->font();
    largerFont.setPointSize(largerFont.pointSize() * 2);
    larger->setFont(largerFont);
    table.setItem(alike + 1, 1, larger);
    table.setItem(alike + 2, 1, new QTableWidgetItem(QIcon(pixmap), same));
    table.setItem(alike, 5, new QTableWidgetItem(same));
    auto *ticked = new QTableWidgetItem(same);
    ticked->setCheckState(Qt::Checked);
    table.setItem(alike + 3, 5, ticked);
    auto *fewDigits = new QTableWidgetItem;
    fewDigits->setData(Qt::DisplayRole, 7);
    table.setItem(alike + 4, 6, fewDigits);
    auto *manyDigits = new QTableWidgetItem;
    manyDigits->setData(Qt::DisplayRole, 1234567890);
    table.setItem(alike + 5, 6, manyDigits);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.setColumnWidth(0, 60);
    table.setColumnWidth(1, 400);
    table.setColumnWidth(2, 90);
    table.setColumnWidth(3, 90);
    table.setColumnWidth(4, 70);
    table.setColumnWidth(5, 60);
    table.setColumnWidth(6, 60);
    table.resize(900, 600);
}

} // namespace

class TSizeHintCacheDelegateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizesMatchTheStyle_data();
    void sizesMatchTheStyle();
    void styleChangeAfterScopeIsSeen();
};

void TSizeHintCacheDelegateTest::sizesMatchTheStyle_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QString>("styleSheet");

    const QString padding = QStringLiteral("QTableView::item { padding: 6px; }");
    QTest::newRow("wrapping") << true << QString();
    QTest::newRow("not wrapping") << false << QString();
    QTest::newRow("wrapping, item padding") << true << padding;
}

void TSizeHintCacheDelegateTest::sizesMatchTheStyle()
{
    QFETCH(bool, wordWrap);
    QFETCH(QString, styleSheet);

    QTableWidget plain;
    fill(plain, wordWrap, styleSheet);
    plain.resizeRowsToContents();
    QList<int> plainHeights;
    for (int row = 0; row < plain.rowCount(); ++row)
        plainHeights << plain.rowHeight(row);
    plain.resizeColumnsToContents();

    QTableWidget cached;
    fill(cached, wordWrap, styleSheet);
    auto *delegate = new TSizeHintCacheDelegate(&cached);
    cached.setItemDelegate(delegate);
    QList<int> heights;
    {
        const TSizeHintCacheDelegate::TScope scope(delegate);
        cached.resizeRowsToContents();
        for (int row = 0; row < cached.rowCount(); ++row)
            heights << cached.rowHeight(row);
        cached.resizeColumnsToContents();
    }

    QCOMPARE(heights, plainHeights);
    for (int column = 0; column < plain.columnCount(); ++column)
        QCOMPARE(cached.columnWidth(column), plain.columnWidth(column));
    const QSet<int> distinct(plainHeights.cbegin(), plainHeights.cend());
    // The fixture is only telling when its rows differ in height.
    QVERIFY(distinct.size() > 1);
}

void TSizeHintCacheDelegateTest::styleChangeAfterScopeIsSeen()
{
    QTableWidget table;
    fill(table, true, QStringLiteral("QTableView::item { padding: 0px; }"));
    auto *delegate = new TSizeHintCacheDelegate(&table);
    table.setItemDelegate(delegate);
    {
        const TSizeHintCacheDelegate::TScope scope(delegate);
        table.resizeRowsToContents();
    }
    const int before = table.rowHeight(4);
    table.setStyleSheet(QStringLiteral("QTableView::item { padding: 20px; }"));
    {
        const TSizeHintCacheDelegate::TScope scope(delegate);
        table.resizeRowsToContents();
    }

    QTableWidget plain;
    fill(plain, true, QStringLiteral("QTableView::item { padding: 20px; }"));
    plain.resizeRowsToContents();
    QCOMPARE(table.rowHeight(4), plain.rowHeight(4));
    QVERIFY(table.rowHeight(4) > before);
}

QTEST_MAIN(TSizeHintCacheDelegateTest)
#include "tst_size_hint_cache_delegate.moc"
