#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QProcess;

// The program's help: pages of a Qt help collection (one per application, major version and
// language, in the folder "help" beside the program) shown in Qt Assistant, which runs as a
// child process with remote control and is steered through its standard input. The viewer is
// started by the first request and kept running; a language change closes it so that the next
// request opens the new collection.
class THelpSystem : public QObject
{
    Q_OBJECT

public:
    ~THelpSystem() override;

    static QString collectionFilePath(const QString &appName, const QString &language, int majorVersion);
    static void destroyInstance();
    static THelpSystem *instance();

    void setAppLanguage(const QString &appName, const QString &language);
    // A student's help is the students' collection beside the language's one ("-student"
    // before ".qhc"), which lists no staff page; the language's own when it is missing. A
    // change closes a running viewer, as a language change does.
    void setStudentHelp(bool student);
    // The collection the viewer is started on.
    QString collectionFile() const;
    static QString studentCollectionFilePath(const QString &collectionFile);
    void showDrillHelp(const QString &topicCode);
    // helpNamespace replaces the namespace of the current language when it is not empty.
    void showHelp(const QString &pagePath, const QString &helpNamespace);
    void showTopicHelp(const QString &topicCode);
    // Empty when the viewer runs (already or now), else the message for the user.
    QString startAssistant();

private:
    THelpSystem();

    static QString viewerPath();

    void stopViewer();

    QProcess *m_viewer;
    QString m_collectionFile;
    bool m_studentHelp = false;
    QString m_namespace;
};
