// SPDX-License-Identifier: MIT
// SaveMessages: the four tables and their registration.
#include "db/resources/SaveMessages.h"

#include "rt/ResourceBundle.h"

#include <string>

namespace formwork::db::resources {

namespace {

// clang-format off
const rt::ResourceBundle::Contents& english() {
    static const rt::ResourceBundle::Contents contents = {
        {"Saved_RefreshFailed", "Saved. Refreshing the details failed: "},
        {"Save_OutcomeUnknown", "The connection was lost while committing; the outcome is being checked"},
        {"Save_OutcomeCommitted", "The save reached the database before the connection was lost: the rows are saved."},
        {"Save_OutcomeAborted", "The save did not reach the database: every edit is kept and can be saved again."},
        {"Requery_PendingEdits", "Save or undo the pending changes first: sorting or filtering reads the rows again."},
    };
    return contents;
}

const rt::ResourceBundle::Contents& french() {
    static const rt::ResourceBundle::Contents contents = {
        {"Saved_RefreshFailed", "Enregistré. L'actualisation des détails a échoué : "},
        {"Save_OutcomeUnknown", "La connexion a été perdue pendant la validation ; le résultat est en cours de vérification"},
        {"Save_OutcomeCommitted", "L'enregistrement avait atteint la base avant la perte de la connexion : les lignes sont enregistrées."},
        {"Save_OutcomeAborted", "L'enregistrement n'a pas atteint la base : toutes les modifications sont conservées et peuvent être enregistrées à nouveau."},
        {"Requery_PendingEdits", "Enregistrez ou annulez d'abord les modifications en attente : le tri ou le filtre relit les lignes."},
    };
    return contents;
}

const rt::ResourceBundle::Contents& german() {
    static const rt::ResourceBundle::Contents contents = {
        {"Saved_RefreshFailed", "Gespeichert. Das Aktualisieren der Details ist fehlgeschlagen: "},
        {"Save_OutcomeUnknown", "Die Verbindung ging beim Festschreiben verloren; das Ergebnis wird geprüft"},
        {"Save_OutcomeCommitted", "Das Speichern hatte die Datenbank vor dem Verbindungsverlust erreicht: die Zeilen sind gespeichert."},
        {"Save_OutcomeAborted", "Das Speichern hat die Datenbank nicht erreicht: alle Änderungen bleiben erhalten und können erneut gespeichert werden."},
        {"Requery_PendingEdits", "Speichern oder verwerfen Sie zuerst die ausstehenden Änderungen: Sortieren oder Filtern liest die Zeilen neu."},
    };
    return contents;
}

const rt::ResourceBundle::Contents& japanese() {
    static const rt::ResourceBundle::Contents contents = {
        {"Saved_RefreshFailed", "保存しました。明細の更新に失敗しました: "},
        {"Save_OutcomeUnknown", "コミット中に接続が失われました。結果を確認しています"},
        {"Save_OutcomeCommitted", "接続が失われる前に保存はデータベースに届いていました。行は保存されています。"},
        {"Save_OutcomeAborted", "保存はデータベースに届きませんでした。すべての編集は保持され、もう一度保存できます。"},
        {"Requery_PendingEdits", "先に保留中の変更を保存するか元に戻してください。並べ替えや絞り込みは行を読み直します。"},
    };
    return contents;
}
// clang-format on

} // namespace

void SaveMessages::registerTables() {
    static const bool registered = [] {
        const std::string base = BASE_NAME;
        rt::ResourceBundle::registerProvider(base, [] { return english(); });
        rt::ResourceBundle::registerProvider(base + "_fr", [] { return french(); });
        rt::ResourceBundle::registerProvider(base + "_de", [] { return german(); });
        rt::ResourceBundle::registerProvider(base + "_ja", [] { return japanese(); });
        return true;
    }();
    (void)registered;
}

} // namespace formwork::db::resources
