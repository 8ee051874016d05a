// The musical properties group: the stored values of an extract shown as they are, the tonic,
// beat note and tempo term following the key, metre and tempo while the teacher edits, and
// what a scrape writes back into the extract.

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/music/key_lists.h"
#include "content/music/note_name.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "forms/admin/content_musical/content_musical_widget.h"
#include "notation/widgets/notation_duration_picker.h"
#include "notation/widgets/tempo_input.h"
#include "packaged_test_database.h"
#include "widget/value/combo_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace {

constexpr int Andante = 5; // 76-108
constexpr int Allegro = 7; // 120-156
constexpr int Grave = 1;   // 20-40
constexpr int NotApplicable = -1;

using namespace TTimeSigNS;
using namespace TTonalityNS;

} // namespace

class TstContentMusicalWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void choiceLists();
    void storedValuesShownAsTheyAre_data();
    void storedValuesShownAsTheyAre();
    void tonicFollowsTheKey_data();
    void tonicFollowsTheKey();
    void tonicChosenByHandStaysUntilTheKeyChanges();
    void beatNoteFollowsTheMeter();
    void tempoTermFollowsTheTempo_data();
    void tempoTermFollowsTheTempo();
    void unchangedScrapeLeavesTheRecordUnmodified();
    void scrapeWritesTheChangedValues();
    void valuesNotInTheListsAreKept();

private:
    template<class T = TComboBox>
    T *child(const char *name) const
    {
        return mWidget->findChild<T *>(QString::fromLatin1(name));
    }
    TTempoInput *tempo() const { return child<TTempoInput>("tempo"); }
    QSpinBox *bpm() const { return tempo()->findChild<QSpinBox *>(); }
    void show(const QSharedPointer<TContentExtract> &extract)
    {
        mWidget->showItem(mFile, extract);
    }
    QImage beatNoteImage(TTempoInput *input) const
    {
        input->beatNote()->resize(input->beatNote()->sizeHint());
        return input->beatNote()->grab().toImage();
    }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    QSharedPointer<TContentFile> mFile;
    QSharedPointer<TContentExtract> mExtract;
    std::unique_ptr<TContentMusicalWidget> mWidget;
};

void TstContentMusicalWidget::initTestCase()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("content-musical"));
    mDatabase = mDatabases->open();
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY2(TTonalityData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY(TInstrumentData::instance().values().size() > 2);
}

