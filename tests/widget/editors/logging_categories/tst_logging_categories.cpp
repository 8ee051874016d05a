// The logging categories of the user editors, the group box and the question option
// dialogs exist once the program has started, before any of their classes is used, so
// that the filter rules installed at start-up reach them.

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtTest/QtTest>

namespace {

QSet<QString> existing;

// Installing a filter runs it over every category that exists at that moment.
void collect(QLoggingCategory *category)
{
    existing.insert(QString::fromLatin1(category->categoryName()));
}

} // namespace

class tst_LoggingCategories : public QObject
{
    Q_OBJECT

private slots:
    void existAtStartUp_data();
    void existAtStartUp();
};

void tst_LoggingCategories::existAtStartUp_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"kd.admin.question_extract_options", "kd.admin.transpose_options_list",
                             "kd.admin.transpose_option_select", "kd.widget.edit_user", "kd.widget.group_box"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_LoggingCategories::existAtStartUp()
{
    QFETCH(QString, name);
    if (existing.isEmpty()) {
        const QLoggingCategory::CategoryFilter previous = QLoggingCategory::installFilter(collect);
        QLoggingCategory::installFilter(previous);
    }
    QVERIFY2(existing.contains(name), qPrintable(QStringList(existing.cbegin(), existing.cend()).join(QLatin1Char(' '))));
}

QTEST_MAIN(tst_LoggingCategories)
#include "tst_logging_categories.moc"
