#include "widget/admin/admin_page_factory.h"

#include <QtCore/QHash>

namespace {

// Factories register during static initialisation, so the registry is made by the first
// of them. Being constructed inside the first registration, it is destroyed after every
// factory and never freed by any one of them.
QHash<int, TAdminPageFactory *> &pageRegistry()
{
    static QHash<int, TAdminPageFactory *> registry;
    return registry;
}

} // namespace

TAdminPageFactory::TAdminPageFactory(int pageId, const QString &key, const char *caption)
    : mKey(key)
    , mCaption(caption)
    , mPageId(pageId)
{
    pageRegistry().insert(pageId, this);
}

TAdminPageFactory::~TAdminPageFactory()
{
    // Only this factory's own entry goes: one that replaced it stays registered.
    auto &registry = pageRegistry();
    const auto entry = registry.constFind(mPageId);
    if (entry != registry.constEnd() && entry.value() == this)
        registry.erase(entry);
}

int TAdminPageFactory::count()
{
    return int(pageRegistry().size());
}

TAdminPageFactory *TAdminPageFactory::find(int pageId)
{
    return pageRegistry().value(pageId, nullptr);
}
