/*
 * Checks TUserPassword against stored passwords of three origins: literal texts, hashes made by
 * the argon2 command-line tool, and hashes from its own encode(). In the cases here check()
 * returns 0 for a match, 1 for a mismatch or malformed hash, and 4 for a text that begins like an
 * argon2i hash but lacks the "$" right after the name. Plain stored texts match whatever the
 * letter case typed, while hashes demand the exact UTF-8 bytes.
 */
#include "database/user_password/user_password.h"

#include <QtCore/QProcess>
#include <QtCore/QScopedPointer>
#include <QtTest/QTest>

// Hashes made by the argon2 command-line tool, so that the check is proven against
// an encoder other than our own.
static QString argon2ToolHash(const QByteArray &password, const QByteArray &salt, const QStringList &variant)
{
    // The salt is the tool's first argument, the variant switch follows, and -e asks for the
    // encoded form alone. The memory option is an exponent: 10 means 1024 KiB.
    QProcess tool;
    tool.start(QStringLiteral("argon2"), QStringList{QString::fromLatin1(salt)} + variant
                   + QStringList{QStringLiteral("-e"), QStringLiteral("-t"), QStringLiteral("2"),
                                 QStringLiteral("-m"), QStringLiteral("10"), QStringLiteral("-p"), QStringLiteral("1")});
    if (!tool.waitForStarted())
        return QString();
    // No newline is added, because the tool would hash it as part of the password.
    tool.write(password);
    // The tool reads its input to the end, so without closing the channel it would never finish.
    tool.closeWriteChannel();
    if (!tool.waitForFinished() || tool.exitCode() != 0)
        return QString();
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
}

class TstUserPassword : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkStoredForms_data();
    void checkStoredForms();
    void checkToolHashes_data();
    void checkToolHashes();
    void encodeMakesFreshSaltedHashes();
};

void TstUserPassword::checkStoredForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");

    QTest::newRow("plain, typed in small letters") << "SECRET" << "secret" << 0;
    QTest::newRow("plain, typed with a leading blank") << "SECRET" << " secret" << 1;
    QTest::newRow("plain, other password") << "SECRET" << "secrets" << 1;
    QTest::newRow("empty stored, empty typed") << "" << "" << 0;
    QTest::newRow("empty stored, something typed") << "" << "x" << 1;
    QTest::newRow("other variant (argon2id)")
        << "$argon2id$v=19$m=1024,t=2,p=1$c29tZXNhbHQxMg$Zm9vYmFyYmF6cXV4" << "x" << 4;
    // Without the closing "$" this is neither a hash nor a plain password, hence 4 and not a
    // comparison.
    QTest::newRow("prefix alone") << "$argon2i" << "" << 4;
    QTest::newRow("prefix later in the text is a plain form") << "abc$argon2i$x" << "ABC$ARGON2I$X" << 0;
    // Has the full "$argon2i$" prefix, so it counts as a hash and ends as a mismatch, not as an
    // unknown form.
    QTest::newRow("malformed argon2i hash") << "$argon2i$v=19$garbage" << "x" << 1;
    QTest::newRow("prefix in another case is a plain form") << "$ARGON2I$V" << "$argon2i$v" << 0;
}

void TstUserPassword::checkStoredForms()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(int, code);

    QScopedPointer<TUserPassword> checker(TUserPassword::create(true));
    QCOMPARE(checker->check(typed, stored), code);
    // matches() and isAccepted() must agree with check(): 0 alone is acceptance, so 4 is refused
    // just like 1.
    QCOMPARE(checker->matches(typed, stored), code == 0);
    QCOMPARE(TUserPassword::isAccepted(code), code == 0);
}

void TstUserPassword::checkToolHashes_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");

    QTest::newRow("typed as made") << "Treble Clef 7" << "Treble Clef 7" << 0;
    QTest::newRow("typed in small letters") << "Treble Clef 7" << "treble clef 7" << 1;
    QTest::newRow("typed with a trailing blank") << "Treble Clef 7" << "Treble Clef 7 " << 1;
    QTest::newRow("non-ASCII, as made") << QString::fromUtf8("Dü Größe♯") << QString::fromUtf8("Dü Größe♯") << 0;
    // Each UTF-8 byte is taken for a character of its own: "ü" has two bytes, becomes two
    // characters and encodes to four bytes, so the hash differs.
    QTest::newRow("non-ASCII, in Latin-1 instead of UTF-8") << QString::fromUtf8("Dü Größe♯")
                                                            << QString::fromLatin1(QString::fromUtf8("Dü Größe♯").toUtf8())
                                                            << 1;
}

void TstUserPassword::checkToolHashes()
{
    QFETCH(QString, made);
    QFETCH(QString, typed);
    QFETCH(int, code);

    const QString stored = argon2ToolHash(made.toUtf8(), "saltsaltsalt16by", {QStringLiteral("-i")});
    // Without the tool the result is a null string and the test fails with this message. The
    // closing "$" also keeps argon2id hashes from passing.
    QVERIFY2(stored.startsWith(QLatin1String("$argon2i$")), "the argon2 command-line tool is needed");

    QScopedPointer<TUserPassword> checker(TUserPassword::create(false));
    QCOMPARE(checker->check(typed, stored), code);
}

void TstUserPassword::encodeMakesFreshSaltedHashes()
{
    QScopedPointer<TUserPassword> checker(TUserPassword::create(true));
    const QString first = checker->encode(QStringLiteral("Cadence"));
    const QString second = checker->encode(QStringLiteral("Cadence"));

    QVERIFY(first.startsWith(QLatin1String("$argon2i$")));
    QVERIFY(first != second);
    QCOMPARE(checker->check(QStringLiteral("Cadence"), first), 0);
    QCOMPARE(checker->check(QStringLiteral("Cadence"), second), 0);
    QCOMPARE(checker->check(QStringLiteral("cadence"), first), 1);

    // $argon2i$v=19$m=..,t=..,p=..$salt$hash: a 16-byte salt is 22 unpadded Base64 characters.
    const QStringList parts = first.split(QLatin1Char('$'));
    // The leading "$" makes the first part empty, so the five fields give six parts and the salt
    // is at index 4.
    QCOMPARE(parts.size(), 6);
    QCOMPARE(QByteArray::fromBase64(parts.at(4).toLatin1()).size(), 16);
    // The fresh salt is what makes two hashes of one password differ.
    QVERIFY(parts.at(4) != second.split(QLatin1Char('$')).at(4));
}

QTEST_GUILESS_MAIN(TstUserPassword)
#include "tst_user_password.moc"
