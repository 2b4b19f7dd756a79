// SPDX-License-Identifier: MIT
// SwingResource_fr: the French texts, one entry per line in table order.
#include "db/swing/SwingResource_fr.h"

namespace formwork::db::swing {

const rt::ResourceBundle::Contents& SwingResource_fr::getContents() const {
    // The last entry is keyed by its own text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"JRecordNumberLabel_Row", "Ligne : "},
        {"JRecordNumberLabel_No", "Non"},
        {"JRecordNumberLabel_NA", "N/A"},
        {"JRecordStateLabel_Tip", "État d'enregistrement"},
        {"JRecordStateLabel_QBE", "État : ligne QBE"},
        {"JRecordStateLabel_State", "État :"},
        {"JDBStatusBar_Working", "Travail en cours..."},
        {"JDBStatusBar_RecNo", "No enr."},
        {"JDBStatusBar_RecState", "État enr."},
        {"JDBStatusBar_LogButton", " Journal "},
        {"JDBStatusBar_Log", "Journal"},
        {"JDBStatusBar_LogTitle", "Journal"},
        {"JDBStatusBar_LastEventOnly", "Dernier événement uniquement"},
        {"JDBStatusBar_SQL", "SQL"},
        {"JDBStatusBar_Exceptions", "Exceptions"},
        {"JDBStatusBar_UserAction", "Action utilisateur"},
        {"JDBStatusBar_ClearALL", "Effacer tout"},
        {"JDBStatusBar_Stop", "Arrêter"},
        {"JTotalNoOfRec_Tip", "Nombre total d'enregistrements"},
        {"JTotalNoOfRec_of", "de "},
        {"JTotalNoOfRec_filtered", "filtré : "},
        {"JDBToolBar_UnknownFunction", "Fonction de barre d'outils inconnue « {0} » : son bouton ne fait rien. Les fonctions connues sont {1}"},
        {"de ", "de "},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::swing
