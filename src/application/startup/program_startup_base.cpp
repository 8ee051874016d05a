/*
 * Runs the start-up sequence and fills the program's reference tables from the databases, leaving
 * steps such as fonts, database opening and message display to virtual methods. runStartupSteps
 * goes from the command line through settings and databases to the sound start; loadContentA and
 * loadContentB then read the tables into shared lists and the session. Boolean members choose
 * which tables are read, and checkForCustomContent sets those that choose the database for a
 * table. Steps share one timer and one current step name: setStep names the step, the work
 * follows, and logStepTime writes its line.
 */
#include "application/startup/program_startup_base.h"

#include "application/session/app_session.h"
#include "application/settings/audio_settings_bridge.h"
#include "application/settings/program_settings.h"
#include "application/startup/program_startup_log_p.h"
#include "content/country.h"
#include "content/date_range.h"
#include "content/drumming/drum_sticking.h"
#include "content/drumming/drum_styles.h"
#include "content/files/content_option.h"
#include "content/harmony/har_data.h"
#include "content/lti/lti_task_list.h"
#include "content/melody/melody_db.h"
#include "content/melody/y_intrec_data.h"
#include "content/music/time_sig_data.h"
#include "content/reference/cadence_midi.h"
#include "content/reference/composer.h"
#include "content/reference/concept.h"
#include "content/reference/guitar_symbol.h"
#include "content/reference/instrument_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/reference/ornament.h"
#include "content/reference/symbol.h"
#include "content/reference/term.h"
#include "content/reference/time_zone.h"
#include "content/reports/report_type_list.h"
#include "content/rhythm/poly_rhythm.h"
#include "content/rhythm/rhythm_style_data.h"
#include "content/rhythm/song_form.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "content/solfege/solfege.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_scale_relation.h"
#include "content/theory_reference/jazz_progression.h"
#include "content/theory_reference/scale.h"
#include "content/theory_reference/scale_home_key.h"
#include "content/topics/lesson.h"
#include "content/topics/topic_manager.h"
#include "core/guards/memory_usage_logger.h"
#include "core/program_version.h"
#include "core/random/random.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "sound/audio/audio_system.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>

namespace {

} // namespace

TProgramStartupBase::TProgramStartupBase()
{
    // The organisation names the per-user data folder of the settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Koldar Software"));
    setupSearchPaths();
}

// This body runs after a derived class's destructor, so derived teardown code can still use the
// TProgramVersion instance.
TProgramStartupBase::~TProgramStartupBase()
{
    TProgramVersion::destroyInstance();
}

// The base versions of these optional steps answer true and leave the result alone, because the
// callers take false as the order to stop. A subclass that lacks such a step therefore starts
// normally.
bool TProgramStartupBase::checkMediaFeaturePack(QWidget *, TTaskResult &)
{
    return true;
}

bool TProgramStartupBase::loadLanguageSupport(const QSqlDatabase &, TTaskResult &)
{
    return true;
}

bool TProgramStartupBase::loadAdminManager(const QSqlDatabase &, TTaskResult &)
{
    return true;
}

bool TProgramStartupBase::startMidiSystem(TTaskResult &)
{
    return true;
}

bool TProgramStartupBase::midiSystemResult(TTaskResult &)
{
    return true;
}

// This hook and setLanguage return nothing, so an override cannot stop the start through them; a
// failure there has to be handled inside the override.
void TProgramStartupBase::parseCommandLine()
{
}

void TProgramStartupBase::setLanguage()
{
}

// Builds one log line. The two-argument arg fills %1 with the step and %2 with the time in one
// pass, so the time comes first in the text although it is passed second. The number is padded to
// five places, which keeps the lines aligned.
QString TProgramStartupBase::timingLine(const QString &step, qint64 milliseconds, int count)
{
    const QString time = QStringLiteral("Time: %1ms").arg(milliseconds, 5);
    // A negative count means that the step has no quantity; zero is a real quantity and is
    // printed. For example, 12 ms and 249 rows give a time of 12ms, then Qty: 249, then the step
    // name, while a count of -1 gives the time and the name alone.
    if (count < 0)
        return QStringLiteral("%2 - %1").arg(step, time);
    return QStringLiteral("%2 Qty: %3 - %1").arg(step, time).arg(count, 4);
}

