#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtXml/QDomDocument>

// The versions file (root "program_info") says which content versions go with each
// database version and where content updates and whole databases can be downloaded:
//   <version db_version="760" content="1" content_upg_max="3"/>
//   <content content_version="2"><url_win>...</url_win><url_win_db>...</url_win_db></content>

bool parseVersionsXml(QDomDocument &document, const QByteArray &content);
// Both outputs are 0 first; false when the database version has no "version" element or
// its "content" is not a number.
bool versionsContentRange(const QDomDocument &document, int dbVersion, int &content, int &contentMax);
// The download address of a content update (or of a whole database) for the content
// version; empty when there is none.
QString versionsDownloadUrl(const QDomDocument &document, int contentVersion, bool wholeDatabase);
// The process-wide versions document that the upgrade and the update check share (GUI
// thread only).
QDomDocument &versionsDocument();
bool versionsProgramInfo(const QDomDocument &document);
// The address of the versions file on the update server: the support download base
// address (a setting of the installation, handed over at start-up) and "versions.xml".
QString versionsXmlPath();
void setSupportDownloadBase(const QString &baseAddress);