void TstContentMusicalWidget::cleanupTestCase()
{
    mWidget.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstContentMusicalWidget::init()
{
    mWidget = std::make_unique<TContentMusicalWidget>();
    mFile = QSharedPointer<TContentFile>::create();
    mExtract = QSharedPointer<TContentExtract>::create();
    mExtract->startTonality = TTonalityNS::tonMajor;
    mExtract->startKeySig = -3;
    mExtract->startTonicNote = TNoteNameNS::nnEfl;
    mExtract->startTimeSig = ts34;
    mExtract->startTempo = 132;
    mExtract->setModified(false);
}

void TstContentMusicalWidget::choiceLists()
{
    QCOMPARE(mWidget->title(), QStringLiteral("Musical Content"));
    QCOMPARE(child<QLabel>("lblContentWarning")->text(),
             QStringLiteral("Note:  To change how the content is played, you need to alter the original and reload."));
    TComboBox *tonality = child("tonality");
    QVERIFY(tonality->indexOfValue(TTonalityNS::tonMelodicMinor) < 0);
    QCOMPARE(tonality->itemText(tonality->indexOfValue(TTonalityNS::tonHarmonicMinor)), QStringLiteral("Minor"));
    QVERIFY(tonality->indexOfValue(TTonalityNS::tonDorian) >= 0);

    TComboBox *keySignature = child("keySignature");
    QCOMPARE(keySignature->count(), 15);
    QCOMPARE(keySignature->valueAt(0), 7);
    QCOMPARE(keySignature->valueAt(14), -7);

    TComboBox *tonic = child("tonicNote");
    QCOMPARE(tonic->count(), 22);
    QCOMPARE(tonic->valueAt(0), NotApplicable);
    QCOMPARE(tonic->itemText(0), QStringLiteral("Not applicable"));
    QList<int> tonics;
    for (int i = 1; i < tonic->count(); ++i)
        tonics.append(tonic->valueAt(i));
    QCOMPARE(tonics, (QList<int>{1, 2, 3, 6, 7, 8, 11, 12, 13, 16, 17, 18, 21, 22, 23, 26, 27, 28, 31, 32, 33}));

    TComboBox *meter = child("meter");
    QVERIFY(meter->indexOfValue(tsMixed) >= 0);
    QCOMPARE(meter->currentValue(), int(ts44));

    TComboBox *tempoName = child("tempoName");
    QCOMPARE(tempoName->itemText(tempoName->indexOfValue(Andante)), QStringLiteral("Andante 76-108"));

    TComboBox *instrument = child("instrument");
    QCOMPARE(instrument->valueAt(0), 0);
    QCOMPARE(instrument->itemText(0), QStringLiteral("Not applicable"));
    QCOMPARE(instrument->count(), TInstrumentData::instance().values().size() + 1);
    QCOMPARE(instrument->valueAt(1), 0);
}

void TstContentMusicalWidget::storedValuesShownAsTheyAre_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("keySig");
    QTest::addColumn<int>("tonic");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("tempo");
    QTest::addColumn<QString>("tempoTerm");
    QTest::addColumn<QString>("instrumentText");
    // Expected: current values (no current item: the combo's value is -99).
    QTest::addColumn<int>("shownTonality");
    QTest::addColumn<int>("shownKeySig");
    QTest::addColumn<int>("shownTonic");
    QTest::addColumn<int>("shownMeter");
    QTest::addColumn<int>("shownTempoName");
    QTest::addColumn<bool>("instrumentKept");

    // A stored tonic that disagrees with the key and a stored term that disagrees with the
    // tempo are both shown as stored.
    QTest::newRow("disagreeing values kept") << int(TTonalityNS::tonMajor) << -3 << int(TNoteNameNS::nnG) << int(ts68) << 132
                                             << "2" << "instrument" << int(TTonalityNS::tonMajor) << -3 << int(TNoteNameNS::nnG)
                                             << int(ts68) << 2 << true;
    QTest::newRow("no term: the tempo's range") << int(TTonalityNS::tonHarmonicMinor) << 1 << int(TNoteNameNS::nnE) << int(ts44)
                                                << 132 << "" << "" << int(TTonalityNS::tonHarmonicMinor) << 1
                                                << int(TNoteNameNS::nnE) << int(ts44) << Allegro << false;
    QTest::newRow("no term, tempo in no range: the range of 90")
        << int(TTonalityNS::tonMajor) << 0 << int(TNoteNameNS::nnC) << int(ts44) << 300 << "" << "" << int(TTonalityNS::tonMajor) << 0
        << int(TNoteNameNS::nnC) << int(ts44) << Andante << false;
    QTest::newRow("term not a number: the tempo's range") << int(TTonalityNS::tonMajor) << 0 << int(TNoteNameNS::nnC) << int(ts44)
                                                          << 30 << "fast" << "piano" << int(TTonalityNS::tonMajor) << 0
                                                          << int(TNoteNameNS::nnC) << int(ts44) << Grave << false;
    QTest::newRow("term zero: the range of 90") << int(TTonalityNS::tonMajor) << 0 << int(TNoteNameNS::nnC) << int(ts44) << 132
                                                << "0" << "" << int(TTonalityNS::tonMajor) << 0 << int(TNoteNameNS::nnC)
                                                << int(ts44) << Andante << false;
    QTest::newRow("unknown tonality, tonic and term: first items")
        << 77 << 0 << 99 << int(ts44) << 132 << "999" << "" << int(TTonalityNS::tonMajor) << 0 << NotApplicable << int(ts44)
        << 0 << false;
    QTest::newRow("key signature and metre not in the lists: no current item")
        << int(TTonalityNS::tonMajor) << 9 << int(TNoteNameNS::nnC) << int(tsNone) << 132 << "" << "" << int(TTonalityNS::tonMajor) << -99
        << int(TNoteNameNS::nnC) << -99 << Allegro << false;
    QTest::newRow("tonic not applicable") << int(TTonalityNS::tonOther) << 0 << NotApplicable << int(tsMixed) << 100 << "" << ""
                                          << int(TTonalityNS::tonOther) << 0 << NotApplicable << int(tsMixed) << Andante << false;
}

