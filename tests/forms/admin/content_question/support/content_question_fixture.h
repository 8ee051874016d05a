#pragma once

// The library question editor's fixture: a throwaway copy of the packaged database whose
// local content store holds a small media library (TLibraryFixture::addMediaLibrary), with
// one fixture question of every question type for applications 1 and 2, each both as a
// custom question (numbered from 1,000,000, EDITABLE 1) and as a supplied one (below
// 1,000,000, EDITABLE 0), read into the global question library.
//
// How to use it:
//   - CMake: kd_add_test(<test> SOURCES ... AREAS <the editor's area> content_topics sound
//     LIBS kd_content_question_fixture) and kd_use_packaged_database(<test>).
//   - Source: #include "content_question_fixture.h"; keep one TContentQuestionFixture per
//     test program (a member of the test class), call open() in initTestCase and reset()
//     in init() so that every test function starts from the rows below, read again.
//   - Numbers: ContentQuestionFixture::customNumber(appNum, type) and suppliedNumber(appNum,
//     type); questions() lists every fixture question (for QtTest _data rows, with label()).
//     Application 1 has no Four-Part Writing, Counterpoint, Bar Lines, Beaming or Key
//     Signature question (its mode list does not offer them).
//   - Extracts: notationExtract() is the default extract of a two-part native notation file
//     whose score loads from the store (notationPartCount() parts); phraseExtract() another
//     extract of it; imageExtract(), audioExtract(), midiExtract(), videoExtract() the others.
//   - In use: addCourseResult, addPracticeResult, addCourseUse (course or test) and
//     addLevelUse fill the four tables that TContentQuestionData::getHasResults reads;
//     clearUsage() empties them; openWithoutUsageTable() gives another copy on which
//     their usage query fails. Change a question with update(number, "COLUMN = value")
//     or run(sql) and then load() before the editor shows it.
//   - loadNotationScore() loads the notation extract's score as the extract views do.
//   - Reading back: rows(sql) gives the rows of a query as "a|b|c" texts; linkOptions()
//     the stored options text of a question's link (empty when the link has none).
//
// What each type holds (the same for both applications unless told):
//   0 Multiple choice: text choices "Tonic" (correct), "Dominant", "Subdominant", random
//     positioning on; application 1 plays the notation (NotationPlay), application 2 none;
//     an image is shown (DrillImage); ratings 1 and 3.
//   16 Extended choices: one row ("Quality", score 2) whose cell offers "Major" (correct)
//     and "Minor"; application 1 plays audio (DrillAudio).
//   1 Free text: single-line entry, automatic assessment with the answers "tonic" and
//     "keynote", at most 10 words (NotationBlank options); application 1 plays audio.
//   9 Tapping: application 2 taps the displayed notation (tap type 0, NotationShow),
//     application 1 imitates the played notation (tap type 2, NotationPlay, a one-bar
//     count-in), whose link's options use the first part; the NotationCorrect link holds
//     the same extract with the first part's upper voice to be tapped; ASSESS_TYPE 2.
//   15 Record: play or sing during playback (record type 1), assessed by the instructor;
//     application 1 plays audio, application 2 none.
//   18 Presentation: an image is shown.
//   Notation modes (NotationShow and NotationUpdate on the notation extract, whose entry
//   options edit the first part's upper voice; application 1 also plays it): 3 Notate
//   compared with NotationCorrect (scoring "Pitch only" with all notes, different octaves
//   allowed with the same structure, at most 3 leger lines, bars 1 and 2 selected, 1.5 em
//   below the display); 4 Highlight of bars per part with a part-and-voice selection; 7
//   Chord symbols on the figured extract, Roman numerals with custom chords (I and V) and
//   pivots, compared; 8 Text, a list of two answers and one list box; 10 Beaming on the
//   eighths extract; 11 Bar lines, at most 4, over beams; 12 Key signature in the bass
//   clef with three sharps (general options only, no NotationUpdate); 13 Creative, assessed
//   by the instructor with grading hints; 14 Four-part writing from the Roman numerals of
//   the four-part extract, the tenor to be written; 17 Counterpoint, second species, on the counterpoint extract (its
//   second part written against the first).
//   Every question but the recording ones generates as TGenericDrill::testGenerate does it
//   on a session that prepareSession() set up (the test's TAppSession; it needs the
//   application_session area, which the editor's area brings).

