// SPDX-License-Identifier: MIT
// FormControls: the column-to-control rules and the bound controls they make.
#include "browse/FormControls.h"

#include "binding/RelationView.h"
#include "binding/RelationViewMetaData.h"
#include "db/awt/DBCurrencyTextField.h"
#include "db/awt/DBDateMaskedField.h"
#include "db/awt/DBMaskedTextField.h"
#include "db/awt/TextArea.h"
#include "db/awt/TextField.h"
#include "sql/Types.h"

using namespace formwork;

namespace formwork::browse {

// Scale stands in for a currency flag on exact numbers: DECIMAL(10,2) gives Money, while
// DECIMAL(10,3) without the flag gives Text. Other types listed here ignore the flag; the default
// case honours it, so a flagged INTEGER becomes Money.
ControlChoice chooseByType(int sqlType, int scale, bool currency) {
    using sql::Types;
    switch (sqlType) {
    case Types::DECIMAL:
    case Types::NUMERIC:
        return {currency || scale == 2 ? Display::Money : Display::Text, {}};
    case Types::DATE:
        return {Display::Date, {}};
    case Types::TIMESTAMP:
        return {Display::Timestamp, {}};
    case Types::LONGVARCHAR:
    case Types::CLOB:
        return {Display::LongText, {}};
    default:
        return {currency ? Display::Money : Display::Text, {}};
    }
}

ControlChoice chooseControl(std::string_view table, const binding::RelationViewMetaData& meta,
                            int column) {
    // A hint wins over the declared type, and is looked up by column label. With no table name, or
    // no hint for that label, control falls through to chooseByType.
    if (!table.empty()) {
        if (const ColumnHint* hint = columnHint(table, meta.getColumnLabel(column)))
            return {hint->display, std::string(hint->mask)};
    }
    return chooseByType(meta.getColumnType(column), meta.getScale(column), meta.isCurrency(column));
}

// Each branch builds its control, binds it to the view by address and hands ownership to the
// caller.
std::unique_ptr<host::Component> makeControl(const ControlChoice& choice,
                                             binding::RelationView& view,
                                             const std::string& columnLabel) {
    switch (choice.display) {
    case Display::LongText: {
        auto area = std::make_unique<db::awt::TextArea>(3, 30);
        area->setBinding(&view, columnLabel);
        return area;
    }
    case Display::Money: {
        auto money = std::make_unique<db::awt::DBCurrencyTextField>(12);
        money->setBinding(&view, columnLabel);
        return money;
    }
    case Display::Date:
    // Both kinds share one class; the SQL type passed to the constructor tells them apart.
    case Display::Timestamp: {
        // The medium style keeps four-digit years in every locale the toolkit knows.
        auto date = std::make_unique<db::awt::DBDateMaskedField>(
            choice.display == Display::Date ? sql::Types::DATE : sql::Types::TIMESTAMP, 2);
        date->setBinding(&view, columnLabel);
        return date;
    }
    case Display::Masked: {
        auto masked = std::make_unique<db::awt::DBMaskedTextField>(16);
        // The mask goes in before the binding, so the field already has its format when it is
        // attached to the column.
        masked->setMask(choice.mask);
        masked->setBinding(&view, columnLabel);
        return masked;
    }
    // Leaves the switch for the plain field below, which also serves as the result for a value
    // that matches no case.
    case Display::Text:
        break;
    }
    auto field = std::make_unique<db::awt::TextField>(24);
    field->setBinding(&view, columnLabel);
    return field;
}

} // namespace formwork::browse
