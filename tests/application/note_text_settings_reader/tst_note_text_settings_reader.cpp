/*
 * Sets the notation flag and the language in the program settings and checks that the note text
 * settings read afterwards agree with both.
 */
#include "application/settings/program_settings.h"
#include "core/text/note_text_settings.h"

#include <QtTest/QtTest>

class tst_NoteTextSettingsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheSettings_data();
    void followsTheSettings();
};

void tst_NoteTextSettingsReader::followsTheSettings_data()
{
    QTest::addColumn<bool>("germanNotation");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("germanLanguage");

    // The four rows pair both notation values with both languages, so neither result can be
    // derived from the other: German note names under en_US must not make the language German, nor
    // the reverse.
    QTest::newRow("English") << false << "en_US" << false;
    QTest::newRow("German note names in English") << true << "en_US" << false;
    QTest::newRow("German") << true << "de_DE" << true;
    QTest::newRow("German without German note names") << false << "de_DE" << true;
}

void tst_NoteTextSettingsReader::followsTheSettings()
{
    QFETCH(bool, germanNotation);
    QFETCH(QString, language);
    QFETCH(bool, germanLanguage);
    TProgramSettings *settings = TProgramSettings::instance();
    // The settings object is shared by the whole process and is not reset between rows, so each
    // row sets both values.
    settings->mLangGermanNotation = germanNotation;
    settings->mLangCurrent = language;
    // Read again on every call: a change shows at once.
    const TNoteTextSettings current = TNoteTextSettings::current();
    QCOMPARE(current.germanNotation, germanNotation);
    QCOMPARE(current.germanLanguage, germanLanguage);
}

QTEST_GUILESS_MAIN(tst_NoteTextSettingsReader)
#include "tst_note_text_settings_reader.moc"
