#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The refusals a school's data can call for at sign-in, read from a JSON file beside the
// service's database at every sign-in, so that they can be switched while the service runs:
//   {"school_disabled": true, "program_disabled": true, "student_logins_disabled": true,
//    "users_disabled": ["LOGIN"], "users_without_program": ["LOGIN"], "empty_detail": true,
//    "attachment_store": "refuse" | "fail" | "stall"}
// A missing file switches nothing on. With "empty_detail" the school and program refusals
// carry the marker "EMPTY" in place of their text, and the program words them itself.
// "attachment_store" (read at every attachment request and transfer) makes the store of
// answer attachments misbehave: "refuse" refuses the upload and download requests, "fail"
// answers the transfers with 503, "stall" holds the transfers without an answer while the
// switch stays on (the connection is dropped then).
struct TCloudPeerSwitches
{
    enum class AttachmentStore { Works, Refuses, Fails, Stalls };

    bool schoolDisabled = false;
    bool programDisabled = false;
    bool studentLoginsDisabled = false;
    QStringList usersDisabled;
    QStringList usersWithoutProgram;
    bool emptyDetail = false;
    AttachmentStore attachmentStore = AttachmentStore::Works;

    // False with the reason in error when the file exists but does not read as switches.
    static bool read(const QString &path, TCloudPeerSwitches &switches, QString *error);
    static QString fileFor(const QString &databaseFile);

    // The attachment store's switch of the file; Works when the file cannot be read.
    static AttachmentStore attachmentStoreOf(const QString &path);

    // Login names compare in any letter case.
    static bool listed(const QStringList &names, const QString &loginName);
};
