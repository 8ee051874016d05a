#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUrl>

// Receives the links a test's code opens in the system browser, in place of the desktop's
// handler: QDesktopServices::setUrlHandler(scheme, &recorder, "open").
class TLinkRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};
