#include "application/session/app_session.h"
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"
#include "widget/value/list_widget.h"

#include "packaged_test_database.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// A school's own rule sets of both types beside the supplied ones.
const QStringList schoolRulesets{
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE) VALUES "
                   "(1000001, 'Anna''s chorales', 1)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE) VALUES "
                   "(1000002, 'Strict species', 2)"),
};

std::unique_ptr<TRulesetEditorForm> makeEditor(TAppSession *session, int selected)
{
    return std::make_unique<TPartWritingRulesetEditor>(session, selected, nullptr);
}

QList<int> listedValues(const TListWidget *list)
{
    QList<int> values;
    for (int row = 0; row < list->count(); ++row)
        values.append(list->rowValue(row));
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
    auto *list = editor->findChild<TListWidget *>(QStringLiteral("rulesetList"));
    QVERIFY(list);
    QList<int> listed = listedValues(list);
    std::sort(listed.begin(), listed.end());
    // The supplied four-part rule set and the school's; no counterpoint one.
    QCOMPARE(listed, (QList<int>{1, 1000001}));
    QCOMPARE(editor->selectedRulesetNum(), current == -1 ? list->rowValue(0) : current);
    QCOMPARE(list->currentRow(), list->rowOfValue(editor->selectedRulesetNum()));
}

void TstRulesetEditors::closeEndsTheDialog()
{
    const auto editor = makeEditor(mSession.get(), 1);
    QTimer::singleShot(0, editor.get(), [&] {
        editor->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    editor->exec();
    QVERIFY(!editor->isVisible());
}

QTEST_MAIN(TstRulesetEditors)
#include "tst_ruleset_editors.moc"
