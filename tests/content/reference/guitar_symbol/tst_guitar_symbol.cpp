#include "content/reference/guitar_symbol.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// The pitch classes a chord symbol names: a root letter with an optional flat, then one of
// the kinds the supplied symbols use.
QSet<int> chordPitchClasses(const QString &chord, int &root)
{
    static const QHash<QChar, int> letters{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    static const QHash<QString, QList<int>> kinds{{"", {0, 4, 7}},        {"m", {0, 3, 7}},       {"7", {0, 4, 7, 10}},
                                                  {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}}, {"sus4", {0, 5, 7}},
                                                  {"sus2", {0, 2, 7}},       {"m7b5", {0, 3, 6, 10}}};
    root = letters.value(chord.at(0), -1);
    int rest = 1;
    if (chord.size() > 1 && chord.at(1) == QLatin1Char('b')) {
        root = (root + 11) % 12;
        rest = 2;
    }
    QSet<int> classes;
    if (root < 0 || !kinds.contains(chord.mid(rest)))
        return classes;
    for (const int step : kinds.value(chord.mid(rest)))
        classes.insert((root + step) % 12);
    return classes;
}

} // namespace

class TstGuitarSymbol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsInChordOrder();
    void barreDescriptions();
    void sortsByDescription();
    void nonOwningListsLeaveSymbolsAlive();
    void fingerings_data();
    void fingerings();
    void suppliedFingeringsSoundTheirChords();

private:
    TPackagedTestDatabase mDatabases;
};

void TstGuitarSymbol::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    const QSqlDatabase database = mDatabases.open();
    QVERIFY2(TGuitarSymbolData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TGuitarSymbolData::instance().readDB(result, database), qPrintable(result.fullMessage()));
}

void TstGuitarSymbol::readsInChordOrder()
{
    const TGuitarSymbolData &symbols = TGuitarSymbolData::instance();
    QCOMPARE(symbols.size(), 41);
    QVERIFY(symbols.ownsItems());
    for (qsizetype i = 1; i < symbols.size(); ++i)
        QVERIFY(symbols.at(i - 1)->chord <= symbols.at(i)->chord);
    const TGuitarSymbol *c = symbols.findSymbol(1);
    QVERIFY(c);
    QCOMPARE(c->chord, QStringLiteral("C"));
    const std::array<QString, 6> strings{"O", "P1", "O", "P2", "P3", "U"};
    QCOMPARE(c->strings, strings);
    QCOMPARE(symbols.findSymbol(4040), nullptr);
}

void TstGuitarSymbol::barreDescriptions()
{
    TStubTranslator german({{{"TGuitarSymbolData", " (Barre)"}, QStringLiteral(" (Barré)")}});
    QCoreApplication::installTranslator(&german);
    TGuitarSymbolData symbols;
    TTaskResult result;
    const bool read = symbols.readDB(result, mDatabases.open());
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(read, qPrintable(result.fullMessage()));
    int barres = 0;
    for (const TGuitarSymbol *symbol : symbols) {
        QCOMPARE(symbol->description, symbol->barre ? symbol->chord + QStringLiteral(" (Barré)") : symbol->chord);
        barres += symbol->barre ? 1 : 0;
    }
    QCOMPARE(barres, 11);
}

void TstGuitarSymbol::sortsByDescription()
{
    TGuitarSymbolList list;
    for (TGuitarSymbol *symbol : TGuitarSymbolData::instance()) {
        if (symbol->chord == QLatin1String("F") || symbol->chord == QLatin1String("Fm")
            || symbol->chord == QLatin1String("Em"))
            list.append(symbol);
    }
    list.sortByDesc();
    QStringList descriptions;
    for (const TGuitarSymbol *symbol : list)
        descriptions.append(symbol->description);
    QCOMPARE(descriptions, (QStringList{"Em", "F", "F (Barre)", "Fm (Barre)"}));
}

