#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/task_result.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "topics/level_editor/level_editor_rhythm.h"
#include "topics/z_rhytap/z_rhytap_level.h"
#include "topics/z_rhytap/z_rhytap_level_editor.h"
#include "topics/drill/drill.h"

#include <QtTest/QtTest>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <memory>

namespace {

class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return false; }
};

// Every setting of every time signature of the level, in order.
QString describe(const TZRhyTapLevel &level)
{
    QStringList lines;
    for (const TLevelRhythmTimeSig *t : level.rhythm.timeSigs) {
        QStringList notes;
        for (const TDuration &d : t->notes)
            notes << QStringLiteral("%1%2%3").arg(d.duration).arg(d.dotted ? "." : "").arg(d.rest ? "r" : "");
        QStringList frags;
        for (const int f : t->fragments + t->tupletFragments)
            frags << QString::number(f);
        lines << QStringLiteral("%1 bars %2-%3 tempo %4-%5 p%6 m%7 acc%8 sync%9 [%10] {%11}")
                     .arg(t->timeSig).arg(t->numberBar).arg(t->numberBarMax).arg(t->tempo).arg(t->tempoMax)
                     .arg(int(t->playPercussive)).arg(int(t->playMelodic)).arg(t->accuracy).arg(int(t->syncopated))
                     .arg(notes.join(u' '), frags.join(u' '));
    }
    return lines.join(u'\n');
}

} // namespace

class TstZRhyTapLevelEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suppliedLevelsRoundTrip_data();
    void suppliedLevelsRoundTrip();
    void editedTempoIsSaved();

private:
    TPackagedTimeSignatures mSupplied;
    TPackagedTestDatabase mDatabases{QStringLiteral("rhytap-editor")};
};

void TstZRhyTapLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
}

void TstZRhyTapLevelEditor::suppliedLevelsRoundTrip_data()
{
    QTest::addColumn<int>("levelNum");
    for (int num = 126001; num <= 126006; ++num)
        QTest::addRow("%d", num) << num;
}

// A supplied level shown in the editor and saved back into a new level holds the same
// settings, and so does that level written to the database and read again.
void TstZRhyTapLevelEditor::suppliedLevelsRoundTrip()
{
    QFETCH(int, levelNum);
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_RHYTAP (LEVEL_DEF_NUM) VALUES (1000001)")});
    QVERIFY(database.isOpen());
    TZRhyTapLevel supplied;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, supplied, levelNum, 126, QStringLiteral("Z_RHYTAP"), result),
             qPrintable(result.fullMessage()));
    QVERIFY(!supplied.rhythm.timeSigs.isEmpty());

    TLevelOnlyDrill drill;
    drill.setSingleLevel(&supplied, {});
    TZRhyTapLevelEditor editor;
    QCOMPARE(editor.objectName(), QStringLiteral("TZRhyTapEditForm"));
    auto *tabs = qobject_cast<QTabWidget *>(&editor);
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Custom Level"));
    auto *page = editor.findChild<TLevelEditorRhythm *>(QStringLiteral("levelEditorRhythm"));
    QVERIFY(page);
    QVERIFY(!page->showAnacrusis());
    editor.init(&drill);
    editor.showLevel();

    TZRhyTapLevel saved;
    drill.setSingleLevel(&saved, {});
    editor.init(&drill);
    editor.saveLevel();
    QCOMPARE(describe(saved), describe(supplied));
    QCOMPARE(saved.check(), QString());

    QVERIFY2(writeTestLevel(database, saved, 1000001, QStringLiteral("Z_RHYTAP"), result),
             qPrintable(result.fullMessage()));
    TZRhyTapLevel read;
    QVERIFY2(readTestLevel(database, read, 1000001, 126, QStringLiteral("Z_RHYTAP"), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(describe(read), describe(supplied));
}

void TstZRhyTapLevelEditor::editedTempoIsSaved()
{
    TZRhyTapLevel level;
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = 8;
    record->notes = {TDuration(4)};
    level.rhythm.timeSigs.append(record);
    TLevelOnlyDrill drill;
    drill.setSingleLevel(&level, {});
    TZRhyTapLevelEditor editor;
    editor.init(&drill);
    editor.showLevel();
    auto *tempoMax = editor.findChild<QSpinBox *>(QStringLiteral("tempo_max"));
    auto *barsMax = editor.findChild<QSpinBox *>(QStringLiteral("bars_max"));
    QVERIFY(tempoMax && barsMax);
    tempoMax->setValue(120);
    barsMax->setValue(4);
    editor.saveLevel();
    QCOMPARE(level.rhythm.timeSigs.size(), 1);
    QCOMPARE(level.rhythm.timeSigs.constFirst()->tempoMax, 120);
    QCOMPARE(level.rhythm.timeSigs.constFirst()->numberBarMax, 4);
}

QTEST_MAIN(TstZRhyTapLevelEditor)

#include "tst_z_rhytap_level_editor.moc"
