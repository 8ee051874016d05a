// The part-writing rule-set editor: its construction through the cloud stand-in with fifty
// stored rule sets, the forced re-read and the rules tree (target: under 400 ms); the form
// with its binders wired beside the bare generated form, its peer (target: within 20 %);
// showing a stored document of about 20 KB (target: under 30 ms); and the save of each move
// through the rules tree through the stand-in (target: under 100 ms).

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"
#include "content/part_writing/rules/blob.h"
#include "forms/admin/rulesets/part_writing_editor_rules_model.h"
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"
#include "widget/value/table_widget.h"

#include "ui_part_writing_ruleset_editor.h"

#include "ruleset_editor_bench_database.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTreeView>

#include <memory>

namespace {

constexpr int StoredRulesets = 50;

// A stored document of every option and row state, each rule's object carrying notes of a
// later version besides (the editor reads past them), to about 20 KB.
QByteArray largeDocument()
{
    TPartWriting::Blob blob;
    QJsonObject document = blob.document();
    QJsonObject ruleSettings = document.value(QStringLiteral("rule_settings")).toObject();
    const QStringList ids = ruleSettings.keys();
    for (int pass = 0; QJsonDocument(document).toJson(QJsonDocument::Compact).size() < 20000; ++pass) {
        for (const QString &id : ids) {
            QJsonObject rule = ruleSettings.value(id).toObject();
            rule.insert(QStringLiteral("enabled"), pass % 2 == 0);
            rule.insert(QStringLiteral("marks"), 1 + pass % 5);
            rule.insert(QStringLiteral("note_%1").arg(pass), QStringLiteral("kept for a later version of the rule"));
            ruleSettings.insert(id, rule);
        }
        document.insert(QStringLiteral("rule_settings"), ruleSettings);
    }
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

QStringList storedRulesets(bool editable)
{
    // A statement takes string literals of a few thousand characters only: the document is
    // appended to the blob piece by piece.
    constexpr int Piece = 4000;
    const QString document = QString::fromUtf8(largeDocument());
    QStringList statements;
    for (int i = 0; i < StoredRulesets; ++i) {
        const int number = 1000100 + i;
        statements.append(QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, "
                                         "EDITABLE, RULES_BLOB) VALUES (%1, 'School harmony %2', 1, %3, '')")
                              .arg(number)
                              .arg(i)
                              .arg(editable ? 1 : 0));
        for (qsizetype from = 0; from < document.size(); from += Piece)
            statements.append(QStringLiteral("UPDATE C_PARWRI_RULESET SET RULES_BLOB = RULES_BLOB || '%1' "
                                             "WHERE RULESET_NUM = %2")
                                  .arg(document.mid(from, Piece).replace(QLatin1Char('\''), QStringLiteral("''")))
                                  .arg(number));
    }
    return statements;
}

struct TCloudEditorFixture
{
    bool start()
    {
        if (!folder.isValid())
            return false;
        peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), storedRulesets(true),
                                                &error);
        if (!peer)
            return false;
        TProgramSettings::instance()->mDatabaseCloud = true;
        database = TCloudPeerFixture::openConnection(QStringLiteral("bench-pw-editor"), *peer, &error);
        if (!database.isValid())
            return false;
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        return true;
    }
    ~TCloudEditorFixture()
    {
        session.reset();
        database.close();
        peer.reset();
    }

    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    QString error;
};

struct TEmbeddedEditorFixture : TRulesetEditorBenchDatabase
{
    bool start() { return open(QStringLiteral("bench_pw_editor"), storedRulesets(false)); }
};

void BM_PartWritingEditorConstructionCloud(benchmark::State &state)
{
    TCloudEditorFixture *fixture = startedBenchFixture<TCloudEditorFixture>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        TPartWritingRulesetEditor editor(fixture->session.get(), 1000100, nullptr);
        benchmark::DoNotOptimize(editor.selectedRulesetNum());
    }
}
BENCHMARK(BM_PartWritingEditorConstructionCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Walking the rows of the rules tree of an editable rule set through the stand-in: each
// iteration moves to the next of the 29 rows after a change of the current row's deduction,
// so that leaving a page of options saves the rule set (target: under 100 ms a save; the
// four rows without options save nothing when left).
void BM_WalkRulesTreeCloud(benchmark::State &state)
{
    TCloudEditorFixture *fixture = startedBenchFixture<TCloudEditorFixture>(state);
    if (!fixture)
        return;
    TPartWritingRulesetEditor editor(fixture->session.get(), 1000100, nullptr);
    auto *tree = editor.findChild<QTreeView *>(QStringLiteral("rulesTree"));
    TPartWritingEditorRulesModel *rules = editor.rules();
    QList<QModelIndex> rows;
    for (int group = 0; group < rules->rowCount(); ++group) {
        const QModelIndex parent = rules->index(group, 0);
        for (int row = 0; row < rules->rowCount(parent); ++row)
            rows.append(rules->index(row, 0, parent));
    }
    qsizetype next = 0;
    int change = 0;
    for (auto _ : state) {
        if (auto *row = TPartWritingEditorRulesModel::rowNode(tree->currentIndex()))
            row->deduction = 1 + (++change % 5);
        tree->setCurrentIndex(rows.at(next));
        next = (next + 1) % rows.size();
        benchmark::DoNotOptimize(editor.selectedRulesetNum());
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_WalkRulesTreeCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(58);

// The peer: the generated form alone.
void BM_BareGeneratedForm(benchmark::State &state)
{
    for (auto _ : state) {
        QDialog dialog;
        Ui::PartWritingRulesetEditor form;
        form.setupUi(&dialog);
        benchmark::DoNotOptimize(form.rulesTree);
    }
}
BENCHMARK(BM_BareGeneratedForm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same form with the rules tree, every binder wired to the rule settings and the dependent
// boxes registered. The rule settings are made once: their parse of the option texts belongs
// to the rule framework, not the wiring.
void BM_FormWithBindersWired(benchmark::State &state)
{
    TPartWriting::Blob blob;
    for (auto _ : state) {
        QDialog dialog;
        Ui::PartWritingRulesetEditor form;
        form.setupUi(&dialog);
        TPartWriting::BlobGuis guis;
        TPartWriting::NestedCheckBoxMap nested;
        benchmark::DoNotOptimize(TPartWritingRulesetEditor::buildRulesTree(form, blob, guis, &dialog));
        TPartWritingRulesetEditor::registerNestedCheckBoxes(form, nested);
    }
}
BENCHMARK(BM_FormWithBindersWired)->Unit(benchmark::kMillisecond)->UseRealTime();

// Moving between two read-only rule sets shows each without a save.
void BM_ShowLargeRuleset(benchmark::State &state)
{
    TEmbeddedEditorFixture *fixture = startedBenchFixture<TEmbeddedEditorFixture>(state);
    if (!fixture)
        return;
    TPartWritingRulesetEditor editor(fixture->session.get(), 1000100, nullptr);
    auto *list = editor.findChild<TTableWidget *>(QStringLiteral("rulesetList"));
    const int rows[2] = {list->rowOfValue(1000100), list->rowOfValue(1000101)};
    int next = 1;
    for (auto _ : state) {
        list->setCurrentCell(rows[next], 0);
        next = 1 - next;
        benchmark::DoNotOptimize(editor.selectedRulesetNum());
    }
    state.counters["document_bytes"] = double(largeDocument().size());
}
BENCHMARK(BM_ShowLargeRuleset)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("kd.*.debug=false\nkd.*.info=false\nqt.qpa.*.warning=false"));
}
