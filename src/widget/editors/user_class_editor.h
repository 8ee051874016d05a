#pragma once

#include "content/users/user.h"
#include "widget/editors/name_default_editor.h"

#include <QtCore/QSet>

#include <optional>

class TIntTextList;

// The classes a user belongs to and the user's default class, for the user details form.
class TUserClassEditor : public TNameDefaultEditor
{
    Q_OBJECT

public:
    explicit TUserClassEditor(QWidget *parent = nullptr);

    void setClassNames(const TIntTextList &classNames);
    void showUser(const TUserPtr &shown);
    void mergeUser(const TUserPtr &merged);
    // extra: classes the table does not list that the user keeps (hidden ones).
    void scrapeUser(TUserPtr &scraped, std::optional<QSet<int>> extra = std::nullopt) const;
};
