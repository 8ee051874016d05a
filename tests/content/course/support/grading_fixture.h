/*
 * Returns SQL texts that fill a database and names the numbers of the main rows they make; nothing
 * here opens a database or runs a statement. A caller runs one of the two lists, in list order,
 * and can then find the rows through the constants. The constants repeat numbers written out
 * inside the SQL strings, so a change on one side needs the same change on the other. Both lists
 * insert a course 1000200 and a user 1000001, so they are alternatives for separate databases: in
 * one database these numbers would clash.
 */
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// A small school with test attempts in every grading state, for copies of the packaged
// database; and a large one for the benchmarks. Header-only.
//
// Students ann (class Strings as her own), ben (class Winds through G_USER_CLASS) and cy,
// and the grader greta. Tests 1000200 (application 2) and 1000201 (application 3); course
// 1000300 holds the first test as an entry, and ann's attempt there is a course enrolment.
//
// | attempt | student, test | result             | latest grading              | submitted   |
// |---------|---------------|--------------------|-----------------------------|-------------|
// | (1,1)   | ann, 1000200  | 1 complete         | 0 pending                   | 03-02 10:00 |
// | (1,2)   | ann, 1000200  | 6 submitted        | 1 graded by greta           | 03-05 10:00 |
// | (2,1)   | ben, 1000200  | 2 time ran out     | 1 appealed, set by greta    | 03-04 10:00 |
// | (2,2)   | ben, 1000200  | 0 incomplete       | 0 auto                      | none        |
// | (3,1)   | cy, 1000201   | 5 submitted, part  | 0 don't grade               | 03-03 10:00 |
// | (3,2)   | cy, 1000201   | 6 submitted        | 0 auto                      | 03-03 10:00 |
// | (3,3)   | cy, 1000201   | 4 waiting submit   | no grading row              | none        |
// | (4,1)   | ann, course   | 1 complete         | 0 pending                   | 03-06 10:00 |
//
// (3,2) ran last at 03-03 09:50, (3,1) at 09:30. Attempt (1,1) came through the LTI task
// link-1 and holds the questions the grades tests work on (stored marks used):
//   entry 1, attempt 1 (earlier): question 1 answered, 1 of 1 correct, 2 marks
//   entry 1, attempt 2 (last):    question 1 answered, 1 correct, 3 marks, remarked
//                                 question 2 answered, nothing marked yet (needs a teacher)
//                                 question 3 not answered
//   entry 2, attempt 1:           question 1 answered, 2 correct, 1 incorrect, 1 mark
// (1,2) has results with marks 4 (an earlier entry attempt), 7 and 5, and one grade of
// greta's grading 1; (2,1), without stored marks, one grade of 4 marks; (3,2) a result of
// 9 marks.
namespace TGradingFixture {

// In the small school this user has rows with USER_ACCESS 3 and is the GRADING_USER_NUM of two
// gradings, number 1 of attempt (1,2) and number 1 of attempt (2,1). The gradings numbered 0 name
// no user. In the bulk school the same number belongs to the first student, who has attempts as
// well as being the grader, so a query there must not take a grader for someone without attempts.
constexpr int graderNum = 1000001;
// Ann has two enrolments that lead to the same test: COURSE_USER_NUM 1 names test 1000200
// directly, and 4 names it as entry 1 of course 1000300. A search by user and test alone therefore
// finds three attempts, (1,1), (1,2) and (4,1); only COURSE_NUM and COURSE_ENTRY_NUM tell the last
// one from the others. Attempt numbers start again in each enrolment, so an attempt is known by
// the pair and not by its number.
constexpr int annNum = 1000011;
// Ben's G_USER row has class 1, and his place in Winds comes only from G_USER_CLASS. His attempt
// (2,1) has USE_STORED_MARKS 0 and a single question grade of 4 marks, which belongs to grading 0,
// while the latest grading is 1. Code that looks only for grades of the latest grading finds none
// there. Attempt (2,2) has neither a submission time nor any results, so it shows how an attempt
// with nothing to mark is handled.
constexpr int benNum = 1000012;
// Cy's attempts cover the cases around order and missing rows. (3,1) and (3,2) were submitted at
// the same moment, so sorting by submission leaves a tie that the last run can settle, 09:30
// against 09:50. (3,2) has two time rows, ending 03-02 08:30 and 03-03 09:50: the last run is the
// largest ATTEMPT_LATEST, and a plain join to the times would return the attempt twice. (3,3) has
// no grading row, so an inner join to the gradings would lose it.
constexpr int cyNum = 1000013;
// Ann belongs to this class through CLASS_NUM in her own G_USER row and has no G_USER_CLASS row. A
// class filter that reads only G_USER_CLASS would miss her.
constexpr int stringsClass = 1000100;
// The opposite case to Strings: ben is a member through G_USER_CLASS alone. A class filter has to
// look in both places to find one student in each class; cy and greta have class 1 and no extra
// row, so they turn up in neither.
constexpr int windsClass = 1000101;
// Five of the eight attempts belong to this test: two of enrolment 1, two of enrolment 2 and the
// one made inside the course. It is also the test of the LTI task link-1. The G_LTI_RESULT row
// gives user, link and attempt number 1 but no enrolment, and ann has two attempts with number 1
// on this test, (1,1) and (4,1). A match on user, test and attempt number alone would take both,
// so the course enrolment has to be kept out.
constexpr int firstTest = 1000200;
// The only test with application 3, and only enrolment 3 uses it. A filter on the application thus
// splits the attempts cleanly: application 2 gives five, application 3 gives the three of cy.
constexpr int secondTest = 1000201;

// Builds a new list on each call. The order matters wherever the schema has foreign keys: classes
// come before users, users and courses before enrolments, enrolments before attempts, and attempts
// before their times, gradings and results; questions follow results, and question grades follow
// questions. A new row belongs after the rows it refers to. Columns that a statement doesn't name
// get the default of the table, such as USE_STORED_MARKS for (2,2), (3,1), (3,3) and (4,1). Times
// are fixed texts, so expected values don't depend on the day of the test run.
inline QStringList schoolStatements()
{
    // The stored result of (1,1), entry 1, attempt 2 is the sum of its question grades: expected 1
    // + 2 + 1 = 4, correct 1 + 0 + 0 = 1, marks 3 + 0 + 0 = 3. Keep both sides equal when changing
    // one. Question 2 has 2 expected and 0 correct or incorrect with QUESTION_ACTION 1, so it
    // waits for marking; question 3 has the same zeros but action 0. Counting only the last
    // attempt at each entry, (1,1) has 3 + 1 = 4 marks and (1,2) has 7 + 5 = 12; counting all
    // attempts would give 6 and 16.
    return {
        QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000100, 'Strings')"),
        QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000101, 'Winds')"),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (1000001, 3, 'greta', 'Greta', 'Marks', 1)"),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (1000011, 'ann', 'Ann', 'Alto', 1000100)"),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (1000012, 'ben', 'Ben', 'Bass', 1)"),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (1000013, 'cy', 'Cy', 'Cello', 1)"),
        QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (1000012, 1000101)"),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, UUID) "
                       "VALUES (1000200, 2, 1, 'Aural test', '0b7c1f3e-5d2a-4e8b-9c6d-1a2b3c4d5e60')"),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, UUID) "
                       "VALUES (1000201, 3, 1, 'Theory test', '0b7c1f3e-5d2a-4e8b-9c6d-1a2b3c4d5e61')"),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, UUID) "
                       "VALUES (1000300, 2, 0, 'Term course', '0b7c1f3e-5d2a-4e8b-9c6d-1a2b3c4d5e62')"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (1, 1000011, 1000200)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (2, 1000012, 1000200)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (3, 1000013, 1000201)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, COURSE_ENTRY_NUM, TEST_NUM) "
                       "VALUES (4, 1000011, 1000300, 1, 1000200)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                       "USE_STORED_MARKS, ALLOWANCE_CHECKS, MAX_ATTEMPTS_OVERRIDE, TEST_SUBMITTED) "
                       "VALUES (1, 1, 1, 1, 1.5, 3, '2026-03-02 10:00:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                       "USE_STORED_MARKS, TEST_SUBMITTED) VALUES (1, 2, 6, 1, '2026-03-05 10:00:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                       "USE_STORED_MARKS, TEST_SUBMITTED) VALUES (2, 1, 2, 0, '2026-03-04 10:00:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                       "VALUES (2, 2, 0)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                       "TEST_SUBMITTED) VALUES (3, 1, 5, '2026-03-03 10:00:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                       "USE_STORED_MARKS, TEST_SUBMITTED) VALUES (3, 2, 6, 1, '2026-03-03 10:00:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                       "VALUES (3, 3, 4)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                       "TEST_SUBMITTED) VALUES (4, 1, 1, '2026-03-06 10:00:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED, "
                       "ATTEMPT_LATEST) VALUES (1, 1, '2026-03-02 09:00:00', '2026-03-02 09:59:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED, "
                       "ATTEMPT_LATEST) VALUES (3, 1, '2026-03-03 09:00:00', '2026-03-03 09:30:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED, "
                       "ATTEMPT_LATEST) VALUES (3, 2, '2026-03-02 08:00:00', '2026-03-02 08:30:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED, "
                       "ATTEMPT_LATEST) VALUES (3, 2, '2026-03-03 08:00:00', '2026-03-03 09:50:00')"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_STATUS) VALUES (1, 1, 0, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_STATUS) VALUES (1, 2, 0, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_USER_NUM, GRADING_TIME, GRADING_STATUS) "
                       "VALUES (1, 2, 1, 1000001, '2026-03-06 08:00:00', 4)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_STATUS) VALUES (2, 1, 0, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_USER_NUM, GRADING_TIME, GRADING_STATUS) "
                       "VALUES (2, 1, 1, 1000001, '2026-03-05 12:00:00', 3)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_STATUS) VALUES (2, 2, 0, 0)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_STATUS) VALUES (3, 1, 0, 2)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_STATUS) VALUES (3, 2, 0, 0)"),
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_STATUS) VALUES (4, 1, 0, 1)"),
        // Results: (1,1) entry 1 twice and entry 2; (1,2); (2,1); (3,2).
        QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                       "COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_MARKS, DRILL_ATTEMPTED, DRILL_CORRECT) "
                       "VALUES (1, 1, 1, 1, 1, 1, 2, 1, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                       "COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_MARKS, DRILL_ATTEMPTED, DRILL_CORRECT) "
                       "VALUES (1, 1, 1, 2, 4, 1, 3, 3, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                       "COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT, COMPLEX_MARKS, DRILL_ATTEMPTED, "
                       "DRILL_CORRECT) VALUES (1, 1, 2, 1, 3, 2, 1, 1, 1, 0)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                       "COMPLEX_MARKS) VALUES (1, 2, 1, 1, 4)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                       "COMPLEX_MARKS) VALUES (1, 2, 1, 2, 7)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                       "COMPLEX_MARKS) VALUES (1, 2, 2, 1, 5)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                       "COMPLEX_MARKS) VALUES (2, 1, 1, 1, 4)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                       "COMPLEX_MARKS) VALUES (3, 2, 1, 1, 9)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (1, 1, 1, 1, 1, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (1, 1, 1, 2, 1, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (1, 1, 1, 2, 2, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (1, 1, 1, 2, 3, 0)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (1, 1, 2, 1, 1, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (1, 2, 1, 2, 1, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (2, 1, 1, 1, 1, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                       "COMPLEX_INCORRECT, COMPLEX_MARKS) VALUES (1, 1, 1, 1, 1, 0, 1, 1, 0, 2)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                       "COMPLEX_INCORRECT, COMPLEX_MARKS, GRADING_REMARKS) "
                       "VALUES (1, 1, 1, 2, 1, 0, 1, 1, 0, 3, 'well done')"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                       "COMPLEX_INCORRECT, COMPLEX_MARKS) VALUES (1, 1, 1, 2, 2, 0, 2, 0, 0, 0)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                       "COMPLEX_INCORRECT, COMPLEX_MARKS) VALUES (1, 1, 1, 2, 3, 0, 1, 0, 0, 0)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                       "COMPLEX_INCORRECT, COMPLEX_MARKS) VALUES (1, 1, 2, 1, 1, 0, 3, 2, 1, 1)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                       "COMPLEX_INCORRECT, COMPLEX_MARKS) VALUES (1, 2, 1, 2, 1, 0, 1, 0, 0, 0)"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                       "COMPLEX_INCORRECT, COMPLEX_MARKS, PRIVATE_REMARKS) "
                       "VALUES (1, 2, 1, 2, 1, 1, 1, 1, 0, 7, 'checked twice')"),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                       "COMPLEX_INCORRECT, COMPLEX_MARKS) VALUES (2, 1, 1, 1, 1, 0, 1, 1, 0, 4)"),
        QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, LTI_RESOURCE_LINK_TITLE, LTI_CONTEXT_TITLE, "
                       "TEST_NUM) VALUES ('link-1', 'Week 3 quiz', 'Theory 101', 1000200)"),
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) "
                       "VALUES (1000011, 'link-1', 1)"),
    };
}