void TstContentMusicalWidget::storedValuesShownAsTheyAre()
{
    QFETCH(int, tonality);
    QFETCH(int, keySig);
    QFETCH(int, tonic);
    QFETCH(int, timeSig);
    QFETCH(int, tempo);
    QFETCH(QString, tempoTerm);
    QFETCH(QString, instrumentText);
    // An instrument the list holds beyond its first entries.
    const int instrumentNum = child("instrument")->valueAt(2);
    QVERIFY(instrumentNum > 0);
    mExtract->startTonality = tonality;
    mExtract->startKeySig = keySig;
    mExtract->startTonicNote = tonic;
    mExtract->startTimeSig = timeSig;
    mExtract->startTempo = tempo;
    if (!tempoTerm.isEmpty())
        mExtract->setMetaInfo(TContentExtract::mtTempoTerm, tempoTerm);
    if (instrumentText == QLatin1String("instrument"))
        mExtract->setMetaInfoInt(TContentExtract::mtFeaturedInstrument, instrumentNum);
    else if (!instrumentText.isEmpty())
        mExtract->setMetaInfo(TContentExtract::mtFeaturedInstrument, instrumentText);
    mExtract->setModified(false);
    mExtract->metaChanged = false;
    show(mExtract);

    QTEST(child("tonality")->currentValue(-99), "shownTonality");
    QTEST(child("keySignature")->currentValue(-99), "shownKeySig");
    QTEST(child("tonicNote")->currentValue(-99), "shownTonic");
    QTEST(child("meter")->currentValue(-99), "shownMeter");
    QFETCH(int, shownTempoName);
    // 0: the list's first item.
    QCOMPARE(child("tempoName")->currentValue(-99), shownTempoName ? shownTempoName : child("tempoName")->valueAt(0));
    QCOMPARE(this->tempo()->value(), tempo);
    QFETCH(bool, instrumentKept);
    QCOMPARE(child("instrument")->currentValue(-99), instrumentKept ? instrumentNum : 0);
    QCOMPARE(child("instrument")->currentIndex(), instrumentKept ? 2 : 0);
    QVERIFY(!mExtract->modifiedFlag());
    QVERIFY(!mExtract->metaChanged);
}

void TstContentMusicalWidget::tonicFollowsTheKey_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("keySig");
    QTest::addColumn<int>("tonic");
    QTest::addColumn<int>("fromKey");
    QTest::newRow("E flat major") << int(TTonalityNS::tonMajor) << -3 << int(TNoteNameNS::nnEfl) << int(TNoteNameNS::nnEfl);
    QTest::newRow("C sharp minor") << int(TTonalityNS::tonHarmonicMinor) << 4 << int(TNoteNameNS::nnCsh)
                                   << int(TNoteNameNS::nnCsh);
    QTest::newRow("A flat minor") << int(TTonalityNS::tonHarmonicMinor) << -7 << int(TNoteNameNS::nnAfl)
                                  << int(TNoteNameNS::nnAfl);
    QTest::newRow("F sharp major") << int(TTonalityNS::tonMajor) << 6 << int(TNoteNameNS::nnFsh) << int(TNoteNameNS::nnFsh);
    QTest::newRow("G major pentatonic") << int(TTonalityNS::tonMajorPentatonic) << 1 << int(TNoteNameNS::nnG)
                                        << int(TNoteNameNS::nnG);
    // No computed key: the tonic stays as it was (D, shown from the record).
    QTest::newRow("Dorian: no key") << int(TTonalityNS::tonDorian) << 2 << int(TNoteNameNS::nnD) << int(TNoteNameNS::nnNone);
    QTest::newRow("not applicable: no key") << int(TTonalityNS::tonNotApplicable) << -1 << int(TNoteNameNS::nnD)
                                            << int(TNoteNameNS::nnNone);
}

