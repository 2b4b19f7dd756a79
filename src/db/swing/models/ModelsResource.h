// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::ModelsResource
/// ModelsResource: the English (base) table of the toolbar models' labels and tips and their
/// misuse message.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::swing::models {

class FORMWORK_DB_BUNDLES_EXPORT ModelsResource {
public:
    /// What rt::ResourceBundle::getBundle() finds this table and its variants by.
    static constexpr const char* BASE_NAME = "varkin.brio.db.swing.models.ModelsResource";

    /// Makes the tables of the bundle known to rt::ResourceBundle; runs once, safe from any thread.
    static void registerTables();

    virtual ~ModelsResource() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::swing::models
