#pragma once

#include "cloud_peer_database.h"
#include "cloud_peer_options.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The demo school that ./tools/run serves: its database, certificate authority and
// service certificate live in one folder that only its owner may enter. The accounts get
// random passwords when the database is made; only their hashes are kept.
class TCloudPeerDemoSchool
{
public:
    // The accounts of a new demo school, each with a new random password.
    static QList<TCloudPeerDatabase::Account> newAccounts();
    // The demo school's own accounts that use no product use both, as a user made in the
    // program does, so that the school's pages count its students in the running product; a
    // school made before this came gets them too. An account given some product keeps it.
    static bool addPrograms(TCloudPeerDatabase &database, QString *error);
    // The school's message to its students that a new demo school shows at their first
    // sign-in, to both products.
    static bool addMessages(TCloudPeerDatabase &database, const QList<TCloudPeerDatabase::Account> &accounts,
                            QString *error);
    // A course and a test of the Default Class (the class every new student is in), each
    // with a drill on the supplied interval and key-signature levels, so that a student's
    // home page has tasks: the test is open from the day before it was added for a year,
    // the course at any time. A school that has a course or test of its own already is left
    // as it is; added tells whether the two were added.
    static bool addTasks(TCloudPeerDatabase &database, bool *added, QString *error);
    // Makes the folder and, when missing or about to expire, the certificate authority
    // and the service certificate; points the options at the files in the folder.
    static bool prepare(TCloudPeerOptions &options, QString *error);
    // The lines that show the accounts and their passwords, once.
    static QString accountsText(const QString &schoolCode, const QList<TCloudPeerDatabase::Account> &accounts);
};