// A school for timing: students 1000001 up, each with attemptsPerStudent attempts of test
// 1000200 (application 2), each attempt with entries × questionsPerEntry answered questions
// and their automatic grades. By attempt number modulo 4 an attempt needs grading (1), has
// been graded by student 1000001 acting as teacher (2: a second grading with a grade per
// question), was marked automatically (3) or is incomplete (0). Rows are made by the
// database itself, in one block.
inline QStringList bulkSchoolStatements(int students, int attemptsPerStudent, int entries, int questionsPerEntry)
{
    // The kind of an attempt comes from k = (s * attemptsPerStudent + a) mod 4. With 4 attempts,
    // student 1 gets 5, 6, 7, 8, so k is 1, 2, 3, 0; with 3 attempts the kinds shift from student
    // to student. The same sum in minutes after 08:00 gives each attempt its own time. For k = 2,
    // grading 0 is stored as pending and grading 1 as graded. 100 students with 4 attempts, 2
    // entries and 5 questions make 400 attempts, 4000 questions and 5000 grades. The names with a
    // colon are variables of the block, not bind values for QSqlQuery::prepare().
    return {
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, UUID) "
                       "VALUES (1000200, 2, 1, 'Aural test', '0b7c1f3e-5d2a-4e8b-9c6d-1a2b3c4d5e60')"),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE s INTEGER = 1; DECLARE a INTEGER; DECLARE e INTEGER; DECLARE q INTEGER; "
            "DECLARE k INTEGER; DECLARE res INTEGER; DECLARE st INTEGER; DECLARE t TIMESTAMP; BEGIN "
            "WHILE (s <= %1) DO BEGIN "
            "INSERT INTO G_USER (USER_NUM, LOGIN_NAME, FIRST_NAME, LAST_NAME) "
            "VALUES (1000000 + :s, 'student' || :s, 'First' || :s, 'Last' || :s); "
            "INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (:s, 1000000 + :s, 1000200); "
            "a = 1; WHILE (a <= %2) DO BEGIN "
            "k = MOD(:s * %2 + :a, 4); res = IIF(k = 0, 0, 1); st = DECODE(k, 1, 1, 2, 4, 0); "
            "t = DATEADD((:s * %2 + :a) MINUTE TO TIMESTAMP '2026-01-05 08:00:00'); "
            "INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, USE_STORED_MARKS, "
            "TEST_SUBMITTED) VALUES (:s, :a, :res, 1, IIF(:res = 0, NULL, :t)); "
            "INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED, "
            "ATTEMPT_LATEST) VALUES (:s, :a, DATEADD(-20 MINUTE TO :t), :t); "
            "INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
            "GRADING_STATUS) VALUES (:s, :a, 0, IIF(:k = 2, 1, :st)); "
            "IF (k = 2) THEN INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
            "GRADING_NUM, GRADING_USER_NUM, GRADING_TIME, GRADING_STATUS) VALUES (:s, :a, 1, 1000001, :t, 4); "
            "e = 1; WHILE (e <= %3) DO BEGIN "
            "INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
            "COMPLEX_MARKS) VALUES (:s, :a, :e, 1, %4); "
            "q = 1; WHILE (q <= %4) DO BEGIN "
            "INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
            "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (:s, :a, :e, 1, :q, 1); "
            "INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
            "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
            "COMPLEX_MARKS) VALUES (:s, :a, :e, 1, :q, 0, 1, IIF(:k = 1, 0, 1), 1); "
            "IF (k = 2) THEN INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
            "ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
            "COMPLEX_MARKS) VALUES (:s, :a, :e, 1, :q, 1, 1, 1, 2); "
            "q = q + 1; END e = e + 1; END a = a + 1; END s = s + 1; END END")
            .arg(students)
            .arg(attemptsPerStudent)
            .arg(entries)
            .arg(questionsPerEntry),
    };
}

} // namespace TGradingFixture
