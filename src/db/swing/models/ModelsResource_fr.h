// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::ModelsResource_fr
/// ModelsResource_fr: the French texts of ModelsResource, registered as its "_fr" variant.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::swing::models {

class FORMWORK_DB_BUNDLES_EXPORT ModelsResource_fr {
public:
    virtual ~ModelsResource_fr() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::swing::models
