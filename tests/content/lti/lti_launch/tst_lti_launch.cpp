/*
 * Checks how the XML text of an LTI launch is read into a record of switches, optional numbers,
 * texts and grade exams. Parsing works on an existing record: attributes that are present replace
 * its fields, absent ones leave them alone, and exams are appended to those already there. A text
 * that is not a complete launch must leave the fields as they were, while the validity is worked
 * out from the fields after each parse. Most tests parse into a fresh record through one helper;
 * those about repeated parsing keep a record and parse into it again.
 */
#include "content/lti/lti_launch.h"

#include <QtTest/QTest>

using GradeExam = TLtiLaunch::GradeExam;

namespace {

// Starts from a new record, so whatever the text does not mention shows its default.
TLtiLaunch parsed(const QString &xml)
{
    TLtiLaunch launch;
    TLtiLaunch::parse(launch, xml);
    return launch;
}

// Every switch of the record with its attribute, to drive them all through one table.
struct Switch
{
    const char *attribute;
    // A pointer to the getter, so that one loop can call a different getter for each table row.
    bool (TLtiLaunch::*read)() const;
    bool byDefault;
};

// Three of these switches are on by default: the global resource, the attempt limits and the
// global access to tasks. A new switch needs a row here, or the test that looks for mixed-up
// attributes will not cover it.
const Switch switches[] = {
    {"custom_resource_global", &TLtiLaunch::resourceGlobal, true},
    {"custom_resource_task", &TLtiLaunch::resourceTask, false},
    {"custom_resource_task_view", &TLtiLaunch::resourceTaskView, false},
    {"custom_resource_grading", &TLtiLaunch::resourceGrading, false},
    {"custom_grading_view_only", &TLtiLaunch::gradingViewOnly, false},
    {"custom_edit_classes", &TLtiLaunch::editClasses, false},
    {"custom_quillpath", &TLtiLaunch::partnerFlag, false},
    {"custom_attempt_limits", &TLtiLaunch::attemptLimits, true},
    {"custom_access_global_allow_tasks", &TLtiLaunch::accessGlobalAllowTasks, true},
    {"custom_task_start_immediately", &TLtiLaunch::taskStartImmediately, false},
    {"custom_hide_task_details", &TLtiLaunch::hideTaskDetails, false},
    {"custom_edit_task_classes", &TLtiLaunch::editTaskClasses, false},
    {"custom_edit_task_timeslots", &TLtiLaunch::editTaskTimeslots, false},
    {"custom_lms_has_tasks", &TLtiLaunch::lmsHasTasks, false},
    {"custom_expire_after_login", &TLtiLaunch::expireAfterLogin, false},
};

} // namespace

class TstLtiLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullLaunch();
    void switchValues_data();
    void switchValues();
    void eachSwitchHasItsAttribute();
    void validity_data();
    void validity();
    void textThatIsNoLaunchChangesNothing_data();
    void textThatIsNoLaunchChangesNothing();
    void numbersThatAreNotNumbers();
    void gradeExamsAtAnyDepthAreAppended();
    void returnUrlOnlyForTheWeb_data();
    void returnUrlOnlyForTheWeb();
};

