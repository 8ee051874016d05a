#pragma once

#include <QtGui/QTextDocument>

// A text document that reads no local files: images, style sheets and other resources
// named in its HTML load only from the program's own resources (":/", "qrc:") and from
// inline data ("data:"). Texts typed or pasted by users, or stored in shared
// databases, can otherwise make the text engine open any file the program may read.
class TSafeTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TSafeTextDocument(QObject *parent = nullptr);

    // Whether a resource name points inside the program or carries its data inline.
    static bool isInternalResource(const QUrl &name);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