// Logs the time since the timer was last started or restarted, not since setStep. Work between two
// steps that writes no line of its own is therefore counted in the next step's time.
void TProgramStartupBase::logStepTime(int count)
{
    // QElapsedTimer must not be restarted while invalid, so a first call without a running timer
    // reports 0 and starts it below. After a restart the timer is valid and the second test does
    // nothing.
    const qint64 elapsed = stepTimer.isValid() ? stepTimer.restart() : 0;
    if (!stepTimer.isValid())
        stepTimer.start();
    qCDebug(lcProgramStartup).noquote() << timingLine(currentStep, elapsed, count);
}

// Call this before the work of a step: logStepTime takes the name from currentStep, so a step that
// skips this call would be logged under the previous name.
void TProgramStartupBase::setStep(const QString &text)
{
    showMessage(text);
    currentStep = text;
}

// Runs the steps in a fixed order and returns false at the first one that fails, leaving the later
// ones undone. The order matters: connections need the settings from readINI, and the tables need
// the open databases.
bool TProgramStartupBase::runStartupSteps(QWidget *splash)
{
    stepTimer.start();
    const unsigned seed = TRandom::seedFromDevice();
    qCDebug(lcProgramStartup) << "TRandom seed =" << seed;

    TTaskResult result;
    // False here, as from openDatabases below, ends the start without a call to stepError. The
    // override is thus the place where the user is told why.
    if (!checkMediaFeaturePack(splash, result))
        return false;
    parseCommandLine();

    setStep(tr("Loading Fonts"));
    if (!loadFonts(result)) {
        stepError(result);
        return false;
    }
    logStepTime();

    TProgramSettings *settings = TProgramSettings::instance();
    setStep(tr("Loading Settings"));
    settings->readINI();
    settings->applyNetworkProxy();
    // Before any connection: the cloud connection verifies the service against the
    // authorities the settings name.
    settings->applyCloudTrust();
    // Kept apart from mCloudHost because a failed sign-in clears the run-time host, while the
    // check of launch links still needs the host named at the start. It has to be copied after
    // readINI and before openDatabases.
    startCloudHost = settings->mCloudHost;
    // Needs the values readINI has just loaded, and must come before startMidiSystem so that the
    // sound start finds them in the audio system.
    audioSettingsFromProgram(*settings, TAudioSystem::instance()->settings());
    logStepTime();

    QSqlDatabase mainDatabase;
    QSqlDatabase localDatabase;
    // A message box closed during the database steps must not end the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (!openDatabases(mainDatabase, localDatabase))
        return false;
    QGuiApplication::setQuitOnLastWindowClosed(true);

    setStep(tr("Reading Database Settings"));
    if (!settings->readDB(result, mainDatabase)) {
        stepError(result);
        return false;
    }
    logStepTime();

    // Runs after both the INI and the database settings are read, so it can use either. The tr
    // texts below are looked up when their line runs, so a translator installed here applies to
    // them from the countries step on.
    setLanguage();

    setStep(tr("Loading Countries"));
    // Countries and language support come from the local database, whereas the settings above come
    // from the main one.
    if (!TCountryList::instance().readDB(result, localDatabase)) {
        stepError(result);
        return false;
    }
    logStepTime(int(TCountryList::instance().size()));

    if (!loadLanguageSupport(localDatabase, result)) {
        stepError(result);
        return false;
    }

    setStep(tr("Loading Sounds"));
    // With the setting off the sound start is skipped, yet the step is still logged. The same
    // setting guards midiSystemResult at the end of loadContentB; if it were switched on in
    // between, that call would ask for the outcome of a start that never took place.
    if (settings->mFluidsynthLoadFonts && !startMidiSystem(result)) {
        stepError(result);
        return false;
    }
    logStepTime();
    return true;
}

