// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::SwingResource
/// SwingResource: the English (base) table of the lightweight-toolkit status bar and record
/// labels.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::swing {

class FORMWORK_DB_BUNDLES_EXPORT SwingResource {
public:
    /// What rt::ResourceBundle::getBundle() finds this table and its variants by.
    static constexpr const char* BASE_NAME = "varkin.brio.db.swing.SwingResource";

    /// Makes the tables of the bundle known to rt::ResourceBundle; runs once, safe from any thread.
    static void registerTables();

    virtual ~SwingResource() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::swing