void TstContentMusicalWidget::tonicFollowsTheKey()
{
    QFETCH(int, tonality);
    QFETCH(int, keySig);
    mExtract->startTonality = TTonalityNS::tonMajor;
    mExtract->startKeySig = 2;
    mExtract->startTonicNote = TNoteNameNS::nnD;
    show(mExtract);
    // The tonality first, then the signature, as the form offers them.
    child("tonality")->setCurrentValue(tonality);
    child("keySignature")->setCurrentValue(keySig);
    QCOMPARE(child("tonality")->currentValue(), tonality);
    QTEST(child("tonicNote")->currentValue(), "tonic");
    QTEST(mWidget->tonicFromKey(), "fromKey");
}

void TstContentMusicalWidget::tonicChosenByHandStaysUntilTheKeyChanges()
{
    show(mExtract);
    TComboBox *tonic = child("tonicNote");
    tonic->setCurrentValue(int(TNoteNameNS::nnC));
    child("meter")->setCurrentValue(int(ts68));
    bpm()->setValue(100);
    child("instrument")->setCurrentIndex(3);
    QCOMPARE(tonic->currentValue(), int(TNoteNameNS::nnC));
    child("keySignature")->setCurrentValue(-2);
    QCOMPARE(tonic->currentValue(), int(TNoteNameNS::nnBfl));
    tonic->setCurrentValue(int(TNoteNameNS::nnG));
    child("tonality")->setCurrentValue(TTonalityNS::tonHarmonicMinor);
    QCOMPARE(tonic->currentValue(), int(TNoteNameNS::nnG));
}

void TstContentMusicalWidget::beatNoteFollowsTheMeter()
{
    TTempoInput quarter;
    quarter.setTempo(ts34, 120);
    TTempoInput dottedQuarter;
    dottedQuarter.setTempo(ts68, 120);
    const QImage quarterImage = beatNoteImage(&quarter);
    const QImage dottedImage = beatNoteImage(&dottedQuarter);
    QVERIFY(quarterImage != dottedImage);

    show(mExtract);
    QCOMPARE(beatNoteImage(tempo()), quarterImage);
    child("meter")->setCurrentValue(int(ts68));
    QCOMPARE(beatNoteImage(tempo()), dottedImage);
    QCOMPARE(tempo()->value(), 132);
    QCOMPARE(child("tempoName")->currentValue(), Allegro);
    child("meter")->setCurrentValue(int(ts24));
    QCOMPARE(beatNoteImage(tempo()), quarterImage);
}

void TstContentMusicalWidget::tempoTermFollowsTheTempo_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("tempoName");
    QTest::newRow("andante") << 90 << Andante;
    QTest::newRow("lower end of grave") << 20 << Grave;
    QTest::newRow("allegro") << 150 << Allegro;
    QTest::newRow("in no range: the first item") << 300 << 0;
}

void TstContentMusicalWidget::tempoTermFollowsTheTempo()
{
    QFETCH(int, typed);
    mExtract->setMetaInfoInt(TContentExtract::mtTempoTerm, 9);
    show(mExtract);
    QCOMPARE(child("tempoName")->currentValue(), 9);
    bpm()->setValue(typed);
    QFETCH(int, tempoName);
    QCOMPARE(child("tempoName")->currentValue(), tempoName ? tempoName : child("tempoName")->valueAt(0));
}