#include "../../../../content/topics/support/library_fixture.h"

#include "application/session/app_session.h"
#include "content/files/content_file_settings.h"
#include "content/library/content_question_data.h"
#include "content/topics/generic_drill_info.h"
#include "content/music/clef_type.h"
#include "content/music/time_sig_data.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "core/task_result.h"
#include "notation/options/notation_content_options.h"
#include "packaged_test_database.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <utility>

namespace ContentQuestionFixture {

constexpr int CustomBase = 1000000;

constexpr int customNumber(int appNum, int questionType)
{
    return CustomBase + appNum * 100 + questionType;
}

constexpr int suppliedNumber(int appNum, int questionType)
{
    return appNum * 100 + questionType;
}

// The question types of the fixture for an application, in the order of the type list.
inline QList<int> questionTypes(int appNum)
{
    if (appNum == 2)
        return {0, 16, 1, 9, 15, 18, 3, 4, 7, 14, 17, 11, 10, 12, 8, 13};
    return {0, 16, 1, 9, 15, 18, 3, 4, 7, 8, 13};
}

struct TFixtureQuestion
{
    int number = 0;
    int appNum = 0;
    int questionType = 0;
    bool supplied = false;

    // A row name for _data tables: "app 2 type 3 custom".
    QByteArray label() const
    {
        return QStringLiteral("app %1 type %2 %3")
            .arg(appNum)
            .arg(questionType)
            .arg(supplied ? QStringLiteral("supplied") : QStringLiteral("custom"))
            .toUtf8();
    }
};

// Every fixture question: custom ones first, then supplied ones, each by application 2, 1.
inline QList<TFixtureQuestion> questions()
{
    QList<TFixtureQuestion> list;
    for (bool supplied : {false, true}) {
        for (int appNum : {2, 1}) {
            for (int type : questionTypes(appNum))
                list.append({supplied ? suppliedNumber(appNum, type) : customNumber(appNum, type), appNum, type, supplied});
        }
    }
    return list;
}

inline QString optionsText(const std::function<void(TNotationContentOptions &)> &set)
{
    TNotationContentOptions options;
    set(options);
    return options.toString();
}

class TContentQuestionFixture
{
public:
    // The media library, the time signatures and the fixture's questions; false, with the
    // reason in error, when any of it cannot be had. The statements change the database
    // before anything reads it.
    bool open(QString &error, const QStringList &statements = {})
    {
        if (!mLibrary.open(error, statements))
            return false;
        TTaskResult result;
        if (!TTimeSigData::readDB(result, database())) {
            error = result.fullMessage();
            return false;
        }
        const TLibraryFixture::MediaLibrary &media = mLibrary.addMediaLibrary();
        const TLibraryFixture::MediaFile chorale = media.file(QStringLiteral("Chorale"));
        mNotation = chorale.extracts.at(0);
        mPhrase = chorale.extracts.at(1);
        mImage = media.file(QStringLiteral("Portrait")).extracts.at(0);
        mAudio = media.file(QStringLiteral("Minuet in G")).extracts.at(0);
        mMidi = media.file(QStringLiteral("Nocturne")).extracts.at(0);
        mVideo = media.file(QStringLiteral("Masterclass")).extracts.at(0);
        mFigured = mLibrary.addFile(cmtNotation,
                                    TLibraryFixture::figuredNotation({QStringLiteral("1=C"), QStringLiteral("1=G"),
                                                                      QStringLiteral("1=C")},
                                                                     {1, 5, 1}),
                                    QStringLiteral("figured.kdml"));
        mEighths = mLibrary.addFile(cmtNotation,
                                    TLibraryFixture::nativeNotation({{QStringLiteral("8=C 8=D 8=E 8=F 8=G 8=A 8=B 8=c"),
                                                                      QStringLiteral("8=c 8=B 8=A 8=G 4=F 4=E")}}),
                                    QStringLiteral("eighths.kdml"));
        // A cantus firmus of whole notes above a part to write against it.
        mCounterpoint = mLibrary.addFile(
            cmtNotation,
            TLibraryFixture::nativeNotation({{QStringLiteral("1=C"), QStringLiteral("1=D"), QStringLiteral("1=E"),
                                              QStringLiteral("1=C")},
                                             {QStringLiteral("1=E"), QStringLiteral("1=F"), QStringLiteral("1=G"),
                                              QStringLiteral("1=E")}}),
            QStringLiteral("counterpoint.kdml"));
        mFourPart = mLibrary.addFile(cmtNotation, fourPartNotation(), QStringLiteral("four-part.kdml"));
        for (int extract : {mFigured, mEighths, mCounterpoint, mFourPart})
            TContentFileData::instance()->findExtract(extract)->startTimeSig = 8;
        return reset(error);
    }

