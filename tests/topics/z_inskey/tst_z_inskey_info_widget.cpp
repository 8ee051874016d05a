#include "content/music/clef_type.h"
#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/z_inskey/z_inskey_info_widget.h"
#include "widget/value/list_widget.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace {

constexpr int Flute = 4;
constexpr int Clarinet = 5;
constexpr int Guitar = 11;
constexpr int Voice = 13;

QStringList listed(const TListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Each staff as "<clef>:<MIDI notes>", top to bottom.
QStringList staves(const TNotation &notation)
{
    QStringList result;
    for (int p = 0; p < notation.PartCount(); ++p) {
        const TNotationPart *part = notation.Part(p);
        QStringList notes;
        const TNotationVoice *voice = part->MeasureCount() > 0 ? part->MeasureAt(0)->VoiceAt(0) : nullptr;
        for (int e = 0; voice && e < voice->Count(); ++e)
            notes.append(QString::number(voice->Event(e)->NoteAt(0)->Pitch().midiNote()));
        const QString clef = part->clefType == TClefTypeNS::ctBass ? QStringLiteral("bass")
                             : part->clefType == TClefTypeNS::ctTreble ? QStringLiteral("treble")
                                                                       : QString::number(part->clefType);
        result.append(clef + QLatin1Char(':') + notes.join(u' '));
    }
    return result;
}

int midi(const QString &rangeText)
{
    return TInstrumentKeyRange::parseRangeText(rangeText).midiNote();
}

} // namespace

class TstZInsKeyInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void everyInstrumentWithKeysWithoutNumbers();
    void numbersKeptOfExistingInstruments_data();
    void numbersKeptOfExistingInstruments();
    void keysOfTheChosenInstrument();
    void soundsAndWritten_data();
    void soundsAndWritten();
    void rangesInTheOrdinaryRangesClefs_data();
    void rangesInTheOrdinaryRangesClefs();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("inskeyinfo")};
};

void TstZInsKeyInfoWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsKeyInfoWidget::everyInstrumentWithKeysWithoutNumbers()
{
    TZInsKeyInfoWidget widget;
    TInstrumentList withKeys;
    TInstrumentData::instance().instruments.withKeyRanges(withKeys);
    QStringList names;
    for (const auto &instrument : std::as_const(withKeys))
        names.append(instrument->name.text());
    std::sort(names.begin(), names.end());
    QVERIFY(names.size() < TInstrumentData::instance().instruments.size());
    QCOMPARE(listed(widget.instrumentList()), names);
    QCOMPARE(widget.instrumentList()->currentRow(), 0);
    QVERIFY(!widget.showRange());
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("lblSoundsGeneral"))->text(), QStringLiteral("Sounds"));
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("lblWrittenPro"))->text(), QStringLiteral("Written"));
}

void TstZInsKeyInfoWidget::numbersKeptOfExistingInstruments_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two, sorted by name") << "11,5" << "11,5" << QStringList{"Clarinet", "Guitar"};
    QTest::newRow("empty part, text, unknown number") << ",4,x,4040" << "4" << QStringList{"Flute"};
}

void TstZInsKeyInfoWidget::numbersKeptOfExistingInstruments()
{
    QFETCH(QString, numbers);
    QFETCH(QString, read);
    QFETCH(QStringList, names);
    TZInsKeyInfoWidget widget;
    QVERIFY(widget.setProperty("insNumbers", numbers));
    QCOMPARE(widget.property("insNumbers").toString(), read);
    QCOMPARE(listed(widget.instrumentList()), names);
}

// The chosen instrument's keys in stored order (by their signatures), its common one marked;
// choosing another instrument lists its keys instead.
void TstZInsKeyInfoWidget::keysOfTheChosenInstrument()
{
    TZInsKeyInfoWidget widget;
    widget.setInsNumbers(QStringLiteral("5,8,4"));
    TListWidget *instruments = widget.instrumentList();
    QCOMPARE(listed(instruments), (QStringList{"Clarinet", "Flute", "Trumpet"}));
    QCOMPARE(listed(widget.keyList()), (QStringList{"Bb Major (Common)", "A Major"}));
    QCOMPARE(widget.keyList()->currentRow(), 0);
    instruments->setCurrentRow(instruments->rowOfValue(8));
    QCOMPARE(listed(widget.keyList()), (QStringList{"C Major", "Bb Major (Common)"}));
    instruments->setCurrentRow(instruments->rowOfValue(Flute));
    QCOMPARE(listed(widget.keyList()), (QStringList{"C Major (Common)"}));
}