// Reads the tables whose flags are set; a cleared flag skips the read and leaves that table as it
// was. Only the administration step, the time signatures and the date ranges end the batch with
// false. Other failures are shown through stepError and the next table follows, so true does not
// mean that all tables are complete.
bool TProgramStartupBase::loadContentA(const QSqlDatabase &database)
{
    TTaskResult result;
    if (!loadAdminManager(database, result)) {
        stepError(result);
        return false;
    }

    // A reader that only reports: the batch goes on with the table empty or partly filled.
    const auto report = [this, &result](bool ok, const auto &count) {
        // The count arrives as a function, not a number, because C++ does not fix the order in
        // which arguments are evaluated: a plain size could be taken before readDB has filled the
        // list. Called here, it runs after the reader.
        if (!ok)
            stepError(result);
        logStepTime(count());
        // All readers share one result, so an error left in it would still be there when the next
        // table is read.
        result.clear();
    };

    setStep(tr("Loading MIDI Drums"));
    report(TMidiDrumList::instance().readDB(result, database), [] { return int(TMidiDrumList::instance().size()); });
    setStep(tr("Loading MIDI Instruments"));
    report(TMidiInstrumentList::instance().readDB(result, database),
           [] { return int(TMidiInstrumentList::instance().size()); });

    if (loadTimeSignatures) {
        setStep(tr("Loading TimeSig"));
        // A failure here returns at once instead of going through report, so no time line is
        // written for this step.
        if (!TTimeSigData::readDB(result, database)) {
            stepError(result);
            return false;
        }
        logStepTime(TTimeSigData::rowCount());
    }
    if (loadRhythmStyles) {
        setStep(tr("Loading Rhythm Styles"));
        report(TRhythmStyleData::instance().loadRhythmStyleData(result, database),
               [] { return TRhythmStyleData::instance().itemCount(); });
    }
    if (loadRhythm) {
        setStep(tr("Loading Rhythm"));
        report(TRhy_DBFragmentList::instance().loadRhythmData(result, database),
               [] { return int(TRhy_DBFragmentList::instance().size()); });
    }
    if (loadMelody) {
        setStep(tr("Loading Melody"));
        qint64 count = 0;
        QStringList errors = loadMelodyData(database, count);
        // loadMelodyData returns a list of messages instead of filling the result. They are joined
        // one per line under a single heading, so three errors lead to one stepError call, not
        // three. The harmony step below does the same.
        if (!errors.isEmpty()) {
            result.setError(tr("Melody data error:") + QLatin1Char('\n') + errors.join(QLatin1Char('\n')),
                            TErrorTypeNS::etGeneralError);
            stepError(result);
            errors.clear();
            result.clear();
        }
        logStepTime(int(count));
    }
    if (loadMelodyIntervals) {
        setStep(tr("Loading Melody Interval"));
        qint64 count = 0;
        const QString error = TYIntRecData::instance().readData(database, count);
        // An empty string from readData means success; any text is the error itself.
        if (!error.isEmpty()) {
            result.setError(tr("Melody interval error: ") + error, TErrorTypeNS::etGeneralError);
            stepError(result);
            result.clear();
        }
        logStepTime(int(count));
    }
    if (loadInstruments) {
        setStep(tr("Loading Instruments"));
        report(TInstrumentData::instance().readDB(result, database), [] { return TInstrumentData::instance().count(); });
    }
    if (loadOrnaments) {
        setStep(tr("Loading Ornaments"));
        report(TOrnamentData::instance().readDB(result, database), [] { return TOrnamentData::instance().count(); });
    }
    if (loadPolyRhythms) {
        setStep(tr("Loading Poly Rhythms"));
        report(TPolyRhythmData::instance().readDB(result, database),
               [] { return int(TPolyRhythmData::instance().size()); });
    }
    if (loadSymbols) {
        setStep(tr("Loading Symbols"));
        report(TSymbolData::instance().readDB(result, database), [] { return TSymbolData::instance().count(); });
    }
    if (loadSolfege) {
        setStep(tr("Loading Solfege"));
        report(TSolfegeData::instance().readDB(result, database), [] { return int(TSolfegeData::instance().size()); });
    }
    if (loadDrumStyles) {
        setStep(tr("Loading Drum Styles"));
        report(TDrumStyleData::instance().readDB(result, database),
               [] { return TDrumStyleData::instance().totalFileCount(); });
    }
    if (loadGuitarSymbols) {
        setStep(tr("Loading Guitar Symbols"));
        report(TGuitarSymbolData::instance().readDB(result, database),
               [] { return int(TGuitarSymbolData::instance().size()); });
    }
    if (loadDrumSticking) {
        setStep(tr("Loading Drum Sticking"));
        report(TDrumStickingData::instance().readDB(result, database),
               [] { return int(TDrumStickingData::instance().size()); });
    }
    if (loadSongForms) {
        setStep(tr("Loading Song Forms"));
        report(TSongFormData::instance().readDB(result, database), [] { return int(TSongFormData::instance().rowsRead); });
    }
    if (loadHarmony) {
        setStep(tr("Loading Harmony"));
        QStringList errors;
        THarData::instance().loadHarmonyData(database, errors);
        if (!errors.isEmpty()) {
            result.setError(QStringLiteral("Harmony data error:\n") + errors.join(QLatin1Char('\n')),
                            TErrorTypeNS::etGeneralError);
            stepError(result);
            result.clear();
        }
        logStepTime();
    }
    if (loadCadences) {
        setStep(tr("Loading Cadences"));
        report(TCadenceMidiData::instance().readDB(result, database), [] { return TCadenceMidiData::instance().count(); });
    }
    if (loadDateRanges) {
        setStep(tr("Loading Date Ranges"));
        if (!TDateRangeList::instance().readDB(result, database)) {
            stepError(result);
            return false;
        }
        logStepTime(int(TDateRangeList::instance().size()));
    }
    if (loadReports) {
        setStep(tr("Loading Reports"));
        report(TReportData::readDB(result, database), [] { return int(reportTypes.size()); });
    }
    if (loadTimeZones) {
        setStep(tr("Loading Time Zones"));
        report(TTimeZoneList::instance().readDB(result, database), [] { return TTimeZoneList::instance().count(); });
    }
    if (loadLessons) {
        setStep(tr("Loading Lessons"));
        report(TLessonData::instance()->readDB(result, database),
               [] { return int(TLessonData::instance()->lessons.size()); });
    }
    return true;
}