void TstLtiLaunch::fullLaunch()
{
    // The values are chosen to differ from the defaults and from one another, so that a field
    // filled from the wrong attribute shows up. The titles contain XML entities, which have to
    // arrive decoded.
    const TLtiLaunch launch = parsed(QStringLiteral(
        "<lti resource_link_id='rl-7' resource_link_title='Week 3 &amp; 4' context_title='Theory &lt;1&gt;'"
        " custom_resource_global='0' custom_resource_task='1' lis_result_sourcedid=''"
        " custom_lms_name='Canvas' custom_lms_type_name='Canvas LMS' custom_role_name='Learner'"
        " custom_random_seed='4000000000' custom_lms_marks='25' custom_view_syllabus='47'"
        " custom_allow_resume='3' launch_presentation_return_url='https://lms.example.org/return?x=1'>"
        "<grade_exam user_num='5' test_num='6' course_user_num='7' course_attempt_num='8'/></lti>"));
    QVERIFY(launch.isValid());
    QCOMPARE(launch.resourceLinkId(), QStringLiteral("rl-7"));
    QCOMPARE(launch.resourceLinkTitle(), QStringLiteral("Week 3 & 4"));
    QCOMPARE(launch.contextTitle(), QStringLiteral("Theory <1>"));
    QVERIFY(!launch.resourceGlobal());
    QVERIFY(launch.resourceTask());
    // The attribute is present but empty; its presence is what counts.
    QVERIFY(launch.hasResultSourcedId());
    QCOMPARE(launch.lmsName(), QStringLiteral("Canvas"));
    QCOMPARE(launch.lmsTypeName(), QStringLiteral("Canvas LMS"));
    QCOMPARE(launch.roleName(), QStringLiteral("Learner"));
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so the seed has to be read
    // as unsigned.
    QCOMPARE(launch.randomSeed(), std::optional<uint32_t>(4000000000u));
    QCOMPARE(launch.lmsMarks(), std::optional<int32_t>(25));
    QCOMPARE(launch.viewSyllabus(), std::optional<int32_t>(47));
    // The text holds 3, and a number other than 0 means true.
    QCOMPARE(launch.allowResume(), std::optional<bool>(true));
    QCOMPARE(launch.returnUrl(), QUrl(QStringLiteral("https://lms.example.org/return?x=1")));
    QCOMPARE(launch.gradeExams(), (QList<GradeExam>{{5, 6, 7, 8}}));
    // Untouched by the launch: the defaults.
    QVERIFY(launch.attemptLimits());
    QVERIFY(!launch.resourceGrading());
}

void TstLtiLaunch::switchValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("2") << QStringLiteral("2") << true;
    QTest::newRow("-1") << QStringLiteral("-1") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    // Switches are read as numbers. The word is not a number, so it counts as 0 and turns the
    // switch off.
    QTest::newRow("the word true") << QStringLiteral("true") << false;
    // An attribute that is present but empty is not the same as an absent one: it turns off even a
    // switch that is on by default.
    QTest::newRow("empty") << QString() << false;
}

void TstLtiLaunch::switchValues()
{
    QFETCH(QString, value);
    QFETCH(bool, on);
    // custom_attempt_limits is on by default, custom_edit_classes off: both directions.
    const TLtiLaunch launch =
        parsed(QStringLiteral("<lti custom_attempt_limits='%1' custom_edit_classes='%1'/>").arg(value));
    // This switch is on by default, so the rows expecting off show that a written value replaces
    // the default. The other switch shows the same for the rows expecting on.
    QCOMPARE(launch.attemptLimits(), on);
    QCOMPARE(launch.editClasses(), on);
}

// Flips one switch at a time and then reads them all. A getter tied to the wrong attribute fails
// twice over: its own switch does not move, and it moves with another.
void TstLtiLaunch::eachSwitchHasItsAttribute()
{
    const TLtiLaunch defaults = parsed(QString());
    for (const Switch &tested : switches) {
        QCOMPARE((defaults.*tested.read)(), tested.byDefault);
        // The value written is the opposite of the default, so 0 for a switch that is on and 1 for
        // one that is off.
        const TLtiLaunch launch = parsed(QStringLiteral("<lti %1='%2'/>")
                                             .arg(QLatin1String(tested.attribute), QLatin1String(tested.byDefault ? "0" : "1")));
        for (const Switch &other : switches) {
            // Both loops run over the same array, so comparing addresses tells whether this is the
            // switch that was flipped.
            const bool expected = &other == &tested ? !other.byDefault : other.byDefault;
            QVERIFY2((launch.*other.read)() == expected, other.attribute);
        }
    }
}

