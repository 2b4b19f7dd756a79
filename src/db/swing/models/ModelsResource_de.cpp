// SPDX-License-Identifier: MIT
// ModelsResource_de: the German texts, one entry per line in table order.
#include "db/swing/models/ModelsResource_de.h"

namespace formwork::db::swing::models {

// Supplies the German texts under the same ToolbarDefault_ keys as the English table, so a key
// added or renamed there needs the same change here. The table is a function-local static: it is
// built on the first call, and the returned reference outlives the object it was asked from. Keys
// alone identify entries; Clear and Del share the label "Lösch". The last entry uses the German
// message as both key and value, so its wording must stay identical there and in
// ToolbarDefault_ExceptionDoubleToolbar. Umlauts are written as plain characters, so edits must
// keep the file's encoding.
const rt::ResourceBundle::Contents& ModelsResource_de::getContents() const {
    // The last entry is keyed by its own text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"ToolbarDefault_Text_First", "Erst"},
        {"ToolbarDefault_Tip_First", "Erster Datensatz"},
        {"ToolbarDefault_Text_Prev", "Vor"},
        {"ToolbarDefault_Tip_Prev", "Vorheriger Datensatz"},
        {"ToolbarDefault_Text_Next", "Nst"},
        {"ToolbarDefault_Tip_Next", "Nächster Datensatz"},
        {"ToolbarDefault_Text_Last", "Letzt"},
        {"ToolbarDefault_Tip_Last", "Letzter Datensatz"},
        {"ToolbarDefault_Text_Clear", "Lösch"},
        {"ToolbarDefault_Tip_Clear", "Die letzten Änderungen löschen"},
        {"ToolbarDefault_Text_New", "Neu"},
        {"ToolbarDefault_Tip_New", "Neuer Datensatz"},
        {"ToolbarDefault_Text_Del", "Lösch"},
        {"ToolbarDefault_Tip_Del", "Datensatz löschen"},
        {"ToolbarDefault_Text_Save", "Disk"},
        {"ToolbarDefault_Tip_Save", "Datensatz speichern"},
        {"ToolbarDefault_Text_SaveAll", "Alles"},
        {"ToolbarDefault_Tip_SaveAll", "Alle Datensätze speichern"},
        {"ToolbarDefault_Text_QBE", "QBE"},
        {"ToolbarDefault_Tip_QBE", "Query by Example"},
        {"ToolbarDefault_Text_Retrieve", "Laden"},
        {"ToolbarDefault_Tip_Retrieve", "Datensatzmenge aktualisieren"},
        {"ToolbarDefault_ExceptionDoubleToolbar", "Versuch, ein ToolbarPalette-Objekt in mehreren JDBToolbar-Objekten zu verwenden. Dies ist aktuell nicht möglich. Erzeugen Sie eine weitere Instanz des ToolbarPalette-Objekts"},
        {"Versuch, ein ToolbarPalette-Objekt in mehreren JDBToolbar-Objekten zu verwenden. Dies ist aktuell nicht möglich. Erzeugen Sie eine weitere Instanz des ToolbarPalette-Objekts", "Versuch, ein ToolbarPalette-Objekt in mehreren JDBToolbar-Objekten zu verwenden. Dies ist aktuell nicht möglich. Erzeugen Sie eine weitere Instanz des ToolbarPalette-Objekts"},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::swing::models
