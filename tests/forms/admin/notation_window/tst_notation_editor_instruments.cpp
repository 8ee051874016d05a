// The instrument list of the notation editor window's part controls on the General MIDI
// lists of a copy of the packaged database: the programs for a pitched clef, the drum
// sounds for the percussion clef, with the channel following and the value kept.

#include "forms/admin/notation_window/notation_editor.h"

#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "core/task_result.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_database/packaged_test_database.h"
#include "widget/value/combo_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

class TstNotationEditorInstruments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clefChoosesTheInstrumentList();

private:
    TPackagedTestDatabase mDatabases;
};

void TstNotationEditorInstruments::initTestCase()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TMidiInstrumentList::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TMidiDrumList::instance().readDB(result, database), qPrintable(result.fullMessage()));
}

void TstNotationEditorInstruments::clefChoosesTheInstrumentList()
{
    TNotationEditor editor(0, nullptr, nullptr);
    editor.findChild<QToolButton *>(QStringLiteral("PartInsert"))->click();
    TNotationPart *part = editor.notation()->Part(1);
    auto *instrument = editor.findChild<TComboBox *>(QStringLiteral("PartInstrument"));
    auto *clef = editor.findChild<QComboBox *>(QStringLiteral("PartClefType"));
    auto *channel = editor.findChild<QSpinBox *>(QStringLiteral("PartChannel"));
    const auto values = [instrument] {
        QList<int> list;
        for (int i = 0; i < instrument->count(); ++i)
            list.append(instrument->valueAt(i));
        std::sort(list.begin(), list.end());
        return list;
    };
    QList<int> programs;
    for (const auto &program : std::as_const(TMidiInstrumentList::instance()))
        programs.append(program->number);
    std::sort(programs.begin(), programs.end());
    QList<int> drums;
    for (const auto &drum : std::as_const(TMidiDrumList::instance()))
        drums.append(drum->number);
    std::sort(drums.begin(), drums.end());
    QCOMPARE(programs.size(), 128);
    QVERIFY(drums.contains(38));

    QCOMPARE(values(), programs);
    QCOMPARE(instrument->currentValue(), 1);
    clef->setCurrentIndex(5);
    QCOMPARE(values(), drums);
    QCOMPARE(part->playChannel, 10);
    QCOMPARE(channel->value(), 10);
    instrument->setCurrentValue(38);
    QCOMPARE(part->playInstrument, 38);

    // A pitched clef again: the programs, channel 1, and the value kept.
    clef->setCurrentIndex(2);
    QCOMPARE(values(), programs);
    QCOMPARE(part->playChannel, 1);
    QCOMPARE(channel->value(), 1);
    QCOMPARE(part->playInstrument, 38);
    QCOMPARE(instrument->currentValue(), 38);
    // The first part kept its own list and value.
    QCOMPARE(editor.notation()->Part(0)->playInstrument, 1);
}

QTEST_MAIN(TstNotationEditorInstruments)
#include "tst_notation_editor_instruments.moc"
