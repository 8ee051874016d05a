/*
 * Runs the part-writing rule set editor over a packaged test database to which two school-made
 * rule sets are added, and checks what it lists, which row it makes current and that closing it
 * ends its modal loop. The database is opened once in initTestCase and lent through one session to
 * a new editor in each test. The data function supplies pairs of requested and expected numbers,
 * with -1 meaning whichever rule set is listed first.
 */
#include "application/session/app_session.h"
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"
#include "widget/value/table_widget.h"

#include "packaged_test_database.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include <memory>

namespace {

// A school's own rule sets of both types beside the supplied ones.
const QStringList schoolRulesets{
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE) VALUES "
                   "(1000001, 'Anna''s chorales', 1)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE) VALUES "
                   "(1000002, 'Strict species', 2)"),
};

std::unique_ptr<TPartWritingRulesetEditor> makeEditor(TAppSession *session, int selected)
{
    return std::make_unique<TPartWritingRulesetEditor>(session, selected, nullptr);
}

// Returns column 0 in display order, so a comparison with a fixed list has to sort it first.
QList<int> listedValues(const TTableWidget *list)
{
    QList<int> values;
    for (int row = 0; row < list->rowCount(); ++row)
        values.append(list->cellValue(row, 0));
    return values;
}

} // namespace

class TstRulesetEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsFourPartSetsWithTheCallersSelected_data();
    void listsFourPartSetsWithTheCallersSelected();
    void closeEndsTheDialog();

private:
    // Declared before the connection and the session, so it is destroyed after both.
    TPackagedTestDatabase mDatabases{QStringLiteral("rulesets")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

void TstRulesetEditors::initTestCase()
{
    mDatabase = mDatabases.open(schoolRulesets);
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
}

void TstRulesetEditors::listsFourPartSetsWithTheCallersSelected_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("current");

    QTest::newRow("four-part, the supplied one") << 1 << 1;
    QTest::newRow("four-part, the school's") << 1000001 << 1000001;
    // A number of the other type is not in the list: the first row is current.
    QTest::newRow("four-part given a counterpoint number") << 1000 << -1;
    QTest::newRow("four-part given nothing") << 0 << -1;
}

void TstRulesetEditors::listsFourPartSetsWithTheCallersSelected()
{
    QFETCH(int, selected);
    QFETCH(int, current);

    const auto editor = makeEditor(mSession.get(), selected);
    auto *list = editor->findChild<TTableWidget *>(QStringLiteral("rulesetList"));
    QVERIFY(list);
    QList<int> listed = listedValues(list);
    std::sort(listed.begin(), listed.end());
    // The supplied four-part rule set and the school's; no counterpoint one.
    QCOMPARE(listed, (QList<int>{1, 1000001}));
    // For 1000 the expected number is read from row 0, whichever set stands there; for 1000001 it
    // is that number itself.
    QCOMPARE(editor->selectedRulesetNum(), current == -1 ? list->cellValue(0, 0) : current);
    QCOMPARE(list->currentRow(), list->rowOfValue(editor->selectedRulesetNum(), 0));
}

void TstRulesetEditors::closeEndsTheDialog()
{
    const auto editor = makeEditor(mSession.get(), 1);
    // The window's close button: the untouched rule set on show scrapes without a word.
    QTimer::singleShot(0, editor.get(), [&] { editor->close(); });
    // exec() blocks in its own event loop, so the close is queued beforehand and the zero timer
    // fires once that loop runs.
    editor->exec();
    QVERIFY(!editor->isVisible());
}

QTEST_MAIN(TstRulesetEditors)
#include "tst_ruleset_editors.moc"
