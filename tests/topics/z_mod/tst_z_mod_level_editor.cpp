/*
 * Drives the level editor through its widgets, found by object name, and compares them with a
 * level held by the test. Each test gives the level to a drill and the drill to the editor, then
 * calls showLevel() to fill the boxes and saveLevel() to write them back. The level is declared
 * before the drill and the editor, so it outlives both. Flags travel as digit strings, one
 * character per box.
 */
#include "topics/z_mod/z_mod_level_editor.h"

#include "modulation_level_text.h"
#include "topics/z_mod/z_mod_drill.h"
#include "topics/z_mod/z_mod_level.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

namespace {

// The order must be the one setFlags() and typeDigits() use for their digits, since boxDigits() is
// compared with the same strings: for 011000100 the second, third and seventh boxes are ticked.
const char *const TypeBoxes[] = {"maj_maj_sub", "maj_maj_dom", "maj_rel_min", "maj_min_sup", "min_min_dom",
                                 "min_min_sub", "min_maj_ton", "min_rel_maj", "min_maj_nat"};

QString boxDigits(const TZModLevelEditor &editor)
{
    QString digits;
    for (const char *name : TypeBoxes)
        digits.append(editor.findChild<QCheckBox *>(QLatin1String(name))->isChecked() ? u'1' : u'0');
    return digits;
}

} // namespace

class TstZModLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showAndSave_data();
    void showAndSave();
    void allAndNone();
};

void TstZModLevelEditor::showAndSave_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("sharps");
    QTest::addColumn<int>("flats");
    QTest::addColumn<bool>("showKeySig");

    // The rows reach both ends of the count lists, 0 and 7, and both ends of the nine kinds.
    QTest::newRow("type question, the ends") << "10" << "100000001" << 7 << 0 << true;
    QTest::newRow("final key, minor kinds") << "01" << "000011111" << 0 << 7 << false;
    QTest::newRow("both, three kinds") << "11" << "011000100" << 2 << 5 << true;
}

// The editor shows a level's flags and counts in its boxes, and a level saved from the
// boxes after clicks holds what they show.
void TstZModLevelEditor::showAndSave()
{
    QFETCH(QString, questions);
    QFETCH(QString, types);
    QFETCH(int, sharps);
    QFETCH(int, flats);
    QFETCH(bool, showKeySig);
    TZModLevel level;
    setFlags(level, questions, types);
    level.sharps = sharps;
    level.flats = flats;
    level.showKeySignature = showKeySig;
    TZModDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZModLevelEditor editor;
    editor.init(&drill);
    // The editor works on the test's own level and not on a copy, so the checks after saveLevel()
    // can read it directly.
    QCOMPARE(editor.level(), &level);
    editor.showLevel();
    QCOMPARE(boxDigits(editor), types);
    auto *askType = editor.findChild<QCheckBox *>(QStringLiteral("ask_modtype"));
    auto *askKey = editor.findChild<QCheckBox *>(QStringLiteral("ask_finalkey"));
    auto *sharpList = editor.findChild<QComboBox *>(QStringLiteral("SharpList"));
    auto *flatList = editor.findChild<QComboBox *>(QStringLiteral("FlatList"));
    auto *showBox = editor.findChild<QCheckBox *>(QStringLiteral("show_key_sig"));
    QCOMPARE(QString(askType->isChecked() ? u'1' : u'0') + (askKey->isChecked() ? u'1' : u'0'), questions);
    QCOMPARE(sharpList->currentText(), QString::number(sharps));
    QCOMPARE(flatList->currentText(), QString::number(flats));
    QCOMPARE(showBox->isChecked(), showKeySig);

    // Change everything with the mouse and the keys, then save.
    QTest::mouseClick(askType, Qt::LeftButton);
    QTest::mouseClick(askKey, Qt::LeftButton);
    QTest::mouseClick(editor.findChild<QCheckBox *>(QLatin1String(TypeBoxes[4])), Qt::LeftButton);
    QTest::mouseClick(showBox, Qt::LeftButton);
    // The index is also the number shown, so 7 - sharps picks that many. As 7 is odd, the new
    // count differs from the old one for any whole number: 2 becomes 5 and 7 becomes 0.
    sharpList->setCurrentIndex(7 - sharps);
    flatList->setCurrentIndex(7 - flats);
    editor.saveLevel();
    QString flipped = questions;
    for (QChar &c : flipped)
        c = c == u'1' ? u'0' : u'1';
    QCOMPARE(questionDigits(level), flipped);
    QString expectedTypes = types;
    // Only the fifth kind was clicked, so the other eight must come back as they were: 100000001
    // becomes 100010001.
    expectedTypes[4] = types.at(4) == u'1' ? u'0' : u'1';
    QCOMPARE(typeDigits(level), expectedTypes);
    QCOMPARE(level.sharps, 7 - sharps);
    QCOMPARE(level.flats, 7 - flats);
    QCOMPARE(level.showKeySignature, !showKeySig);
    QVERIFY(level.valuesModified);
}

// All ticks and None unticks every kind of modulation.
void TstZModLevelEditor::allAndNone()
{
    TZModLevel level;
    // Two boxes start ticked, so All has to add to a choice and not just fill an empty one.
    setFlags(level, QStringLiteral("10"), QStringLiteral("010000100"));
    TZModDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZModLevelEditor editor;
    editor.init(&drill);
    QCOMPARE(editor.level(), &level);
    editor.showLevel();
    auto *all = editor.findChild<QPushButton *>(QStringLiteral("btnModSelect"));
    auto *none = editor.findChild<QPushButton *>(QStringLiteral("btnModClear"));
    QCOMPARE(all->text(), QStringLiteral("All"));
    QCOMPARE(none->text(), QStringLiteral("None"));
    QTest::mouseClick(all, Qt::LeftButton);
    QCOMPARE(boxDigits(editor), QStringLiteral("111111111"));
    QTest::mouseClick(none, Qt::LeftButton);
    QCOMPARE(boxDigits(editor), QStringLiteral("000000000"));
    // Saving with no kind ticked is not refused: the level takes the empty choice, and check() is
    // what reports it.
    editor.saveLevel();
    QCOMPARE(level.check(), QStringLiteral("You must select at least two modulation types!"));
}

QTEST_MAIN(TstZModLevelEditor)
#include "tst_z_mod_level_editor.moc"
