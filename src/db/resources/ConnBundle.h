// SPDX-License-Identifier: MIT
/// \class formwork::db::resources::ConnBundle
/// ConnBundle: the English (base) table of descriptions of component operations for a
/// design tool. English only; no component of the library reads it.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::resources {

class FORMWORK_DB_BUNDLES_EXPORT ConnBundle {
public:
    /// What rt::ResourceBundle::getBundle() finds this table by.
    static constexpr const char* BASE_NAME = "varkin.brio.db.resources.ConnBundle";

    /// Makes the table known to rt::ResourceBundle; runs once, safe from any thread.
    static void registerTables();

    virtual ~ConnBundle() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::resources
