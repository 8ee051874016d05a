#pragma once

#include "widget/admin/admin_page_factory.h"

class QWidget;
class TAdminPage;
class TAdminSession;

// The registration of a page class whose constructor takes (page id, session, parent): the
// page it builds gets the registration's page id. A page's registration class derives from
// it and takes its constructor; its one static instance is built with the id, key and caption.
template<class Page>
class TAdminPageRegistration : public TAdminPageFactory
{
public:
    using TAdminPageFactory::TAdminPageFactory;

    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        return new Page(pageId(), session, parent);
    }
};
