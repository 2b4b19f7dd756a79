// SPDX-License-Identifier: MIT
/// \class formwork::db::resources::ResBundle_fr
/// ResBundle_fr: the French texts of ResBundle, registered as its "_fr" variant.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::resources {

class FORMWORK_DB_BUNDLES_EXPORT ResBundle_fr {
public:
    virtual ~ResBundle_fr() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::resources
