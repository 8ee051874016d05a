/*
 * Checks the translation of database texts: the table that maps a field number to a translator
 * context, translateField(), which looks a text up in that context, and TTranslatedField, which
 * keeps a source text together with the text shown. Lookups go through the translators installed
 * on the application, so the tests install a small in-memory catalogue and remove it again at the
 * end. A catalogue left installed would change the results of later tests.
 */
#include "database/translated/translated_field.h"
#include "database/translated/translated_field_context.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

namespace {

// A catalogue with one entry per (context, source) pair, installed like the content
// catalogue of a language.
class TCatalogue : public QTranslator
{
public:
    // Keyed by the raw bytes of context and source text, so a lookup is case-sensitive and
    // non-ASCII sources must be entered as UTF-8.
    QHash<QPair<QByteArray, QByteArray>, QString> entries;

    // The base class knows only loaded catalogue data and would report this one as empty.
    bool isEmpty() const override { return entries.isEmpty(); }
    // A missing entry gives a null string, which tells Qt that this translator has no answer, so
    // it falls back to the source text. Disambiguation and plural count are ignored.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return entries.value({QByteArray(context), QByteArray(sourceText)});
    }
};

} // namespace

class TstTranslatedField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contextsByNumber_data();
    void contextsByNumber();
    void everyContextIsLowerCaseTableAndColumn();
    void translateFieldWithoutCatalogue();
    void translateFieldMatchesContextExactly();
    void translatedFieldFollowsItsColumn();
    void copiesShareUntilChanged();
};

void TstTranslatedField::contextsByNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("context");

    // The rows cover both ends of the valid range, 0 and 76, and the first number beyond each. A
    // null byte array stands for "no context".
    QTest::newRow("0") << 0 << QByteArray("c_chopro_chord.chord_name_base");
    QTest::newRow("45") << 45 << QByteArray("g_access.access_name");
    QTest::newRow("58") << 58 << QByteArray("g_language.language_name");
    QTest::newRow("73") << 73 << QByteArray("g_topics.topic_name");
    QTest::newRow("75") << 75 << QByteArray("g_voice.voice_name");
    QTest::newRow("76, notation XML") << 76 << QByteArray("notation_xml");
    QTest::newRow("77") << 77 << QByteArray();
    QTest::newRow("-1") << -1 << QByteArray();
}

void TstTranslatedField::contextsByNumber()
{
    QFETCH(int, number);
    QFETCH(QByteArray, context);

    const char *found = translatedFieldContext(number);
    if (context.isNull())
        QVERIFY(!found);
    else
        QCOMPARE(QByteArray(found), context);
}

void TstTranslatedField::everyContextIsLowerCaseTableAndColumn()
{
    // The table name must start with c_ or g_, and digits are allowed only in the column part.
    const QRegularExpression form(QStringLiteral("^[cg]_[a-z_]+\\.[a-z0-9_]+$"));
    QSet<QByteArray> seen;
    // Stops before 76, whose context "notation_xml" names no table and column.
    for (int number = 0; number < 76; ++number) {
        // A null pointer becomes an empty byte array, so a gap in the table fails the pattern
        // check below.
        const QByteArray context(translatedFieldContext(number));
        QVERIFY2(form.match(QString::fromLatin1(context)).hasMatch(), context.constData());
        // Contexts must be unique, or two columns would share their translations.
        QVERIFY2(!seen.contains(context), context.constData());
        seen.insert(context);
    }
}

void TstTranslatedField::translateFieldWithoutCatalogue()
{
    QCOMPARE(translateField(76, QStringLiteral("Allegro")), QStringLiteral("Allegro"));
    QCOMPARE(translateField(73, QString::fromUtf8("Intervalle ♯")), QString::fromUtf8("Intervalle ♯"));
    // A number without a context gives an empty string, while a valid number without a translation
    // gives the source text.
    QCOMPARE(translateField(77, QStringLiteral("Allegro")), QString());
    QCOMPARE(translateField(-1, QStringLiteral("Allegro")), QString());
}

