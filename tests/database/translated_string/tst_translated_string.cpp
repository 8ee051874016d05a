/*
 * Runs TTranslatedString, TTranslatedField, the translator wrapper and formatWithTranslatedName()
 * against a small in-memory catalogue. init() refills and installs that catalogue before each test
 * function and each data row, and cleanup() takes it out again, so a test may remove it halfway to
 * see what a text shows without translations. Texts get their translation when a source is set or
 * retranslate() is called; in between they keep what they show, and several tests depend on that
 * gap.
 */
#include "database/translated/qt_translator_wrapper.h"
#include "database/translated/translated_name_format.h"
#include "database/translated/translated_field.h"
#include "database/translated/translated_string.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

namespace {

// A string literal cannot be a template argument, so each context is a named array with static
// storage that TTranslatedString can take as its parameter.
constexpr char settingsContext[] = "TProgramSettings";
constexpr char timeSigContext[] = "TTimeSigItem";

// One entry per (context, source) pair, installed like a language's catalogue.
class TCatalogue : public QTranslator
{
public:
    // Keyed by bytes, not by QString, so a lookup succeeds only if the context and source arrive
    // with exactly the stored encoding.
    QHash<QPair<QByteArray, QByteArray>, QString> entries;

    // The base class judges by loaded translation data, which this catalogue never has, so
    // emptiness is taken from the entries.
    bool isEmpty() const override { return entries.isEmpty(); }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A miss yields a null QString. QCoreApplication::translate() takes null as "not known
        // here", asks the next translator and finally falls back to the source text.
        return entries.value({QByteArray(context), QByteArray(sourceText)});
    }
};

} // namespace

class TstTranslatedString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newTextIsEmptyAndTranslated();
    void fixedContextOfTheOwner();
    void translatedOnlyWhenFlagged_data();
    void translatedOnlyWhenFlagged();
    void setTextShowsTextUntilRetranslated();
    void clearKeepsFlag();
    void changingACopyLeavesTheOriginal();
    void trimmedAndLength();
    void wrapperAsksInstalledTranslators();
    void nameFormattedInOneSubstitution_data();
    void nameFormattedInOneSubstitution();

private:
    // installTranslator() does not take ownership, so the catalogue is a member that lives through
    // every test and can be removed from inside one.
    TCatalogue mCatalogue;
};

void TstTranslatedString::init()
{
    mCatalogue.entries.clear();
    mCatalogue.entries.insert({"TProgramSettings", "Not quite..."}, QStringLiteral("Nicht ganz..."));
    // Same source as the entry above under another context, so a lookup that ignored the context
    // would give the wrong language.
    mCatalogue.entries.insert({"TTimeSigItem", "Not quite..."}, QStringLiteral("Pas tout à fait..."));
    // The key holds the UTF-8 bytes of the source; a text that passed Latin-1 bytes to the
    // translator would miss it.
    mCatalogue.entries.insert({"TProgramSettings", QString::fromUtf8("Ré ♯").toUtf8()}, QStringLiteral("D sharp"));
    QCoreApplication::installTranslator(&mCatalogue);
}

// Also runs after tests that removed the catalogue themselves; removeTranslator() then finds
// nothing and just returns false.
void TstTranslatedString::cleanup()
{
    QCoreApplication::removeTranslator(&mCatalogue);
}

void TstTranslatedString::newTextIsEmptyAndTranslated()
{
    TTranslatedString<settingsContext> text;
    QVERIFY(text.isEmpty());
    QVERIFY(text.source().isEmpty());
    QVERIFY(text.translateFlag());
    QCOMPARE(text.length(), 0);
    // Retranslating without a source must not bring up any text.
    text.retranslate();
    QVERIFY(text.isEmpty());
}

