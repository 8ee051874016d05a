#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class QWidget;
class TAppSession;
class TTaskResult;

// The program's start-up runner: the fixed order in which the program comes up behind the
// splash screen, and the two batches of content tables read after every sign-in. Every
// step is announced through showMessage, timed into kd.program_startup and handed to
// stepError when it fails; how a step is done on the desktop, and how its messages reach
// the user, is the subclass's. GUI thread only.
class TProgramStartupBase : public QObject
{
    Q_OBJECT

public:
    TProgramStartupBase();
    ~TProgramStartupBase() override;

    virtual void showMessage(const QString &text) = 0;
    virtual void stepError(const TTaskResult &result) = 0;
    // Opens the main and the local connection into the handles; reports its own failures.
    virtual bool openDatabases(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase) = 0;
    virtual bool loadFonts(TTaskResult &result) = 0;
    virtual bool checkMediaFeaturePack(QWidget *parent, TTaskResult &result);
    virtual bool loadLanguageSupport(const QSqlDatabase &database, TTaskResult &result);
    virtual bool loadAdminManager(const QSqlDatabase &database, TTaskResult &result);
    virtual bool startMidiSystem(TTaskResult &result);
    virtual bool midiSystemResult(TTaskResult &result);
    virtual void parseCommandLine();
    virtual void setLanguage();
    virtual bool openLocalDatabase(TTaskResult &result, const QString &connectionName, QSqlDatabase &database) = 0;
    virtual bool startupRun() = 0;
    virtual bool doStartupPostLoginLoad(TAppSession &session, QWidget *parent) = 0;

    // The start-up sequence; false as soon as a step fails.
    bool runStartupSteps(QWidget *splash);
    void setStep(const QString &text);
    // One timing line; a count below zero leaves the count out.
    void logStepTime(int count = -1);
    // The first batch of content tables, read from one database.
    bool loadContentA(const QSqlDatabase &database);
    // The second batch: the session's lists and the tables schools may add to, each from
    // the main database when it holds rows of its own, else from the content database.
    bool loadContentB(TAppSession &session, const QSqlDatabase &mainDatabase, const QSqlDatabase &contentDatabase);
    // Sets the custom-content flags from the database; false with the query's error.
    bool checkForCustomContent(TTaskResult &result, const QSqlDatabase &database);

    // The text of one timing line, for the step and the milliseconds.
    static QString timingLine(const QString &step, qint64 milliseconds, int count);

    QString currentStep;
    QElapsedTimer stepTimer;
    bool topicManagerLoaded = false;
    bool launchedWithToken = false;
    QString launchToken;
    QString launchHost;
    // The cloud host of the INI files as read at start, before any sign-in changed it.
    QString startCloudHost;

    bool loadCadences = true;
    bool loadChords = true;
    bool loadChordScaleRelations = true;
    bool loadComposers = true;
    bool loadConcepts = true;
    bool loadContentOptions = true;
    bool loadDateRanges = true;
    bool loadDrumSticking = true;
    bool loadDrumStyles = true;
    bool loadGuitarSymbols = true;
    bool loadHarmony = true;
    bool loadInstruments = true;
    bool loadJazzHarmony = true;
    bool loadLessons = true;
    bool loadLtiTasks = true;
    QString ltiResourceLinkId;
    bool loadOrnaments = true;
    bool loadMelody = true;
    bool loadMelodyIntervals = true;
    bool loadPolyRhythms = true;
    bool loadReports = true;
    bool loadRhythm = true;
    bool loadRhythmStyles = true;
    bool loadScales = true;
    bool loadScaleHomeKeys = true;
    bool loadSolfege = true;
    bool loadSongForms = true;
    bool loadSyllabi = true;
    bool loadSymbols = true;
    bool loadTerms = true;
    bool loadTimeSignatures = true;
    bool loadTimeZones = true;
    bool loadTopicManager = true;

    // True: the main database holds content of this kind of its own (school-made rows).
    bool customChords = true;
    bool customComposers = true;
    bool customConcepts = true;
    bool customScales = true;
    bool customSyllabi = true;
    bool customTerms = true;
    bool customContentFiles = true;
    bool customContentQuestions = true;
    bool hasContentOptions = true;
};