void TstZInsKeyInfoWidget::soundsAndWritten_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<int>("keyRow");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("signature");
    QTest::newRow("flute in C") << Flute << 0 << 0 << 0;
    QTest::newRow("guitar, an octave up") << Guitar << 0 << 12 << 0;
    QTest::newRow("clarinet in B flat") << Clarinet << 0 << 2 << 2;
    QTest::newRow("clarinet in A") << Clarinet << 1 << 3 << -3;
}

// The passage as it sounds, and written a key range's interval and octaves higher under
// the written key's signature, both in the range's clef.
void TstZInsKeyInfoWidget::soundsAndWritten()
{
    QFETCH(int, instrument);
    QFETCH(int, keyRow);
    QFETCH(int, up);
    QFETCH(int, signature);
    TZInsKeyInfoWidget widget;
    widget.setInsNumbers(QString::number(instrument));
    widget.keyList()->setCurrentRow(keyRow);
    const QStringList sounds = staves(*widget.soundsGeneralView());
    const QStringList written = staves(*widget.writtenProView());
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(written.size(), 1);
    QVERIFY(sounds.at(0).startsWith(QStringLiteral("treble:")));
    const QStringList sounding = sounds.at(0).mid(7).split(u' ');
    const QStringList notated = written.at(0).mid(7).split(u' ');
    QCOMPARE(notated.size(), sounding.size());
    QVERIFY(sounding.size() >= 4);
    for (int i = 0; i < sounding.size(); ++i)
        QCOMPARE(notated.at(i).toInt() - sounding.at(i).toInt(), up);
    QCOMPARE(widget.soundsGeneralView()->Part(0)->KeySigGet().accidentals, 0);
    const TKeySignature writtenKey = widget.writtenProView()->Part(0)->KeySigGet();
    QCOMPARE(writtenKey.sharps ? writtenKey.accidentals : -writtenKey.accidentals, signature);
}

void TstZInsKeyInfoWidget::rangesInTheOrdinaryRangesClefs_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<QStringList>("general");
    QTest::addColumn<QStringList>("professional");
    // The guitar's ordinary range (as it sounds, an octave below its written notes) crosses
    // middle C: its top on the treble staff, its foot on the bass staff.
    QTest::newRow("guitar") << Guitar << QStringList{"treble:" + QString::number(midi("A4")), "bass:" + QString::number(midi("E2"))}
                            << QStringList{"treble:" + QString::number(midi("B4")), "bass:" + QString::number(midi("E2"))};
    // The voice's ordinary range starts on middle C; its professional foot lies below it and
    // keeps the treble clef.
    QTest::newRow("voice") << Voice << QStringList{"treble:" + QString::number(midi("G5")), "treble:" + QString::number(midi("C4"))}
                           << QStringList{"treble:" + QString::number(midi("C6")), "treble:" + QString::number(midi("G3"))};
}

void TstZInsKeyInfoWidget::rangesInTheOrdinaryRangesClefs()
{
    QFETCH(int, instrument);
    QFETCH(QStringList, general);
    QFETCH(QStringList, professional);
    TZInsKeyInfoWidget widget;
    widget.setInsNumbers(QString::number(instrument));
    QVERIFY(widget.setProperty("showRange", true));
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("lblSoundsGeneral"))->text(), QStringLiteral("General"));
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("lblWrittenPro"))->text(), QStringLiteral("Professional"));
    QCOMPARE(staves(*widget.soundsGeneralView()), general);
    QCOMPARE(staves(*widget.writtenProView()), professional);
    QVERIFY(midi("G3") < 60);
    widget.setShowRange(false);
    QCOMPARE(widget.soundsGeneralView()->PartCount(), 1);
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("lblSoundsGeneral"))->text(), QStringLiteral("Sounds"));
}

QTEST_MAIN(TstZInsKeyInfoWidget)
#include "tst_z_inskey_info_widget.moc"
