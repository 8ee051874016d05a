// The local stand-in of the cloud service.

#include "cloud_peer_database.h"
#include "cloud_peer_demo_content.h"
#include "cloud_peer_demo_school.h"
#include "cloud_peer_launch_tokens.h"
#include "cloud_peer_options.h"
#include "cloud_peer_passwords.h"
#include "cloud_peer_server.h"
#include "core/system_time_zone.h"
#include "database/database/database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <csignal>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void endAtOnce(int)
{
    ::_exit(0);
}

// The database engine installs handlers of its own for SIGTERM and SIGINT that shut it
// down in order, which can hang. What the service committed is on disk already (the
// engine writes synchronously), so a stop ends the process at once instead.
void endAtOnceOnStop()
{
    struct sigaction action = {};
    action.sa_handler = &endAtOnce;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// Fills a database made just now: the demo school's accounts (shown once), or the
// accounts a test asks for. A database that could not be filled is removed, so that the
// next start makes it again.
bool fillNewDatabase(const TCloudPeerOptions &options, TCloudPeerDatabase &database, QString *error)
{
    QList<TCloudPeerDatabase::Account> accounts;
    if (!options.demoFolder.isEmpty())
        accounts = TCloudPeerDemoSchool::newAccounts();
    else if (!options.seedUsersFile.isEmpty() && !TCloudPeerDatabase::readAccounts(options.seedUsersFile, accounts, error))
        return false;
    for (const TCloudPeerDatabase::Account &account : accounts) {
        if (!database.addAccount(account, error))
            return false;
    }
    if (!options.demoFolder.isEmpty()) {
        if (!TCloudPeerDemoSchool::addMessages(database, accounts, error))
            return false;
        std::printf("%s", qPrintable(TCloudPeerDemoSchool::accountsText(options.schoolCode, accounts)));
        std::fflush(stdout);
    }
    return true;
}

// The service may be running and hold its database: the link is made from the options
// and the token file alone; whether the user exists is told at sign-in.
int printLaunchUrl(const TCloudPeerOptions &options)
{
    quint16 port = options.port;
    if (port == 0 && !options.portFile.isEmpty()) {
        QFile portFile(options.portFile);
        if (portFile.open(QIODevice::ReadOnly))
            port = quint16(portFile.readAll().trimmed().toUInt());
    }
    if (port == 0) {
        std::fprintf(stderr, "cloud_peer: --print-launch-url needs --port or a --port-file with the port\n");
        return 2;
    }
    QString error;
    const QString token = TCloudPeerLaunchTokens(TCloudPeerLaunchTokens::fileFor(options.databaseFile))
                              .issue(options.printLaunchUrlFor, &error, options.printLaunchLtiData);
    if (token.isEmpty()) {
        std::fprintf(stderr, "cloud_peer: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s://127.0.0.1:%u/httpibase/?token=%s\n", qPrintable(options.launchScheme), unsigned(port),
                qPrintable(token));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    TDatabase::setFirebirdEnvironment(argv[0]);
    pinSystemTimeZone();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cloud_peer"));

#ifdef KD_CLOUD_PEER_TEST_BUILD
    // Tests sign in thousands of times: the test build hashes at the least cost the hash
    // allows. The program users run keeps the program's cost.
    TCloudPeerPasswords::setHashCost({1, 8, 1});
#endif

    TCloudPeerOptions options;
    QString error;
    if (!options.parse(QCoreApplication::arguments(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    // A thread for each connection: the allocator keeps a few arenas for them all rather than
    // one for each, whose freed memory would stay with the process.
    mallopt(M_ARENA_MAX, 4);
    // Large buffers (request bodies, answers) are mapped on their own and go back to the
    // system when freed, rather than staying in the heap once the threshold has grown.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // Each connection holds a descriptor, besides the database's and the files': the soft
    // limit (often 1,024) is raised as far as the hard one allows.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    if (!options.demoFolder.isEmpty() && !TCloudPeerDemoSchool::prepare(options, &error)) {
        std::fprintf(stderr, "cloud_peer: %s\n", qPrintable(error));
        return 1;
    }

    if (!options.printLaunchUrlFor.isEmpty())
        return printLaunchUrl(options);

    TCloudPeerDatabase database;
    bool created = false;
    if (!database.open(options.databaseFile, options.templateDatabaseFile, &created, &error)) {
        std::fprintf(stderr, "cloud_peer: %s\n", qPrintable(error));
        return 1;
    }
    if (created && !fillNewDatabase(options, database, &error)) {
        database.close();
        QFile::remove(options.databaseFile);
        std::fprintf(stderr, "cloud_peer: %s\n", qPrintable(error));
        return 1;
    }
    // A demo school made by an earlier build follows the schema of this one.
    QStringList upgraded;
    if (!created && !options.demoFolder.isEmpty()
        && !database.followTemplate(options.databaseFile, options.templateDatabaseFile, upgraded, &error)) {
        std::fprintf(stderr, "cloud_peer: %s\n", qPrintable(error));
        return 1;
    }
    if (!upgraded.isEmpty()) {
        std::printf("Database %s upgraded to the schema of this build:\n  %s\n", qPrintable(options.databaseFile),
                    qPrintable(upgraded.join(QStringLiteral("\n  "))));
        std::fflush(stdout);
    }
    // A demo school, also one made before the demo tasks came, gives its students a course
    // and a test, and its accounts the products.
    bool tasksAdded = false;
    if (!options.demoFolder.isEmpty()
        && (!TCloudPeerDemoSchool::addTasks(database, &tasksAdded, &error)
            || !TCloudPeerDemoSchool::addPrograms(database, &error))) {
        std::fprintf(stderr, "cloud_peer: %s\n", qPrintable(error));
        return 1;
    }
    if (tasksAdded && !created) {
        std::printf("Demo school given a course and a test for the Default Class.\n");
        std::fflush(stdout);
    }
    // And a syllabus and a class of its own, a library topic of its own with its questions,
    // and the topic's lessons.
    bool contentAdded = false;
    if (!options.demoFolder.isEmpty() && options.demoContent
        && !TCloudPeerDemoContent::add(database, &contentAdded, &error)) {
        std::fprintf(stderr, "cloud_peer: %s\n", qPrintable(error));
        return 1;
    }
    if (contentAdded && !created) {
        std::printf("Demo school given a syllabus and a class, the topic \"%s\" with library questions, and its "
                    "lessons.\n",
                    qPrintable(TCloudPeerDemoContent::topicName()));
        std::fflush(stdout);
    }
    if (options.setupOnly)
        return 0;

    TCloudPeerServer server(options, database.connection());
    if (!server.listen(&error)) {
        std::fprintf(stderr, "cloud_peer: %s\n", qPrintable(error));
        return 1;
    }
    if (!options.portFile.isEmpty()) {
        QSaveFile portFile(options.portFile);
        if (!portFile.open(QIODevice::WriteOnly)
            || portFile.write(QByteArray::number(server.entryPoint().port()) + '\n') < 0 || !portFile.commit()) {
            std::fprintf(stderr, "cloud_peer: unable to write %s\n", qPrintable(options.portFile));
            return 1;
        }
    }
    endAtOnceOnStop();
    std::printf("cloud_peer listening on %s\n", qPrintable(server.entryPoint().toString()));
    std::fflush(stdout);
    return application.exec();
}
