#pragma once

#include <QtCore/QString>

class QWidget;
class TAdminPage;
class TAdminSession;

// The registration of a page class under its page id. Each page class defines one subclass
// and one static instance of it; the page stack finds the factory of an id and lets it
// build the page. The registry lives for the whole program, whatever happens to any one
// factory.
class TAdminPageFactory
{
public:
    // The key names the page's tool button and icons; the caption is an untranslated text
    // of the context "TAdminPage".
    TAdminPageFactory(int pageId, const QString &key, const char *caption);
    virtual ~TAdminPageFactory();
    TAdminPageFactory(const TAdminPageFactory &) = delete;
    TAdminPageFactory &operator=(const TAdminPageFactory &) = delete;

    // The number of registered page ids.
    static int count();
    // The factory registered last under the id; null when there is none.
    static TAdminPageFactory *find(int pageId);

    const char *caption() const { return mCaption; }
    // A new page with this factory's page id.
    virtual TAdminPage *createPage(TAdminSession *session, QWidget *parent) = 0;
    const QString &key() const { return mKey; }
    int pageId() const { return mPageId; }

private:
    QString mKey;
    const char *mCaption;
    int mPageId;
};
