#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSharedPointer>

#include <array>

class QCloseEvent;
class QToolButton;
class QWidget;
class TAppSession;
class TLineEdit;
class TPartWritingRuleset;
class TPartWritingRulesetList;
class TTableWidget;
class TTextEdit;

// What both rule-set editors do with the session's stored rule sets of one type: list them by
// name, show one, scrape, validate and save it before moving on, New, Copy, Delete and the
// reselect after a refused move. A subclass gives its form's widgets, how its rule settings
// are shown and stored, and its texts.
class TRulesetEditorController : public TKoldarForm
{
    Q_OBJECT

public:
    ~TRulesetEditorController() override;

    // The number of the rule set on show; 0 or less when none is.
    int selectedRulesetNum() const { return shownNum; }

protected:
    enum Message {
        NoNameMessage,
        NameTakenMessage,
        DescTooLongMessage,
        SaveFailedMessage,
        NoNumberMessage,
        ConfirmDeleteMessage,
        CopyNameMessage,
        NewNameMessage,
        ReadFailedMessage,
        NotEditableMessage,
        MessageCount
    };
    // The editor's texts in the order of Message, each marked for translation in the editor's
    // own context (QT_TR_NOOP in a function of its class), where message() translates them.
    using MessageTexts = std::array<const char *, MessageCount>;

    struct Widgets
    {
        TTableWidget *rulesetList = nullptr;
        TLineEdit *rulesetName = nullptr;
        TTextEdit *rulesetDesc = nullptr;
        QWidget *rulesetNameGroup = nullptr;
        QToolButton *btnNew = nullptr;
        QToolButton *btnDelete = nullptr;
        QToolButton *btnCopy = nullptr;
    };

    TRulesetEditorController(TAppSession *session, int rulesetType, const MessageTexts &texts, int rulesetNum,
                             QWidget *parent);

    // The widgets of a form that names them as the editors' forms do.
    template<class Form>
    static Widgets widgetsOf(const Form &form)
    {
        return {form.rulesetList, form.rulesetName, form.rulesetDesc, form.rulesetNameGroup, form.btnNew, form.btnDelete,
                form.btnCopy};
    }

    // Called by the subclass once its form is set up: the title, limits and sizes.
    void startEditing(const Widgets &formWidgets);
    // The forced re-read of the session's list, then the first fill.
    void readRulesets();
    // The stored settings are shown; rowCount tells whether any rule set is listed.
    virtual void showRules(const QJsonObject &rules, bool editableRuleset, int rowCount) = 0;
    // The settings to store, as the record's rules document.
    virtual QJsonObject scrapeRules() = 0;
    // The editor's text, translated in the context of its own class.
    QString message(Message which) const;
    // The new record, a copy of the type's default with its name and type, before it gets its
    // number: what the editor's type adds. The type version is the default's unless the
    // editor sets one.
    virtual void prepareNewRecord(TPartWritingRuleset &record) const = 0;

    void closeEvent(QCloseEvent *event) override;

    void showRuleset();
    bool scrapeRuleset();
    bool saveRulesets();

    TAppSession *session = nullptr;
    int rulesetType = 0;
    int shownNum = 0;
    bool showing = false;
    bool editable = false;
    int descMaxLength = 0;
    QSharedPointer<TPartWritingRulesetList> rulesets;

private Q_SLOTS:
    void on_btnDelete_clicked();
    void on_btnNew_clicked();
    void on_btnCopy_clicked();
    void on_rulesetList_itemSelectionChanged();
    void on_rulesetName_textEditedDelayed();

protected Q_SLOTS:
    void refreshList();
    void reselectCurrent();

private:
    QSharedPointer<TPartWritingRuleset> shownRecord() const;
    int takeNewNumber();
    // A new or copied record, editable and to be inserted, joins the list and goes on show.
    void appendNewRecord(const QSharedPointer<TPartWritingRuleset> &record, int number);
    void focusName();

    Widgets widgets;
    const MessageTexts &messageTexts;
    // Stands for the shown number when the list has no record of it.
    QSharedPointer<TPartWritingRuleset> detached;
};