// Unlike loadContentA, this stops at the first failure, with jazz harmony as the one exception.
// The tables read before the failure stay loaded. Tables that a school can extend are read from
// the main database when its custom flag is set, and otherwise from the content database.
bool TProgramStartupBase::loadContentB(TAppSession &session, const QSqlDatabase &mainDatabase,
                                       const QSqlDatabase &contentDatabase)
{
    TProgramSettings *settings = TProgramSettings::instance();
    TTaskResult result;
    // Shows the shared result and yields false, so a failed step can end with one return
    // statement. It suits only steps that put their error into this result.
    const auto stop = [this, &result] {
        stepError(result);
        return false;
    };
    // True selects the main database. The return type is written out because a lambda would
    // otherwise deduce a value and copy the handle. For example, customTerms set means terms come
    // from mainDatabase; cleared, they come from contentDatabase.
    const auto from = [&mainDatabase, &contentDatabase](bool fromMain) -> const QSqlDatabase & {
        return fromMain ? mainDatabase : contentDatabase;
    };

    // Must precede the table steps, since they pass the flags it sets to the selector above.
    // Without a cloud database the flags keep their present values.
    if (settings->mDatabaseCloud) {
        setStep(tr("Checking for custom content"));
        if (!checkForCustomContent(result, mainDatabase))
            return stop();
        logStepTime();
    }
    if (loadChords) {
        setStep(tr("Loading Chords"));
        const QSharedPointer<TChordData> chords = TChordData::instance();
        if (!chords->readDB(result, from(customChords)))
            return stop();
        logStepTime(chords->count());
        // Nested in the chord step, so jazz progressions are loaded only after chords have been
        // read in the same run; with loadChords cleared, loadJazzHarmony has no effect.
        if (loadJazzHarmony) {
            setStep(tr("Loading Jazz Harmony"));
            const QSharedPointer<TJazzProgressionData> jazz = TJazzProgressionData::instance();
            if (jazz->load(result, contentDatabase))
                logStepTime(jazz->count());
            else
                stepError(result);
            // The load goes on after a jazz error, so the result is emptied before later steps use
            // it.
            result.clear();
        }
    }
    if (loadScales) {
        setStep(tr("Loading Scales"));
        const QSharedPointer<TScaleData> scales = TScaleData::instance();
        if (!scales->readDB(result, from(customScales)))
            return stop();
        logStepTime(scales->count());
    }
    if (loadChordScaleRelations) {
        setStep(tr("Loading Chord Scale Relations"));
        const QSharedPointer<TChordScaleRelationData> relations = TChordScaleRelationData::instance();
        if (!relations->readDB(result, contentDatabase))
            return stop();
        logStepTime(relations->count());
    }
    if (loadScaleHomeKeys) {
        setStep(tr("Loading Scale Home Keys"));
        const QSharedPointer<TScaleHomeKeyData> homeKeys = TScaleHomeKeyData::instance();
        if (!homeKeys->readDB(result, contentDatabase))
            return stop();
        logStepTime(homeKeys->count());
    }
    if (loadTerms) {
        setStep(tr("Loading Terms"));
        const QSharedPointer<TTermData> terms = TTermData::instance();
        if (!terms->readDB(result, from(customTerms)))
            return stop();
        logStepTime(terms->count());
    }
    if (loadConcepts) {
        setStep(tr("Loading Concepts"));
        const QSharedPointer<TConceptData> concepts = TConceptData::instance();
        if (!concepts->readDB(result, from(customConcepts)))
            return stop();
        logStepTime(concepts->count());
    }

    setStep(tr("Loading Topic Manager"));
    if (loadTopicManager) {
        const QSharedPointer<TTopicManager> topics = session.topicManager();
        // Values 3 and 4 are passed to the topic reader as 0 and others unchanged: 3 becomes 0,
        // while 5 stays 5.
        const int appNum = settings->mAppNum == 3 || settings->mAppNum == 4 ? 0 : settings->mAppNum;
        {
            // The inner block ends the logger's life right after the topic read, so its span
            // leaves out the count and log line below.
            TMemoryUsageLogger memory(QStringLiteral("topic manager load"), &lcProgramStartup());
            if (!topics || !topics->readDB(result, mainDatabase, appNum, topicManagerLoaded)) {
                // With no manager the test stops before readDB, so nothing has filled the result;
                // the error is set here to give stepError a text.
                if (!topics)
                    result.setError(tr("The session holds no topic manager."), TErrorTypeNS::etGeneralError);
                return stop();
            }
        }
        // Set only after a successful read. The reader thus receives false until one load has
        // succeeded and true on later loads.
        topicManagerLoaded = true;
        logStepTime(int(topics->allTopics().size()));
    }
    if (loadSyllabi) {
        setStep(tr("Loading Syllabi"));
        // The session reads the syllabi and keeps the error in its own result. The local one would
        // hold no error here, which is why this step does not use stop.
        if (!session.reloadSyllabi(true, customSyllabi)) {
            stepError(session.taskResult());
            return false;
        }
        logStepTime(session.syllabi() ? int(session.syllabi()->size()) : 0);
    }
    if (loadComposers) {
        setStep(tr("Loading Composers"));
        const QSharedPointer<TComposerData> composers = TComposerData::instance();
        // Composers come from the content database only when both conditions hold: the school has
        // none of its own and built-in content is read locally. With no custom composers but
        // built-in content not read locally, the main database is used.
        if (!composers->readDB(result, from(customComposers || !settings->readBuiltInContentLocally())))
            return stop();
        logStepTime(composers->count());
    }
    if (loadContentOptions) {
        setStep(tr("Loading Content Options"));
        if (!TContentOptionList::instance().readDB(result, from(hasContentOptions)))
            return stop();
        logStepTime(int(TContentOptionList::instance().size()));
    }
    if (loadLtiTasks) {
        setStep(tr("Loading %1 Tasks").arg(settings->mLtiLaunch.lmsName()));
        const QSharedPointer<TLtiTaskList> tasks = TLtiTaskList::instance();
        if (!tasks->readDB(result, mainDatabase, ltiResourceLinkId))
            return stop();
        logStepTime(int(tasks->size()));
    }
    if (settings->mFluidsynthLoadFonts && !midiSystemResult(result))
        return stop();
    return true;
}