void TstContentMusicalWidget::unchangedScrapeLeavesTheRecordUnmodified()
{
    mExtract->setMetaInfoInt(TContentExtract::mtTempoTerm, Allegro);
    mExtract->setMetaInfoInt(TContentExtract::mtFeaturedInstrument, 0);
    mExtract->setModified(false);
    mExtract->metaChanged = false;
    const TContentExtract before = *mExtract;
    show(mExtract);
    mWidget->scrapeItem();
    QVERIFY(!mExtract->modifiedFlag());
    QVERIFY(!mExtract->metaChanged);
    QCOMPARE(mExtract->startTonality, before.startTonality);
    QCOMPARE(mExtract->startKeySig, before.startKeySig);
    QCOMPARE(mExtract->startTonicNote, before.startTonicNote);
    QCOMPARE(mExtract->startTimeSig, before.startTimeSig);
    QCOMPARE(mExtract->startTempo, before.startTempo);
}

void TstContentMusicalWidget::scrapeWritesTheChangedValues()
{
    mExtract->setMetaInfoInt(TContentExtract::mtTempoTerm, Allegro);
    mExtract->setModified(false);
    mExtract->metaChanged = false;
    show(mExtract);
    const int instrumentNum = child("instrument")->valueAt(3);
    child("tonality")->setCurrentValue(TTonalityNS::tonHarmonicMinor);
    child("keySignature")->setCurrentValue(4);
    child("meter")->setCurrentValue(int(ts68));
    bpm()->setValue(70);
    child("instrument")->setCurrentIndex(3);
    mWidget->scrapeItem();
    QVERIFY(mExtract->modifiedFlag());
    QVERIFY(mExtract->metaChanged);
    QCOMPARE(mExtract->startTonality, int(TTonalityNS::tonHarmonicMinor));
    QCOMPARE(mExtract->startKeySig, 4);
    QCOMPARE(mExtract->startTonicNote, int(TNoteNameNS::nnCsh));
    QCOMPARE(mExtract->startTimeSig, int(ts68));
    QCOMPARE(mExtract->startTempo, 70);
    QCOMPARE(mExtract->metaInfo(TContentExtract::mtTempoTerm), QStringLiteral("4"));
    QCOMPARE(mExtract->metaInfo(TContentExtract::mtFeaturedInstrument), QString::number(instrumentNum));

    // Only the tempo changed this time: the meta information stays unchanged.
    mExtract->setModified(false);
    mExtract->metaChanged = false;
    show(mExtract);
    bpm()->setValue(72);
    mWidget->scrapeItem();
    QVERIFY(mExtract->modifiedFlag());
    QVERIFY(!mExtract->metaChanged);
    QCOMPARE(mExtract->startTempo, 72);
}

void TstContentMusicalWidget::valuesNotInTheListsAreKept()
{
    // The tempo term and instrument that the widget shows are stored first.
    show(mExtract);
    mWidget->scrapeItem();
    mExtract->startKeySig = 12;
    mExtract->startTimeSig = tsNone;
    mExtract->setModified(false);
    show(mExtract);
    QCOMPARE(child("keySignature")->currentIndex(), -1);
    QCOMPARE(child("meter")->currentIndex(), -1);
    // An untouched close keeps what the boxes do not offer, and changes nothing.
    mWidget->scrapeItem();
    QCOMPARE(mExtract->startKeySig, 12);
    QCOMPARE(mExtract->startTimeSig, int(tsNone));
    QVERIFY(!mExtract->modifiedFlag());
    // A value chosen in the box is taken.
    child("keySignature")->setCurrentIndex(child("keySignature")->indexOfValue(-3));
    mWidget->scrapeItem();
    QCOMPARE(mExtract->startKeySig, -3);
    QCOMPARE(mExtract->startTimeSig, int(tsNone));
    QVERIFY(mExtract->modifiedFlag());
}

QTEST_MAIN(TstContentMusicalWidget)
#include "tst_content_musical_widget.moc"
