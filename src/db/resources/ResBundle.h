// SPDX-License-Identifier: MIT
/// \class formwork::db::resources::ResBundle
/// ResBundle: the English (base) table of the shared texts (grid toolbar, plain-toolkit record
/// labels and status bars, logon dialog).
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::resources {

class FORMWORK_DB_BUNDLES_EXPORT ResBundle {
public:
    /// What rt::ResourceBundle::getBundle() finds this table and its variants by.
    static constexpr const char* BASE_NAME = "varkin.brio.db.resources.ResBundle";

    /// Makes the tables of the bundle known to rt::ResourceBundle; runs once, safe from any thread.
    static void registerTables();

    virtual ~ResBundle() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::resources
