// SPDX-License-Identifier: MIT
// SwingResource_de: the German texts, one entry per line in table order.
#include "db/swing/SwingResource_de.h"

namespace formwork::db::swing {

const rt::ResourceBundle::Contents& SwingResource_de::getContents() const {
    // The last entry is keyed by its own text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"JRecordNumberLabel_Row", "Zeile: "},
        {"JRecordNumberLabel_No", "Nr."},
        {"JRecordNumberLabel_NA", "n.v."},
        {"JRecordStateLabel_Tip", "Datensatzstatus"},
        {"JRecordStateLabel_QBE", "Status: QBE-Zeile"},
        {"JRecordStateLabel_State", "Status:"},
        {"JDBStatusBar_Working", "Bearbeiten ..."},
        {"JDBStatusBar_RecNo", "Datens. Nr."},
        {"JDBStatusBar_RecState", "Datens.-Status"},
        {"JDBStatusBar_LogButton", " Protokoll "},
        {"JDBStatusBar_Log", "Protokoll"},
        {"JDBStatusBar_LogTitle", "Protokoll"},
        {"JDBStatusBar_LastEventOnly", "Nur letztes Ereignis"},
        {"JDBStatusBar_SQL", "SQL"},
        {"JDBStatusBar_Exceptions", "Exceptions"},
        {"JDBStatusBar_UserAction", "Benutzeraktion"},
        {"JDBStatusBar_ClearALL", "Alles löschen"},
        {"JDBStatusBar_Stop", "Abbrechen"},
        {"JTotalNoOfRec_Tip", "TotalNumberOfRecords"},
        {"JTotalNoOfRec_of", "von "},
        {"JTotalNoOfRec_filtered", "gefiltert: "},
        {"JDBToolBar_UnknownFunction", "Unbekannte Funktion der Symbolleiste „{0}“: ihre Schaltfläche bewirkt nichts. Die bekannten Funktionen sind {1}"},
        {"von ", "von "},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::swing
