// SPDX-License-Identifier: MIT
// FormControls: which bound control the form shows for a column, and making it. The sample's
// display hints decide for its own tables; any other column is judged by its declared type.
#pragma once

#include "browse/SampleDatabase.h"

#include <memory>
#include <string>
#include <string_view>

namespace formwork::binding {
class RelationView;
class RelationViewMetaData;
} // namespace formwork::binding

namespace formwork::host {
class Component;
}

namespace formwork::browse {

struct ControlChoice {
    Display display = Display::Text;
    std::string mask; // only for Display::Masked
};

// `table` is empty for a query. Columns are 1-based.
ControlChoice chooseControl(std::string_view table, const binding::RelationViewMetaData& meta,
                            int column);
// The choice by declared type alone (sql::Types code, scale, currency flag).
ControlChoice chooseByType(int sqlType, int scale, bool currency);

// A control of the chosen kind, bound to the column of the view.
std::unique_ptr<host::Component> makeControl(const ControlChoice& choice,
                                             binding::RelationView& view,
                                             const std::string& columnLabel);

} // namespace formwork::browse
