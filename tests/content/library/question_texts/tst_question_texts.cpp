/*
 * Checks how question texts, choice options and link options are turned into their stored form and
 * read back. Two texts share one stored value: it stays plain while the second text is empty and
 * becomes a JSON object otherwise, so reading has to tell the two forms apart by the content.
 * Options are compared in their written form, which shows what is filled in, left out or passed
 * through unchanged. Most checks come from data tables whose rows give the input and the exact
 * expected output.
 */
#include "content/library/question_choice.h"
#include "content/library/question_extract.h"
#include "content/library/question_texts.h"
#include "core/json/binary_json.h"
#include "database/translated/translated_field.h"

#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include <cmath>

class TstQuestionTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void packedTextsRoundTrip_data();
    void packedTextsRoundTrip();
    void unparsableObjectIsTakenWhole_data();
    void unparsableObjectIsTakenWhole();
    void choiceSpacingOptions();
    void linkOptionsByMediaKind_data();
    void linkOptionsByMediaKind();
};

void TstQuestionTexts::packedTextsRoundTrip_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("questionForm");
    QTest::addColumn<QString>("feedbackForm");

    // With an empty second text no JSON is written, so both forms equal the first text. In the
    // object forms the keys stand in alphabetical order, since QJsonObject sorts them.
    QTest::newRow("first only") << "Name the interval." << QString() << "Name the interval." << "Name the interval.";
    QTest::newRow("both") << "Listen." << "Then sing it back."
                          << R"({"ins2":"Then sing it back.","text":"Listen."})"
                          << R"({"extendedDelimiter":"Then sing it back.","feedbackText":"Listen."})";
    // An empty first text does not lead to the plain form: the second text needs the object, so
    // the first is written as an empty string.
    QTest::newRow("second only") << QString() << "|" << R"({"ins2":"|","text":""})"
                                 << R"({"extendedDelimiter":"|","feedbackText":""})";
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
    // This text is stored plain yet begins like an object, so reading first tries it as JSON and
    // then falls back to the whole text.
    QTest::newRow("braces in plain text") << "{x}" << QString() << "{x}" << "{x}";
}

void TstQuestionTexts::packedTextsRoundTrip()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, questionForm);
    QFETCH(QString, feedbackForm);

    TTranslatedField<17> text;
    TTranslatedField<15> instructions2;
    text.setSource(first, false);
    instructions2.setSource(second, false);
    const QString stored = questionTextToJson(false, text, instructions2);
    QCOMPARE(stored, questionForm);

    TTranslatedField<37> feedback;
    feedback.setSource(first, false);
    // The feedback form takes its second part as a plain string, where the question form takes a
    // translated field.
    const QString storedFeedback = feedbackTextToJson(false, feedback, second);
    QCOMPARE(storedFeedback, feedbackForm);

    // A plain "{x}" parses as no JSON and comes back whole, with a warning.
    if (first.startsWith(QLatin1Char('{')) && second.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unable to parse question_text JSON")));
    TTranslatedField<17> readText;
    TTranslatedField<15> readInstructions2;
    questionTextFromJson(stored.toUtf8(), readText, readInstructions2);
    QCOMPARE(readText.text(), first);
    QCOMPARE(readInstructions2.text(), second);

    // The expected message has to be registered before the call that logs it. Qt Test also fails
    // the test if the message never comes, so this checks that the warning is given.
    if (first.startsWith(QLatin1Char('{')) && second.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unable to parse feedback_text JSON")));
    TTranslatedField<37> readFeedback;
    // Starting from a leftover value shows that reading overwrites the delimiter even when the
    // stored text holds none.
    QString delimiter = QStringLiteral("stale");
    feedbackTextFromJson(storedFeedback.toUtf8(), readFeedback, delimiter);
    QCOMPARE(readFeedback.text(), first);
    QCOMPARE(delimiter, second);
}

void TstQuestionTexts::unparsableObjectIsTakenWhole_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("unclosed string") << QByteArray(R"({"text": "Listen})");
    QTest::newRow("not an object body") << QByteArray("{Listen, then sing}");
}