void TstTranslatedField::translateFieldMatchesContextExactly()
{
    TCatalogue catalogue;
    catalogue.entries.insert({"g_topics.topic_name", "Intervals"}, QStringLiteral("Intervalle"));
    // An entry under an upper-case context, there to prove that it is not found.
    catalogue.entries.insert({"G_TOPICS.TOPIC_NAME", "Scales"}, QStringLiteral("Tonleitern"));
    catalogue.entries.insert({"g_topics.topic_name", QString::fromUtf8("Akkorde ♭").toUtf8()}, QStringLiteral("Chords flat"));
    QCoreApplication::installTranslator(&catalogue);

    QCOMPARE(translateField(73, QStringLiteral("Intervals")), QStringLiteral("Intervalle"));
    QCOMPARE(translateField(73, QString::fromUtf8("Akkorde ♭")), QStringLiteral("Chords flat"));
    // Another column with the same text, and an upper-case context, are not the entry.
    QCOMPARE(translateField(61, QStringLiteral("Intervals")), QStringLiteral("Intervals"));
    // The context for 73 is lower case, so the upper-case entry does not match and the source text
    // comes back.
    QCOMPARE(translateField(73, QStringLiteral("Scales")), QStringLiteral("Scales"));

    QCoreApplication::removeTranslator(&catalogue);
}

void TstTranslatedField::translatedFieldFollowsItsColumn()
{
    // The template argument is the field number, which fixes the context. A new field is empty and
    // has its translate flag set.
    TTranslatedField<73> topicName;
    QCOMPARE(QByteArray(topicName.context()), QByteArray("g_topics.topic_name"));
    QVERIFY(topicName.isEmpty());
    QVERIFY(topicName.translateFlag());

    topicName.setSource(QStringLiteral("Intervals"), true);
    QCOMPARE(topicName.text(), QStringLiteral("Intervals"));

    TCatalogue catalogue;
    catalogue.entries.insert({"g_topics.topic_name", "Intervals"}, QStringLiteral("Intervalle"));
    QCoreApplication::installTranslator(&catalogue);

    // Installed after the text was set: only a re-translation picks it up.
    QCOMPARE(topicName.text(), QStringLiteral("Intervals"));
    // Looks the kept source text up again. The source itself stays unchanged, so a field can
    // follow any number of language changes.
    topicName.retranslate();
    QCOMPARE(topicName.text(), QStringLiteral("Intervalle"));
    QCOMPARE(topicName.source(), QStringLiteral("Intervals"));

    TTranslatedField<73> ownText;
    // With the flag off the text is shown as it is: retranslate() leaves it alone although the
    // catalogue has a matching entry.
    ownText.setSourceUtf8("Intervals", false);
    QCOMPARE(ownText.text(), QStringLiteral("Intervals"));
    ownText.retranslate();
    QCOMPARE(ownText.text(), QStringLiteral("Intervals"));

    // Taken from another column: shown as translated there until re-translated here.
    TTranslatedField<61> levelName;
    levelName = topicName;
    QCOMPARE(levelName.text(), QStringLiteral("Intervalle"));
    // The assignment brought source and shown text along but not the context. Field 61 has no
    // entry for "Intervals", so the source text appears.
    levelName.retranslate();
    QCOMPARE(levelName.text(), QStringLiteral("Intervals"));

    QCoreApplication::removeTranslator(&catalogue);
}

void TstTranslatedField::copiesShareUntilChanged()
{
    TTranslatedField<50> courseName;
    courseName.setSource(QStringLiteral("Grade 1 Theory"), false);
    TTranslatedField<50> copy = courseName;
    // Changing the copy must detach it first, or the original would show "Grade 2 Theory" too.
    copy.setSource(QStringLiteral("Grade 2 Theory"), false);

    QCOMPARE(courseName.text(), QStringLiteral("Grade 1 Theory"));
    QCOMPARE(copy.text(), QStringLiteral("Grade 2 Theory"));
}

QTEST_GUILESS_MAIN(TstTranslatedField)
#include "tst_translated_field.moc"