void TstTranslatedString::fixedContextOfTheOwner()
{
    TTranslatedString<settingsContext> retry;
    TTranslatedString<timeSigContext> timeSig;
    QCOMPARE(QByteArray(retry.context()), QByteArray("TProgramSettings"));

    // The same source translates by each owner's context.
    retry.setSource(QStringLiteral("Not quite..."), true);
    timeSig.setSource(QStringLiteral("Not quite..."), true);
    QCOMPARE(retry.text(), QStringLiteral("Nicht ganz..."));
    QCOMPARE(timeSig.text(), QStringLiteral("Pas tout à fait..."));
}

void TstTranslatedString::translatedOnlyWhenFlagged_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("translate");
    QTest::addColumn<QString>("shown");

    QTest::newRow("translated") << QByteArray("Not quite...") << true << QStringLiteral("Nicht ganz...");
    // The source is a catalogue key on purpose: with the flag off, the lookup must not happen even
    // though it would succeed.
    QTest::newRow("own text, although the catalogue has it")
        << QByteArray("Not quite...") << false << QStringLiteral("Not quite...");
    QTest::newRow("no translation: the source") << QByteArray("Try again") << true << QStringLiteral("Try again");
    QTest::newRow("UTF-8 source looked up as stored") << QString::fromUtf8("Ré ♯").toUtf8() << true
                                                       << QStringLiteral("D sharp");
    QTest::newRow("UTF-8 own text decoded") << QString::fromUtf8("Ré ♯").toUtf8() << false
                                            << QString::fromUtf8("Ré ♯");
}

// Sets the same source once as UTF-8 bytes and once as QString, since both setters must lead to
// the same shown text.
void TstTranslatedString::translatedOnlyWhenFlagged()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, translate);
    QFETCH(QString, shown);

    TTranslatedString<settingsContext> fromBytes;
    fromBytes.setSourceUtf8(source, translate);
    QCOMPARE(fromBytes.text(), shown);
    QCOMPARE(fromBytes.source(), QString::fromUtf8(source));
    QCOMPARE(fromBytes.translateFlag(), translate);

    TTranslatedString<settingsContext> fromText;
    fromText.setSource(QString::fromUtf8(source), translate);
    QCOMPARE(fromText.text(), shown);

    // A text that is not translated stays as stored when translations change.
    QCoreApplication::removeTranslator(&mCatalogue);
    // With the catalogue gone, a flagged text falls back to its source: the first row goes from
    // "Nicht ganz..." to "Not quite...". An unflagged one keeps what it showed.
    fromBytes.retranslate();
    QCOMPARE(fromBytes.text(), translate ? QString::fromUtf8(source) : shown);
}

void TstTranslatedString::setTextShowsTextUntilRetranslated()
{
    TTranslatedString<settingsContext> retry;
    retry.setSource(QStringLiteral("Try again"), true);
    // The new text is itself a catalogue key, so the next check proves that setText() shows it as
    // given and replaces the source without a lookup.
    retry.setText(QStringLiteral("Not quite..."));
    QCOMPARE(retry.text(), QStringLiteral("Not quite..."));
    QCOMPARE(retry.source(), QStringLiteral("Not quite..."));
    QVERIFY(retry.translateFlag());
    retry.retranslate();
    QCOMPARE(retry.text(), QStringLiteral("Nicht ganz..."));

    // Without the flag setText keeps it off, and the text stays.
    TTranslatedString<settingsContext> own;
    own.setSource(QStringLiteral("Mine"), false);
    own.setText(QStringLiteral("Not quite..."));
    own.retranslate();
    QCOMPARE(own.text(), QStringLiteral("Not quite..."));
    QVERIFY(!own.translateFlag());
}

void TstTranslatedString::clearKeepsFlag()
{
    TTranslatedString<settingsContext> own;
    // The flag is on by default, so the test turns it off; a clear() that reset the flag would
    // otherwise go unnoticed.
    own.setSource(QStringLiteral("Mine"), false);
    own.clear();
    QVERIFY(own.isEmpty());
    QVERIFY(own.source().isEmpty());
    QVERIFY(!own.translateFlag());
}