// Sets the custom-content flags from one query of twelve tagged counts, which saves a round trip
// per table. Most parts count records numbered from 1000000; tag 9 counts any content option, and
// tag 11 counts chord rows that have both a classical and a jazz name. On failure it returns false
// with the flags unchanged.
bool TProgramStartupBase::checkForCustomContent(TTaskResult &result, const QSqlDatabase &database)
{
    // Numbers from 1000000 on are school-made records; lower ones are supplied content.
    static const char *const sql =
        "select 1, count(*) from C_TERM where TERM_NUM >= 1000000 "
        "union all select 2, count(*) from C_CONCEPT where CONCEPT_NUM >= 1000000 "
        "union all select 3, count(*) from C_SCALE where SCALE_NUM >= 1000000 "
        "union all select 4, count(*) from G_SYLLABUS where SYLLABUS_NUM >= 1000000 "
        "union all select 5, count(*) from C_COMPOSER where COMPOSER_NUM >= 1000000 "
        "union all select 6, count(*) from C_CONTENT_FILE where FILE_NUM >= 1000000 "
        "union all select 7, count(*) from C_CONTENT_EXTRACT where EXTRACT_NUM >= 1000000 "
        "union all select 8, count(*) from C_CONTENT_QUESTION where QUESTION_NUM >= 1000000 "
        "union all select 9, count(*) from G_CONTENT_OPTION "
        "union all select 10, count(*) from C_CHORD where CHORD_NUM >= 1000000 "
        "union all select 11, count(*) from C_CHORD_USER "
        "where CHORD_NAME_CLASSICAL is not null and CHORD_NAME_JAZZ is not null "
        "union all select 12, count(*) from C_CHORD_VOICING where VOICING_NUM >= 1000000";

    TSqlQuery query(database);
    if (!query.exec(result, QString::fromLatin1(sql)))
        return false;
    // Keyed by tag because union all promises no row order. A count over an empty table still
    // yields a row, so a row of 1 and 0 stores false for terms, and a row of 1 and 3 stores true.
    QHash<int, bool> present;
    while (query.next())
        present.insert(query.valueIntAt(0), query.valueIntAt(1) > 0);
    // The flags change only once the whole answer is read.
    if (!query.fetchEnded(result))
        return false;
    const auto take = [&present](int tag, bool &flag) {
        // The present flag is the default, so a tag missing from the answer leaves its flag as it
        // was.
        flag = present.value(tag, flag);
    };
    take(1, customTerms);
    take(2, customConcepts);
    take(3, customScales);
    take(4, customSyllabi);
    take(5, customComposers);
    take(8, customContentQuestions);
    take(9, hasContentOptions);
    // A tag missing from the answer counts as rows present for the combined flags.
    const bool files = present.value(6, true);
    const bool extracts = present.value(7, true);
    const bool chords = present.value(10, true);
    const bool chordUser = present.value(11, true);
    const bool voicings = present.value(12, true);
    // One true part is enough. With tag 6 at zero and tag 7 missing, extracts defaults to true and
    // customContentFiles becomes true. For chords, a single named row in C_CHORD_USER sends the
    // chord step to the main database even if the other two counts are zero.
    customContentFiles = files || extracts;
    customChords = chords || chordUser || voicings;
    qCDebug(lcProgramStartup) << "Custom terms:" << customTerms;
    qCDebug(lcProgramStartup) << "Custom concepts:" << customConcepts;
    qCDebug(lcProgramStartup) << "Custom scales:" << customScales;
    qCDebug(lcProgramStartup) << "Custom syllabi:" << customSyllabi;
    qCDebug(lcProgramStartup) << "Custom composers:" << customComposers;
    qCDebug(lcProgramStartup) << "Custom content file:" << files;
    qCDebug(lcProgramStartup) << "Custom content extract:" << extracts;
    qCDebug(lcProgramStartup) << "Custom content questions:" << customContentQuestions;
    qCDebug(lcProgramStartup) << "Custom content options:" << hasContentOptions;
    qCDebug(lcProgramStartup) << "Custom chords:" << chords;
    qCDebug(lcProgramStartup) << "Custom chord user:" << chordUser;
    qCDebug(lcProgramStartup) << "Custom chord voicing:" << voicings;
    return true;
}