void TstQuestionTexts::unparsableObjectIsTakenWhole()
{
    QFETCH(QByteArray, stored);
    TTranslatedField<17> text;
    TTranslatedField<15> instructions2;
    // The old instructions must be gone after the failed parse, or they would be shown beside a
    // text they do not belong to.
    instructions2.setSource(QStringLiteral("old"), false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unable to parse question_text JSON .+")));
    questionTextFromJson(stored, text, instructions2);
    QCOMPARE(text.text(), QString::fromUtf8(stored));
    QVERIFY(instructions2.text().isEmpty());
}

void TstQuestionTexts::choiceSpacingOptions()
{
    TQuestionChoice choice;
    // On an untouched choice the update writes nothing and does not mark it as modified.
    choice.updateOptions();
    QVERIFY(choice.options.isEmpty());
    QVERIFY(!choice.modified());

    choice.setSpacingBelow(1.5);
    QVERIFY(choice.modifiedFlag());
    // The options are binary JSON wrapped in base64, so both layers are undone before the object
    // can be compared.
    const QJsonObject stored = binaryJsonToDocument(QByteArray::fromBase64(choice.options)).object();
    QCOMPARE(stored, (QJsonObject{{QStringLiteral("spacingBelow"), 1.5}}));
    TQuestionChoice reread;
    reread.readOptions(choice.options);
    QCOMPARE(reread.spacingBelow(), 1.5);

    // The flag is cleared so that the next check sees only the effect of the call that follows.
    choice.setModified(false);
    choice.setSpacingBelow(0.0);
    // Going back to the default spacing of 0 removes the entry instead of storing a zero, and the
    // change from 1.5 still counts as a modification.
    QVERIFY(choice.options.isEmpty());
    QVERIFY(choice.modifiedFlag());

    choice.setModified(false);
    choice.updateOptions();
    QVERIFY(!choice.modifiedFlag());

    // A NaN is not the default, so it is kept.
    choice.setSpacingBelow(std::nan(""));
    // A NaN is unequal to every number, itself included, so only the presence of options is
    // checked and no value is compared.
    QVERIFY(!choice.options.isEmpty());
}

void TstQuestionTexts::linkOptionsByMediaKind_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("written");

    // The stored zoom of 50 survives while the three missing entries are added. The next row
    // starts from nothing and so gets a zoom of 100 as well.
    QTest::newRow("image: defaults filled in")
        << int(TQuestionExtract::DrillImage2) << QByteArray(R"({"zoom":50})")
        << QByteArray(R"({"alignment":1,"shrinkToFit":true,"useDefaults":true,"zoom":50})");
    QTest::newRow("choice result image") << int(TQuestionExtract::ChoiceResultImage) << QByteArray("")
                                         << QByteArray(R"({"alignment":1,"shrinkToFit":true,"useDefaults":true,"zoom":100})");
    QTest::newRow("video") << int(TQuestionExtract::DrillVideo) << QByteArray(R"({"size":"Large"})")
                           << QByteArray(R"({"size":"Large"})");
    QTest::newRow("video without options") << int(TQuestionExtract::DrillVideo) << QByteArray()
                                           << QByteArray(R"({"size":"Small"})");
    // The single byte e9 is a letter in Latin-1 but not valid UTF-8, so decoding it as UTF-8 would
    // lose it on the way back.
    QTest::newRow("notation text in Latin-1")
        << int(TQuestionExtract::NotationUpdate) << QByteArray("NoteTextType 2 \xe9") << QByteArray("NoteTextType 2 \xe9");
    QTest::newRow("usage without a kind") << 7 << QByteArray("plain") << QByteArray("plain");
}

void TstQuestionTexts::linkOptionsByMediaKind()
{
    QFETCH(int, usage);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, written);
    TQuestionExtract link;
    // The usage is set before the bytes go in, because the expected output depends on it. The cast
    // also lets a row use a number such as 7 that belongs to no media kind.
    link.extractUsage = TQuestionExtract::TExtractUsage(usage);
    link.setOptionsBytes(stored);
    QCOMPARE(link.optionsBytes(), written);
}

QTEST_GUILESS_MAIN(TstQuestionTexts)
#include "tst_question_texts.moc"