void TstTranslatedString::changingACopyLeavesTheOriginal()
{
    TTranslatedString<settingsContext> original;
    original.setSource(QStringLiteral("Not quite..."), true);

    TTranslatedString<settingsContext> cleared = original;
    cleared.clear();
    TTranslatedString<settingsContext> retexted = original;
    retexted.setText(QStringLiteral("Other"));
    TTranslatedString<settingsContext> retranslated = original;
    // Removed after the copies are made, so that retranslating one copy changes its text from
    // German to English. If copies shared their text with the original, the original would change
    // too.
    QCoreApplication::removeTranslator(&mCatalogue);
    retranslated.retranslate();

    QCOMPARE(original.text(), QStringLiteral("Nicht ganz..."));
    QCOMPARE(original.source(), QStringLiteral("Not quite..."));
    QVERIFY(cleared.isEmpty());
    QCOMPARE(retexted.text(), QStringLiteral("Other"));
    QCOMPARE(retranslated.text(), QStringLiteral("Not quite..."));
}

void TstTranslatedString::trimmedAndLength()
{
    TTranslatedField<73> topic;
    topic.setSource(QStringLiteral("  Intervals \t"), false);
    QCOMPARE(topic.trimmed(), QStringLiteral("Intervals"));
    // Two blanks, nine letters, a blank and a tab make 13: length() counts the stored text, and
    // trimmed() returns a shortened copy without touching it.
    QCOMPARE(topic.length(), 13);
    QCOMPARE(topic.text(), QStringLiteral("  Intervals \t"));
}

void TstTranslatedString::wrapperAsksInstalledTranslators()
{
    const TTranslatedStringTranslator *translator = translatedStringTranslator();
    QVERIFY(dynamic_cast<const QtTranslatorWrapper *>(translator));
    // Repeated calls must hand out the same translator object.
    QCOMPARE(translatedStringTranslator(), translator);

    QString text;
    // The last argument has no influence on the result, neither on a hit nor on a miss; a miss
    // gives the source text.
    translator->translate(text, "TProgramSettings", "Not quite...", QStringLiteral("ignored"));
    QCOMPARE(text, QStringLiteral("Nicht ganz..."));
    translator->translate(text, "TProgramSettings", "Unknown", QStringLiteral("ignored"));
    QCOMPARE(text, QStringLiteral("Unknown"));
}

void TstTranslatedString::nameFormattedInOneSubstitution_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("translate");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");

    QTest::newRow("translated name") << QStringLiteral("Not quite...") << true
                                     << QStringLiteral("The '%1' course and your task '%2'.") << QStringLiteral("Week 3")
                                     << QStringLiteral("The 'Nicht ganz...' course and your task 'Week 3'.");
    // Chained arg() calls would fail here: the first gives "Grade %2 %1 / %2", and the second
    // would then put "Task" in place of the name's own %1. Both values must go in at once.
    QTest::newRow("marker inside the name") << QStringLiteral("Grade %2 %1") << false << QStringLiteral("%1 / %2")
                                            << QStringLiteral("Task") << QStringLiteral("Grade %2 %1 / Task");
    // The second value is itself a marker and must stay literal: "%2: %1" becomes "%1: Scales".
    QTest::newRow("second first") << QStringLiteral("Scales") << false << QStringLiteral("%2: %1")
                                  << QStringLiteral("%1") << QStringLiteral("%1: Scales");
}

void TstTranslatedString::nameFormattedInOneSubstitution()
{
    QFETCH(QString, source);
    QFETCH(bool, translate);
    QFETCH(QString, format);
    QFETCH(QString, second);
    QFETCH(QString, expected);

    TTranslatedString<settingsContext> name;
    name.setSource(source, translate);
    name.retranslate();
    QCOMPARE(formatWithTranslatedName(format, name, second), expected);
}

// Creates a QCoreApplication without a GUI, which installing translators needs.
QTEST_GUILESS_MAIN(TstTranslatedString)
#include "tst_translated_string.moc"
