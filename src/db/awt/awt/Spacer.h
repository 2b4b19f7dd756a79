// SPDX-License-Identifier: MIT
/// \class formwork::db::awt::awt::Spacer
/// Spacer: an empty light-gray square with a line along its bottom and right edges; the grid puts
/// it in the corner between its two scrollers.
#pragma once

#include "db/ViewExport.h"
#include "host/Canvas.h"

namespace formwork::db::awt::awt {

class FORMWORK_DB_VIEW_EXPORT Spacer : public host::Canvas {
public:
    Spacer();

    void paint(host::Graphics& g) override;
    void print(host::Graphics& g) override;
};

} // namespace formwork::db::awt::awt