void TstGuitarSymbol::nonOwningListsLeaveSymbolsAlive()
{
    const TGuitarSymbolData &symbols = TGuitarSymbolData::instance();
    {
        TGuitarSymbolList borrowed;
        borrowed.append(symbols.first());
        borrowed.clear();
        borrowed.append(symbols.last());
    }
    QCOMPARE(symbols.first()->number, symbols.findSymbol(symbols.first()->number)->number);
    QVERIFY(!symbols.last()->chord.isEmpty());
}

void TstGuitarSymbol::fingerings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("fret");
    QTest::addColumn<int>("to");

    QTest::newRow("empty") << "" << int(TGuitarFingering::None) << 0 << 0;
    QTest::newRow("open") << "O" << int(TGuitarFingering::Open) << 0 << 0;
    QTest::newRow("not played") << "U" << int(TGuitarFingering::NotPlayed) << 0 << 0;
    QTest::newRow("finger") << "P3" << int(TGuitarFingering::Finger) << 3 << 0;
    QTest::newRow("barre") << "B35" << int(TGuitarFingering::Barre) << 3 << 5;
    QTest::newRow("lone P") << "P" << int(TGuitarFingering::None) << 0 << 0;
    QTest::newRow("B with one digit") << "B3" << int(TGuitarFingering::None) << 0 << 0;
    QTest::newRow("barre past string 6") << "B37" << int(TGuitarFingering::None) << 0 << 0;
    QTest::newRow("other letter") << "X2" << int(TGuitarFingering::None) << 0 << 0;
}

void TstGuitarSymbol::fingerings()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, fret);
    QFETCH(int, to);

    const TGuitarFingering fingering = TGuitarFingering::parse(text);
    QCOMPARE(int(fingering.kind), kind);
    QCOMPARE(fingering.fret, fret);
    QCOMPARE(fingering.barreTo, to);
}

// In standard tuning each fingering sounds only its chord's notes, its root lowest, and
// every note of the chord but perhaps the fifth. A string left empty under a barre sounds
// at the barre's fret.
void TstGuitarSymbol::suppliedFingeringsSoundTheirChords()
{
    static const int openStrings[TGuitarSymbol::stringCount] = {64, 59, 55, 50, 45, 40};
    for (const TGuitarSymbol *symbol : TGuitarSymbolData::instance()) {
        int root = -1;
        const QSet<int> chord = chordPitchClasses(symbol->chord, root);
        QVERIFY2(!chord.isEmpty(), qPrintable(symbol->chord));
        int barreFret = -1;
        int barreFrom = 0;
        int barreTo = 0;
        QList<int> sounding;
        for (int string = TGuitarSymbol::stringCount; string >= 1; --string) {
            const TGuitarFingering fingering = TGuitarFingering::parse(symbol->strings[string - 1]);
            int fret = -1;
            switch (fingering.kind) {
            case TGuitarFingering::Open:
                fret = 0;
                break;
            case TGuitarFingering::Finger:
                fret = fingering.fret;
                break;
            case TGuitarFingering::Barre:
                fret = barreFret = fingering.fret;
                barreFrom = string;
                barreTo = fingering.barreTo;
                break;
            case TGuitarFingering::None:
                if (barreFret >= 0 && string < barreFrom && string >= barreTo)
                    fret = barreFret;
                break;
            case TGuitarFingering::NotPlayed:
                break;
            }
            if (fret >= 0) {
                QVERIFY2(barreFret < 0 || fret >= barreFret || string > barreFrom, qPrintable(symbol->description));
                sounding.append(openStrings[string - 1] + fret);
            }
        }
        QCOMPARE(symbol->barre, barreFret >= 0);
        QVERIFY2(sounding.size() >= 4, qPrintable(symbol->description));
        QCOMPARE(*std::min_element(sounding.cbegin(), sounding.cend()) % 12, root);
        QSet<int> classes;
        for (const int note : sounding)
            classes.insert(note % 12);
        QVERIFY2(chord.contains(classes), qPrintable(symbol->description));
        QSet<int> missing = chord - classes;
        missing.remove((root + 7) % 12);
        QVERIFY2(missing.isEmpty(), qPrintable(symbol->description));
    }
}

QTEST_GUILESS_MAIN(TstGuitarSymbol)
#include "tst_guitar_symbol.moc"