    // Removes every question row and every use, writes the fixture's rows again and reads
    // the library anew. The rows are written in one transaction (a commit per statement
    // costs most of a test's time), rolled back when one of them fails.
    bool reset(QString &error)
    {
        QSqlDatabase db = database();
        if (!db.transaction()) {
            error = QStringLiteral("the fixture's rows cannot be written in a transaction");
            return false;
        }
        if (!writeRows(error)) {
            db.rollback();
            return false;
        }
        if (!db.commit()) {
            error = QStringLiteral("the fixture's rows cannot be committed");
            return false;
        }
        return load(error);
    }

    // Reads every question of the database into the global library, emptied first, as the
    // program reads it (with the in-use flags of every application): nothing needs writing.
    bool load(QString &error) const
    {
        const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
        library->clear();
        // Every question comes from the fixture's copy, supplied ones included.
        TContentFileSettings &files = TContentFileSettings::current();
        const bool locally = std::exchange(files.readBuiltInContentLocally, false);
        TTaskResult result;
        const bool read = library->readFromDatabases(result, database(), 0);
        files.readBuiltInContentLocally = locally;
        if (!read) {
            error = result.fullMessage();
            return false;
        }
        return true;
    }

    // Usage of one question, each call with rows of its own.
    bool addCourseResult(int questionNum, QString &error)
    {
        const int n = ++mUsage;
        const int course = 7000 + n;
        return runAll({QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE) VALUES (%1, 0)").arg(course),
                       QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (%1, "
                                      "1000001, %2)")
                           .arg(n)
                           .arg(course),
                       QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (%1, 1)").arg(n),
                       QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                                      "ENTRY_ATTEMPT_NUM) VALUES (%1, 1, 1, 1)")
                           .arg(n),
                       QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                      "ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_NUM) VALUES (%1, 1, 1, "
                                      "1, 1, %2)")
                           .arg(n)
                           .arg(questionNum)},
                      error);
    }

    bool addPracticeResult(int questionNum, QString &error)
    {
        return run(QStringLiteral("INSERT INTO G_STATS_QUESTION (QUESTION_NUM) VALUES (%1)").arg(questionNum), error);
    }

    // A course (courseType 0) or a test (1) whose entry uses the question.
    bool addCourseUse(int questionNum, int courseType, QString &error)
    {
        const int course = 7000 + ++mUsage;
        return runAll(
            {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE) VALUES (%1, %2)").arg(course).arg(courseType),
             QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE) VALUES (%1, 1, 'Entry')").arg(course),
             QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, PLAYS) VALUES (%1, 1, 1)").arg(course),
             QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                            "VALUES (%1, 1, 1, %2)")
                 .arg(course)
                 .arg(questionNum)},
            error);
    }

    bool addLevelUse(int questionNum, QString &error)
    {
        return run(QStringLiteral("INSERT INTO L_CONTENT_QUESTION (LEVEL_DEF_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                                  "VALUES (%1, 1, %2)")
                       .arg(8000 + ++mUsage)
                       .arg(questionNum),
                   error);
    }

    bool clearUsage(QString &error)
    {
        return runAll({QStringLiteral("DELETE FROM G_COURSE_RESULT_QUESTION"), QStringLiteral("DELETE FROM G_COURSE_RESULT"),
                       QStringLiteral("DELETE FROM G_COURSE_ATTEMPT"), QStringLiteral("DELETE FROM G_COURSE_USER"),
                       QStringLiteral("DELETE FROM G_STATS_QUESTION"), QStringLiteral("DELETE FROM G_COURSE_ENTRY_QUESTION"),
                       QStringLiteral("DELETE FROM G_COURSE_ENTRY_DRILL"), QStringLiteral("DELETE FROM G_COURSE_ENTRY"),
                       QStringLiteral("DELETE FROM G_COURSE WHERE COURSE_NUM > 7000"),
                       QStringLiteral("DELETE FROM L_CONTENT_QUESTION")},
                      error);
    }

    // Sets columns of one question's row ("ASSESS_TYPE = 1, TAP_DRILL_TYPE = 2").
    bool update(int questionNum, const QString &assignments, QString &error) const
    {
        return run(QStringLiteral("UPDATE C_CONTENT_QUESTION SET %1 WHERE QUESTION_NUM = %2").arg(assignments).arg(questionNum),
                   error);
    }

    bool run(const QString &sql, QString &error) const
    {
        if (TPackagedTestDatabase::run(database(), sql))
            return true;
        error = QStringLiteral("failed: ") + sql;
        return false;
    }

    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(database(), sql); }

    // Another copy of the packaged database in which the usage query of getHasResults fails
    // for real: its practice-results table is dropped, with the routines that read it. An
    // invalid connection, with the reason in error, when the copy cannot be made.
    QSqlDatabase openWithoutUsageTable(QString &error)
    {
        const QSqlDatabase copy = mBroken.open();
        if (!copy.isOpen()) {
            error = QStringLiteral("the packaged database does not open");
            return copy;
        }
        const QString table = QStringLiteral("G_STATS_QUESTION");
        // Routines that read the table, and those that call them, go first.
        for (int round = 0; round < 5; ++round) {
            const QStringList dependents = TPackagedTestDatabase::rows(
                copy, QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) || '|' || RDB$DEPENDENT_TYPE FROM "
                                     "RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME = '%1' AND RDB$DEPENDENT_TYPE IN "
                                     "(1, 2, 5)")
                          .arg(table));
            if (dependents.isEmpty())
                break;
            for (const QString &row : dependents) {
                const QStringList parts = row.split(QLatin1Char('|'));
                const QString kind = parts.value(1) == QLatin1String("1")   ? QStringLiteral("VIEW")
                                     : parts.value(1) == QLatin1String("2") ? QStringLiteral("TRIGGER")
                                                                            : QStringLiteral("PROCEDURE");
                dropWithDependents(copy, kind, parts.value(0));
            }
        }
        if (!TPackagedTestDatabase::run(copy, QStringLiteral("DROP TABLE %1").arg(table))) {
            error = QStringLiteral("the table %1 cannot be dropped").arg(table);
            return QSqlDatabase();
        }
        return copy;
    }

    // The stored options text of the question's own link of the usage; empty when there is
    // no such link or it has no options.
    QString linkOptions(int questionNum, int usage) const
    {
        const QStringList found =
            rows(QStringLiteral("SELECT COALESCE(OPTIONS, '') FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 AND "
                                "CHOICE_NUM = 0 AND EXTRACT_USAGE = %2")
                     .arg(questionNum)
                     .arg(usage));
        return found.isEmpty() ? QString() : found.first();
    }

    // The session of a test on the fixture's database, with the default syllabus on which
    // the test generation runs: every jazz symbol and every grouping of 4/4 enabled, and the
