#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The fixture library of the Library page's tests: rows for a copy of the packaged database
// (embedded) or for the school database the local cloud service serves. It holds files of
// every content type under three composers (one without a name) and none, each file with a
// default extract and further ones, hidden and deprecated items, a supplied item that is not
// editable, library questions of two applications linked to files and extracts, a text-based
// question and favourites of the teacher. The names below let tests say what they expect.
namespace LibraryPageFixture {

// The embedded database's account of the teacher whose favourites the rows hold; the cloud
// service seeds its own accounts.
inline constexpr int TeacherUserNum = 1000001;
inline const QString TeacherLogin = QStringLiteral("teacher");

inline constexpr int Bach = 1000001;
inline constexpr int Nameless = 1000002;
inline constexpr int Schumann = 1000003;

// Files; a file's default extract has the file's number.
inline constexpr int SuppliedMinuet = 500;  // audio, Bach, not editable
inline constexpr int SuppliedTrio = 501;    // its extract, not editable
inline constexpr int Prelude = 1000100;     // audio, Bach
inline constexpr int PreludeOpening = 1000101;
inline constexpr int PreludeSameName = 1000102; // named as the file's file name
inline constexpr int PreludeHidden = 1000103;   // hidden extract
inline constexpr int Chorale = 1000110;         // notation, Bach
inline constexpr int ChoralePhrase = 1000111;
inline constexpr int Portrait = 1000120;        // image, no composer
inline constexpr int PortraitEyes = 1000121;
inline constexpr int Nocturne = 1000130;        // MIDI, Schumann
inline constexpr int NocturneStart = 1000131;
inline constexpr int Masterclass = 1000140;     // web video, composer without a name
inline constexpr int MasterclassIntro = 1000141;
inline constexpr int Sketch = 1000150;          // notation, no composer
inline constexpr int OldRecording = 1000160;    // audio, Schumann, deprecated
inline constexpr int SecretImage = 1000170;     // image, hidden

// Questions.
inline constexpr int OpeningDictation = 1000501; // application 1, prelude's opening
inline constexpr int ChoraleAnalysis = 1000502;  // application 1, the chorale (default extract), favourite
inline constexpr int IntervalNames = 1000503;    // application 1, no media
inline constexpr int PortraitQuestion = 1000504; // application 1, the portrait's eyes, favourite
inline constexpr int PhraseSinging = 1000505;    // application 2, the chorale's phrase
inline constexpr int MinuetTrio = 1000506;       // application 1, the supplied trio
inline constexpr int DeprecatedDictation = 1000507; // application 1, the deprecated recording

inline QStringList rows()
{
    // The media the packaged database supplies are left out: the library is what is listed
    // here. tst_admin_content_file_page shows the supplied media on their own.
    QStringList sql{QStringLiteral("DELETE FROM C_CONTENT_FILE_DATA WHERE UUID IN (SELECT UUID FROM C_CONTENT_FILE "
                                   "WHERE FILE_NUM < 1000000)"),
                    QStringLiteral("DELETE FROM C_CONTENT_FILE WHERE FILE_NUM < 1000000")};
    const auto composer = [&sql](int num, const char *first, const char *last) {
        sql << QStringLiteral("INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, EDITABLE) "
                              "VALUES (%1, '%2', '%3', 1)")
                   .arg(num)
                   .arg(QString::fromUtf8(first), QString::fromUtf8(last));
    };
    composer(Bach, "Johann Sebastian", "Bach");
    composer(Nameless, "", "");
    composer(Schumann, "Clara", "Schumann");

    const auto file = [&sql](int num, const char *fileName, int type, int composerNum, int editable, int hidden,
                             int deprecated, const char *url) {
        sql << QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, URL, COMPOSER_NUM, "
                              "UUID, EDITABLE, SIZE_KB, HIDDEN, IS_DEPRECATED) VALUES (%1, '%2', %3, '%4', %5, "
                              "'%6', %7, 1, %8, %9)")
                   .arg(num)
                   .arg(QString::fromUtf8(fileName))
                   .arg(type)
                   .arg(QString::fromUtf8(url))
                   .arg(composerNum > 0 ? QString::number(composerNum) : QStringLiteral("NULL"))
                   .arg(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(num, 12, 10, QLatin1Char('0')))
                   .arg(editable)
                   .arg(hidden)
                   .arg(deprecated);
    };
    const auto extract = [&sql](int num, int fileNum, int isDefault, const char *name, const char *description,
                                int startPos, int endPos, int editable, int hidden) {
        sql << QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, START_POS, END_POS, IS_DEFAULT, "
                              "EXTRACT_NAME, EXTRACT_DESC, START_TONALITY, START_KEY_SIG, START_TIME_SIG_NUM, "
                              "EDITABLE, HIDDEN) VALUES (%1, %2, %3, %4, %5, '%6', '%7', 1, 0, NULL, %8, %9)")
                   .arg(num)
                   .arg(fileNum)
                   .arg(startPos)
                   .arg(endPos)
                   .arg(isDefault)
                   .arg(QString::fromUtf8(name), QString::fromUtf8(description))
                   .arg(editable)
                   .arg(hidden);
    };

    file(SuppliedMinuet, "supplied_minuet.ogg", 1, Bach, 0, 0, 0, "");
    extract(SuppliedMinuet, SuppliedMinuet, 1, "Supplied minuet", "A minuet we supply", 0, 4000, 0, 0);
    extract(SuppliedTrio, SuppliedMinuet, 0, "Trio", "", 2000, 4000, 0, 0);

    file(Prelude, "prelude.ogg", 1, Bach, 1, 0, 0, "");
    extract(Prelude, Prelude, 1, "Prelude in C", "Broken chords in [[duration=4 plural]]", 0, 9000, 1, 0);
    extract(PreludeOpening, Prelude, 0, "Opening", "The first bars", 0, 3000, 1, 0);
    extract(PreludeSameName, Prelude, 0, "prelude.ogg", "Named as the file", 3000, 6000, 1, 0);
    extract(PreludeHidden, Prelude, 0, "Hidden part", "", 6000, 9000, 1, 1);

    file(Chorale, "chorale.kolml", 3, Bach, 1, 0, 0, "");
    extract(Chorale, Chorale, 1, "Chorale", "Four parts", 1, 4, 1, 0);
    extract(ChoralePhrase, Chorale, 0, "First phrase", "Soprano rises", 1, 2, 1, 0);

    file(Portrait, "portrait.png", 2, 0, 1, 0, 0, "");
    extract(Portrait, Portrait, 1, "Portrait", "A portrait", 40, 30, 1, 0);
    extract(PortraitEyes, Portrait, 0, "Eyes", "The eyes", 10, 8, 1, 0);

    file(Nocturne, "nocturne.mid", 4, Schumann, 1, 0, 0, "");
    extract(Nocturne, Nocturne, 1, "Nocturne", "Slow", 0, 10000, 1, 0);
    extract(NocturneStart, Nocturne, 0, "Start", "", 0, 5000, 1, 0);

    file(Masterclass, "masterclass", 5, Nameless, 1, 0, 0, "youtube:M7lc1UVf-VE");
    extract(Masterclass, Masterclass, 1, "Masterclass", "A lesson on video", 0, 120000, 1, 0);
    extract(MasterclassIntro, Masterclass, 0, "Introduction", "", 0, 30000, 1, 0);

    file(Sketch, "sketch.kolml", 3, 0, 1, 0, 0, "");
    extract(Sketch, Sketch, 1, "Sketch", "", 1, 2, 1, 0);

    file(OldRecording, "old.ogg", 1, Schumann, 1, 0, 1, "");
    extract(OldRecording, OldRecording, 1, "Old recording", "", 0, 1000, 1, 0);

    file(SecretImage, "secret.png", 2, 0, 1, 1, 0, "");
    extract(SecretImage, SecretImage, 1, "Secret", "", 5, 5, 1, 0);

    const auto question = [&sql](int num, int appNum, const char *name) {
        sql << QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, INSTRUCTIONS, "
                              "EDITABLE) VALUES (%1, %2, '%3', 'Answer it', 1)")
                   .arg(num)
                   .arg(appNum)
                   .arg(QString::fromUtf8(name));
    };
    // Usages: 20 the drill's audio (played), 21 the drill's image and 22 the notation shown;
    // the question plays or shows what it links.
    const auto link = [&sql](int questionNum, int usage, int extractNum) {
        sql << QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM) "
                              "VALUES (%1, 0, %2, %3)")
                   .arg(questionNum)
                   .arg(usage)
                   .arg(extractNum);
        sql << QStringLiteral("UPDATE C_CONTENT_QUESTION SET %1 = %2 WHERE QUESTION_NUM = %3")
                   .arg(usage == 20 ? QStringLiteral("PROMPT_PLAY_TYPE") : QStringLiteral("PROMPT_SHOW_TYPE"))
                   .arg(usage)
                   .arg(questionNum);
    };
    question(OpeningDictation, 1, "Opening dictation");
    link(OpeningDictation, 20, PreludeOpening);
    question(ChoraleAnalysis, 1, "Chorale analysis");
    link(ChoraleAnalysis, 22, Chorale);
    question(IntervalNames, 1, "Interval names");
    question(PortraitQuestion, 1, "Portrait question");
    link(PortraitQuestion, 21, PortraitEyes);
    question(PhraseSinging, 2, "Phrase singing");
    link(PhraseSinging, 22, ChoralePhrase);
    question(MinuetTrio, 1, "Minuet trio");
    link(MinuetTrio, 20, SuppliedTrio);
    question(DeprecatedDictation, 1, "Deprecated dictation");
    link(DeprecatedDictation, 20, OldRecording);

    return sql;
}

// The teacher's favourites, by login name.
inline QStringList favouriteRows(const QString &loginName = TeacherLogin)
{
    QStringList sql;
    for (const int favourite : {ChoraleAnalysis, PortraitQuestion})
        sql << QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE (USER_NUM, QUESTION_NUM) SELECT USER_NUM, %1 "
                              "FROM G_USER WHERE LOGIN_NAME = '%2'")
                   .arg(favourite)
                   .arg(loginName);
    return sql;
}

// The library, the teacher's account and favourites of an embedded database.
inline QStringList embeddedRows()
{
    return rows()
           + QStringList{QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME) VALUES (%1, 3, '%2')")
                             .arg(TeacherUserNum)
                             .arg(TeacherLogin)}
           + favouriteRows();
}

} // namespace LibraryPageFixture
