// SPDX-License-Identifier: MIT
// ResBundle_de: the German texts, one entry per line in table order.
#include "db/resources/ResBundle_de.h"

#include <cstdint>

namespace formwork::db::resources {

const rt::ResourceBundle::Contents& ResBundle_de::getContents() const {
    // "StBarEditor_FontSize" is the one integer entry: a font size, not a text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"Append", "Anfügen"},
        {"Delete", "Löschen"},
        {"Insert", "Einfügen"},
        {"Goto", "Gehe zu >>>"},
        {"Save", "Speichern"},
        {"Restart", "Neustart"},
        {"Undo", "Rückgängig"},
        {"Undelete", "Wiederherstellen"},
        {"Cancel", "Abbrechen"},
        {"UserName", "Benutzername:"},
        {"Password", "Kennwort:"},
        {"DataSourceName", "Datenquellenname:"},
        {"Title", "Unbenannt"},
        {"LogonFrame_Title", "Benutzerprüfung"},
        {"TotalNoOfRec_of", "von "},
        {"TotalNoOfRec_filtered", "gefiltert: "},
        {"RecordStateLabel_QBE", "Status: QBE-Zeile"},
        {"RecordStateLabel_State", "Status:"},
        {"RecordNumberLabel_NA", "Zeile: n.v."},
        {"RecordNumberLabel_Row", "Zeile:"},
        {"StBarHelper_Error", "Fehler:"},
        {"StBarHelper_Warning", "Achtung:"},
        {"StBarHelper_SQL", "SQL:"},
        {"StBarHelper_Action", "Aktion:"},
        {"StBar_Working", "Bearbeiten ..."},
        {"StBar_RecNo", "Datens. Nr."},
        {"StBar_Total", "Gesamt"},
        {"StBar_RecState", "Datens.-Status"},
        {"StBar_Log", "Protokoll"},
        {"StBar_LogTitle", "Protokoll"},
        {"StBar_LastEvent", "Nur letztes Ereignis"},
        {"StBar_SQL", "SQL"},
        {"StBar_Exceptions", "Exceptions"},
        {"StBar_UserAction", "Benutzeraktion"},
        {"StBar_ClearALL", "Alles löschen"},
        {"StBar_Stop", "Abbrechen"},
        {"StBarHelper_LastRow", "Letzter Datensatz"},
        {"StBarEditor_Items", "Elemente"},
        {"StBarEditor_AvailableItems", "Verfügbare Elemente"},
        {"StBarEditor_SelectedItems", "Ausgewählte Elemente"},
        {"StBarEditor_FontSize", std::int32_t{11}},
        {"Toolbar_UnknownFunction", "Unbekannte Funktion der Symbolleiste „{0}“: ihre Schaltfläche bewirkt nichts. Die bekannten Funktionen sind {1}"},
        {"Grid_GotoPastEnd", "Zeile {0} liegt hinter dem Ende: {1} Zeilen."},
        {"Grid_GotoNotARow", "„{0}“ ist keine Zeilennummer: Zeilen werden ab 1 gezählt."},
        {"Grid_Fetching", "Zeilen werden gelesen: {0}... Esc bricht ab."},
        {"Grid_FetchStopped", "Lesen der Zeilen abgebrochen: {0} Zeilen gelesen."},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::resources