// session's chord-symbol map made from it.
    void prepareSession(TAppSession &session) const
    {
        session.setDatabase(database());
        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = TClass::DefaultSyllabusNum;
        syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
        for (const TTimeSigGrouping &grouping : TTimeSigData::timeSig(8).groupings)
            syllabus->drillOptions.groupings.insert(8, grouping.groupingNum);
        session.syllabi()->append(syllabus);
        // The session's chord-symbol map comes from that syllabus (the extract views give it
        // to the notation they load); the favourites of no user are none.
        session.reloadUserData();
    }

    QSqlDatabase database() const { return mLibrary.database(); }
    TLibraryFixture &library() { return mLibrary; }

    int notationExtract() const { return mNotation; }
    int phraseExtract() const { return mPhrase; }
    int imageExtract() const { return mImage; }
    int audioExtract() const { return mAudio; }
    int midiExtract() const { return mMidi; }
    int videoExtract() const { return mVideo; }
    // A one-part notation with a Roman numeral below each of its three bars (I, V, I).
    int figuredExtract() const { return mFigured; }
    // A one-part notation of two bars of eighth notes (the beaming question's).
    int eighthsExtract() const { return mEighths; }
    // Two parts of whole notes, the first a cantus firmus (the counterpoint question's).
    int counterpointExtract() const { return mCounterpoint; }
    // Two parts of two voices each over the Roman numerals I, V, I (the four-part question's).
    int fourPartExtract() const { return mFourPart; }

    static QByteArray fourPartNotation()
    {
        TNotationScore score;
        const QList<QStringList> voices1 = {{QStringLiteral("1=E"), QStringLiteral("1=D"), QStringLiteral("1=E")},
                                            {QStringLiteral("1=G"), QStringLiteral("1=G"), QStringLiteral("1=G")}};
        const QList<QStringList> voices2 = {{QStringLiteral("1=C"), QStringLiteral("1=B"), QStringLiteral("1=C")},
                                            {QStringLiteral("1=C"), QStringLiteral("1=G"), QStringLiteral("1=C")}};
        for (qsizetype p = 0; p < voices1.size(); ++p) {
            scoreBarsFill(score, voices1.at(p));
            TNotationPart *part = score.parts.Part(int(p));
            for (qsizetype b = 0; b < voices2.at(p).size(); ++b)
                voiceFromText(*part->Measure(int(b))->Voice(1), voices2.at(p).at(b));
        }
        score.PartsMeasuresEqualize();
        score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
        const QList<int> chords{1, 5, 1};
        for (qsizetype i = 0; i < chords.size(); ++i) {
            auto *chord = static_cast<TNotationBarChord *>(
                widgetAdd(score, int(i), 0, false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol));
            chord->chordNum = chords.at(i);
        }
        return score.SaveData(false);
    }
    static constexpr int notationPartCount() { return 2; }

    // The notation extract's score as it loads from the store; false, with the reason in
    // error, when it does not load.
    bool loadNotationScore(TNotationScore &score, QString &error) const
    {
        score.jazzSymbolMap = TChordSymbolMap{{1, QStringLiteral("maj7")}};
        TTaskResult result;
        if (!TGenericDrillInfo::loadExtractNotation(result, TContentFileData::instance()->findExtract(mNotation), score)) {
            error = result.fullMessage();
            return false;
        }
        return true;
    }

    // The rows of one fixture question, as reset() writes them.
    QStringList questionRows(const TFixtureQuestion &q) const
    {
        using U = TQuestionExtract;
        const int n = q.number;
        const bool sibling = q.appNum == 1;
        QStringList columns{QStringLiteral("QUESTION_NUM"), QStringLiteral("QUESTION_NAME"), QStringLiteral("APP_NUM"),
                            QStringLiteral("QUESTION_TYPE"), QStringLiteral("EDITABLE"), QStringLiteral("INSTRUCTIONS"),
                            QStringLiteral("TAGS")};
        QStringList values{QString::number(n), QStringLiteral("'Question %1'").arg(n), QString::number(q.appNum),
                           QString::number(q.questionType), q.supplied ? QStringLiteral("0") : QStringLiteral("1"),
                           QStringLiteral("'Answer question %1.'").arg(n), QStringLiteral("'fixture'")};
        QStringList links;
        QStringList extra;
        const auto set = [&columns, &values](const char *column, int value) {
            columns.append(QLatin1String(column));
            values.append(QString::number(value));
        };
        const auto link = [&links, n](int usage, int extractNum, const QString &options = {}) {
            links.append(linkRow(n, 0, usage, extractNum, options));
        };
        const auto play = [&set, &link](int usage, int extractNum) {
            set("PROMPT_PLAY_TYPE", usage);
            link(usage, extractNum);
        };
        switch (q.questionType) {
        case 0:
            set("CHOICE_EXTRACT_TYPE", U::ChoiceDrillText);
            set("CHOICE_POSITION_RANDOM", 1);
            set("ASSESS_TYPE", 0);
            if (sibling)
                play(U::NotationPlay, mNotation);
            set("PROMPT_SHOW_TYPE", U::DrillImage);
            link(U::DrillImage, mImage);
            extra << choiceRow(n, 1, 1, QStringLiteral("Tonic"), true) << choiceRow(n, 2, 2, QStringLiteral("Dominant"), false)
                  << choiceRow(n, 3, 3, QStringLiteral("Subdominant"), false) << ratingRow(n, 1) << ratingRow(n, 3);
            break;
        case 16:
            set("CHOICE_EXTRACT_TYPE", 0);
            set("CHOICE_POSITION_RANDOM", 0);
            set("ASSESS_TYPE", 0);
            if (sibling)
                play(U::DrillAudio, mAudio);
            extra << extendedRow(n, 1, 1, 0, 0, QString(), false, QStringLiteral("Quality"), 0)
                  << extendedRow(n, 2, 1, 1, 0, QString(), false, QString(), 2)
                  << extendedRow(n, 3, 1, 1, 1, QStringLiteral("Major"), true, QString(), 0)
                  << extendedRow(n, 4, 1, 1, 2, QStringLiteral("Minor"), false, QString(), 0);
            break;
        case 1:
            set("ASSESS_TYPE", 0);
            if (sibling)
                play(U::DrillAudio, mAudio);
            link(U::NotationBlank, 0, optionsText([](TNotationContentOptions &o) {
                     o.textSingleLine = true;
                     o.textMaxWords = 10;
                     o.textSingleAssessList = QStringLiteral("tonic\nkeynote");
                 }));
            break;
        case 9: {
            set("ASSESS_TYPE", 2);
            set("TAP_ACCURACY", 3);
            // The prompt plays or shows the first part.
            const QString source = optionsText([](TNotationContentOptions &o) {
                o.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Active;
            });
            if (sibling) {
                set("TAP_DRILL_TYPE", 2);
                set("TAP_COUNTIN_BARS", 1);
                set("PROMPT_PLAY_TYPE", U::NotationPlay);
                link(U::NotationPlay, mNotation, source);
            } else {
                set("TAP_DRILL_TYPE", 0);
                set("PROMPT_SHOW_TYPE", U::NotationShow);
                link(U::NotationShow, mNotation, source);
            }
            // The first part's upper voice is the one tapped.
            link(U::NotationCorrect, mNotation, optionsText([](TNotationContentOptions &o) {
                     o.partsUsage = TNotationContentOptions::PartsUsage::Edit;
                     o.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
                 }));
            break;
        }
        case 15:
            set("RECORD_DRILL_TYPE", 1);
            set("ASSESS_TYPE", 1);
            if (sibling)
                play(U::DrillAudio, mAudio);
            break;
        case 18:
            set("ASSESS_TYPE", 0);
            set("PROMPT_SHOW_TYPE", U::DrillImage);
            link(U::DrillImage, mImage);
            break;
        default:
            notationRows(q, set, link);
            if (sibling)
                play(U::NotationPlay, mNotation);
            break;
        }
        return QStringList{QStringLiteral("INSERT INTO C_CONTENT_QUESTION (%1) VALUES (%2)")
                               .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))}
            + links + extra;
    }

    static QString linkRow(int questionNum, int choiceNum, int usage, int extractNum, const QString &options = {})
    {
        return QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM, "
                              "OPTIONS) VALUES (%1, %2, %3, %4, %5)")
            .arg(questionNum)
            .arg(choiceNum)
            .arg(usage)
            .arg(extractNum)
            .arg(options.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + options + QLatin1Char('\''));
    }

    static QString choiceRow(int questionNum, int choiceNum, int seqNum, const QString &text, bool correct)
    {
        return QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, "
                              "IS_CORRECT_ANSWER) VALUES (%1, %2, %3, '%4', %5)")
            .arg(questionNum)
            .arg(choiceNum)
            .arg(seqNum)
            .arg(text)
            .arg(correct ? 1 : 0);
    }

    static QString ratingRow(int questionNum, int rating)
    {
        return QStringLiteral("INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (%1, %2)").arg(questionNum).arg(rating);
    }