// A record is valid when it is global, has a link id that is not empty, or is meant for grading or
// the task view. The task switch alone is not enough.
void TstLtiLaunch::validity_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("valid");
    // Nothing is read from an empty text, and the untouched record is global by default, which
    // makes it valid.
    QTest::newRow("empty text") << QString() << true;
    QTest::newRow("global by default") << QStringLiteral("<lti/>") << true;
    QTest::newRow("not global, nothing else") << QStringLiteral("<lti custom_resource_global='0'/>") << false;
    QTest::newRow("not global, empty link") << QStringLiteral("<lti custom_resource_global='0' resource_link_id=''/>")
                                            << false;
    QTest::newRow("not global, link") << QStringLiteral("<lti custom_resource_global='0' resource_link_id='a'/>")
                                      << true;
    QTest::newRow("not global, grading")
        << QStringLiteral("<lti custom_resource_global='0' custom_resource_grading='1'/>") << true;
    QTest::newRow("not global, task view")
        << QStringLiteral("<lti custom_resource_global='0' custom_resource_task_view='1'/>") << true;
    QTest::newRow("not global, task only")
        << QStringLiteral("<lti custom_resource_global='0' custom_resource_task='1'/>") << false;
}

void TstLtiLaunch::validity()
{
    QFETCH(QString, xml);
    QFETCH(bool, valid);
    QCOMPARE(parsed(xml).isValid(), valid);
}

void TstLtiLaunch::textThatIsNoLaunchChangesNothing_data()
{
    QTest::addColumn<QString>("xml");
    // The rows with markup carry at least one attribute that would visibly change the record if it
    // were applied.
    QTest::newRow("other root") << QStringLiteral("<launch custom_resource_global='0' resource_link_id='a'>"
                                                  "<grade_exam user_num='1'/></launch>");
    // The local name is right, but the prefix makes it a different element.
    QTest::newRow("prefixed root") << QStringLiteral("<x:lti xmlns:x='urn:x' custom_resource_global='0'/>");
    // The attributes and the exam stand before the point where the text breaks off, so they may
    // not reach the record until the whole text has proved readable.
    QTest::newRow("broken off") << QStringLiteral("<lti custom_resource_global='0' resource_link_id='a'>"
                                                  "<grade_exam user_num='1'/>");
    // XML allows a single root element, so the error comes only after a complete launch has been
    // read.
    QTest::newRow("two roots") << QStringLiteral("<lti custom_resource_global='0'/><lti/>");
    QTest::newRow("not XML") << QStringLiteral("resource_link_id=a");
}

void TstLtiLaunch::textThatIsNoLaunchChangesNothing()
{
    QFETCH(QString, xml);
    TLtiLaunch launch;
    // Gives the record known contents first: not global, valid only through its link, and with one
    // exam.
    TLtiLaunch::parse(launch, QStringLiteral("<lti custom_resource_global='0' resource_link_id='first'>"
                                             "<grade_exam user_num='9'/></lti>"));
    TLtiLaunch::parse(launch, xml);
    QCOMPARE(launch.resourceLinkId(), QStringLiteral("first"));
    QVERIFY(!launch.resourceGlobal());
    // Still one exam, so the exam in some of the rejected texts was not appended.
    QCOMPARE(launch.gradeExams(), (QList<GradeExam>{{9, 0, 0, 0}}));
    // The validity is worked out again from the fields as they stand.
    QVERIFY(launch.isValid());

    // Without a link the same text leaves an invalid record.
    TLtiLaunch unlinked;
    // Neither global nor linked, this record is invalid. Some of the rejected texts carry a link
    // id that would make it valid if it were taken over.
    TLtiLaunch::parse(unlinked, QStringLiteral("<lti custom_resource_global='0'/>"));
    TLtiLaunch::parse(unlinked, xml);
    QVERIFY(!unlinked.isValid());
    QVERIFY(!unlinked.resourceGlobal());
}

