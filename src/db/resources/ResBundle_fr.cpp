// SPDX-License-Identifier: MIT
// ResBundle_fr: the French texts, one entry per line in table order.
#include "db/resources/ResBundle_fr.h"

#include <cstdint>

namespace formwork::db::resources {

const rt::ResourceBundle::Contents& ResBundle_fr::getContents() const {
    // "StBarEditor_FontSize" is the one integer entry: a font size, not a text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"Append", "Ajouter"},
        {"Delete", "Supprimer"},
        {"Insert", "Insérer"},
        {"Goto", "Atteindre >>>"},
        {"Save", "Enregistrer"},
        {"Restart", "Redémarrer"},
        {"Undo", "Annuler"},
        {"Undelete", "Annuler la suppression"},
        {"Cancel", "Annuler"},
        {"UserName", "Nom d'utilisateur :"},
        {"Password", "Mot de passe :"},
        {"DataSourceName", "Nom de source de données :"},
        {"Title", "Sans titre"},
        {"LogonFrame_Title", "Authentification de l'utilisateur"},
        {"TotalNoOfRec_of", "de "},
        {"TotalNoOfRec_filtered", "filtré : "},
        {"RecordStateLabel_QBE", "État : ligne QBE"},
        {"RecordStateLabel_State", "État :"},
        {"RecordNumberLabel_NA", "Ligne : N/A"},
        {"RecordNumberLabel_Row", "Ligne :"},
        {"StBarHelper_Error", "Erreur :"},
        {"StBarHelper_Warning", "Avertissement :"},
        {"StBarHelper_SQL", "SQL :"},
        {"StBarHelper_Action", "Action :"},
        {"StBar_Working", "Travail en cours..."},
        {"StBar_RecNo", "No enr."},
        {"StBar_Total", "Total#"},
        {"StBar_RecState", "État enr."},
        {"StBar_Log", "Journal"},
        {"StBar_LogTitle", "Journal"},
        {"StBar_LastEvent", "Dernier événement seulement"},
        {"StBar_SQL", "SQL"},
        {"StBar_Exceptions", "Exceptions"},
        {"StBar_UserAction", "Action utilisateur"},
        {"StBar_ClearALL", "Effacer tout"},
        {"StBar_Stop", "Arrêter"},
        {"StBarHelper_LastRow", "Dernier enregistrement"},
        {"StBarEditor_Items", "Eléments"},
        {"StBarEditor_AvailableItems", "Eléments disponibles"},
        {"StBarEditor_SelectedItems", "Eléments choisis"},
        {"StBarEditor_FontSize", std::int32_t{11}},
        {"Toolbar_UnknownFunction", "Fonction de barre d'outils inconnue « {0} » : son bouton ne fait rien. Les fonctions connues sont {1}"},
        {"Grid_GotoPastEnd", "La ligne {0} est au-delà de la fin : {1} lignes."},
        {"Grid_GotoNotARow", "« {0} » n'est pas un numéro de ligne : les lignes sont numérotées à partir de 1."},
        {"Grid_Fetching", "Lecture des lignes : {0}... Échap pour arrêter."},
        {"Grid_FetchStopped", "Lecture des lignes arrêtée : {0} lignes lues."},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::resources
