#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class TAppSession;
class TIntTextList;
class TSyllabus;
class TSyllabusTopic;

namespace Ui {
class TAdminCopyLevelSyllabusForm;
}

// Where a level is copied to: another syllabus, from the destinations the levels page
// offers, and a new name that no level of the same topic there has yet. The dialog only
// chooses and checks; the levels page copies.
class TAdminCopyLevelSyllabusForm : public TKoldarForm
{
    Q_OBJECT

public:
    // destinations: the syllabi that may receive the level (the source is left out here
    // too).
    TAdminCopyLevelSyllabusForm(TAppSession *session, const QSharedPointer<TSyllabus> &syllabus,
                                const QSharedPointer<TSyllabusTopic> &topicLevels, const QString &topicName,
                                const QString &levelName, const TIntTextList &destinations, QWidget *parent);
    ~TAdminCopyLevelSyllabusForm() override;

    QString newLevelName() const;
    int toSyllabusNum() const;
    // False after the warning of the first problem.
    bool checkCopy();

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnCopy_clicked();
    void on_syllabus_currentIndexChanged(int index);

private:
    void showLevelCount();

    std::unique_ptr<Ui::TAdminCopyLevelSyllabusForm> ui;
    TAppSession *mSession;
    int mTopicNum = 0;
};