void TstLtiLaunch::numbersThatAreNotNumbers()
{
    const TLtiLaunch launch =
        parsed(QStringLiteral("<lti custom_random_seed='abc' custom_lms_marks='-5' custom_view_syllabus='x'"
                              " custom_allow_resume='0'><grade_exam user_num='u' test_num='12'/></lti>"));
    // Present, holding 0: the seed is applied even so.
    QCOMPARE(launch.randomSeed(), std::optional<uint32_t>(0));
    // A negative number is not accepted for the marks and ends up as 0, just like text that is no
    // number.
    QCOMPARE(launch.lmsMarks(), std::optional<int32_t>(0));
    QCOMPARE(launch.viewSyllabus(), std::optional<int32_t>(0));
    QCOMPARE(launch.allowResume(), std::optional<bool>(false));
    // The unreadable user number becomes 0 without spoiling the test number beside it, and the two
    // missing numbers are 0 as well.
    QCOMPARE(launch.gradeExams(), (QList<GradeExam>{{0, 12, 0, 0}}));

    // An absent attribute leaves the optional empty, which callers can tell from a 0 that was
    // present.
    const TLtiLaunch absent = parsed(QStringLiteral("<lti/>"));
    QVERIFY(!absent.randomSeed());
    QVERIFY(!absent.lmsMarks());
    QVERIFY(!absent.viewSyllabus());
    QVERIFY(!absent.allowResume());
    QVERIFY(!absent.hasResultSourcedId());
}

void TstLtiLaunch::gradeExamsAtAnyDepthAreAppended()
{
    TLtiLaunch launch;
    // The attributes stand in a different order from the fields, so they have to be matched by
    // name. One exam has no attributes and another lies two levels deep.
    TLtiLaunch::parse(launch, QStringLiteral("<lti><grade_exam test_num='1' user_num='2' course_user_num='3'"
                                             " course_attempt_num='4'/><exams><group><grade_exam/></group>"
                                             "<grade_exam user_num='7'/></exams></lti>"));
    // The fields are user, test, course user and attempt. The exam without attributes still counts
    // and gives four zeros.
    const QList<GradeExam> first{{2, 1, 3, 4}, {0, 0, 0, 0}, {7, 0, 0, 0}};
    QCOMPARE(launch.gradeExams(), first);
    // A second parse of the same record adds its exam behind the earlier three.
    TLtiLaunch::parse(launch, QStringLiteral("<lti><grade_exam user_num='8'/></lti>"));
    QCOMPARE(launch.gradeExams(), (first + QList<GradeExam>{{8, 0, 0, 0}}));
}

void TstLtiLaunch::returnUrlOnlyForTheWeb_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("kept");
    QTest::newRow("https") << QStringLiteral("https://lms.example.org/course/1") << true;
    QTest::newRow("http") << QStringLiteral("http://lms.example.org/") << true;
    // QUrl turns the scheme into lower case, so this address is kept and compares equal to the
    // expected one.
    QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://lms.example.org/") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    // The address has a host, but that does not make up for the wrong scheme.
    QTest::newRow("file host") << QStringLiteral("file://server/share/run.exe") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("custom scheme") << QStringLiteral("zentoria-admin://reset") << false;
    // Without a scheme the whole text is only a relative path, although it looks like a host name.
    QTest::newRow("no scheme") << QStringLiteral("lms.example.org/return") << false;
    // The scheme is accepted, but there is no host after it.
    QTest::newRow("no host") << QStringLiteral("https:relative") << false;
}

void TstLtiLaunch::returnUrlOnlyForTheWeb()
{
    QFETCH(QString, url);
    QFETCH(bool, kept);
    // The address goes into a single-quoted attribute as it is, so a new row with an ampersand, a
    // less-than sign or a single quote would have to be escaped for XML.
    const TLtiLaunch launch = parsed(QStringLiteral("<lti launch_presentation_return_url='%1'/>").arg(url));
    if (kept) {
        QCOMPARE(launch.returnUrl(), QUrl(url));
    } else {
        // A rejected address leaves the field empty; if one gets through, the failure message
        // shows it.
        QVERIFY2(launch.returnUrl().isEmpty(), qPrintable(launch.returnUrl().toString()));
    }
}

QTEST_GUILESS_MAIN(TstLtiLaunch)
#include "tst_lti_launch.moc"
