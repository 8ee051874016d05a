#include "topics/z_drusty/z_drusty_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/z_drusty/z_drusty_level.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

} // namespace

class TstZDruStyLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip();
    void allLeavesDisabledBoxes();

private:
    TLevelOnlyDrill mDrill;
};

// The boxes carry the style names at their grid places; a level shown and saved back keeps
// its styles and accuracy, and a box changed by the teacher is saved.
void TstZDruStyLevelEditor::roundTrip()
{
    TZDruStyLevelEditor editor;
    auto *hipHop = editor.findChild<QCheckBox *>(QStringLiteral("boxStyle12"));
    QVERIFY(hipHop);
    QCOMPARE(hipHop->text(), QStringLiteral("Hip Hop"));
    TZDruStyLevel level;
    level.styles[0] = true;
    level.styles[11] = true;
    level.accuracy = 4;
    mDrill.setSingleLevel(&level, {});
    editor.init(&mDrill);
    editor.showLevel();
    QVERIFY(editor.findChild<QCheckBox *>(QStringLiteral("boxStyle11"))->isChecked());
    hipHop->setChecked(true);
    editor.saveLevel();
    QString styles;
    for (const bool on : level.styles)
        styles.append(on ? u'1' : u'0');
    QCOMPARE(styles, QStringLiteral("10000000000110"));
    QCOMPARE(level.accuracy, 4);
    mDrill.setSingleLevel(nullptr, {});
}

void TstZDruStyLevelEditor::allLeavesDisabledBoxes()
{
    TZDruStyLevelEditor editor;
    auto *samba = editor.findChild<QCheckBox *>(QStringLiteral("boxStyle8"));
    samba->setEnabled(false);
    editor.findChild<QPushButton *>(QStringLiteral("btnAllSelect"))->click();
    QVERIFY(!samba->isChecked());
    QVERIFY(editor.findChild<QCheckBox *>(QStringLiteral("boxStyle13"))->isChecked());
    samba->setChecked(true);
    editor.findChild<QPushButton *>(QStringLiteral("btnAllClear"))->click();
    QVERIFY(samba->isChecked());
    QVERIFY(!editor.findChild<QCheckBox *>(QStringLiteral("boxStyle0"))->isChecked());
}

QTEST_MAIN(TstZDruStyLevelEditor)
#include "tst_z_drusty_level_editor.moc"
