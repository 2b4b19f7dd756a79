// SPDX-License-Identifier: MIT
// ModelsResource_fr: the French texts, one entry per line in table order.
#include "db/swing/models/ModelsResource_fr.h"

namespace formwork::db::swing::models {

// Supplies one fixed table of French strings, whatever object it is called on. The table is a
// function-local static, so the first call builds it, C++ guarantees a single initialisation even
// with several threads calling, and later calls return a reference to the same object. Button
// entries come in pairs, a short "Text" caption and a longer "Tip": "ToolbarDefault_Text_Prev"
// gives "Préc" and "ToolbarDefault_Tip_Prev" gives "Enregistrement précédent". Keys must match the
// Japanese table exactly, as a key changed in one table is no longer found in the other. The long
// ToolbarPalette message stands three times, so a new wording has to go into all three places.
const rt::ResourceBundle::Contents& ModelsResource_fr::getContents() const {
    // The last entry is keyed by its own text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"ToolbarDefault_Text_First", "Prm"},
        {"ToolbarDefault_Tip_First", "Premier enregistrement"},
        {"ToolbarDefault_Text_Prev", "Préc"},
        {"ToolbarDefault_Tip_Prev", "Enregistrement précédent"},
        {"ToolbarDefault_Text_Next", "Suiv"},
        {"ToolbarDefault_Tip_Next", "Enregistrement suivant"},
        {"ToolbarDefault_Text_Last", "Dern"},
        {"ToolbarDefault_Tip_Last", "Dernier enregistrement"},
        {"ToolbarDefault_Text_Clear", "Effac"},
        {"ToolbarDefault_Tip_Clear", "Effacer les dernières modifications"},
        {"ToolbarDefault_Text_New", "Nouv"},
        {"ToolbarDefault_Tip_New", "Nouvel enregistrement"},
        {"ToolbarDefault_Text_Del", "Suppr"},
        {"ToolbarDefault_Tip_Del", "Supprimer enregistrement"},
        {"ToolbarDefault_Text_Save", "Enreg"},
        {"ToolbarDefault_Tip_Save", "Enregistrer enregistrement"},
        {"ToolbarDefault_Text_SaveAll", "Tout"},
        {"ToolbarDefault_Tip_SaveAll", "Enregistrer tous les enregistrements"},
        {"ToolbarDefault_Text_QBE", "QBE"},
        {"ToolbarDefault_Tip_QBE", "Interrogation par l'exemple"},
        {"ToolbarDefault_Text_Retrieve", "Récup"},
        {"ToolbarDefault_Tip_Retrieve", "Rafraîchir le jeu d'enregistrements"},
        {"ToolbarDefault_ExceptionDoubleToolbar", "Tentative d'utilisation d'un objet ToolbarPalette simple dans des objets JDBToolbar multiples. Cette fonctionnalité n'est pas supportée. Veuillez créer une nouvelle instance de votre objet ToolbarPalette"},
        {"Tentative d'utilisation d'un objet ToolbarPalette simple dans des objets JDBToolbar multiples. Cette fonctionnalité n'est pas supportée. Veuillez créer une nouvelle instance de votre objet ToolbarPalette", "Tentative d'utilisation d'un objet ToolbarPalette simple dans des objets JDBToolbar multiples. Cette fonctionnalité n'est pas supportée. Veuillez créer une nouvelle instance de votre objet ToolbarPalette"},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::swing::models