private:
    static QString extendedRow(int questionNum, int choiceNum, int row, int column, int seqNum, const QString &text,
                               bool correct, const QString &feedback, int score)
    {
        return QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, "
                              "FEEDBACK_TEXT, IS_CORRECT_ANSWER, EXTENDED_ROW, EXTENDED_COLUMN, EXTENDED_SCORE) VALUES "
                              "(%1, %2, %3, %4, %5, %6, %7, %8, %9)")
            .arg(questionNum)
            .arg(choiceNum)
            .arg(seqNum)
            .arg(text.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(text),
                 feedback.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(feedback))
            .arg(correct ? 1 : 0)
            .arg(row)
            .arg(column)
            .arg(score);
    }

    template<typename Set, typename Link>
    void notationRows(const TFixtureQuestion &q, const Set &set, const Link &link) const
    {
        using U = TQuestionExtract;
        using O = TNotationContentOptions;
        const bool figured = q.questionType == 7;
        const int extract = figured                 ? mFigured
                            : q.questionType == 10  ? mEighths
                            : q.questionType == 17  ? mCounterpoint
                            : q.questionType == 14  ? mFourPart
                                                    : mNotation;
        set("PROMPT_SHOW_TYPE", U::NotationShow);
        link(U::NotationShow, extract);
        // The entry notation with the first part's upper voice to be worked on.
        const auto update = [this, &link, extract](const std::function<void(O &)> &options) {
            link(U::NotationUpdate, extract, optionsText([&options](O &o) {
                     o.partsUsage = O::PartsUsage::Edit;
                     o.partEntry(0).voice1 = O::VoiceUsage::Editable;
                     options(o);
                 }));
        };
        switch (q.questionType) {
        case 3:
            set("ASSESS_TYPE", 2);
            set("ENTER_CHORD_SYMBOL_TYPE", 2);
            set("ALLOW_DIFFERENT_OCTAVES", 1);
            set("SHOW_PLAY_ANSWER", 1);
            update([](O &o) {
                o.legerLinesMax = 3;
                o.selectionAdd(0, 0, 0, 1);
            });
            link(U::NotationCorrect, mNotation, optionsText([](O &o) {
                     o.partsUsage = O::PartsUsage::Edit;
                     o.partEntry(0).voice1 = O::VoiceUsage::Editable;
                     o.scoringMode = O::ScoringPitchOnly;
                     o.scoreAllPitches = true;
                     o.octavesSameStructure = true;
                 }));
            link(U::NotationBlank, 0, optionsText([](O &o) { o.spacingDisplayBelow = 1.5; }));
            break;
        case 4:
            set("ASSESS_TYPE", 0);
            set("ENTER_HIGHLIGHT_TYPE", 1);
            update([](O &o) { o.selectionAdd(0, 0, 1, 2); });
            break;
        case 7:
            set("ASSESS_TYPE", 2);
            set("ENTER_CHORD_SYMBOL_TYPE", 0);
            set("DISPLAY_FIRST_NOTE", 1);
            update([](O &o) {
                o.figuredSelectionType = TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType::QuestionSelected;
                o.figuredMajorChords = {1, 5};
                o.figuredPivotAllowed = true;
            });
            // The options the extract view gives a compared chord-symbol notation.
            link(U::NotationCorrect, mFigured, optionsText([](O &o) {
                     o.fromString(QStringLiteral("V2 V;Part 0,V;FiguredKeyStart Show;FiguredKeyMods Show;"), 1);
                 }));
            break;
        case 8:
            set("ASSESS_TYPE", 0);
            update([](O &o) {
                o.noteTextType = O::NoteTextType::Combo;
                o.noteTextLines = QStringLiteral("Tonic\nDominant");
                TNotationBarWidgetEntry entry;
                entry.type = TNotationBarWidgetTypeNS::bwtLibraryCombo;
                entry.text = QStringLiteral("Tonic");
                o.barWidgets.append(entry);
            });
            break;
        case 10:
            set("ASSESS_TYPE", 0);
            update([](O &) {});
            break;
        case 11:
            set("ASSESS_TYPE", 0);
            update([](O &o) {
                o.barLinesMax = 4;
                o.barLinesOverBeams = true;
            });
            break;
        case 12:
            set("ASSESS_TYPE", 0);
            link(U::NotationBlank, 0, optionsText([](O &o) {
                     o.keySigClefType = TClefTypeNS::ctBass;
                     o.keySigValue = 3;
                 }));
            break;
        case 13:
            set("ASSESS_TYPE", 1);
            set("SHOW_PLAY_ANSWER", 1);
            update([](O &o) { o.gradingHints = QStringLiteral("Look for a clear cadence."); });
            link(U::NotationBlank, 0, optionsText([](O &o) { o.gradingHints = QStringLiteral("Look for a clear cadence."); }));
            break;
        case 14:
            set("ASSESS_TYPE", 0);
            link(U::NotationUpdate, extract, optionsText([](O &o) {
                     o.partsUsage = O::PartsUsage::Edit;
                     o.partEntry(0).voice1 = O::VoiceUsage::Active;
                     o.partEntry(0).voice2 = O::VoiceUsage::Active;
                     o.partEntry(1).voice1 = O::VoiceUsage::Editable;
                     o.partEntry(1).voice2 = O::VoiceUsage::Active;
                     o.selectionAdd(0, -1, 0, 2);
                     o.selectionAdd(1, 0, 0, 2);
                 }));
            break;
        case 17:
            set("ASSESS_TYPE", 0);
            link(U::NotationUpdate, extract, optionsText([](O &o) {
                     o.partsUsage = O::PartsUsage::Edit;
                     o.partEntry(0).voice1 = O::VoiceUsage::Active;
                     o.partEntry(1).voice1 = O::VoiceUsage::Editable;
                     o.selectionAdd(0, 0, 0, 3);
                     o.selectionAdd(1, 0, 0, 3);
                     o.counterpointSpecies = QStringLiteral("second");
                 }));
            break;
        default:
            break;
        }
    }

    // Drops a routine after the routines that call it.
    static void dropWithDependents(const QSqlDatabase &copy, const QString &kind, const QString &name, int depth = 0)
    {
        if (depth < 5) {
            const QStringList callers = TPackagedTestDatabase::rows(
                copy, QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) || '|' || RDB$DEPENDENT_TYPE FROM "
                                     "RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME = '%1' AND RDB$DEPENDENT_TYPE IN "
                                     "(1, 2, 5)")
                          .arg(name));
            for (const QString &row : callers) {
                const QStringList parts = row.split(QLatin1Char('|'));
                if (parts.value(0) == name || parts.value(0).startsWith(QLatin1String("error:")))
                    continue;
                const QString callerKind = parts.value(1) == QLatin1String("1")   ? QStringLiteral("VIEW")
                                           : parts.value(1) == QLatin1String("2") ? QStringLiteral("TRIGGER")
                                                                                  : QStringLiteral("PROCEDURE");
                dropWithDependents(copy, callerKind, parts.value(0), depth + 1);
            }
        }
        TPackagedTestDatabase::run(copy, QStringLiteral("DROP %1 %2").arg(kind, name));
    }

    bool writeRows(QString &error)
    {
        if (!clearUsage(error))
            return false;
        for (const QString &sql : {QStringLiteral("DELETE FROM L_USER_QUESTION_FAVOURITE"),
                                   QStringLiteral("DELETE FROM C_CONTENT_QUESTION")}) {
            if (!run(sql, error))
                return false;
        }
        for (const TFixtureQuestion &question : questions()) {
            for (const QString &sql : questionRows(question)) {
                if (!run(sql, error))
                    return false;
            }
        }
        return true;
    }

    bool runAll(const QStringList &statements, QString &error) const
    {
        for (const QString &sql : statements) {
            if (!run(sql, error))
                return false;
        }
        return true;
    }

    TLibraryFixture mLibrary;
    TPackagedTestDatabase mBroken{QStringLiteral("usage_broken")};
    int mNotation = 0;
    int mPhrase = 0;
    int mImage = 0;
    int mAudio = 0;
    int mMidi = 0;
    int mVideo = 0;
    int mFigured = 0;
    int mEighths = 0;
    int mCounterpoint = 0;
    int mFourPart = 0;
    int mUsage = 0;
};

} // namespace ContentQuestionFixture
